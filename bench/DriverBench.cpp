// Parameter drivers: a user change sent at the tick, a tick that finds nothing to send, the breakpoint
// search, and the message queue, with heap allocations counted per operation (sending: zero).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "BreakpointTables.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "DriverMessageQueue.h"
#include "GateRecipient.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "ParamDriverBase.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>

#include <memory>

namespace {

constexpr UBYTE kParam = PARAM_GATE_ATTACK; // on the real gate recipient
constexpr UBYTE kChannel = 4;

struct DriverSetup {
    explicit DriverSetup(eCMNetObjectScanStyle style)
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 4, 1));
        QMutexLocker lock(&system->DataLock());
        driver = std::make_unique<cParamDriverBase>(kParam, DEST_GATE, kChannel, 0, kChannel, true, false, style);
        driver->Refresh(true);
        const UBYTE tickBytes[8] = {0, 0, PARAM_BASE_ACTION_TICK, 0, 0, 0, 0, 0};
        tick = cCMNetMessage(tickBytes, 8, MV_MT_PARAM);
    }
    ~DriverSetup()
    {
        {
            QMutexLocker lock(&system->DataLock());
            driver.reset();
        }
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
    std::unique_ptr<cParamDriverBase> driver;
    cCMNetMessage tick;
};

void Report(benchmark::State& state, long allocations)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_op"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

// A user change on a driver scanned on request, then the tick that sends it.
static void BM_ChangeAndSendAtTick(benchmark::State& state)
{
    DriverSetup setup(CMNET_OBJ_SCAN_ON_REQUEST);
    UWORD value = 1;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        setup.driver->SetValue(value++, false);
        setup.driver->ScheduleScan();
        setup.system->SendLocalMessage(setup.tick, nullptr);
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_ChangeAndSendAtTick);

// A driver on the first tick list whose mirror already agrees: the cost every driver pays each tick.
static void BM_TickWithNothingToSend(benchmark::State& state)
{
    DriverSetup setup(CMNET_OBJ_SCAN_ON_TICK);
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        setup.system->SendLocalMessage(setup.tick, nullptr);
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_TickWithNothingToSend);

// The fader law's search, over the whole value range.
static void BM_FaderLawGetIndex(benchmark::State& state)
{
    UWORD value = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gFaderLaw.GetIndex(value));
        value = static_cast<UWORD>(value + 257);
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_FaderLawGetIndex);

// Whole messages queued then sent on the tick, `range` at a time; each push copies its message.
static void BM_QueuePushAndSendAll(benchmark::State& state)
{
    DriverSetup setup(CMNET_OBJ_SCAN_NONE);
    cDriverMessageQueue queue;
    const UBYTE bytes[ParamMsg::kLength] = {DEST_GATE, DEST_GATE, kParam, kChannel, 0, 1, 0};
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            queue.Push(bytes, ParamMsg::kLength, MV_MT_PARAM, nullptr);
        queue.SendAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs_per_msg"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations() * state.range(0)));
}
BENCHMARK(BM_QueuePushAndSendAll)->Arg(1)->Arg(16);
