// Meter drivers: the writer's SetGain over 500 drivers, one global tick over 500 drivers (idle, and
// with every driver changed), and the history driver's store and its 1000-sample copy for the graph,
// with heap allocations counted per operation (the target for the writer and the tick is zero).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "GlobalUpdate.h"
#include "HistoryMeteringDriver.h"
#include "MeteringDriver.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace AppDomain::Metering;

constexpr int kDrivers = 500;

struct DriverSetup {
    explicit DriverSetup(int count)
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 51, 300));
        LockSystemData();
        for (int i = 0; i < count; ++i)
            drivers.push_back(std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, i % 64, METER_POINT_STRIP,
                                                                METERING_SIDE_LEFT));
        history = std::make_unique<cHistoryMeteringDriver>(METER_SOURCE_INPUT, 0, METER_POINT_COMP_GR,
                                                           METERING_SIDE_LEFT);
        UnlockSystemData();
    }
    ~DriverSetup()
    {
        LockSystemData();
        drivers.clear();
        history.reset();
        UnlockSystemData();
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
    std::vector<std::unique_ptr<cMeteringDriver>> drivers;
    std::unique_ptr<cHistoryMeteringDriver> history;
};

void Report(benchmark::State& state, long allocations, const char* counter, long itemsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
    state.counters[counter] =
        benchmark::Counter(double(allocations) / double(state.iterations() * itemsPerIteration));
}

} // namespace

// Every driver gets a new reading, as the system-call thread gives them.
static void BM_SetGainOver500Drivers(benchmark::State& state)
{
    DriverSetup setup(kDrivers);
    GAIN value = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        ++value;
        for (const auto& driver : setup.drivers)
            driver->SetGain(value);
    }
    Report(state, AllocationCounter::Count() - before, "allocs_per_set", kDrivers);
}
BENCHMARK(BM_SetGainOver500Drivers);

// One global tick with nothing new: 500 slots that test a flag.
static void BM_TickOver500IdleDrivers(benchmark::State& state)
{
    DriverSetup setup(kDrivers);
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    tick->UpdateTimer();
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        tick->UpdateTimer();
    Report(state, AllocationCounter::Count() - before, "allocs_per_tick", 1);
}
BENCHMARK(BM_TickOver500IdleDrivers);

// 500 new readings and the tick that announces all of them.
static void BM_TickOver500ChangedDrivers(benchmark::State& state)
{
    DriverSetup setup(kDrivers);
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    GAIN value = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        ++value;
        for (const auto& driver : setup.drivers)
            driver->SetGain(value);
        tick->UpdateTimer();
    }
    Report(state, AllocationCounter::Count() - before, "allocs_per_tick", 1);
}
BENCHMARK(BM_TickOver500ChangedDrivers);

// A reading stored into a full 1000-sample history.
static void BM_HistorySetGain(benchmark::State& state)
{
    DriverSetup setup(0);
    for (int i = 0; i < cHistoryMeteringDriver::kHistoryLength; ++i)
        setup.history->SetGain(GAIN(-i));
    GAIN value = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        setup.history->SetGain(--value);
    Report(state, AllocationCounter::Count() - before, "allocs_per_set", 1);
}
BENCHMARK(BM_HistorySetGain);

// The graph's copy of a full history, normalised.
static void BM_GetNormalisedHistory(benchmark::State& state)
{
    DriverSetup setup(0);
    for (int i = 0; i < cHistoryMeteringDriver::kHistoryLength; ++i)
        setup.history->SetGain(GAIN(-i * 8));
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.history->GetNormalisedHistory());
    state.SetItemsProcessed(state.iterations() * cHistoryMeteringDriver::kHistoryLength);
}
BENCHMARK(BM_GetNormalisedHistory);
