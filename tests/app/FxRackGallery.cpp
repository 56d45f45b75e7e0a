// Pictures of the FX rack page in the real application, one per program type:
//
//   fx_rack_gallery OUT_DIR [--types A-B] [--back]
//
// The offline session is opened as a person opens it, the processing page shows bank "FX" and FX return 1
// (DUV return 1 for the DUV programs), and each type (default 0-51) is run on the selected unit through the
// FX panels' rig; OUT_DIR/fx-<type>.png is written once the window has drawn it (with --back the unit's back
// panel instead, fx-<type>-back.png).
//
// One panel in the states the window cannot reach by clicks, the steps applied in the order given:
//
//   fx_rack_gallery STEP...
//     --unit U          the FX or DUV return of FX unit U (0-11) becomes the selected channel
//     --program N       unit (by default FX return 1, DUV return 1 for the DUV programs) runs program N,
//                       every slot at its lower bound; fails when no panel loads
//     --size WxH        the window's size
//     --slot S=RAW      the console sets slot S (0-71)
//     --write S=RAW     slot S's driver is written, as a control writes it
//     --global-key K, --global-scale S    the console-wide key and scale
//     --meter POINT=VALUE                 a meter word of the selected channel
//     --page N          the plate and the spaces reverb's page
//     --wait MS         lets the application run
//     --dump            one "slot=raw" line per slot, as the console holds it
//     --shot FILE.png   the window's picture
//
// Run it inside a private network namespace; the settings live under a temporary home. Exit status 0 when
// every picture was written (and every step done); a malformed command line does nothing and exits 2.
#include "FXDriverHolder.h"
#include "FxPanelRig.h"
#include "PaintedFrame.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "RunningApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kLastType = 51;
// The standard bank of the FX and DUV returns.
constexpr int kFxBank = 2;
// The program types of the DUV family, which run on DUV returns.
constexpr int kFirstDuvType = 28;
constexpr int kLastDuvType = 50;
constexpr int kSlotCount = 72;
constexpr int kUnitCount = 12;
// The console-wide FX settings of the key and the scale.
constexpr int kGlobalKey = 17;
constexpr int kGlobalScale = 18;
constexpr int kWaitMs = 10000;

enum class eStep { Unit, Program, Size, Slot, Write, GlobalKey, GlobalScale, Meter, Page, Wait, Dump, Shot };

struct sStep {
    eStep kind = eStep::Dump;
    int first = 0;
    int second = 0;
    QString file;
};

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

bool ParseInt(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// "A=B" (or "AxB" for a size), each within its bounds.
bool ParsePair(const QString& text, QChar separator, int firstHigh, int secondLow, int secondHigh, int& first,
               int& second)
{
    const QStringList parts = text.split(separator);
    return parts.size() == 2 && ParseInt(parts[0], 0, firstHigh, first) &&
           ParseInt(parts[1], secondLow, secondHigh, second);
}

// One step from the option at args[i] (and its value, which i then points at); false with a message when
// the option is unknown or its value malformed.
bool ParseStep(const QStringList& args, int& i, std::vector<sStep>& steps)
{
    const QString option = args[i];
    if (option == QLatin1String("--dump")) {
        steps.push_back(sStep());
        return true;
    }
    static const struct {
        const char* name;
        eStep kind;
    } kOptions[] = {{"--unit", eStep::Unit},
                    {"--program", eStep::Program},
                    {"--size", eStep::Size},
                    {"--slot", eStep::Slot},
                    {"--write", eStep::Write},
                    {"--global-key", eStep::GlobalKey},
                    {"--global-scale", eStep::GlobalScale},
                    {"--meter", eStep::Meter},
                    {"--page", eStep::Page},
                    {"--wait", eStep::Wait},
                    {"--shot", eStep::Shot}};
    for (const auto& known : kOptions) {
        if (option != QLatin1String(known.name))
            continue;
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "fx_rack_gallery: %s wants a value\n", known.name);
            return false;
        }
        const QString value = args[++i];
        sStep step;
        step.kind = known.kind;
        bool ok = true;
        switch (known.kind) {
        case eStep::Unit:
            ok = ParseInt(value, 0, kUnitCount - 1, step.first);
            break;
        case eStep::Program:
            ok = ParseInt(value, 0, 255, step.first);
            break;
        case eStep::Size:
            ok = ParsePair(value, QLatin1Char('x'), 16384, 1, 16384, step.first, step.second) && step.first > 0;
            break;
        case eStep::Slot:
        case eStep::Write:
            ok = ParsePair(value, QLatin1Char('='), kSlotCount - 1, 0, 65535, step.first, step.second);
            break;
        case eStep::GlobalKey:
        case eStep::GlobalScale:
        case eStep::Page:
            ok = ParseInt(value, 0, 255, step.first);
            break;
        case eStep::Meter:
            ok = ParsePair(value, QLatin1Char('='), 255, -32768, 65535, step.first, step.second);
            break;
        case eStep::Wait:
            ok = ParseInt(value, 0, 600000, step.first);
            break;
        case eStep::Shot:
            step.file = value;
            ok = !value.isEmpty();
            break;
        case eStep::Dump:
            break;
        }
        if (!ok) {
            std::fprintf(stderr, "fx_rack_gallery: %s %s: malformed or out of range\n", known.name, qPrintable(value));
            return false;
        }
        steps.push_back(step);
        return true;
    }
    std::fprintf(stderr, "fx_rack_gallery: unknown option %s\n", qPrintable(option));
    return false;
}

