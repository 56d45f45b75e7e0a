// One tick of the offline meter replay: the lookup and post of a prebuilt message, drained in batches
// so the ring never fills, with heap allocations counted per tick (the target is none).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "DummyMeterSourceDriver.h"
#include "NVData.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimerEvent>
#include <benchmark/benchmark.h>

static void BM_OfflineMeterTick(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true); // never the user's own settings
    auto* system = new cCMNet2System(new cNVData(), new cBoxInfo());
    SetCMNet2System(system);
    SetEventLoopRunning(true);
    cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
    cDummyMeterSourceDriver source;
    QTimerEvent tick(1);

    long allocations = 0;
    long ticks = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        for (int i = 0; i < 100; ++i)
            QCoreApplication::sendEvent(&source, &tick);
        allocations += AllocationCounter::Count() - before;
        ticks += 100;
        state.PauseTiming();
        system->ProcessMessageBuffer();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(ticks);
    state.counters["allocs_per_tick"] = benchmark::Counter(double(allocations) / double(ticks));

    SetEventLoopRunning(false);
    SetCMNet2System(nullptr);
    delete system;
}
BENCHMARK(BM_OfflineMeterTick);
