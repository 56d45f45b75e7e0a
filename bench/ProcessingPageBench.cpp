// The waits a person notices on the processing page: the page made and drawn when it first shows, and a
// switch between the processing and the routing page until the new page is drawn (the routing page's
// overview bank keeps 49 strip widths of routing strips made, the far ones while the window is idle), and a
// channel switch (input, aux, FX return) while the equaliser screen shows, until the screen is drawn. The
// console system is built as start-up builds it; the page lies in an offscreen window in the main
// document's scope.
#include "Channel.h"
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "MenuManager.h"
#include "QQmlObjectListModel.h"
#include "ProcessingType.h"
#include "SelectionManager.h"
#include "QuickBenchMain.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

namespace {
// The engine of the run, made by the shared main.
QQmlEngine* gEngine = nullptr;

// The page's place as the main page gives it, with the window's scope names the documents read.
const QByteArray kPageDocument = QByteArray(kBenchWindowScope) + R"(
    width: 2048; height: 1316
    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        active: false
        source: "qrc:/ProcessingPage.qml"
    }
}
)";

using Clock = std::chrono::steady_clock;

// Turns the event loop for a while: the far delegates the views make while idle are made by then.
void Idle()
{
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the event loop until `done` holds (or ten seconds pass); false on the time-out.
bool Settle(const std::function<bool()>& done)
{
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Screen {
    std::unique_ptr<QQuickItem> root;
    QQuickItem* loader = nullptr;
    QQuickWindow window;
};

bool Make(QQmlEngine& engine, Screen& screen, benchmark::State& state)
{
    QQmlComponent component(&engine);
    component.setData(kPageDocument, QUrl(QStringLiteral("qrc:/ProcessingPageBench.qml")));
    screen.root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!screen.root) {
        state.SkipWithError(qPrintable(component.errorString()));
        return false;
    }
    screen.loader = screen.root->findChild<QQuickItem*>(QStringLiteral("pageLoader"));
    screen.window.resize(2048, 1316);
    screen.root->setParentItem(screen.window.contentItem());
    // Shown, so that views make their far delegates while idle, as in the application's window.
    screen.window.show();
    screen.window.grabWindow();
    return true;
}

// The screen with its processing page made, and the connection interface the page's documents make on
// first use; null when either is missing (the benchmark is then skipped).
QQuickItem* ShowPage(QQmlEngine& engine, Screen& screen, benchmark::State& state)
{
    if (!Make(engine, screen, state))
        return nullptr;
    screen.loader->setProperty("active", true);
    auto* page = screen.loader->property("item").value<QQuickItem*>();
    if (!page || !cConnectionInterface::ExistingInterface()) {
        state.SkipWithError("the processing page was not made");
        return nullptr;
    }
    return page;
}

QQuickItem* RoutingPage(QQuickItem* page)
{
    return page ? page->property("routingPanel").value<QQuickItem*>() : nullptr;
}

// The routing page's current page is made (its loader is asynchronous).
bool RoutingPageShown(QQuickItem* page)
{
    QQuickItem* panel = RoutingPage(page);
    auto* loader = panel ? panel->property("pageLoader").value<QQuickItem*>() : nullptr;
    return loader && loader->property("item").value<QQuickItem*>() != nullptr;
}

} // namespace

static void BM_ProcessingPageFirstShow(benchmark::State& state)
{
    Screen screen;
    if (!Make(*gEngine, screen, state))
        return;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        screen.loader->setProperty("active", true);
        const QImage frame = screen.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        screen.loader->setProperty("active", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["show_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ProcessingPageFirstShow)->Iterations(10)->Unit(benchmark::kMillisecond);

static void BM_ProcessingRoutingSwitch(benchmark::State& state)
{
    Screen screen;
    QQuickItem* page = ShowPage(*gEngine, screen, state);
    if (!page)
        return;
    cConnectionInterface* connection = cConnectionInterface::ExistingInterface();
    cMenuManager* menu = connection->menu();
    screen.window.grabWindow();
    double toRouting = 0;
    double toProcessing = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        menu->setSelectedPage(cMenuManager::Routing);
        if (!Settle([&] { return RoutingPageShown(page); })) {
            state.SkipWithError("the routing page did not show");
            break;
        }
        benchmark::DoNotOptimize(screen.window.grabWindow().constBits());
        toRouting += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        Idle();
        state.ResumeTiming();
        start = Clock::now();
        menu->setSelectedPage(cMenuManager::Processing);
        benchmark::DoNotOptimize(screen.window.grabWindow().constBits());
        toProcessing += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        Idle();
        state.ResumeTiming();
    }
    state.counters["to_routing_ms"] = toRouting / double(state.iterations()) * 1e3;
    state.counters["to_processing_ms"] = toProcessing / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ProcessingRoutingSwitch)->Iterations(10)->Unit(benchmark::kMillisecond);

static void BM_ProcessingChannelSwitchOnPEQ(benchmark::State& state)
{
    Screen screen;
    QQuickItem* page = ShowPage(*gEngine, screen, state);
    if (!page)
        return;
    cConnectionInterface* connection = cConnectionInterface::ExistingInterface();
    cChannelManager* channels = connection->channelManager();
    cMenuManager* menu = connection->menu();
    const std::array<cChannel*, 3> chain{channels->inputChannels()->at(0), channels->configuredAuxChannels()->at(0),
                                         channels->fxReturns()->at(0)};
    auto showPEQ = [&] {
        menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(cProcessingType::PEQ));
    };
    channels->selected()->setChannel(chain[0]);
    showPEQ();
    screen.window.grabWindow();
    double seconds = 0;
    std::size_t next = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        channels->selected()->setChannel(chain[next]);
        showPEQ();
        benchmark::DoNotOptimize(screen.window.grabWindow().constBits());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        next = (next + 1) % chain.size();
    }
    state.counters["switch_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ProcessingChannelSwitchOnPEQ)->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine);
}
