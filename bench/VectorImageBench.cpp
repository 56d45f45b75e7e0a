// Memory and load time of a busy screen of vector images. Each instance renders its own bitmap (no
// shared cache), imageWidth × imageHeight × DPR² × 4 bytes: the benchmark builds a screen of many
// instances in a window, draws one frame and reports the heap the screen holds, per instance and in
// total, beside that expected figure, and what the instances hold before the first frame. Offscreen,
// the software renderer's textures live in the heap too. Run it once as is and once with QT_SCALE_FACTOR=2 for ratio 2.
#include "HeapCounter.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1024.0 * 1024.0;

// A screen of `count` images, laid out in rows of ten 48-pixel boxes as icon rows are; every one
// renders the same wide drawing (256 × 70) at the asked design size, stretched or, as most screens
// set it, fitted with its aspect kept.
QByteArray BusyScreen(int count, int designSize, bool preserveAspect)
{
    return QStringLiteral("import QtQuick\n"
                          "import VODaz\n"
                          "Item {\n"
                          "  property bool isDesktopPlatform: false\n"
                          "  width: 480; height: %1\n"
                          "  Repeater {\n"
                          "    model: %2\n"
                          "    VectorImage {\n"
                          "      x: (index %% 10) * 48; y: Math.floor(index / 10) * 48\n"
                          "      width: 48; height: 48\n"
                          "      imageWidth: %3; imageHeight: %3\n"
                          "      fillMode: %4\n"
                          "      source: \"qrc:/RadialBalanceMeter\"\n"
                          "    }\n"
                          "  }\n"
                          "}\n")
        .arg((count + 9) / 10 * 48)
        .arg(count)
        .arg(designSize)
        .arg(preserveAspect ? QStringLiteral("Image.PreserveAspectFit") : QStringLiteral("Image.Stretch"))
        .replace(QStringLiteral("%%"), QStringLiteral("%"))
        .toUtf8();
}

} // namespace

// Arguments: the number of images on the screen, their design size (imageWidth = imageHeight) and
// whether they keep the drawing's aspect.
static void BM_VectorImageScreen(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int designSize = int(state.range(1));
    const bool preserveAspect = state.range(2) != 0;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(BusyScreen(count, designSize, preserveAspect), QUrl(QStringLiteral("qrc:/VectorImageBench.qml")));
    if (!component.isReady()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.resize(480, (count + 9) / 10 * 48);

    std::size_t held = 0;
    std::size_t decoded = 0;
    double seconds = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = HeapCounter::BytesInUse();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem*>(component.create()));
        decoded = HeapCounter::BytesInUse() - before;
        screen->setParentItem(window.contentItem());
        // One drawn frame: the images decoded, rendered and uploaded as the screen shows them.
        const QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        held = HeapCounter::BytesInUse() - before - frame.sizeInBytes();
        state.PauseTiming();
        screen.reset();
        window.grabWindow();
        state.ResumeTiming();
    }
    const double ratio = window.effectiveDevicePixelRatio();
    const double expected = double(designSize) * designSize * ratio * ratio * 4;
    state.counters["dpr"] = ratio;
    state.counters["images"] = count;
    state.counters["held_MiB"] = double(held) / kMiB;
    state.counters["per_image_KiB"] = double(held) / count / kKiB;
    state.counters["bitmap_KiB"] = expected / kKiB;
    // What the images hold once loaded, before the first frame makes textures of them.
    state.counters["loaded_per_image_KiB"] = double(decoded) / count / kKiB;
    state.counters["screen_ms"] = seconds / double(state.iterations()) * 1e3;
}
// 105 images: every use in the application's documents at once, the worst screen there can be. Fitted
// with its aspect kept, the wide drawing is rendered to cover the square source size, not to fit into
// it (936 × 256 for 256 × 256), so that row holds about 3.7 times the stretched bitmap.
BENCHMARK(BM_VectorImageScreen)
    ->Args({105, 256, 0})
    ->Args({105, 64, 0})
    ->Args({30, 256, 0})
    ->Args({105, 256, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
