// The I/O patch manager's costs: its construction, which makes 1,245 socket drivers under the global
// data lock (the longest wait of another thread for that lock is what the system-call thread would
// stall), and one whole rebuild of its lists from the patch image.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetRecipient.h"
#include "ChannelManager.h"
#include "IOPatchManager.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRecursiveMutex>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// Takes and releases the data lock in a loop, noting the longest wait.
class LockProbe
{
public:
    explicit LockProbe(QRecursiveMutex& lock)
        : mThread([this, &lock] {
              while (!mStop.load()) {
                  const auto start = std::chrono::steady_clock::now();
                  lock.lock();
                  const auto waited = std::chrono::steady_clock::now() - start;
                  lock.unlock();
                  const double ms = std::chrono::duration<double, std::milli>(waited).count();
                  double longest = mLongestMs.load();
                  while (ms > longest && !mLongestMs.compare_exchange_weak(longest, ms)) {
                  }
                  std::this_thread::yield();
              }
          })
    {
    }
    ~LockProbe()
    {
        mStop = true;
        mThread.join();
    }
    double LongestMs() const { return mLongestMs.load(); }

private:
    std::atomic<bool> mStop{false};
    std::atomic<double> mLongestMs{0};
    std::thread mThread;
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
