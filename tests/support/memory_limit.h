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
#include <vector>
#include <new>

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
    const rlimit limited{mappedBytes() + headroom, before_.rlim_max};
    applied_ = applied_ && setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~MemoryLimit() {
    if (applied_) setrlimit(RLIMIT_AS, &before_);
  }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

  bool applied() const { return applied_; }

 private:
  rlimit before_{};
  bool applied_ = false;
};

// While it lives, the heap has no free block left and grows by no more than
// it is asked for, so that under a MemoryLimit every allocation, however
// small, needs memory of the headroom: the headroom then counts the bytes a
// call allocates, not only those that free blocks could not serve. Made
// before the limit, ended after it. For a forked child: it changes how the
// heap grows for the rest of the process.
class FreeHeapTaken {
 public:
  FreeHeapTaken() {
    // Else the heap grows by 128 KiB more than it needs, and any growth
    // fails under a headroom smaller than that.
    mallopt(M_TOP_PAD, 0);
    // Mapped outside the heap: growing the list frees no block in it.
    blocks_.reserve(kMostBlocks);
    malloc_trim(0);
    for (std::size_t size = std::size_t{1} << 20; size > 1024; size /= 2) take(size);
    for (std::size_t size = 1024; size >= 8; size -= 8) take(size);
  }
  ~FreeHeapTaken() {
    for (void* block : blocks_) std::free(block);
  }
  FreeHeapTaken(const FreeHeapTaken&) = delete;
  FreeHeapTaken& operator=(const FreeHeapTaken&) = delete;

 private:
  static constexpr std::size_t kMostBlocks = std::size_t{1} << 16;

  // Blocks of this size, for as long as they come from free space rather
  // than from growing the heap. The thread's cache, which mallinfo2 does not
  // count as free, holds up to 7 blocks of a small size: those go first.
  void take(std::size_t size) {
    for (int cached = 0; cached < 7; ++cached) keep(std::malloc(size));
    for (;;) {
      const std::size_t free = mallinfo2().fordblks;
      if (free < size || blocks_.size() == kMostBlocks) return;
      keep(std::malloc(size));
      if (mallinfo2().fordblks >= free) return;
    }
  }
  void keep(void* block) {
    if (blocks_.size() < kMostBlocks)
      blocks_.push_back(block);
    else
      std::free(block);
  }

  std::vector<void*> blocks_;
};

// While it lives, the process may map nothing more (a MemoryLimit of no
// headroom) and its heap can give one block of `spare` bytes and nothing
// else: the hoard takes every other block that the heap can give, from large
// blocks down to the smallest of every size, and holds them.
class HeapHoard {
 public:
  explicit HeapHoard(std::size_t spare) : spare_(spare > 0 ? std::malloc(spare) : nullptr), limit_(0) {
    applied_ = limit_.applied() && (spare == 0 || spare_);
    if (applied_) {
      for (std::size_t size = std::size_t{1} << 20; size > 1024; size /= 2) takeAll(size);
      // Every size of small block that the heap keeps apart: 1032, 1016,
      // ..., 24 and 8 bytes.
      for (std::size_t step = 65; step-- > 0;) takeAll(16 * step + 8);
    }
    std::free(spare_);
  }
  ~HeapHoard() {
    while (taken_) {
      Block* block = taken_;
      taken_ = block->next;
      std::free(block);
    }
  }
  HeapHoard(const HeapHoard&) = delete;
  HeapHoard& operator=(const HeapHoard&) = delete;

  // False when the limit could not be set or the spare block not had: then
  // nothing is taken.
  bool applied() const { return applied_; }

 private:
  struct Block {
    Block* next;
  };
  void takeAll(std::size_t size) {
    while (void* memory = std::malloc(size)) taken_ = new (memory) Block{taken_};
  }
  void* spare_;
  MemoryLimit limit_;
  bool applied_ = false;
  Block* taken_ = nullptr;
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
