// Heap counter: the executable's own malloc family, which the dynamic linker binds for every library
// of the process, counting and then forwarding to the C library's allocator. While a trace runs it also
// keeps the call stack of every allocation not yet freed, in fixed tables of its own, so a benchmark can
// say where a growth comes from without an outside profiler.
#include "HeapCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <malloc.h>
#include <utility>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<long> gCalls{0};
std::atomic<std::size_t> gBytes{0};
// The usable size of every live block, counted at allocation and at free: exact, where the allocator's
// own in-use figure also holds what its per-thread caches keep.
std::atomic<std::ptrdiff_t> gLiveBytes{0};

void Live(void* pointer, int sign)
{
    if (pointer)
        gLiveBytes.fetch_add(sign * std::ptrdiff_t(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

void Count(std::size_t bytes)
{
    gCalls.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(bytes, std::memory_order_relaxed);
}

// ---- the trace: open-addressed tables, no allocation of their own ----

constexpr int kFrames = 24;
constexpr std::size_t kLiveSlots = std::size_t(1) << 20;
constexpr std::size_t kStackSlots = std::size_t(1) << 16;

struct sStack {
    std::uint64_t mHash;
    int mDepth;
    void* mFrames[kFrames];
};

struct sLive {
    void* mPointer; // null: empty; kGone: removed
    std::size_t mBytes;
    std::uint32_t mStack;
};

void* const kGone = reinterpret_cast<void*>(std::uintptr_t(1));
std::atomic<bool> gTracing{false};
std::atomic_flag gTraceLock = ATOMIC_FLAG_INIT;
thread_local bool tInside = false;
sStack gStacks[kStackSlots];
sLive gLive[kLiveSlots];
std::size_t gDropped = 0;
std::size_t gTracedBytes = 0;
// Live bytes and blocks per call stack, indexed like the stack table: now, and at the mark.
std::ptrdiff_t gStackBytes[kStackSlots];
long gStackBlocks[kStackSlots];
std::ptrdiff_t gMarkBytes[kStackSlots];
long gMarkBlocks[kStackSlots];
bool gMarked = false;

struct sTraceLock {
    sTraceLock()
    {
        while (gTraceLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~sTraceLock() { gTraceLock.clear(std::memory_order_release); }
};

std::size_t Mix(std::uint64_t value) { return std::size_t((value * 0x9E3779B97F4A7C15ull) >> 24); }

std::uint32_t StackIndex(void* const* frames, int depth)
{
    std::uint64_t hash = std::uint64_t(depth);
    for (int i = 0; i < depth; ++i)
        hash = hash * 1099511628211ull ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(frames[i]));
    for (std::size_t probe = 0; probe < kStackSlots; ++probe) {
        const std::size_t at = (Mix(hash) + probe) % kStackSlots;
        sStack& stack = gStacks[at];
        if (stack.mDepth == 0) {
            stack.mHash = hash;
            stack.mDepth = depth;
            std::copy(frames, frames + depth, stack.mFrames);
            return std::uint32_t(at);
        }
        if (stack.mHash == hash && stack.mDepth == depth)
            return std::uint32_t(at);
    }
    return 0;
}

void Remember(void* pointer, std::size_t bytes)
{
    if (!pointer || tInside)
        return;
    tInside = true;
    void* frames[kFrames + 2];
    const int depth = std::max(0, backtrace(frames, kFrames + 2) - 2);
    {
        sTraceLock lock;
        const std::uint32_t stack = StackIndex(frames + 2, depth);
        const std::size_t start = Mix(reinterpret_cast<std::uintptr_t>(pointer));
        bool placed = false;
        for (std::size_t probe = 0; probe < 64 && !placed; ++probe) {
            sLive& live = gLive[(start + probe) % kLiveSlots];
            if (live.mPointer == nullptr || live.mPointer == kGone) {
                live = sLive{pointer, bytes, stack};
                gTracedBytes += bytes;
                placed = true;
            }
        }
        gDropped += placed ? 0 : 1;
    }
    tInside = false;
}

void Forget(void* pointer)
{
    if (!pointer)
        return;
    sTraceLock lock;
    const std::size_t start = Mix(reinterpret_cast<std::uintptr_t>(pointer));
    for (std::size_t probe = 0; probe < 64; ++probe) {
        sLive& live = gLive[(start + probe) % kLiveSlots];
        if (live.mPointer == pointer) {
            live.mPointer = kGone;
            gTracedBytes -= live.mBytes;
            return;
        }
        if (live.mPointer == nullptr)
            return;
    }
}
} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    Count(size);
    void* pointer = __libc_malloc(size);
    Live(pointer, 1);
    if (gTracing.load(std::memory_order_relaxed))
        Remember(pointer, size);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size)
{
    Count(count * size);
    void* pointer = __libc_calloc(count, size);
    Live(pointer, 1);
    if (gTracing.load(std::memory_order_relaxed))
        Remember(pointer, count * size);
    return pointer;
}

void* realloc(void* pointer, std::size_t size)
{
    Count(size);
    if (gTracing.load(std::memory_order_relaxed))
        Forget(pointer);
    Live(pointer, -1);
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc leaves the old block as it was.
    Live(moved ? moved : (size ? pointer : nullptr), 1);
    if (gTracing.load(std::memory_order_relaxed))
        Remember(moved, size);
    return moved;
}

void free(void* pointer)
{
    if (gTracing.load(std::memory_order_relaxed))
        Forget(pointer);
    Live(pointer, -1);
    __libc_free(pointer);
}


// The aligned forms, so that their blocks count when they are freed through free().
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    Count(size);
    void* pointer = __libc_memalign(alignment, size);
    Live(pointer, 1);
    if (gTracing.load(std::memory_order_relaxed))
        Remember(pointer, size);
    return pointer;
}

void* memalign(std::size_t alignment, std::size_t size)
{
    return aligned_alloc(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* pointer = aligned_alloc(alignment, size);
    if (!pointer && size)
        return 12; // ENOMEM
    *out = pointer;
    return 0;
}
}

HeapCounter::sTotals HeapCounter::Totals()
{
    return sTotals{gCalls.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}

std::ptrdiff_t HeapCounter::LiveBytes()
{
    return gLiveBytes.load(std::memory_order_relaxed);
}

std::size_t HeapCounter::BytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void HeapCounter::StartTrace()
{
    // backtrace loads its unwinder on first use, allocating: once here, outside the trace.
    void* frames[4];
    backtrace(frames, 4);
    sTraceLock lock;
    std::memset(static_cast<void*>(gStacks), 0, sizeof gStacks);
    std::memset(static_cast<void*>(gLive), 0, sizeof gLive);
    gDropped = 0;
    gTracedBytes = 0;
    gMarked = false;
    gTracing.store(true);
}

std::size_t HeapCounter::TracedBytes()
{
    sTraceLock lock;
    return gTracedBytes;
}

namespace {
// Fills the per-stack figures from the live table (under the trace lock); answers the blocks and bytes.
std::pair<long, std::size_t> CountByStack()
{
    std::fill(std::begin(gStackBytes), std::end(gStackBytes), 0);
    std::fill(std::begin(gStackBlocks), std::end(gStackBlocks), 0);
    std::size_t total = 0;
    long count = 0;
    for (const sLive& live : gLive) {
        if (live.mPointer == nullptr || live.mPointer == kGone)
            continue;
        gStackBytes[live.mStack] += std::ptrdiff_t(live.mBytes);
        ++gStackBlocks[live.mStack];
        total += live.mBytes;
        ++count;
    }
    return {count, total};
}
} // namespace

void HeapCounter::MarkTrace()
{
    sTraceLock lock;
    CountByStack();
    std::copy(std::begin(gStackBytes), std::end(gStackBytes), std::begin(gMarkBytes));
    std::copy(std::begin(gStackBlocks), std::end(gStackBlocks), std::begin(gMarkBlocks));
    gMarked = true;
}

void HeapCounter::StopTrace(std::FILE* out, int stacks)
{
    gTracing.store(false);
    sTraceLock lock;
    if (stacks <= 0)
        return;
    const auto [count, total] = CountByStack();
    std::fprintf(out, "heap trace: %ld blocks, %zu bytes alive since the trace began (%zu not recorded)\n", count,
                 total, gDropped);
    if (gMarked) {
        std::ptrdiff_t grown = 0;
        for (std::size_t at = 0; at < kStackSlots; ++at) {
            gStackBytes[at] -= gMarkBytes[at];
            gStackBlocks[at] -= gMarkBlocks[at];
            grown += gStackBytes[at];
        }
        std::fprintf(out, "heap trace: %+td bytes since the mark; the stacks that grew most:\n", grown);
    }
    std::fflush(out);
    for (int shown = 0; shown < stacks; ++shown) {
        const std::ptrdiff_t* most = std::max_element(std::begin(gStackBytes), std::end(gStackBytes));
        if (*most <= 0)
            break;
        const std::size_t at = std::size_t(most - gStackBytes);
        std::fprintf(out, "-- %+td bytes in %+ld blocks\n", gStackBytes[at], gStackBlocks[at]);
        std::fflush(out);
        backtrace_symbols_fd(gStacks[at].mFrames, gStacks[at].mDepth, fileno(out));
        gStackBytes[at] = 0;
    }
    gMarked = false;
}
