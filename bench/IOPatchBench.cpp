// The I/O patch manager's costs: its construction, which makes 1,245 socket drivers under the global
// data lock (the longest wait of another thread for that lock is what the system-call thread would
// stall), and one whole rebuild of its lists from the patch image.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "ChannelManager.h"
#include "IOPatchManager.h"
#include "LockProbe.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

struct PatchSystemSetup {
    PatchSystemSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        if (!system->IsDestinationValid(DEST_SCENEMANAGER))
            system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 51, 300));
    }
    ~PatchSystemSetup()
    {
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
};

void BM_ConstructIOPatchManager(benchmark::State& state)
{
    PatchSystemSetup setup;
    cChannelManager channels(setup.system->GetBoxInfo());
    double longest = 0;
    for (auto _ : state) {
        std::unique_ptr<cIOPatchManager> manager;
        {
            LockProbe probe(setup.system->DataLock());
            manager = std::make_unique<cIOPatchManager>(&channels, setup.system->GetBoxInfo());
            longest = std::max(longest, probe.LongestMs());
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["longest_lock_wait_ms"] = longest;
}
BENCHMARK(BM_ConstructIOPatchManager)->Unit(benchmark::kMillisecond);

void BM_ConfigChannelsSlot(benchmark::State& state)
{
    PatchSystemSetup setup;
    cChannelManager channels(setup.system->GetBoxInfo());
    cIOPatchManager manager(&channels, setup.system->GetBoxInfo());
    for (auto _ : state) {
        manager.ConfigChannelsSlot();
        // The replaced rows go as they would on the GUI thread's next turn.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfigChannelsSlot)->Unit(benchmark::kMillisecond);

} // namespace
