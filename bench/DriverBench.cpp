// Parameter drivers: a user change sent at the tick, a tick that finds nothing to send, the breakpoint
// search, the message queue and the I/O patch driver's batches and rebuilds, with heap allocations
// counted per operation (sending: zero).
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
#include "QtIOPatchDriver.h"
#include "RoutingRecipient.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>

#include <memory>
#include <vector>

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

namespace {

// An I/O patch driver on the real system with the router, and a router patch message from the console.
struct IOPatchSetup {
    IOPatchSetup() : base(CMNET_OBJ_SCAN_NONE)
    {
        QMutexLocker lock(&base.system->DataLock());
        driver = std::make_unique<cQtIOPatchDriver>();
        QObject::connect(driver.get(), &cQtIOPatchDriver::DrvConfigChanged, [this] { ++rebuilds; });
    }
    ~IOPatchSetup()
    {
        QMutexLocker lock(&base.system->DataLock());
        driver.reset();
    }
    static cCMNetMessage Patch(UBYTE socket)
    {
        const UBYTE bytes[ParamMsg::kLength] = {DEST_ROUTER,       DEST_ROUTER, PARAM_ROUTER_ROUTE, socket,
                                                ROUTING_SRC_LOCAL, socket,      ROUTING_CH_SOURCE};
        return cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
    }
    DriverSetup base;
    std::unique_ptr<cQtIOPatchDriver> driver;
    long rebuilds = 0;
};

} // namespace

// `range` patch changes queued by the owner, then the tick that sends them one message each; the
// pending list has room for 24, so up to that many a batch does not allocate.
static void BM_IOPatchQueueAndSend(benchmark::State& state)
{
    IOPatchSetup setup;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            setup.driver->QueuePatchChange(ULONG(i) | ULONG(ROUTING_SRC_LOCAL) << 16,
                                           ULONG(i) | ULONG(ROUTING_SINK_LOCAL) << 16);
        setup.base.system->SendLocalMessage(setup.base.tick, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs_per_change"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations() * state.range(0)));
}
BENCHMARK(BM_IOPatchQueueAndSend)->Arg(1)->Arg(24);

// A burst of the console's patch messages through the router to the driver: signals only, and no
// rebuild of the patch image (rebuilds_per_burst stays 0).
static void BM_IOPatchRouterBurst(benchmark::State& state)
{
    IOPatchSetup setup;
    std::vector<cCMNetMessage> burst;
    for (int i = 0; i < state.range(0); ++i)
        burst.push_back(IOPatchSetup::Patch(UBYTE(i)));
    for (auto _ : state)
        for (cCMNetMessage& message : burst)
            setup.base.system->SendLocalMessage(message, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rebuilds_per_burst"] = benchmark::Counter(double(setup.rebuilds) / double(state.iterations()));
}
BENCHMARK(BM_IOPatchRouterBurst)->Arg(48);

// One whole-state update notice: the patch image rebuilt from the mirror and published.
static void BM_IOPatchRebuildOnUpdate(benchmark::State& state)
{
    IOPatchSetup setup;
    const UBYTE bytes[ParamMsg::kLength] = {0, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0, 0};
    cCMNetMessage update(bytes, ParamMsg::kLength, MV_MT_PARAM);
    for (auto _ : state)
        setup.base.system->SendLocalMessage(update, nullptr);
    state.SetItemsProcessed(state.iterations());
    state.counters["rebuilds_per_update"] = benchmark::Counter(double(setup.rebuilds) / double(state.iterations()));
}
BENCHMARK(BM_IOPatchRebuildOnUpdate);
