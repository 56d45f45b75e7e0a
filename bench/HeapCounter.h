// Counts every heap allocation of the process (malloc, calloc, realloc, and operator new through
// them) with its bytes, so a benchmark can report what an operation allocates, Qt's own included.
#pragma once

#include <cstddef>

namespace HeapCounter {
struct sTotals {
    long mCalls = 0;
    std::size_t mBytes = 0;
};
// Allocations made by this process since it started; realloc counts its new size.
sTotals Totals();
// Bytes the allocator holds for live allocations now.
std::size_t BytesInUse();
} // namespace HeapCounter
