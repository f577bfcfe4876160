// The allocator as the memory-limit tests (memory_limit.h) need it, set before
// main. Linked into their binary alone: every other test runs with the
// allocator as the program runs it.
//
// A limit on the address space fails an allocation only if the allocation
// needs memory mapped for it. The allocator would serve a large block from
// address space already mapped in two ways: from the heaps of other threads,
// which reserve their address space ahead and which a failed allocation falls
// back on, even in a forked child that has only the calling thread; and from
// large blocks freed earlier, which it keeps in the heap once it has raised the
// size from which it maps blocks for themselves. Either must be ruled out
// before any thread allocates and before any large block is freed, which no
// setting in a forked child can do: so one heap for all threads, and large
// blocks always mapped for themselves and given back when freed.
#include <malloc.h>

namespace {

[[gnu::constructor]] void useOneHeapAndMapLargeBlocksForThemselves() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace
