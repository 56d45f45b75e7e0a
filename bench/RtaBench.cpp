// Analyser data: one analyser message through a driver's message entry (the system-call thread's whole
// share), and one point computation of a 61-band graph, with heap allocations counted per operation
// (the target for both is zero once the arrays exist).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RTAGraphItem.h"
#include "RtaMeterDriver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

struct RtaSetup {
    RtaSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        LockSystemData();
        driver = std::make_unique<cRtaPEQMeterDriver>();
        UnlockSystemData();
        message = cCMNetMessage(cRtaMeterDriver::kMessageLength, MV_MT_METER_C);
        for (uint32_t i = 0; i < message.GetLength(); ++i)
            message[i] = UBYTE(i * 7);
    }
    ~RtaSetup()
    {
        LockSystemData();
        driver.reset();
        UnlockSystemData();
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
    std::unique_ptr<cRtaMeterDriver> driver;
    cCMNetMessage message;
};

void Report(benchmark::State& state, long allocations)
{
    state.counters["allocs_per_op"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

// The copy under the band lock. Run on the driver's own thread, the hand-over runs directly rather than
// queued, so the GUI copy is timed with it; anything posted is drained outside the timing.
static void BM_RtaEntrypointMessage(benchmark::State& state)
{
    RtaSetup setup;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        setup.driver->EntrypointMessage(setup.message);
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Report(state, allocations);
}
BENCHMARK(BM_RtaEntrypointMessage);

// One computation of the 61 points of the parametric-EQ graph from the driver's GUI copies.
static void BM_RtaBuildGeometry61Bands(benchmark::State& state)
{
    RtaSetup setup;
    setup.driver->EntrypointMessage(setup.message);
    QCoreApplication::processEvents();
    cRTAGraphItemPEQ item;
    item.setWidth(1000);
    item.setHeight(300);
    item.setMeterDriver(setup.driver.get());
    item.BuildGeometry(); // sizes the arrays
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        item.BuildGeometry();
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_RtaBuildGeometry61Bands);
