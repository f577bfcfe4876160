#pragma once

// Allocations that fail as they do when memory runs out. The tests that use
// this belong in the binary of memory-limit tests: its allocator is set up
// (memory_limit_allocator.cpp) so that a limit can fail a large allocation.

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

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

// While it lives, the process may map at most `headroom` bytes more than it
// had when it was made, so that any larger allocation fails as it does when
// memory runs out. Only the soft limit is lowered, so that the limit can be
// lifted again to look at what a call left behind.
class MemoryLimit {
 public:
  explicit MemoryLimit(std::size_t headroom) {
    // Free space at the top of the heap would serve an allocation without a
    // new mapping: it goes back to the system first.
    malloc_trim(0);
    applied_ = getrlimit(RLIMIT_AS, &before_) == 0;
    limited_ = {mappedBytes() + headroom, before_.rlim_max};
    applied_ = applied_ && setrlimit(RLIMIT_AS, &limited_) == 0;
  }
  ~MemoryLimit() {
    if (applied_) setrlimit(RLIMIT_AS, &before_);
  }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

  bool applied() const { return applied_; }

  // Lets the process map `bytes` more than the limit allowed so far.
  void allowMore(std::size_t bytes) {
    limited_.rlim_cur += bytes;
    applied_ = applied_ && setrlimit(RLIMIT_AS, &limited_) == 0;
  }

 private:
  rlimit before_{};
  rlimit limited_{};
  bool applied_ = false;
};

// While it lives, a call has exactly this room to allocate from: one free
// block of `spareBlock` bytes in the heap (none when 0), and `headroom`
// bytes that the process may map more, for the heap to grow by or for large
// blocks. Every allocation that the spare block cannot serve, however small,
// needs memory of the headroom: the headroom counts the bytes a call
// allocates, not only those that free blocks could not serve. For a forked
// child: from then on the heap grows by no more than it is asked for.
class StarvedHeap {
 public:
  struct Room {
    std::size_t headroom = 0;
    std::size_t spareBlock = 0;
  };

  explicit StarvedHeap(Room room) {
    // Else the heap grows by 128 KiB more than it is asked for, and any
    // growth fails under a smaller headroom.
    mallopt(M_TOP_PAD, 0);
    void* spare = room.spareBlock > 0 ? std::malloc(room.spareBlock) : nullptr;
    if (spare || room.spareBlock == 0) {
      // The limit trims the heap as it is set, so it comes before the heap
      // is emptied: trimming a top of a few dozen bytes grows it by a page.
      limit_.emplace(0);
      takeEveryFreeBlock();
      limit_->allowMore(room.headroom);
    }
    std::free(spare);
  }
  ~StarvedHeap() {
    while (taken_) {
      Block* block = taken_;
      taken_ = block->next;
      std::free(block);
    }
  }
  StarvedHeap(const StarvedHeap&) = delete;
  StarvedHeap& operator=(const StarvedHeap&) = delete;

  // False when the limit could not be set or the spare block not had.
  bool applied() const { return limit_ && limit_->applied(); }

 private:
  // Kept in the blocks themselves: a list of its own would need the heap.
  struct Block {
    Block* next;
  };

  // Every block that the heap can give without mapping more, from large
  // blocks down to the smallest of every size.
  void takeEveryFreeBlock() {
    if (!limit_->applied()) return;
    for (std::size_t size = std::size_t{1} << 20; size > 1024; size /= 2) takeAll(size);
    // Every size of small block that the heap keeps apart: 1032, 1016,
    // ..., 24 and 8 bytes.
    for (std::size_t step = 65; step-- > 0;) takeAll(16 * step + 8);
  }
  void takeAll(std::size_t size) {
    while (void* memory = std::malloc(size)) taken_ = new (memory) Block{taken_};
  }

  Block* taken_ = nullptr;
  std::optional<MemoryLimit> limit_;
};

// Runs body in a forked child and returns its result, or 128 + the signal
// that ended the child (a crash, or the minute that a stuck child is given).
// The child has only the calling thread: whatever body runs must not wait
// for another thread, such as one of a thread pool.
inline int resultInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// What a result of resultInChild that is no outcome of the body's own says
// of how the child ended.
inline const char* howChildEnded(int result) {
  switch (result) {
    case 128 + SIGSEGV:
      return "ended with a segmentation fault";
    case 128 + SIGABRT:
      return "aborted";
    case 128 + SIGALRM:
      return "hung";
    default:
      return "ended otherwise";
  }
}

// Runs body in a forked child under a MemoryLimit of `headroom` bytes;
// returns as resultInChild does, or 127 when the limit cannot be set.
inline int resultUnderMemoryLimit(std::size_t headroom, const std::function<int()>& body) {
  return resultInChild([&] {
    const MemoryLimit limit(headroom);
    return limit.applied() ? body() : 127;
  });
}

}  // namespace testsupport
