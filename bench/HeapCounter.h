// Counts every heap allocation of the process (malloc, calloc, realloc, and operator new through
// them) with its bytes, so a benchmark can report what an operation allocates, Qt's own included.
#pragma once

#include <cstddef>
#include <cstdio>

namespace HeapCounter {
struct sTotals {
    long mCalls = 0;
    std::size_t mBytes = 0;
};
// Allocations made by this process since it started; realloc counts its new size.
sTotals Totals();
// The usable bytes of the blocks alive now, counted by this counter from the process's start on (blocks
// the C library allocated before it, if any, are not in it).
std::ptrdiff_t LiveBytes();
// Bytes the allocator holds for live allocations now, its per-thread caches included.
std::size_t BytesInUse();
// From StartTrace on, every allocation keeps its call stack until it is freed (slow: for the rows that
// ask what a repeated action keeps, not for timed ones). TracedBytes: the bytes allocated since the
// start and still alive, an exact figure where BytesInUse also moves with the allocator's free lists.
// StopTrace ends the trace and prints the `stacks` call stacks holding the most live bytes; after a
// MarkTrace, the stacks whose live bytes grew most since the mark instead, so what a later stretch of a
// repeated action adds is told apart from what it only replaced.
void StartTrace();
std::size_t TracedBytes();
void MarkTrace();
void StopTrace(std::FILE* out, int stacks);
} // namespace HeapCounter
