// The FX rack page in the real window of an offline session: reached through the processing page's FX
// bank, it shows the empty rack for a unit in its factory state, making its panel once, survives a visit to
// another tab, and goes when a non-FX strip is selected; no QML warning on the way.
#include "RunningApplication.h"

#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "FXDriverHolder.h"
#include "FxPanelRig.h"
#include "MenuManager.h"
#include "ObjectCensus.h"
#include "QQmlObjectListModel.h"
#include "SelectionManager.h"

#include <QMutex>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::WaitForShown;
using RunningApplication::WaitUntilMadeAhead;

constexpr int kWaitMs = 10000;
// The standard bank of the FX and DUV returns.
constexpr int kFxBank = 2;

// The lines of the log that one test looks for, collected while it lives; collections may nest, and every
// line still reaches the handler that was there before the first.
class CollectedLines
{
public:
    using Keep = bool (*)(QtMsgType, const QMessageLogContext&, const QString&);

    explicit CollectedLines(Keep keep) : mKeep(keep), mOuter(sInnermost)
    {
        sInnermost = this;
        if (!mOuter)
            sPrevious = qInstallMessageHandler(&CollectedLines::Handle);
    }
    ~CollectedLines()
    {
        sInnermost = mOuter;
        if (!mOuter)
            qInstallMessageHandler(sPrevious);
    }
    CollectedLines(const CollectedLines&) = delete;
    CollectedLines& operator=(const CollectedLines&) = delete;

    QStringList Lines() const
    {
        QMutexLocker lock(&sMutex);
        return mLines;
    }
    QStringList Take()
    {
        QMutexLocker lock(&sMutex);
        return std::exchange(mLines, {});
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        {
            QMutexLocker lock(&sMutex);
            for (CollectedLines* lines = sInnermost; lines; lines = lines->mOuter) {
                if (lines->mKeep(type, context, message))
                    lines->mLines << message;
            }
        }
        if (sPrevious)
            sPrevious(type, context, message);
    }

    static inline CollectedLines* sInnermost = nullptr;
    static inline QtMessageHandler sPrevious = nullptr;
    static inline QMutex sMutex;
    Keep mKeep;
    CollectedLines* mOuter;
    QStringList mLines;
};

// Warnings that name a QML document.
bool IsQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    return type == QtWarningMsg &&
           (message.contains(QLatin1String(".qml")) ||
            QString::fromUtf8(context.file ? context.file : "").endsWith(QLatin1String(".qml")));
}

// The lines the console log writes for an error.
bool IsLoggedError(QtMsgType, const QMessageLogContext&, const QString& message)
{
    return message.contains(QLatin1String("ERROR:"));
}

cSelectionManager* Selection()
{
    return cConnectionInterface::ExistingInterface()->channelManager()->selected();
}

QQuickItem* RackPanel(QQuickItem* page)
{
    QQuickItem* loader = FindItem(page, QStringLiteral("fxPanelLoader"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

// An offline session on the processing page, its channel bank on the FX and DUV returns.
bool OpenFxBank(QQuickWindow* window)
{
    if (!OpenOfflineSession(window))
        return false;
    QQuickItem* processing = WaitForShown(window, "processingPage");
    if (!processing)
        return false;
    processing->setProperty("channelBankSelectionIndex", kFxBank);
    return true;
}

// With the FX bank shown: once the bank left has made its strips beyond its window, which it does while
// away, so that the census counts only what the rack makes.
bool OpenFxBankAtRest(QQuickWindow* window)
{
    return OpenFxBank(window) && RunningApplication::WaitUntilNothingIncubates(window);
}

} // namespace

TEST(FxRackWindow, EmptyRackOnAFactoryUnitKeptAcrossTabsAndGoneWithAnInput)
{
    CollectedLines warnings(&IsQmlWarning);
    const int code = RunAndAct([](QQuickWindow* window) {
        if (!OpenFxBank(window))
            return false;
        cChannelManager* channels = cConnectionInterface::ExistingInterface()->channelManager();
        Selection()->setChannel(channels->fxReturns()->at(4));
        // The page is made at once; a panel it made and replaced on the way would still wait for its
        // deferred deletion under the panel loader.
        QQuickItem* panelLoader = FindItem(window->contentItem(), QStringLiteral("fxPanelLoader"));
        EXPECT_NE(panelLoader, nullptr);
        if (panelLoader) {
            EXPECT_EQ(panelLoader->findChildren<QQuickItem*>(Qt::FindDirectChildrenOnly).size(), 1)
                << "the page made its panel more than once";
        }

        QPointer<QQuickItem> page = WaitForShown(window, "fxContainer");
        if (!page)
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return RackPanel(page) != nullptr; }, kWaitMs));
        QPointer<QQuickItem> panel = RackPanel(page);
        EXPECT_NE(FindItem(panel, QStringLiteral("emptyRackImage")), nullptr) << "FX return 5 runs Empty Rack";

        cMenuManager* menu = cConnectionInterface::ExistingInterface()->menu();
        menu->setSelectedProcessingIndex(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isVisible(); }, kWaitMs)) << "another tab hides the rack";
        menu->setSelectedProcessingIndex(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page && page->isVisible(); }, kWaitMs));
        EXPECT_EQ(RackPanel(page), panel.data()) << "page and panel are kept";

        Selection()->setChannel(channels->inputChannels()->at(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, kWaitMs)) << "an input destroys the page";
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}

