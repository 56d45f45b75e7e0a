// The saturators' four VU needles over 2 s of meter ticks (50 of 40 ms), offscreen: the paints of each
// tick while every meter moves (at most one per needle) and while the meters stand still (none), and the
// time of one tick's frame. A tick that breaks either bound stops the benchmark with an error.
#include "QuickBenchMain.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace {

QQmlEngine* gEngine = nullptr;

constexpr int kNeedles = 4;
constexpr int kTicks = 50;

// Four needles over one meter area as the saturator lays them, each on a stand-in meter with the
// driver's gain; the root counts the canvases' paints.
const char* const kNeedleDocument = R"(
import QtQuick
import VODaz.FX
Item {
    id: root
    property int paints: 0
    property var meters: [meter0, meter1, meter2, meter3]
    width: 310; height: 446
    QtObject { id: meter0; property int gain: -32767 }
    QtObject { id: meter1; property int gain: -32767 }
    QtObject { id: meter2; property int gain: -32767 }
    QtObject { id: meter3; property int gain: -32767 }
    Repeater {
        model: 4
        Item {
            id: area
            required property int index
            anchors.fill: parent
            DUV_MultiMeterVUMeterWidget {
                id: needle
                driver: root.meters[area.index]
                isFlip: area.index % 2 === 1
                origin: Qt.point(isFlip ? 1.15 * width : -0.15 * width, (area.index < 2 ? 0.234 : 0.771) * height)
                length: Math.trunc(0.52 * width)
            }
            Connections {
                target: needle
                function onPaint() { root.paints = root.paints + 1 }
            }
        }
    }
}
)";

using Clock = std::chrono::steady_clock;

} // namespace

static void BM_VuNeedleTicks(benchmark::State& state)
{
    QQmlComponent component(gEngine);
    component.setData(kNeedleDocument, QUrl(QStringLiteral("qrc:/VuNeedleBench.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    const QVariantList meterList = root->property("meters").toList();
    std::array<QObject*, kNeedles> meters{};
    for (int i = 0; i < kNeedles && i < meterList.size(); ++i)
        meters[i] = meterList[i].value<QObject*>();
    QQuickWindow window;
    window.resize(310, 446);
    root->setParentItem(window.contentItem());
    // A canvas paints only in a shown window.
    window.show();
    window.grabWindow();

    int movingMost = 0;
    int stillPaints = 0;
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int phase = 0; phase < 2; ++phase) {
            // First second: every meter moves each tick; second second: each holds its last gain.
            for (int tick = 0; tick < kTicks / 2; ++tick) {
                const int before = root->property("paints").toInt();
                for (int i = 0; i < kNeedles; ++i) {
                    const int gain = phase == 0 ? -9000 + 300 * tick + 97 * i : -9000 + 300 * (kTicks / 2 - 1) + 97 * i;
                    meters[i]->setProperty("gain", gain);
                }
                const auto start = Clock::now();
                QCoreApplication::processEvents();
                const QImage frame = window.grabWindow();
                benchmark::DoNotOptimize(frame.constBits());
                seconds += std::chrono::duration<double>(Clock::now() - start).count();
                ++frames;
                const int paints = root->property("paints").toInt() - before;
                if (phase == 0)
                    movingMost = std::max(movingMost, paints);
                else
                    stillPaints += paints;
            }
        }
    }
    root->setParentItem(nullptr);
    state.counters["most_paints_per_moving_tick"] = movingMost;
    state.counters["paints_while_still"] = stillPaints;
    state.counters["tick_frame_ms"] = frames ? seconds / frames * 1e3 : 0;
    if (movingMost > kNeedles || stillPaints != 0)
        state.SkipWithError("the needles painted more than once per value change");
}
BENCHMARK(BM_VuNeedleTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine);
}
