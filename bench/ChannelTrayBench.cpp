// Frame time of the channel tray while it scrolls a bank of 121 strips: the console system built as
// start-up builds it, the tray in an offscreen window in the main document's scope, and each iteration
// one step of one strip and one drawn frame. The strips outside the window stay without drivers, so the
// figure should not grow with the bank.
#include "CMNet2System.h"
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "QQmlObjectListModel.h"
#include "QuickBenchMain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kBankSize = 121;

// The tray as the processing page places it, with the window's scope names the documents read.
const char* const kTrayDocument = R"(
import QtQuick
import VODaz
import VODaz.KXApps
import "qrc:/"
Item {
    id: root
    property var channels: null
    property Theme theme: Theme_Velloq_Plus {}
    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.0
    property bool isDesktopPlatform: true
    property var mainWindow: root
    property real cornerRadius: 6
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    width: 1920; height: 1000
    ChannelTray {
        objectName: "tray"
        anchors.fill: parent
        channelWidth: (width - 7 * horizontalGap) / 8
        channels: root.channels
    }
}
)";

} // namespace

QQmlEngine* gEngine = nullptr;

static void BM_ChannelTrayScroll(benchmark::State& state)
{
    QQmlComponent component(gEngine);
    component.setData(kTrayDocument, QUrl(QStringLiteral("qrc:/ChannelTrayBench.qml")));
    // The documents make the connection interface, the QML singleton, on first use.
    std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem*>(component.create()));
    cConnectionInterface* connection = cConnectionInterface::ExistingInterface();
    cChannelManager* manager = connection ? connection->channelManager() : nullptr;
    if (!screen || !manager) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQmlObjectListModel<cChannel> bank;
    for (auto* list : {manager->inputChannels(), manager->mixChannels(), manager->fxChannels(), manager->dcaChannels(),
                       manager->midiChannels(), manager->muteGroupChannels()}) {
        for (cChannel* channel : list->items()) {
            if (bank.count() < kBankSize)
                bank.append(channel);
        }
    }
    screen->setProperty("channels", QVariant::fromValue(&bank));
    QQuickWindow window;
    window.resize(1920, 1000);
    screen->setParentItem(window.contentItem());
    auto* tray = screen->findChild<QQuickItem*>(QStringLiteral("tray"));
    window.grabWindow();

    int strip = 0;
    double seconds = 0;
    for (auto _ : state) {
        strip = (strip + 1) % (bank.count() - 8);
        const auto start = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(tray, "setLeftmostVisibleItemIndex", Q_ARG(QVariant, strip));
        const QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    screen->setParentItem(nullptr);
    screen.reset();
    state.counters["strips"] = bank.count();
    state.counters["frame_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ChannelTrayScroll)->Iterations(60)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine);
}
