// The phaser panel's LFO lamps over 2 s of meter traffic, offscreen: every 40 ms the console's meter
// message carries the left LFO gain, either the same gain throughout (arg 0) or a new one each time
// (arg 1). Counted: the meter driver's change notices, the lit lamp's opacity changes and the frames the
// window draws. A gain that stands still should cost no notice, no opacity change and no frame.
#include "FxPanelRig.h"
#include "FxRackBenchDocument.h"
#include "GlobalUpdate.h"
#include "MeteringDriver.h"
#include "QuickBenchMain.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
QQmlEngine* gEngine = nullptr;

constexpr int kPhaserProgram = 12;
constexpr int kLeftLfoPoint = 58;
constexpr int kRunMs = 2000;
constexpr int kSteadyGain = -1920;

// Runs the event loop for the given time.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

static void BM_FxPhaserLamps(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    QQmlComponent component(gEngine);
    component.setData(kFxRackPageDocument, QUrl(QStringLiteral("qrc:/FxPhaserLampBench.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    auto* loader = root ? root->findChild<QQuickItem*>(QStringLiteral("pageLoader")) : nullptr;
    auto* page = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    if (!page) {
        state.SkipWithError(root ? "the rack page was not made" : qPrintable(component.errorString()));
        return;
    }
    FxPanelRig rig;
    rig.prepare();
    if (!rig.selectFxReturn(1)) {
        state.SkipWithError("no FX return");
        return;
    }
    rig.setProgram(rig.selectedUnit(), kPhaserProgram);
    QQuickWindow window;
    window.resize(1800, 700);
    root->setParentItem(window.contentItem());
    window.show();
    auto* lamp = page->findChild<QQuickItem*>(QStringLiteral("leftLFOLedOn"));
    auto* holder = page->property("driverHolder").value<QObject*>();
    auto* meter = holder ? holder->property("fxPhaserLFOLMeter").value<cMeteringDriver*>() : nullptr;
    if (!lamp || !meter) {
        state.SkipWithError("no phaser lamp or LFO meter");
        return;
    }
    // The steady gain is on the lamp before counting starts.
    rig.injectFxMeter(kLeftLfoPoint, kSteadyGain);
    window.grabWindow();
    Spin(2 * cGlobalUpdate::kUpdateIntervalMs);

    int notices = 0;
    int opacityChanges = 0;
    int frames = 0;
    int messages = 0;
    QObject probe;
    QObject::connect(meter, &cMeteringDriver::gainChanged, &probe, [&notices] { ++notices; });
    QObject::connect(lamp, &QQuickItem::opacityChanged, &probe, [&opacityChanges] { ++opacityChanges; });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &probe, [&frames] { ++frames; });
    for (auto _ : state) {
        notices = opacityChanges = frames = messages = 0;
        QTimer feed;
        feed.setInterval(cGlobalUpdate::kUpdateIntervalMs);
        QObject::connect(&feed, &QTimer::timeout, &probe, [&] {
            ++messages;
            rig.injectFxMeter(kLeftLfoPoint, moving ? kSteadyGain - 16 * (messages % 200) : kSteadyGain);
        });
        feed.start();
        Spin(kRunMs);
        feed.stop();
    }
    state.counters["meter_messages"] = messages;
    state.counters["gain_notices"] = notices;
    state.counters["lamp_opacity_changes"] = opacityChanges;
    state.counters["frames"] = frames;
    rig.reset();
}
BENCHMARK(BM_FxPhaserLamps)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine);
}
