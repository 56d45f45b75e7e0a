// Counts global operator new calls, so a benchmark can report allocations per operation.
#pragma once

namespace AllocationCounter {
// Allocations made by this process since it started.
long Count();
} // namespace AllocationCounter
