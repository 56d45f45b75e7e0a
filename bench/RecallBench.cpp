// Scene recall: the merge of a factory-default scene into the live record under a filter (with its
// gang repair), the whole recall with its notices, and the item mask of a filter record, with heap
// allocations counted per run (the target is zero).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "NVData.h"
#include "ReferenceRecord.h"
#include "SceneFilterItems.h"
#include "SceneMerge.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>

#include <cstring>
#include <memory>

namespace {

struct RecallSetup {
    RecallSetup() : scene(BuildReferenceRecord(BOXID_DESK_C3))
    {
        system = new cCMNet2System(new cNVData(*scene), new cBoxInfo());
        SetCMNet2System(system);
        // A gang of four inputs that follows the compressor, and a filter protecting input EQ.
        for (unsigned c = 0; c < 4; ++c)
            scene->mData.mChannels[c].mGang = 0;
        scene->mData.mGangs[0].mBits = 1u << 5;
        SetFilterItems(system->GetNVData()->mData.mSceneFilter, FilterItemMask(3));
    }
    ~RecallSetup()
    {
        SetCMNet2System(nullptr);
        delete system;
    }
    std::unique_ptr<cNVData> scene;
    cCMNet2System* system;
};

void Report(benchmark::State& state, long allocations)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_run"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

static void BM_MergeScene(benchmark::State& state)
{
    RecallSetup setup;
    cNVData& live = *setup.system->GetNVData();
    QMutexLocker lock(&setup.system->DataLock());
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        live.MergeScene(setup.scene.get());
        benchmark::ClobberMemory();
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_MergeScene);

static void BM_RecallScene(benchmark::State& state)
{
    RecallSetup setup;
    QMutexLocker lock(&setup.system->DataLock());
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        setup.system->RecallScene(setup.scene.get());
        benchmark::ClobberMemory();
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_RecallScene);

static void BM_PackChannelFilter(benchmark::State& state)
{
    auto filter = std::make_unique<sNVRecallFilter>();
    std::memset(filter.get(), 0, sizeof *filter);
    SetFilterItems(*filter, sFilterItemMask{{0x2AAAAAA, 0x155555, 0x2AAAA, 0x15555}});
    sFilterItemMask mask;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        PackChannelFilter(*filter, mask);
        benchmark::DoNotOptimize(mask);
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_PackChannelFilter);
