// The I/O patch grid, offscreen: the cells drawn per repaint of a fully patched 128 x 128 grid against the
// visible window (one cell more each way at most), the pixels of the header tiles rendered once at the
// largest scale, and the first show of the patch page over the console system as start-up builds it.
#include "CMNet2System.h"
#include "CMNet2SystemBase.h"
#include "ConnectionInterface.h"
#include "MessageTypes.h"
#include "QtColorOverlayProvider.h"
#include "QuickBenchMain.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

// The window's scope names, as the main document gives them; heightScalingFactor 1.4 makes maxScale 3.5.
const char* const kScope = R"(
    property Theme theme: Theme_Velloq_Plus {}
    property AppColours appColours: AppColours {}
    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.4
    property bool isDesktopPlatform: true
    property var mainWindow: root
    property var mainPage: root
    property var popupMgr: root
    property real cornerRadius: 6
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    function userPermissionBlocked(text) {}
    function createPopup(component, descriptor) {}
)";

// The %1 takes the scope properties. One cell in each of the 128 rows is set, on the diagonal, and
// every drawCell signal adds one to drawn, which is how the benchmark sees what a repaint costs.
const char* const kGridDocument = R"(
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import "qrc:/"
Item {
    id: root
%1
    width: 1920; height: 1200
    IOPatchBase {
        id: grid
        property int drawn: 0
        objectName: "grid"
        anchors.fill: parent
        columnCount: 128
        rowCount: 128
        selectedSocketFilter: 1
        onDrawCell: drawn++
        Component.onCompleted: {
            initializeCells();
            for (let d = 0; d < 128; ++d)
                setCellState(d, d, 1, 0, false);
        }
    }
}
)";

// Holds only the scope and a size, so the page can be created inside its context later and timed
// apart from the window around it.
const char* const kPageDocument = R"(
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import "qrc:/"
Item {
    id: root
%1
    width: 1920; height: 1200
}
)";

// Null until the runner started in main has an engine for it; Make and BM_PageFirstShow build
// their components on it.
QQmlEngine* gEngine = nullptr;

// Null when the document does not compile or create; the errors go to the log and the caller has
// to check.
std::unique_ptr<QQuickItem> Make(const char* document, const char* name)
{
    QQmlComponent component(gEngine);
    // The text is compiled from memory, so the URL names no real resource: it is the base for
    // relative names and the label in error messages.
    component.setData(QString::fromLatin1(document).arg(QString::fromLatin1(kScope)).toUtf8(),
                      QUrl(QStringLiteral("qrc:/%1").arg(QString::fromLatin1(name))));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item)
        qWarning("%s", qPrintable(component.errorString()));
    return item;
}

// A document in an offscreen window, drawn once.
struct Shown {
    // The window first: the screen goes before it.
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> screen;
    // Borrowed from screen, which owns it; null when loading failed or the document has no item of
    // that name.
    QQuickItem* grid = nullptr;
};

Shown Show(const char* document, const char* name)
{
    Shown shown;
    shown.window = std::make_unique<QQuickWindow>();
    shown.screen = Make(document, name);
    if (!shown.screen)
        return shown;
    shown.window->resize(1920, 1200);
    // Sets the visual parent only; ownership stays with the unique_ptr.
    shown.screen->setParentItem(shown.window->contentItem());
    // Shown (offscreen), so that its canvases get their scene graph and paint.
    shown.window->show();
    QCoreApplication::processEvents();
    // The image is dropped: the grab forces a full first frame, so that first-time work does not
    // fall into a caller's measurement.
    shown.window->grabWindow();
    shown.grid = shown.screen->findChild<QQuickItem*>(QStringLiteral("grid"));
    return shown;
}

// The second field of statm is the resident size in pages, taken as 4 KiB each: 25,000 pages give
// 100,000 KiB. Answers 0 when the file cannot be read.
long ResidentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * 4;
}

} // namespace

