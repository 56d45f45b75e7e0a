// The channel manager's two long holds of the global data lock, which stall the system-call thread:
// building every channel of the largest model, and re-targeting every strip's drivers to a new mix.
#include "AllocationCounter.h"
#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "ChannelManager.h"
#include "MixChannel.h"
#include "NVData.h"
#include "QQmlObjectListModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct SystemSetup {
    SystemSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        // The configuration driver follows recalls through the scene manager's destination.
        if (!system->IsDestinationValid(DEST_SCENEMANAGER))
            system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 51, 300));
    }
    ~SystemSetup()
    {
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
};

void BM_BuildAllChannels(benchmark::State& state)
{
    SystemSetup setup;
    for (auto _ : state) {
        auto manager = std::make_unique<cChannelManager>(setup.system->GetBoxInfo());
        benchmark::DoNotOptimize(manager.get());
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAllChannels)->Unit(benchmark::kMillisecond);

void BM_UpdateSelectedMixOverEveryStrip(benchmark::State& state)
{
    SystemSetup setup;
    cChannelManager manager(setup.system->GetBoxInfo());
    // Alternating an aux and a group renews assign, pre and pan drivers on every strip each time.
    auto* aux = static_cast<cAudioChannel*>(manager.mixChannels()->at(0));
    auto* group = static_cast<cAudioChannel*>(manager.groupChannels()->at(0));
    bool toAux = true;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        manager.UpdateSelectedMix(toAux ? aux : group);
        toAux = !toAux;
    }
    state.counters["allocations"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
}
BENCHMARK(BM_UpdateSelectedMixOverEveryStrip)->Unit(benchmark::kMillisecond);

} // namespace
