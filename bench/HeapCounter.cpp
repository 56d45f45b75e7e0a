// Heap counter: the executable's own malloc family, which the dynamic linker binds for every library
// of the process, counting and then forwarding to the C library's allocator.
#include "HeapCounter.h"

#include <atomic>
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {
std::atomic<long> gCalls{0};
std::atomic<std::size_t> gBytes{0};

void Count(std::size_t bytes)
{
    gCalls.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(bytes, std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    Count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    Count(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size)
{
    Count(size);
    return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
    __libc_free(pointer);
}
}

HeapCounter::sTotals HeapCounter::Totals()
{
    return sTotals{gCalls.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}

std::size_t HeapCounter::BytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
