// Replaces the global allocation functions with counting ones (linked only into benchmarks).
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The constant initialiser makes the counter usable by allocations that run before main.
std::atomic<long> gAllocations{0};
}

long AllocationCounter::Count()
{
    return gAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    // Counted before the attempt, so a failed allocation counts too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as failure here.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Forwards without counting, or arrays would count twice.
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
