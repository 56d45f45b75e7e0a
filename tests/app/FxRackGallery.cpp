// Pictures of the FX rack page in the real application, one per program type:
//
//   fx_rack_gallery OUT_DIR [--types A-B] [--back]
//
// The offline session is opened as a person opens it, the processing page shows bank "FX" and FX return 1
// (DUV return 1 for the DUV programs), and each type (default 0-51) is run on the selected unit through the
// FX panels' rig; OUT_DIR/fx-<type>.png is written once the window has drawn it (with --back the unit's back
// panel instead, fx-<type>-back.png). Run it inside a private network namespace; the settings live under a
// temporary home. Exit status 0 when every picture was written.
#include "FxPanelRig.h"
#include "PaintedFrame.h"
#include "RunningApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kLastType = 51;
// The standard bank of the FX and DUV returns.
constexpr int kFxBank = 2;
// The program types of the DUV family, which run on DUV returns.
constexpr int kFirstDuvType = 28;
constexpr int kLastDuvType = 50;

bool ParseTypes(const QString& text, int& first, int& last)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    bool firstOk = false;
    bool lastOk = false;
    first = parts.value(0).toInt(&firstOk);
    last = parts.size() == 2 ? parts[1].toInt(&lastOk) : first;
    if (parts.size() == 1)
        lastOk = firstOk;
    return firstOk && lastOk && first >= 0 && last >= first && last <= 255;
}

bool IsDuvType(int type)
{
    return type >= kFirstDuvType && type <= kLastDuvType;
}

bool Shoot(QQuickWindow* window, const QDir& out, int first, int last, bool back)
{
    using namespace RunningApplication;
    if (!OpenOfflineSession(window))
        return false;
    QQuickItem* page = WaitForShown(window, "processingPage");
    if (!page)
        return false;
    FxPanelRig rig;
    rig.prepare();
    page->setProperty("channelBankSelectionIndex", kFxBank);
    bool written = true;
    for (int type = first; type <= last; ++type) {
        if (!(IsDuvType(type) ? rig.selectDuvReturn(1) : rig.selectFxReturn(1)))
            return false;
        rig.setProgram(rig.selectedUnit(), type);
        if (!WaitForShown(window, "fxPanelLoader"))
            return false;
        if (back) {
            QQuickItem* toggle = Find(window, "fxPanelSideToggle");
            if (!toggle)
                return false;
            toggle->setProperty("isToggledUp", false);
            if (!WaitForShown(window, IsDuvType(type) ? "duvBackPanel" : "fxBackPanel"))
                return false;
        }
        QImage image;
        QStringList unpainted;
        const QString file = out.filePath(QString::fromLatin1(back ? "fx-%1-back.png" : "fx-%1.png").arg(type));
        if (!GrabPaintedFrame(window, QSize(), image, unpainted) || !image.save(file)) {
            std::fprintf(stderr, "fx_rack_gallery: no picture %s\n", qPrintable(file));
            written = false;
            continue;
        }
        if (!unpainted.isEmpty())
            std::fprintf(stderr, "fx_rack_gallery: %s: canvases that did not paint: %s\n", qPrintable(file),
                         qPrintable(unpainted.join(QStringLiteral(", "))));
    }
    rig.reset();
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());

    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int first = 0;
    int last = kLastType;
    QString outDir;
    bool back = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--back")) {
            back = true;
        } else if (args[i] == QLatin1String("--types") && i + 1 < args.size()) {
            if (!ParseTypes(args[++i], first, last)) {
                std::fprintf(stderr, "fx_rack_gallery: --types wants A-B within 0-255\n");
                return 2;
            }
        } else if (outDir.isEmpty()) {
            outDir = args[i];
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: fx_rack_gallery OUT_DIR [--types A-B] [--back]\n");
        return 2;
    }
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "fx_rack_gallery: cannot make %s\n", qPrintable(outDir));
        return 2;
    }
    bool written = false;
    const int code = RunningApplication::RunAndAct([&](QQuickWindow* window) {
        written = Shoot(window, out, first, last, back);
        QCoreApplication::exit(written ? 0 : 1);
        return true;
    });
    return written ? code : 1;
}