static void BM_CellRepaint(benchmark::State& state)
{
    Shown shown = Show(kGridDocument, "IOPatchGridBench.qml");
    if (!shown.grid) {
        state.SkipWithError("the grid did not load");
        return;
    }
    QQuickItem* grid = shown.grid;
    auto* cells = grid->findChild<QQuickItem*>(QStringLiteral("cellCanvas"));

    const double size = grid->property("scaledCellSize").toDouble();
    const double viewWidth = grid->property("viewWidth").toDouble();
    const double viewHeight = grid->property("viewHeight").toDouble();
    int step = 0;
    int worst = 0;
    int bound = 0;
    double seconds = 0;
    for (auto _ : state) {
        // A pan that never lands on a cell's edge, so the window holds a partial cell at both ends.
        step = (step + 1) % 40;
        // Over 40 iterations step runs from 1 to 39 and then 0, so the offsets go from -37.5 down
        // to -1462.5 and end at zero.
        const double offset = -(step * 37.5);
        QMetaObject::invokeMethod(grid, "moveTo", Q_ARG(QVariant, offset), Q_ARG(QVariant, offset),
                                  Q_ARG(QVariant, true));
        // Cleared after the move, so that only cells drawn from here on are counted.
        grid->setProperty("drawn", 0);
        const auto start = std::chrono::steady_clock::now();
        // This only schedules a paint; the grab below makes it happen, so the timed span needs
        // both.
        QMetaObject::invokeMethod(cells, "requestPaint");
        const QImage frame = shown.window->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Read back from the grid, so the window is computed from where it really stands, not from
        // where it was asked to go.
        const QPointF at = grid->property("offset").toPointF();
        // Last visible column minus first, plus one. With 40-pixel cells, a view 1000 wide and an
        // offset of -37.5 this is floor(1036.5 / 40) - floor(37.5 / 40) + 1 = 26. The -1 keeps a
        // view that ends exactly on an edge from counting the next cell: at offset 0 it gives 25.
        const int columns = int(std::floor((viewWidth - at.x() - 1) / size) - std::floor(-at.x() / size)) + 1;
        const int rows = int(std::floor((viewHeight - at.y() - 1) / size) - std::floor(-at.y() / size)) + 1;
        const int drawn = grid->property("drawn").toInt();
        // The bound is kept from the same frame as the worst count, since the visible window
        // changes with the offset and the two are only comparable together.
        if (drawn > worst) {
            worst = drawn;
            bound = (columns + 1) * (rows + 1);
        }
    }
    state.counters["drawCell_max"] = worst;
    state.counters["bound"] = bound;
    // Mean of the request and grab alone; the benchmark's own time also holds the move and the
    // property reads.
    state.counters["repaint_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_CellRepaint)->Iterations(40)->Unit(benchmark::kMillisecond);

static void BM_HeaderTiles(benchmark::State& state)
{
    for (auto _ : state) {
        // Taken before the window exists, so the growth covers the whole loaded document and its
        // first frame, not the tiles alone.
        const long before = ResidentKiB();
        Shown shown = Show(kGridDocument, "IOPatchGridBench.qml");
        if (!shown.grid) {
            state.SkipWithError("the grid did not load");
            return;
        }
        QQuickItem* grid = shown.grid;
        double pixels = 0;
        int tiles = 0;
        for (const char* name : {"columnHeader", "rowHeader"}) {
            auto* header = grid->findChild<QQuickItem*>(QString::fromLatin1(name));
            for (QQuickItem* tile : header->childItems()) {
                // Matched by class name because Qt's canvas class is private; other children of
                // the header are passed over.
                if (tile->inherits("QQuickCanvasItem")) {
                    pixels += tile->width() * tile->height();
                    ++tiles;
                }
            }
            if (QLatin1String(name) == QLatin1String("columnHeader"))
                state.counters["column_header_px"] = header->width();
        }
        state.counters["maxScale"] = grid->property("maxScale").toDouble();
        state.counters["tiles"] = tiles;
        // Four bytes a pixel: 1024 x 1024 pixels make 4 MiB.
        state.counters["tile_MiB"] = pixels * 4 / (1024.0 * 1024.0);
        state.counters["resident_growth_MiB"] = double(ResidentKiB() - before) / 1024.0;
    }
}
BENCHMARK(BM_HeaderTiles)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_PageFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        Shown shown = Show(kPageDocument, "IOPatchPageBench.qml");
        if (!shown.screen) {
            state.SkipWithError("the scope did not load");
            return;
        }
        QQuickItem* screen = shown.screen.get();
        // The clock starts once the empty scope is on screen, so the figure holds the page's
        // compilation, creation and first frame.
        const auto start = std::chrono::steady_clock::now();
        QQmlComponent page(gEngine, QUrl(QStringLiteral("qrc:/IOPatchPage.qml")));
        // Created in the root's context, so that the page finds theme, mainWindow and the other
        // scope names unqualified.
        QObject* made = page.beginCreate(qmlContext(screen));
        auto* item = qobject_cast<QQuickItem*>(made);
        if (!item) {
            state.SkipWithError(qPrintable(page.errorString()));
            return;
        }
        item->setParentItem(screen);
        item->setSize(screen->size());
        // Parent and size are set before completion, so the page's completion handlers already see
        // its final geometry.
        page.completeCreate();
        const QImage frame = shown.window->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.counters["first_show_ms"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
        // The page has only a visual parent, so nothing else deletes it; it goes before the screen
        // and window do.
        delete item;
    }
}
BENCHMARK(BM_PageFirstShow)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return RunQuickBenchmarks(argc, argv, gEngine, [](QQmlEngine& engine, cCMNet2System& system) {
        // The connection interface as the documents make it, with the patch lists a loaded show fills.
        cConnectionInterface::QmlInstance(&engine, &engine);
        AddColorOverlayProvider(&engine);
        const UBYTE bytes[] = {DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0, 0};
        cCMNetMessage update(bytes, sizeof bytes, MV_MT_PARAM);
        {
            // Held for the send only and released before events are processed, so that handlers
            // run there can take the lock themselves.
            QMutexLocker lock(&system.DataLock());
            system.SendLocalMessage(update, nullptr);
        }
        QCoreApplication::processEvents();
    });
}
