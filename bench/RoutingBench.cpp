// One mixer-configuration change as the send and source holders see it: every audio channel's sends
// holder and every matrix's sources holder (about 70) re-target their packages under the data lock,
// which stalls the system-call thread meanwhile. The counts stay, so nothing is rebuilt.
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "ChannelConfigTable.h"
#include "ChannelManager.h"
#include "FactoryDefaultTables.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BM_MixerConfigChangeRetargetsSendHolders(benchmark::State& state)
{
    auto* system = new cCMNet2System(new cNVData(), new cBoxInfo());
    SetCMNet2System(system);
    if (!system->IsDestinationValid(DEST_SCENEMANAGER))
        system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 51, 300));
    cNVData& record = *system->GetNVData();
    std::memcpy(record.mData.mConfig.mBytes, FactoryDefaults::kConfigBytes[0], sizeof record.mData.mConfig.mBytes);
    BuildChannelStereoLayout(record.mData.mConfig.mBytes, record);
    {
        cChannelManager manager(system->GetBoxInfo());
        const long before = AllocationCounter::Count();
        for (auto _ : state)
            emit manager.mixerConfigChanged();
        state.counters["allocations"] =
            benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
    }
    SetCMNet2System(nullptr);
    delete system;
    ResetChannelConfigTable();
}
BENCHMARK(BM_MixerConfigChangeRetargetsSendHolders)->Unit(benchmark::kMillisecond);

} // namespace
