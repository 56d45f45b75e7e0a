// Routing: the clean-up a recall runs over every stored route, and one route change through dispatch,
// with heap allocations counted per run (the target is zero).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RoutingRecipient.h"

#include <benchmark/benchmark.h>


namespace {

struct RoutingSetup {
    RoutingSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        router = static_cast<cRoutingRecipient*>(system->GetRecipient(DEST_ROUTER));
        const UBYTE counts[NVImage::kNumConfigBytes] = {4, 2, 4, 2, 4, 2, 2, 1, 2, 1};
        BuildChannelStereoLayout(counts, *system->GetNVData());
        // Every socket output fed by a Zline socket, every input from its own local socket.
        sNVData& data = system->GetNVData()->mData;
        for (sNVRouting& route : data.mRoutingTables.mZline)
            route = {8, ROUTING_SRC_ZLINE, 0};
        for (unsigned c = 0; c < 48; ++c)
            data.mChannels[c].mSourceRoutes[0] = {UWORD(c), ROUTING_SRC_LOCAL, 0};
    }
    ~RoutingSetup()
    {
        SetCMNet2System(nullptr);
        delete system;
        ResetChannelConfigTable();
    }
    cCMNet2System* system;
    cRoutingRecipient* router;
};

void Report(benchmark::State& state, long allocations)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_run"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

static void BM_UpdateAllRoutes(benchmark::State& state)
{
    RoutingSetup setup;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        setup.router->FixInputDirectRoutes();
        setup.router->UpdateAllRoutes();
        benchmark::ClobberMemory();
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_UpdateAllRoutes);

static void BM_RouteChangeOffline(benchmark::State& state)
{
    RoutingSetup setup;
    // Zline socket 8 to local output 3 (param 13), with the insert notice the local responder makes.
    const UBYTE bytes[7] = {DEST_ROUTER, DEST_ROUTER, PARAM_ROUTER_ROUTE, 8, ROUTING_SRC_ZLINE, 3, ROUTING_SINK_LOCAL};
    cCMNetMessage message(bytes, 7, MV_MT_PARAM);
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        setup.system->SendLocalMessage(message, nullptr);
        benchmark::ClobberMemory();
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_RouteChangeOffline);
