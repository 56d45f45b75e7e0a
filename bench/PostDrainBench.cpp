// Post-and-drain throughput of the message ring, with heap allocations counted per message.
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "CMNetRecipient.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <benchmark/benchmark.h>


// Each iteration posts the same message batch times and then empties the ring with one
// ProcessMessageBuffer call, so the time and the allocation count cover both posting and draining.
// The system and its mixer recipient are built before the loop and stay uncounted.
static void BM_PostAndDrain(benchmark::State& state)
{
    const int batch = static_cast<int>(state.range(0));
    auto* system = new cCMNet2System(new cNVData(), new cBoxInfo());
    SetCMNet2System(system);
    system->SetRecipient(DEST_MIXER, new cCMNetRecipient(system->GetNVData(), 33, 256));
    const UBYTE bytes[7] = {0, DEST_MIXER, 20, 1, 0, 0x34, 0x12};
    const cCMNetMessage message(bytes, 7, MV_MT_PARAM);

    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        for (int i = 0; i < batch; ++i)
            system->PostMessage(message);
        system->ProcessMessageBuffer();
        allocations += AllocationCounter::Count() - before;
    }
    state.SetItemsProcessed(state.iterations() * batch);
    // Averaged per message, not per iteration: 10 iterations of batch 64 divide by 640.
    state.counters["allocs_per_msg"] =
        benchmark::Counter(double(allocations) / double(state.iterations() * batch));

    // The global pointer is cleared first so that it never refers to a deleted system.
    SetCMNet2System(nullptr);
    delete system;
}
BENCHMARK(BM_PostAndDrain)->Arg(1)->Arg(64)->Arg(1024);
