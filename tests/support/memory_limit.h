#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>

namespace testsupport {

// Whether allocations can be made to fail by limiting the address space: the
// sanitizers map terabytes of shadow memory and abort on a failed
// allocation instead of reporting it to the caller.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitWorks = false;
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif

// The bytes the process has mapped now.
inline std::size_t mappedBytes() {
  std::size_t pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs body in a forked child that may map at most `headroom` bytes more
// than it had when body started, so that any larger allocation fails as it
// does when memory runs out. Returns body's result, or 128 + the signal that
// ended the child (a crash, or the minute that a stuck child is given).
inline int resultUnderMemoryLimit(std::size_t headroom, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    const rlim_t limit = mappedBytes() + headroom;
    const rlimit value{limit, limit};
    if (setrlimit(RLIMIT_AS, &value) != 0) _exit(127);
    const int result = body();
    _exit(result);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace testsupport
