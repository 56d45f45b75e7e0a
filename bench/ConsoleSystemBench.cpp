// Start-up cost of the console system: building it as the application does (the state record from the
// model data, the recipients, the default scenes and the offline responders) and destroying it again,
// with the bytes the build allocates, against allocating and clearing one 128 KiB state image in the
// same run.
#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "HeapCounter.h"
#include "NVImageLayout.h"
#include "NetworkConnection.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The baseline: one state image in fresh pages, cleared and given back, the least any build of the
// system does (mapped directly, so that every sample pays for its page faults as a start does).
double ImageAllocationSeconds()
{
    std::vector<double> times;
    for (int i = 0; i < 101; ++i) {
        const Clock::time_point start = Clock::now();
        void* image = mmap(nullptr, NVImage::kImageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (image == MAP_FAILED)
            return 0;
        std::memset(image, 0, NVImage::kImageSize);
        benchmark::ClobberMemory();
        munmap(image, NVImage::kImageSize);
        times.push_back(SecondsSince(start));
    }
    return Median(times);
}

} // namespace

static void BM_ConsoleSystemBuild(benchmark::State& state)
{
    const double imageSeconds = ImageAllocationSeconds();
    // Every build as the application's start meets it, in fresh pages: large blocks always mapped and
    // given back on free (no sliding threshold), and the heap trimmed after each destroy.
    mallopt(M_MMAP_THRESHOLD, int(NVImage::kImageSize));
    std::vector<double> buildTimes;
    std::vector<double> destroyTimes;
    HeapCounter::sTotals allocated;
    std::size_t held = 0;
    for (auto _ : state) {
        const HeapCounter::sTotals before = HeapCounter::Totals();
        const std::size_t inUseBefore = HeapCounter::BytesInUse();
        Clock::time_point start = Clock::now();
        cCMNet2System* system = CreateConsoleSystem();
        buildTimes.push_back(SecondsSince(start));
        const HeapCounter::sTotals after = HeapCounter::Totals();
        held = HeapCounter::BytesInUse() - inUseBefore;
        allocated = {after.mCalls - before.mCalls, after.mBytes - before.mBytes};

        start = Clock::now();
        cNetworkConnection::DeleteInstance();
        delete system;
        destroyTimes.push_back(SecondsSince(start));
        malloc_trim(0);
    }
    const double build = Median(buildTimes);
    const double destroy = Median(destroyTimes);
    state.counters["build_ms"] = build * 1e3;
    state.counters["destroy_ms"] = destroy * 1e3;
    state.counters["alloc_MiB"] = double(allocated.mBytes) / kMiB;
    state.counters["allocs"] = double(allocated.mCalls);
    state.counters["held_MiB"] = double(held) / kMiB;
    state.counters["image_alloc_us"] = imageSeconds * 1e6;
    state.counters["x_image_alloc"] = imageSeconds > 0 ? (build + destroy) / imageSeconds : 0;
}
BENCHMARK(BM_ConsoleSystemBuild)->Iterations(15)->Unit(benchmark::kMillisecond);
