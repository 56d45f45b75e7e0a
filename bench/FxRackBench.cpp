// The FX rack page under program changes: 200 recalls of changing programs on the selected unit, with the
// panels made and destroyed on the way (one live panel at a time; the heap back to its level once the
// last panel has gone), and the page's refresh for one program type. The console system is built as
// start-up builds it and its action tick runs after every recall, as the application's tick thread runs
// it; the page lies in an offscreen window with the window's scope names.
//
// The heap growth is counted block by block from the end of the first round to the end of the last (same
// program, same panels). KX_BENCH_HEAP_STACKS=N traces the rounds (slower) and prints the N call stacks
// holding the most bytes they left alive.
#include "CMNet2SystemBase.h"
#include "FxPanelRig.h"
#include "FxRackBenchDocument.h"
#include "HeapCounter.h"
#include "QuickBenchMain.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {
QQmlEngine* gEngine = nullptr;

// Programs of every kind, those without a panel row included.
constexpr std::array<int, 8> kTypes{2, 3, 22, 10, 43, 46, 0, 200};
constexpr int kChanges = 200;

using Clock = std::chrono::steady_clock;

struct Screen {
    std::unique_ptr<QQuickItem> root;
    QQuickItem* page = nullptr;
    QQuickItem* panels = nullptr;
    QQuickWindow window;
};

// The page first: its documents make the connection interface (the QML singleton) on first use.
bool Make(Screen& screen, FxPanelRig& rig, benchmark::State& state)
{
    QQmlComponent component(gEngine);
    component.setData(kFxRackPageDocument, QUrl(QStringLiteral("qrc:/FxRackBench.qml")));
    screen.root.reset(qobject_cast<QQuickItem*>(component.create()));
    auto* loader = screen.root ? screen.root->findChild<QQuickItem*>(QStringLiteral("pageLoader")) : nullptr;
    screen.page = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    screen.panels = screen.page ? screen.page->findChild<QQuickItem*>(QStringLiteral("fxPanelLoader")) : nullptr;
    if (!screen.panels) {
        state.SkipWithError(screen.root ? "the rack page was not made" : qPrintable(component.errorString()));
        return false;
    }
    rig.prepare();
    if (!rig.selectFxReturn(1)) {
        state.SkipWithError("no FX return");
        return false;
    }
    screen.window.resize(1800, 700);
    screen.root->setParentItem(screen.window.contentItem());
    screen.window.show();
    screen.window.grabWindow();
    return true;
}

// The console system's action tick off the GUI thread, as the application's tick thread runs it: what
// the drivers queued on the recall (the scene driver's status pull, for one) is sent and answered. Without
// it the queues only grow, which is the bench's doing, not the application's.
void RunActionTick()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    std::thread tick([system] {
        // The second round sends what the first one's answers queued.
        system->RunActionTick();
        system->RunActionTick();
    });
    tick.join();
    QCoreApplication::sendPostedEvents();
}

void SetProgram(FxPanelRig& rig, int unit, int type)
{
    rig.setProgram(unit, type);
    RunActionTick();
}

// Panel roots alive under the loader once the destroyed ones have gone.
int LivePanels(QQuickItem* panels)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(panels->childItems().size());
}

} // namespace

static void BM_FxRackProgramChanges(benchmark::State& state)
{
    Screen screen;
    FxPanelRig rig;
    if (!Make(screen, rig, state))
        return;
    const int unit = rig.selectedUnit();
    // One round of every program first: the engine's caches of the documents and pictures are filled.
    for (const int type : kTypes)
        SetProgram(rig, unit, type);
    SetProgram(rig, unit, 0);
    LivePanels(screen.panels);
    gEngine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::size_t level = HeapCounter::BytesInUse();
    const int stacks = qEnvironmentVariableIntValue("KX_BENCH_HEAP_STACKS");
    if (stacks > 0)
        HeapCounter::StartTrace();
    int mostPanels = 0;
    // The live bytes at the end of each round, all in the same state: what one round's changes made and
    // still hold (the menus a recall makes anew, for one) is in every figure, a growth only in the later.
    std::vector<std::ptrdiff_t> alive;
    for (auto _ : state) {
        for (int change = 0; change < kChanges; ++change) {
            SetProgram(rig, unit, kTypes[std::size_t(change) % kTypes.size()]);
            mostPanels = std::max(mostPanels, LivePanels(screen.panels));
        }
        state.PauseTiming();
        gEngine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alive.push_back(HeapCounter::LiveBytes());
        state.ResumeTiming();
    }
    SetProgram(rig, unit, 0);
    LivePanels(screen.panels);
    // The script engine frees the wrappers of destroyed items when it collects.
    gEngine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["most_live_panels"] = mostPanels;
    // The allocator's in-use figure beside it also moves with what its per-thread caches keep.
    HeapCounter::StopTrace(stderr, stacks);
    const double growth = double(alive.back()) - double(alive.front());
    state.counters["heap_growth_bytes"] = growth;
    state.counters["heap_growth_per_change"] = growth / double((alive.size() - 1) * kChanges);
    state.counters["allocator_in_use_growth_bytes"] = double(HeapCounter::BytesInUse()) - double(level);
    rig.reset();
}
BENCHMARK(BM_FxRackProgramChanges)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_FxRackRefresh(benchmark::State& state)
{
    Screen screen;
    FxPanelRig rig;
    if (!Make(screen, rig, state))
        return;
    SetProgram(rig, rig.selectedUnit(), int(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QMetaObject::invokeMethod(screen.page, "refresh");
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        LivePanels(screen.panels);
        state.ResumeTiming();
    }
    state.counters["refresh_us"] = seconds / double(state.iterations()) * 1e6;
    rig.reset();
}
BENCHMARK(BM_FxRackRefresh)->Arg(0)->Arg(2)->Arg(43)->Arg(200)->Iterations(50)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine);
}
