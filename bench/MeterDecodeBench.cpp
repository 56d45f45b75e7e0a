// Meter decoding: one meter message decoded into a gain, alone and through dispatch, with heap
// allocations counted per message (the target is zero).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "CMNetRecipient.h"
#include "IMeteringDriver.h"
#include "IMeteringProtocolInterface.h"
#include "KXV2ProtocolFactory.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

// Two benchmarks feed one prebuilt meter message to a metering protocol, first by calling its
// entry point directly, then through the system's local dispatch, so the gap between their figures
// is the cost of dispatch. MeterSetup installs a global system, creates the protocol and gives it
// a StoringDriver, whose stored gain the loops read back to keep the result observable. Both take
// the allocation count around the loop only, after setup.
class StoringDriver : public IMeteringDriver
{
public:
    void SetGain(GAIN gain) override { mGain.store(gain, std::memory_order_release); }
    void Reinitialise(AppDomain::Metering::eMeterSource, int, AppDomain::Metering::eMeterPoints,
                      AppDomain::Metering::eMeteringSide) override
    {
    }
    std::atomic<GAIN> mGain{0};
};

// A full input meter message: 64 channels of 22 bytes.
cCMNetMessage InputMeterMessage()
{
    constexpr uint32_t kLength = 64 * 22;
    cCMNetMessage message(kLength, MV_MT_METER_A);
    // The cast keeps the low byte, so the pattern wraps: i = 36 gives 253, i = 37 gives 260,
    // stored as 4.
    for (uint32_t i = 0; i < kLength; ++i)
        message.Put(i, static_cast<UBYTE>(i * 7 + 1));
    return message;
}

struct MeterSetup {
    MeterSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        // Stands in for the scene manager, whose recall notices the protocol subscribes to.
        system->SetRecipient(DEST_SCENEMANAGER, new cCMNetRecipient(system->GetNVData(), 51, 300));
        KXV2ProtocolFactory factory;
        protocol.reset(factory.CreateMeteringProtocol());
        protocol->Initialise(&driver, AppDomain::Metering::METER_SOURCE_INPUT, 4,
                             AppDomain::Metering::METER_POINT_PREAMP, AppDomain::Metering::METERING_SIDE_HIGHEST);
    }
    ~MeterSetup()
    {
        // Released by hand because members are destroyed only after this body, when the system
        // would already be deleted. The driver, whose address the protocol was given, is still
        // alive here.
        protocol.reset();
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
    StoringDriver driver;
    std::unique_ptr<IMeteringProtocolInterface> protocol;
};

void Report(benchmark::State& state, long allocations)
{
    state.SetItemsProcessed(state.iterations());
    // Call this after the loop, when iterations() is the number run. The double division keeps
    // fractions: 5 allocations over 1000 messages report 0.005.
    state.counters["allocs_per_msg"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

static void BM_DecodeOne(benchmark::State& state)
{
    MeterSetup setup;
    cCMNetMessage message = InputMeterMessage();
    // A reference cast throws std::bad_cast if the protocol is not also a cCMNetObject. Doing it
    // here keeps its cost out of the timed loop.
    auto& object = dynamic_cast<cCMNetObject&>(*setup.protocol);
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        object.EntrypointMessage(message);
        benchmark::DoNotOptimize(setup.driver.mGain.load(std::memory_order_relaxed));
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DecodeOne);

static void BM_DispatchAndDecode(benchmark::State& state)
{
    MeterSetup setup;
    cCMNetMessage message = InputMeterMessage();
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        setup.system->SendLocalMessage(message, nullptr);
        benchmark::DoNotOptimize(setup.driver.mGain.load(std::memory_order_relaxed));
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DispatchAndDecode);