// A program change reaches the rack as the console announces it: the unit's type first, its slots with the
// program's values after it (a library recall brings both at once, the second step). Meanwhile the slots
// still hold the previous program's values, and no panel may take them for its own where its program does
// not allow them (the dynamic EQ's graph read them as band widths past its table). Every program of each
// family is run from both its neighbours.
TEST(FxRackWindow, EveryProgramRunFromItsNeighboursReadsOnlyItsOwnSlots)
{
    CollectedLines warnings(&IsQmlWarning);
    const int code = RunAndAct([](QQuickWindow* window) {
        if (!OpenFxBank(window))
            return false;
        FxPanelRig rig;
        rig.prepare();
        // Which family a program belongs to is asked before the walk: an unknown type logs.
        std::vector<int> classic;
        std::vector<int> duv;
        for (int type = 2; type < 52; ++type) {
            const auto ui = cFXDriverHolder::uiFxTypeFromDSPProgType(UBYTE(type));
            if (ui != cFXDriverHolder::NONE)
                (ui >= cFXDriverHolder::DUV_SPACES ? duv : classic).push_back(type);
        }
        EXPECT_EQ(classic.size() + duv.size(), 32u);
        CollectedLines errors(&IsLoggedError);
        for (const bool duvFamily : {false, true}) {
            const std::vector<int>& types = duvFamily ? duv : classic;
            EXPECT_TRUE(duvFamily ? rig.selectDuvReturn(1) : rig.selectFxReturn(1));
            const int unit = rig.selectedUnit();
            QPointer<QQuickItem> page = WaitForShown(window, "fxContainer");
            if (!page)
                return false;
            std::vector<int> walk(types);
            walk.insert(walk.end(), types.rbegin() + 1, types.rend());
            int previous = 0;
            rig.runProgram(unit, previous);
            QTest::qWait(100);
            errors.Take();
            for (const int type : walk) {
                // The graphs take their bands on their next tick.
                rig.setProgram(unit, type);
                QTest::qWait(100);
                rig.runProgram(unit, type);
                QTest::qWait(100);
                const QStringList lines = errors.Take();
                EXPECT_TRUE(lines.isEmpty()) << "program " << previous << " to " << type << ":\n"
                                             << lines.join(QLatin1Char('\n')).toStdString();
                EXPECT_NE(RackPanel(page), nullptr) << "program " << type;
                previous = type;
            }
        }
        rig.reset();
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}

// A program change makes the rack's panel anew and the previous one goes with everything it made: the
// objects the changes make and leave alive are as many after four cycles through programs with panels of
// every kind (and the empty rack) as after one.
TEST(FxRackWindow, ProgramChangesKeepNoObject)
{
    CollectedLines warnings(&IsQmlWarning);
    ObjectCensus census;
    int afterOne = -1;
    int afterFour = -1;
    QString kept;
    const int code = RunAndAct([&](QQuickWindow* window) {
        if (!OpenFxBankAtRest(window))
            return false;
        FxPanelRig rig;
        rig.prepare();
        EXPECT_TRUE(rig.selectFxReturn(1));
        const int unit = rig.selectedUnit();
        QPointer<QQuickItem> page = WaitForShown(window, "fxContainer");
        if (!page)
            return false;
        // Reverb, delay, a DUV harmoniser, the four-band multiband, the dynamic EQ, DUV amp and vocal
        // gridder, the empty rack.
        const auto cycle = [&] {
            for (const int type : {2, 3, 22, 10, 12, 17, 19, 0}) {
                QPointer<QQuickItem> previous = RackPanel(page);
                rig.setProgram(unit, type);
                if (!QTest::qWaitFor([&] { return previous.isNull() && RackPanel(page); }, kWaitMs)) {
                    ADD_FAILURE() << "no new panel for program " << type;
                    return false;
                }
            }
            return true;
        };
        if (!cycle() || !WaitUntilMadeAhead(window))
            return false;
        census.Mark();
        if (!cycle())
            return false;
        afterOne = census.Alive(qmlEngine(window));
        for (int more = 0; more < 3; ++more) {
            if (!cycle())
                return false;
        }
        afterFour = census.Alive(qmlEngine(window));
        kept = census.Classes();
        rig.reset();
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_GE(afterOne, 0);
    EXPECT_LE(afterFour, afterOne) << "kept after four cycles: " << kept.toStdString();
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}
