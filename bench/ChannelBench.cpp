// The channel manager's long holds of the global data lock, which stall the system-call thread:
// building every channel of the largest model, re-targeting every strip's drivers to a new mix, and a
// strip tap, which re-binds the selected channel's holders, and stepping through the FX strips.
#include "AllocationCounter.h"
#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "ChannelManager.h"
#include "MixChannel.h"
#include "NVData.h"
#include "QQmlObjectListModel.h"
#include "SelectionManager.h"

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

// The latency of every strip tap: a channel selection, alternating between two inputs.
void BM_SelectChannel(benchmark::State& state)
{
    SystemSetup setup;
    cChannelManager manager(setup.system->GetBoxInfo());
    cSelectionManager* selection = manager.selected();
    cChannel* first = manager.inputChannels()->at(0);
    cChannel* second = manager.inputChannels()->at(1);
    bool toFirst = true;
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        selection->setChannelWithStrip(toFirst ? first : second, false);
        toFirst = !toFirst;
    }
    state.counters["allocations"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
}
BENCHMARK(BM_SelectChannel)->Unit(benchmark::kMicrosecond);

// A mix selection while the channel sits on the mix's master strip: every strip re-targets and the
// channel follows the mix.
void BM_SelectMixFromItsMasterStrip(benchmark::State& state)
{
    SystemSetup setup;
    cChannelManager manager(setup.system->GetBoxInfo());
    cSelectionManager* selection = manager.selected();
    cChannel* aux = manager.mixChannels()->at(0);
    cChannel* group = manager.groupChannels()->at(0);
    bool toAux = true;
    for (auto _ : state) {
        selection->setMix(toAux ? aux : group);
        toAux = !toAux;
    }
}
BENCHMARK(BM_SelectMixFromItsMasterStrip)->Unit(benchmark::kMillisecond);

// Stepping through every FX and DUV send and return strip: the FX holder re-targets its 72 slot
// drivers, meters and sub-holders in place and replaces only its two tap LED meters.
void BM_StepThroughFxStrips(benchmark::State& state)
{
    SystemSetup setup;
    cChannelManager manager(setup.system->GetBoxInfo());
    cSelectionManager* selection = manager.selected();
    QList<cChannel*> strips;
    for (auto type : {cChannel::FX_RETURN, cChannel::FX_SEND, cChannel::DUV_RETURN, cChannel::DUV_SEND})
        strips += manager.GetChannelList(type)->items();
    qsizetype next = 0;
    selection->setChannelWithStrip(strips.at(next++), false);
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        selection->setChannelWithStrip(strips.at(next), false);
        next = (next + 1) % strips.size();
    }
    state.counters["strips"] = double(strips.size());
    state.counters["allocations"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
}
BENCHMARK(BM_StepThroughFxStrips)->Unit(benchmark::kMicrosecond);

} // namespace