// As a person opens it: the offline session, its processing page on bank "FX", and the rig ready.
bool OpenFxBank(QQuickWindow* window, FxPanelRig& rig)
{
    using namespace RunningApplication;
    if (!OpenOfflineSession(window))
        return false;
    QQuickItem* page = WaitForShown(window, "processingPage");
    if (!page)
        return false;
    rig.prepare();
    page->setProperty("channelBankSelectionIndex", kFxBank);
    return true;
}

bool Shoot(QQuickWindow* window, const QDir& out, int first, int last, bool back)
{
    using namespace RunningApplication;
    FxPanelRig rig;
    if (!OpenFxBank(window, rig))
        return false;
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

// The FX or DUV return whose unit is `unit` becomes the selected channel.
bool SelectUnit(FxPanelRig& rig, int unit)
{
    for (int number = 1; number <= kUnitCount; ++number) {
        if (rig.selectFxReturn(number) && rig.selectedUnit() == unit)
            return true;
        if (rig.selectDuvReturn(number) && rig.selectedUnit() == unit)
            return true;
    }
    std::fprintf(stderr, "fx_rack_gallery: no return runs on unit %d\n", unit);
    return false;
}

bool ShowsPanel(QQuickWindow* window)
{
    return QTest::qWaitFor(
        [&] {
            QQuickItem* loader = RunningApplication::Find(window, "fxPanelLoader");
            return loader && loader->property("status").toInt() == 1 && loader->property("item").value<QObject*>();
        },
        kWaitMs);
}

cParamDriver* SlotDriver(QQuickWindow* window, int slot)
{
    QQuickItem* page = RunningApplication::Find(window, "fxContainer");
    auto* holder = page ? qobject_cast<cFXDriverHolder*>(page->property("driverHolder").value<QObject*>()) : nullptr;
    QQmlObjectListModel<cParamDriver>* list = holder ? holder->fxParamDriverList() : nullptr;
    return list && slot < list->count() ? list->at(slot) : nullptr;
}

// The page goes through the module's own singleton, as the panel's buttons set it.
bool SetPlatePage(QQuickWindow* window, int page)
{
    QQuickItem* item = RunningApplication::Find(window, "processingPage");
    QQmlEngine* engine = item ? qmlEngine(item) : nullptr;
    if (!engine)
        return false;
    QQmlComponent setter(engine);
    setter.setData("import QtQml\nimport VODaz.FX\nQtObject { property int page: 0\n"
                   "onPageChanged: { FxSessionPersistentData.plateReverbSelectedPage = page;\n"
                   "FxSessionPersistentData.spacesReverbSelectedPage = page } }",
                   QUrl());
    std::unique_ptr<QObject> object(setter.create());
    if (!object) {
        std::fprintf(stderr, "fx_rack_gallery: no page setter: %s\n", qPrintable(setter.errorString()));
        return false;
    }
    object->setProperty("page", -1);
    object->setProperty("page", page);
    return true;
}

bool RunStep(QQuickWindow* window, FxPanelRig& rig, const sStep& step)
{
    switch (step.kind) {
    case eStep::Unit:
        return SelectUnit(rig, step.first);
    case eStep::Program:
        if (rig.selectedUnit() < 0 && !(IsDuvType(step.first) ? rig.selectDuvReturn(1) : rig.selectFxReturn(1)))
            return false;
        rig.setProgram(rig.selectedUnit(), step.first);
        rig.fillProgramSlots();
        if (!ShowsPanel(window)) {
            std::fprintf(stderr, "fx_rack_gallery: no panel loads for program %d\n", step.first);
            return false;
        }
        return true;
    case eStep::Size:
        window->resize(step.first, step.second);
        return QTest::qWaitFor([&] { return window->width() == step.first && window->height() == step.second; },
                               kWaitMs);
    case eStep::Slot:
        rig.setSlot(step.first, step.second);
        return true;
    case eStep::Write:
        if (cParamDriver* driver = SlotDriver(window, step.first)) {
            driver->setValue(UWORD(step.second));
            return true;
        }
        std::fprintf(stderr, "fx_rack_gallery: slot %d has no driver\n", step.first);
        return false;
    case eStep::GlobalKey:
        rig.setGlobal(kGlobalKey, step.first);
        return true;
    case eStep::GlobalScale:
        rig.setGlobal(kGlobalScale, step.first);
        return true;
    case eStep::Meter:
        rig.injectFxMeter(step.first, step.second);
        return true;
    case eStep::Page:
        return SetPlatePage(window, step.first);
    case eStep::Wait:
        QTest::qWait(step.first);
        return true;
    case eStep::Dump:
        for (int slot = 0; slot < kSlotCount; ++slot)
            std::printf("%d=%d\n", slot, rig.slot(slot));
        std::fflush(stdout);
        return true;
    case eStep::Shot: {
        QImage image;
        QStringList unpainted;
        if (!GrabPaintedFrame(window, QSize(), image, unpainted) || !image.save(step.file)) {
            std::fprintf(stderr, "fx_rack_gallery: no picture %s\n", qPrintable(step.file));
            return false;
        }
        return true;
    }
    }
    return false;
}

bool Play(QQuickWindow* window, const std::vector<sStep>& steps)
{
    using namespace RunningApplication;
    FxPanelRig rig;
    if (!OpenFxBank(window, rig))
        return false;
    bool done = true;
    for (const sStep& step : steps) {
        if (!RunStep(window, rig, step)) {
            done = false;
            break;
        }
    }
    rig.reset();
    return done;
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
    bool typesGiven = false;
    bool back = false;
    std::vector<sStep> steps;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--back")) {
            back = true;
        } else if (args[i].startsWith(QLatin1String("--")) && args[i] != QLatin1String("--types")) {
            if (!ParseStep(args, i, steps))
                return 2;
        } else if (args[i] == QLatin1String("--types") && i + 1 < args.size()) {
            typesGiven = true;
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
    if (!steps.empty()) {
        if (!outDir.isEmpty() || typesGiven) {
            std::fprintf(stderr, "fx_rack_gallery: steps take no OUT_DIR or --types\n");
            return 2;
        }
        bool done = false;
        const int code = RunningApplication::RunAndAct([&](QQuickWindow* window) {
            done = Play(window, steps);
            QCoreApplication::exit(done ? 0 : 1);
            return true;
        });
        return done ? code : 1;
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: fx_rack_gallery OUT_DIR [--types A-B] [--back] | fx_rack_gallery STEP...\n");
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
