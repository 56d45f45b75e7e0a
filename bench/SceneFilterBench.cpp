// The scene filter manager's construction, which makes its 180 drivers (two holders of 90) under the
// global data lock while the connection interface is built at start-up: the time it takes and the
// longest wait of another thread for that lock, over the application's real console system.
#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "LockProbe.h"
#include "NetworkConnection.h"
#include "QtSceneFilterManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void BM_ConstructSceneFilterManager(benchmark::State& state)
{
    cCMNet2System* system = CreateConsoleSystem();
    double longest = 0;
    for (auto _ : state) {
        std::unique_ptr<cQtSceneFilterManager> manager;
        {
            LockProbe probe(system->DataLock());
            manager = std::make_unique<cQtSceneFilterManager>(nullptr);
            longest = std::max(longest, probe.LongestMs());
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["longest_lock_wait_ms"] = longest;
    cNetworkConnection::DeleteInstance();
    SetCMNet2System(nullptr);
    delete system;
}
BENCHMARK(BM_ConstructSceneFilterManager)->Unit(benchmark::kMillisecond);

} // namespace
