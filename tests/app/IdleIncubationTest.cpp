// Content made ahead of need, drawn by OpenGL in shown windows: a kept loader with a rank is made in turns,
// out of sight and without a frame; a person's act holds the turns until its picture is drawn, and no
// longer, so a person acting on and on does not stop it; content wanted while it is being made has what it
// shows completed at once and its hidden parts made afterwards; lower ranks come first, content not allowed
// yet waits, and what a view makes beyond its sight holds back no later content. Then the class in the real
// application's offline session: once the window has rested, every page and every processing screen is
// there, made without a frame, and each is shown by its first visit without making anything; and nothing
// made, shown or told by the console writes to it.
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConnectionInterface.h"
#include "IdleIncubationController.h"
#include "InProcessConsoleSystem.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "ParamDriverBase.h"
#include "QmlTypes.h"
#include "RTARecipient.h"
#include "RegistryDest.h"
#include "WriteGate.h"
#include "WriteRights.h"
#include "RunApplication.h"
#include "RunningApplication.h"

#include <QElapsedTimer>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int kWaitMs = 20000;
constexpr int kStrips = 3000;
// The cells of each row of the view whose rows hold loaders (a routing strip's sends).
constexpr int kRowCells = 40;

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::WaitForShown;
using RunningApplication::WaitUntilMadeAhead;
using RunningApplication::WaitUntilNothingIncubates;

// A window with a small square shown and three kept loaders: "heavy" (rank 2) and "light" (rank 1) may be
// made ahead once allowed; "never" may not. Every strip made counts itself; every loader that loads
// notes its name in `order`.
const char* const kDocument = R"(
import QtQuick
import VODaz
import "qrc:/"
Window {
    id: root
    width: 400; height: 300; visible: true; color: "black"
    property bool allowed: false
    property int made: 0
    property var order: []
    function note(name) { order = order.concat([name]); }
    Rectangle { width: 50; height: 50; color: "white" }
    // A pad whose every press changes the picture.
    Rectangle {
        property bool lit: false
        x: 50; y: 200; width: 60; height: 60; color: lit ? "green" : "gray"
        MouseArea { anchors.fill: parent; onPressed: parent.lit = !parent.lit }
    }
    KeptLoader {
        objectName: "heavy"
        anchors.fill: parent
        aheadRank: 2
        aheadAllowed: root.allowed
        onLoaded: root.note("heavy")
        sourceComponent: Item {
            Repeater {
                model: %1
                Rectangle { x: index % 40 * 10; y: Math.floor(index / 40) * 10; width: 8; height: 8; color: "red"
                            Component.onCompleted: ++root.made }
            }
        }
    }
    KeptLoader {
        objectName: "light"
        anchors.fill: parent
        aheadRank: 1
        aheadAllowed: root.allowed
        onLoaded: root.note("light")
        sourceComponent: Rectangle { color: "blue" }
    }
    KeptLoader {
        objectName: "never"
        aheadRank: 1
        aheadAllowed: false
        onLoaded: root.note("never")
        sourceComponent: Item {}
    }
    // Content that lays itself out in the window's polish, and makes a part only once shown.
    property bool laidOutAllowed: false
    property int listed: 0
    KeptLoader {
        objectName: "laidOut"
        anchors.fill: parent
        aheadRank: 1
        aheadAllowed: root.laidOutAllowed
        sourceComponent: Item {
            ListView {
                width: 100; height: 100
                cacheBuffer: 1000
                model: 40
                delegate: Rectangle { width: 100; height: 20; Component.onCompleted: ++root.listed }
            }
            Column {
                objectName: "column"
                Repeater { model: 3; Rectangle { width: 10; height: 10 } }
            }
            Item {
                objectName: "onceShown"
                property bool built: false
                Binding on built { when: visible; value: true; restoreMode: Binding.RestoreNone }
                Repeater { model: parent.built ? 5 : 0; Item {} }
            }
        }
    }
    // Content with two parts of its own made asynchronously, one shown and one hidden (a sub-page).
    property bool partsAllowed: false
    property int shownMade: 0
    property int hiddenMade: 0
    KeptLoader {
        objectName: "parts"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.partsAllowed
        sourceComponent: Item {
            Loader {
                objectName: "shownPart"
                asynchronous: true
                sourceComponent: Item {
                    Repeater { model: %1; Item { Component.onCompleted: ++root.shownMade } }
                }
            }
            Loader {
                objectName: "hiddenPart"
                asynchronous: true
                visible: false
                sourceComponent: Item {
                    Repeater { model: %1; Item { Component.onCompleted: ++root.hiddenMade } }
                }
            }
        }
    }
    // A view that keeps many rows beyond its sight, and content after it.
    property bool bufferedAllowed: false
    property int buffered: 0
    KeptLoader {
        objectName: "buffered"
        anchors.fill: parent
        aheadRank: 1
        aheadAllowed: root.bufferedAllowed
        sourceComponent: ListView {
            width: 100; height: 100
            cacheBuffer: 100000
            model: 400
            delegate: Item {
                width: 100; height: 20
                Repeater { model: 20; Item {} }
                Component.onCompleted: ++root.buffered
            }
        }
    }
    KeptLoader {
        objectName: "afterBuffered"
        aheadRank: 2
        aheadAllowed: root.bufferedAllowed
        sourceComponent: Item {}
    }
    // Content with a tab in view (a kept loader wanted from the start, as a page's chosen tab) whose own
    // content has a loader of its own that loads asynchronously.
    property bool tabbedAllowed: false
    property int tabMade: 0
    KeptLoader {
        objectName: "tabbed"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.tabbedAllowed
        sourceComponent: Item {
            KeptLoader {
                objectName: "tabInView"
                anchors.fill: parent
                wanted: true
                sourceComponent: Item {
                    Loader {
                        objectName: "tabPart"
                        asynchronous: true
                        sourceComponent: Item {
                            Repeater {
                                model: %1
                                Rectangle { width: 8; height: 8; Component.onCompleted: ++root.tabMade }
                            }
                        }
                    }
                }
            }
        }
    }
    // Content whose view keeps rows beyond its sight, each row holding the content of a loader, with a loader
    // and a repeater's cells inside it: as a routing strip's content in the overview's rows. Each content
    // counts itself as made whole when all its parts are complete by the time it completes itself: made in
    // the same step of the engine.
    property bool rowsAllowed: false
    property int rowParts: 0
    property int madeWhole: 0
    property int rowCount: 24
    // The rows the view holds, and those of them whose content is whole.
    function heldRows() {
        const rows = [];
        if (rowsView) {
            const children = rowsView.contentItem.children;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].rowContent !== undefined)
                    rows.push(children[i]);
            }
        }
        return rows;
    }
    function rowsHeld() {
        return heldRows().length;
    }
    function rowsWhole() {
        return heldRows().filter(row => row.rowContent.status === Loader.Ready && row.rowContent.item
                                 && row.rowContent.item.cellHolder && row.rowContent.item.cellHolder.cells === %2).length;
    }
    property var rowsView: null
    KeptLoader {
        objectName: "rows"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.rowsAllowed
        sourceComponent: ListView {
            id: rowsList
            objectName: "rowsView"
            width: 100; height: 40
            cacheBuffer: 400
            model: root.rowCount
            Component.onCompleted: root.rowsView = rowsList
            delegate: Item {
                readonly property alias rowContent: rowLoader
                width: 100; height: 20
                Component.onCompleted: ++root.rowParts
                FinishingLoader {
                    id: rowLoader
                    wantedComponent: rowContent
                }
                Component {
                    id: rowContent
                    Item {
                        readonly property alias cellHolder: inner.item
                        Component.onCompleted: {
                            ++root.rowParts;
                            if (inner.item && inner.item.cells === %2)
                                ++root.madeWhole;
                        }
                        Loader {
                            id: inner
                            sourceComponent: Item {
                                id: cellHolder
                                property int cells: 0
                                Component.onCompleted: {
                                    ++root.rowParts;
                                    if (cells === %2)
                                        ++root.madeWhole;
                                }
                                Repeater {
                                    model: %2
                                    Item { Component.onCompleted: { ++root.rowParts; ++cellHolder.cells; } }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Content with a loader of its own that loads asynchronously, as a page that shows its frame first.
    property bool nestedAllowed: false
    property int nestedMade: 0
    KeptLoader {
        objectName: "nested"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.nestedAllowed
        sourceComponent: Item {
            Loader {
                objectName: "inner"
                asynchronous: true
                sourceComponent: Item {
                    Repeater {
                        model: %1
                        Rectangle { width: 8; height: 8; Component.onCompleted: ++root.nestedMade }
                    }
                }
            }
        }
    }
    // Content whose parts are loaders that hide what they are still making and make it asynchronously
    // wherever they lie (as the routing panel's page loader): one in sight, one in a collapsed panel and one
    // that does not show; and content wanted with it by the same change (a page's side panel) with such a
    // part in sight. Their loads start together, once the contents themselves are made.
    property bool finishingAllowed: false
    property bool finishingStarted: false
    property bool finishingWanted: false
    property int finishingShownMade: 0
    property int finishingCollapsedMade: 0
    property int finishingNotShownMade: 0
    property int finishingSideMade: 0
    KeptLoader {
        objectName: "finishing"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.finishingAllowed
        wanted: root.finishingWanted
        sourceComponent: Item {
            FinishingLoader {
                objectName: "finishingShown"
                asynchronous: true
                wantedComponent: root.finishingStarted ? shownStrips : null
            }
            Item {
                visible: false
                FinishingLoader {
                    objectName: "finishingCollapsed"
                    asynchronous: true
                    wantedComponent: root.finishingStarted ? collapsedStrips : null
                }
            }
            FinishingLoader {
                objectName: "finishingNotShown"
                asynchronous: true
                wantedVisible: false
                wantedComponent: root.finishingStarted ? notShownStrips : null
            }
            Component {
                id: shownStrips
                Item { Repeater { model: %1; Item { Component.onCompleted: ++root.finishingShownMade } } }
            }
            Component {
                id: collapsedStrips
                Item { Repeater { model: %1; Item { Component.onCompleted: ++root.finishingCollapsedMade } } }
            }
            Component {
                id: notShownStrips
                Item { Repeater { model: %1; Item { Component.onCompleted: ++root.finishingNotShownMade } } }
            }
        }
    }
    KeptLoader {
        objectName: "finishingSide"
        anchors.fill: parent
        aheadRank: 3
        aheadAllowed: root.finishingAllowed
        wanted: root.finishingWanted
        sourceComponent: Item {
            FinishingLoader {
                objectName: "finishingSideShown"
                asynchronous: true
                wantedComponent: root.finishingStarted ? sideStrips : null
            }
            Component {
                id: sideStrips
                Item { Repeater { model: %1; Item { Component.onCompleted: ++root.finishingSideMade } } }
            }
        }
    }
}
)";

// Loader.status values.
constexpr int kReady = 1;
constexpr int kLoading = 2;

class IdleIncubationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterQmlTypes(); }

    void SetUp() override
    {
        mEngine = std::make_unique<QQmlEngine>();
        mEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        mController = std::make_unique<cIdleIncubationController>(mEngine.get());
        QQmlComponent component(mEngine.get());
        component.setData(QByteArray(kDocument)
                              .replace("%1", QByteArray::number(kStrips))
                              .replace("%2", QByteArray::number(kRowCells)),
                          QUrl(QStringLiteral("qrc:/IdleIncubationTest.qml")));
        mWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(mWindow) << qPrintable(component.errorString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        QObject::connect(mWindow.get(), &QQuickWindow::frameSwapped, mWindow.get(), [this] { ++mFrames; },
                         Qt::DirectConnection);
        // The window drawn and at rest before anything may be made ahead.
        mWindow->update();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mFrames.load() > 0; }, kWaitMs));
        mHeavy = mWindow->findChild<QObject*>(QStringLiteral("heavy"));
        ASSERT_TRUE(mHeavy);
    }
    void TearDown() override
    {
        mWindow.reset();
        mController.reset();
        mEngine.reset();
    }

    int Made() const { return mWindow->property("made").toInt(); }
    int Status(const char* name) const
    {
        return mWindow->findChild<QObject*>(QString::fromLatin1(name))->property("status").toInt();
    }
    // Allows the making ahead and waits until the heavy content is under way: some strips made, not all.
    bool HeavyUnderWay()
    {
        mWindow->setProperty("allowed", true);
        return QTest::qWaitFor([this] { return Status("heavy") == kLoading && Made() > 0; }, kWaitMs);
    }
    // Turns of the event loop with nothing waited for: every due timer and posted event runs, so a turn of
    // making that was due would have run too.
    static void TurnTheLoop()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    std::unique_ptr<QQmlEngine> mEngine;
    std::unique_ptr<cIdleIncubationController> mController;
    std::unique_ptr<QQuickWindow> mWindow;
    QObject* mHeavy = nullptr;
    std::atomic<int> mFrames{0};
};

TEST_F(IdleIncubationTest, ContentIsMadeAheadInTurnsOutOfSightAndWithoutAFrame)
{
    EXPECT_TRUE(mController->aheadPending() == false) << "nothing may be made before it is allowed";
    ASSERT_TRUE(HeavyUnderWay());
    const int framesBefore = mFrames.load();
    // In turns: the strips come in more than one step between which the loop runs.
    std::set<int> steps;
    ASSERT_TRUE(QTest::qWaitFor(
        [this, &steps] {
            steps.insert(Made());
            return Status("heavy") == kReady;
        },
        kWaitMs));
    EXPECT_GE(steps.size(), 3u) << "the content was made in one go";
    EXPECT_EQ(Made(), kStrips);
    EXPECT_EQ(mFrames.load(), framesBefore) << "the window drew while it made what it does not show";
    EXPECT_FALSE(qobject_cast<QQuickItem*>(mHeavy)->window()) << "content made ahead lies in the window";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mController->aheadPending(); }, kWaitMs));
    EXPECT_EQ(Status("never"), 0) << "content not allowed was made";
}

TEST_F(IdleIncubationTest, APersonsActHoldsTheMakingUntilItsPictureIsDrawn)
{
    ASSERT_TRUE(HeavyUnderWay());
    QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, QPoint(300, 250));
    const int made = Made();
    TurnTheLoop();
    EXPECT_EQ(Made(), made) << "strips were made while the person acted";
    EXPECT_EQ(Status("heavy"), kLoading);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status("heavy") == kReady; }, kWaitMs)) << "the making did not go on";
    EXPECT_EQ(Made(), kStrips);
}

// A person who acts again as soon as each act is drawn (a drag of clicks, a held key's repeats) still lets
// the making go on between the acts: it waits for each act's picture, not for a rest.
TEST_F(IdleIncubationTest, APersonActingOnAndOnDoesNotStopTheMaking)
{
    ASSERT_TRUE(HeavyUnderWay());
    const int made = Made();
    for (int act = 0; act < 40 && Made() == made; ++act) {
        const int frames = mFrames.load();
        QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, QPoint(80, 230));
        ASSERT_TRUE(QTest::qWaitFor([&] { return mFrames.load() > frames; }, kWaitMs)) << "the press drew nothing";
        TurnTheLoop();
    }
    EXPECT_GT(Made(), made) << "nothing was made between forty acts, each drawn";
}

// Content asked for while its parts are being made has the part it shows completed at once; its hidden part
// (a sub-page not chosen) is made afterwards, in turns.
TEST_F(IdleIncubationTest, WantedContentHasOnlyWhatItShowsCompletedAtOnce)
{
    mWindow->setProperty("partsAllowed", true);
    QObject* parts = mWindow->findChild<QObject*>(QStringLiteral("parts"));
    ASSERT_TRUE(parts);
    QObject* shown = nullptr;
    QObject* hidden = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shown = parts->findChild<QObject*>(QStringLiteral("shownPart"));
            hidden = parts->findChild<QObject*>(QStringLiteral("hiddenPart"));
            return shown && hidden && shown->property("status").toInt() == kLoading &&
                   hidden->property("status").toInt() == kLoading;
        },
        kWaitMs));
    parts->setProperty("wanted", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->property("status").toInt() == kReady; }, kWaitMs))
        << "the part shown was not completed";
    EXPECT_EQ(mWindow->property("shownMade").toInt(), kStrips);
    EXPECT_LT(mWindow->property("hiddenMade").toInt(), kStrips) << "the hidden part was completed with it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return hidden->property("status").toInt() == kReady; }, kWaitMs))
        << "the hidden part was not made afterwards";
    EXPECT_EQ(mWindow->property("hiddenMade").toInt(), kStrips);
}

// What a view makes beyond its sight (its cache buffer) comes after the next content's making: the content
// that follows is made before the buffer is full, and the buffer is full once everything is made.
TEST_F(IdleIncubationTest, AViewsRowsBeyondSightHoldBackNoLaterContent)
{
    mWindow->setProperty("bufferedAllowed", true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Status("afterBuffered") == kReady; }, kWaitMs));
    EXPECT_LT(mWindow->property("buffered").toInt(), 400) << "the next content waited for the whole buffer";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mController->aheadPending(); }, kWaitMs));
    EXPECT_EQ(mWindow->property("buffered").toInt(), 400) << "the buffer was not filled once all was made";
}

TEST_F(IdleIncubationTest, ContentWantedWhileBeingMadeIsCompletedAtOnce)
{
    ASSERT_TRUE(HeavyUnderWay());
    ASSERT_LT(Made(), kStrips);
    mHeavy->setProperty("wanted", true);
    EXPECT_EQ(Status("heavy"), kReady);
    EXPECT_EQ(Made(), kStrips);
    EXPECT_TRUE(mHeavy->property("visible").toBool());
}

TEST_F(IdleIncubationTest, ContentMadeAheadIsLaidOutSoItsFirstShowMakesAndPlacesNothing)
{
    mWindow->setProperty("laidOutAllowed", true);
    auto* laidOut = mWindow->findChild<QQuickItem*>(QStringLiteral("laidOut"));
    ASSERT_TRUE(laidOut);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mController->aheadPending(); }, kWaitMs));
    ASSERT_FALSE(laidOut->window());
    // The view's cache buffer holds every row (5 shown, 50 buffered, of 40); the column has placed its
    // children; the part made once shown is there.
    EXPECT_EQ(mWindow->property("listed").toInt(), 40);
    auto* column = mWindow->findChild<QQuickItem*>(QStringLiteral("column"));
    ASSERT_TRUE(column);
    const QList<QQuickItem*> placed = column->childItems();
    ASSERT_GE(placed.size(), 3);
    EXPECT_EQ(placed[2]->y(), 20.0);
    auto* onceShown = mWindow->findChild<QQuickItem*>(QStringLiteral("onceShown"));
    ASSERT_TRUE(onceShown);
    EXPECT_EQ(onceShown->childItems().size(), 6); // the five made and their repeater

    const int listed = mWindow->property("listed").toInt();
    laidOut->setProperty("wanted", true);
    ASSERT_TRUE(QTest::qWaitFor([laidOut] { return laidOut->window() && laidOut->isVisible(); }, kWaitMs));
    const int frames = mFrames.load();
    ASSERT_TRUE(QTest::qWaitFor([this, frames] { return mFrames.load() > frames; }, kWaitMs));
    TurnTheLoop();
    EXPECT_EQ(mWindow->property("listed").toInt(), listed) << "the first show made rows of the view";
}

// The rows a view of content made ahead adds beyond its sight are made in turns with what they hold:
// the content of a row's loader, with the loader and the repeater inside it, used to be made whole within
// the one step of the engine that completed the row, which no turn of the controller can cut short (a
// routing strip's, 20-50 ms). Counted: the contents whose parts were all complete by their own completion.
// A turn that ends between a content's own steps lets its parts go first now and then; not as a rule.
TEST_F(IdleIncubationTest, TheRowsOfAViewOfContentMadeAheadAreNotMadeWholeInOneStep)
{
    constexpr int kRows = 24;
    constexpr int kPerRow = 3 + kRowCells; // the row, its loader's content, that one's and the cells
    mWindow->setProperty("rowsAllowed", true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return mWindow->property("rowParts").toInt() == kRows * kPerRow; }, kWaitMs))
        << "the view's rows were not all made: " << mWindow->property("rowParts").toInt() << " of " << kRows * kPerRow;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mController->aheadPending(); }, kWaitMs));
    auto* rows = mWindow->findChild<QQuickItem*>(QStringLiteral("rows"));
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->window()) << "content made ahead lies in the window";
    // Two contents to a row.
    EXPECT_LT(mWindow->property("madeWhole").toInt(), kRows / 4) << "of " << 2 * kRows << " contents";

    // Shown, the rows are there as they were made: nothing is made again.
    const int made = mWindow->property("rowParts").toInt();
    rows->setProperty("wanted", true);
    ASSERT_TRUE(QTest::qWaitFor([rows] { return rows->window() && rows->isVisible(); }, kWaitMs));
    TurnTheLoop();
    EXPECT_EQ(mWindow->property("rowParts").toInt(), made) << "the first show made rows again";
}

// The rows of a view made ahead are let go, again and again, while they are being made: each time the view
// makes its rows anew, and in the end every row it holds has its whole content, and nothing logged a fault.
// A row's loader finishes the content it is told as it completes there, with the row: left to make it in
// turns of its own, or joined to the row's own making, content let go halfway left its cells making
// themselves in a context already gone ("Object or context destroyed during incubation", "Cannot create
// delegate").
TEST_F(IdleIncubationTest, RowsLetGoWhileTheyAreMadeLeaveEveryRowItHoldsWhole)
{
    constexpr int kRows = 24;
    LogCapture log;
    mWindow->setProperty("rowsAllowed", true);
    int before = 0;
    for (int round = 0; round < 4; ++round) {
        // A few parts more than the rows themselves: the rows are there, their content under way.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mWindow->property("rowParts").toInt() > before + kRows / 2 + round * 7; }, kWaitMs))
            << "round " << round;
        before = mWindow->property("rowParts").toInt();
        mWindow->setProperty("rowCount", 0);
        TurnTheLoop();
        mWindow->setProperty("rowCount", kRows);
        // Out of any window nothing polishes the view: its rows are made again here.
        QObject* view = mWindow->findChild<QObject*>(QStringLiteral("rowsView"));
        ASSERT_TRUE(view);
        QMetaObject::invokeMethod(view, "forceLayout");
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !mController->aheadPending() && mController->incubatingObjectCount() == 0; }, kWaitMs));
    TurnTheLoop();
    QVariant held;
    QVariant whole;
    QMetaObject::invokeMethod(mWindow.get(), "rowsHeld", Q_RETURN_ARG(QVariant, held));
    QMetaObject::invokeMethod(mWindow.get(), "rowsWhole", Q_RETURN_ARG(QVariant, whole));
    EXPECT_GT(held.toInt(), 0);
    EXPECT_EQ(whole.toInt(), held.toInt()) << "rows held with their content not whole";
    const QStringList faults = log.Texts().filter(QStringLiteral(".qml:"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(IdleIncubationTest, ContentWantedAfterAnActIsCompletedWithWhatItsOwnLoadersMake)
{
    mWindow->setProperty("nestedAllowed", true);
    QObject* nested = mWindow->findChild<QObject*>(QStringLiteral("nested"));
    ASSERT_TRUE(nested);
    // Its own loader under way, a few turns in.
    QObject* inner = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [this, nested, &inner] {
            inner = nested->findChild<QObject*>(QStringLiteral("inner"));
            return inner && inner->property("status").toInt() == kLoading && mWindow->property("nestedMade").toInt() > 0;
        },
        kWaitMs));
    // The person acts: what is under way waits for their rest, until they ask for the content.
    QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, QPoint(300, 250));
    const int made = mWindow->property("nestedMade").toInt();
    TurnTheLoop();
    EXPECT_EQ(mWindow->property("nestedMade").toInt(), made) << "the making went on while the person acted";
    nested->setProperty("wanted", true);
    TurnTheLoop();
    EXPECT_EQ(inner->property("status").toInt(), kReady) << "the content asked for waits for the person's rest";
    EXPECT_EQ(mWindow->property("nestedMade").toInt(), kStrips);
}

// A loader that hides what it is still making shows it once made: content wanted while such a part of it is
// loading has that part completed by the want itself, in one step, as the parts in sight are, and so has
// content wanted by the same change; the same part in a collapsed panel, or one that does not show, goes on
// in turns. Only parts started after the contents were made are loading then, as a page that a state
// machine chooses once the panel is made.
TEST_F(IdleIncubationTest, APartHiddenOnlyWhileItIsMadeIsCompletedWithTheWantedContent)
{
    struct sPart {
        const char* mContent; // the kept loader it lies in
        const char* mName;
        const char* mMade; // the window's count of what it made
        QObject* mLoader = nullptr;
    };
    sPart shown[] = {{"finishing", "finishingShown", "finishingShownMade"},
                     {"finishingSide", "finishingSideShown", "finishingSideMade"}};
    sPart hidden[] = {{"finishing", "finishingCollapsed", "finishingCollapsedMade"},
                      {"finishing", "finishingNotShown", "finishingNotShownMade"}};
    const auto made = [this](const sPart& part) { return mWindow->property(part.mMade).toInt(); };
    const auto status = [](const sPart& part) { return part.mLoader->property("status").toInt(); };

    mWindow->setProperty("finishingAllowed", true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Status("finishing") == kReady && Status("finishingSide") == kReady && !mController->aheadPending(); },
        kWaitMs));
    ASSERT_FALSE(mWindow->findChild<QQuickItem*>(QStringLiteral("finishing"))->window())
        << "content made ahead lies in the window";
    mWindow->setProperty("finishingStarted", true);
    for (sPart* part : {&shown[0], &shown[1], &hidden[0], &hidden[1]}) {
        part->mLoader = mWindow->findChild<QObject*>(QString::fromLatin1(part->mContent))
                            ->findChild<QObject*>(QString::fromLatin1(part->mName));
        ASSERT_TRUE(part->mLoader) << part->mName;
        ASSERT_EQ(status(*part), kLoading) << part->mName;
        ASSERT_EQ(made(*part), 0) << part->mName;
    }

    // The person's act holds the turns: from the want on, only the want makes anything at once.
    QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, QPoint(300, 250));
    mWindow->setProperty("finishingWanted", true);
    // Turn by turn of the loop until the parts in sight are made: each is there in full the first time
    // anything of it is.
    std::set<int> steps[std::size(shown)];
    const auto anyLoading = [&] {
        return std::any_of(std::begin(shown), std::end(shown), [&](const sPart& part) { return status(part) == kLoading; });
    };
    QElapsedTimer waited;
    waited.start();
    do {
        for (std::size_t i = 0; i < std::size(shown); ++i)
            steps[i].insert(made(shown[i]));
        if (!anyLoading())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (waited.elapsed() < kWaitMs);
    for (std::size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(steps[i], std::set<int>({0, kStrips})) << shown[i].mName << " was made in " << steps[i].size() - 1 << " steps";
        EXPECT_EQ(status(shown[i]), kReady) << shown[i].mName;
        EXPECT_TRUE(shown[i].mLoader->property("visible").toBool()) << shown[i].mName;
    }
    for (const sPart& part : hidden) {
        EXPECT_EQ(status(part), kLoading) << part.mName << " was completed with the content";
        EXPECT_LT(made(part), kStrips) << part.mName;
    }
    for (const sPart& part : hidden)
        EXPECT_TRUE(QTest::qWaitFor([&] { return status(part) == kReady; }, kWaitMs)) << part.mName << " was not made afterwards";
    TurnTheLoop();
    for (const sPart& part : {shown[0], shown[1], hidden[0], hidden[1]})
        EXPECT_EQ(made(part), kStrips) << part.mName << " was made again, or not whole";
}

// A tab in view inside content made ahead is wanted within it, not by the person: while the content lies out
// of the window, what the tab's own loaders make goes on in turns; once the content is wanted, what it shows
// is completed at once.
TEST_F(IdleIncubationTest, ATabInViewOfContentMadeAheadIsMadeInTurnsUntilTheContentIsWanted)
{
    mWindow->setProperty("tabbedAllowed", true);
    auto* tabbed = mWindow->findChild<QQuickItem*>(QStringLiteral("tabbed"));
    ASSERT_TRUE(tabbed);
    QObject* tab = nullptr;
    QObject* part = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            tab = tabbed->findChild<QObject*>(QStringLiteral("tabInView"));
            part = tabbed->findChild<QObject*>(QStringLiteral("tabPart"));
            return tab && part && tab->property("placed").toBool();
        },
        kWaitMs));
    // From the tab's taking its place on, the strips come in turns, with the loop running between them.
    std::set<int> steps;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            steps.insert(mWindow->property("tabMade").toInt());
            return steps.size() >= 4 || part->property("status").toInt() == kReady;
        },
        kWaitMs));
    EXPECT_GE(steps.size(), 4u) << "the tab's part was completed in one go while nobody waited for it";
    EXPECT_FALSE(tabbed->window()) << "content made ahead lies in the window";

    tabbed->setProperty("wanted", true);
    TurnTheLoop();
    EXPECT_EQ(part->property("status").toInt(), kReady) << "the content wanted waits for its tab's part";
    EXPECT_EQ(mWindow->property("tabMade").toInt(), kStrips);
}

// A loader wanted out of any window is wanted within content made ahead, not by the person: while an act of
// the person waits for its picture, it lets none of the held turns go.
TEST_F(IdleIncubationTest, ALoaderWantedOutOfAnyWindowLetsNoHeldTurnGo)
{
    ASSERT_TRUE(HeavyUnderWay());
    ASSERT_FALSE(qobject_cast<QQuickItem*>(mHeavy)->window());
    QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, QPoint(300, 250));
    const int made = Made();
    // As a tab in view inside content made ahead tells it.
    mController->wantedNow(mHeavy);
    TurnTheLoop();
    EXPECT_EQ(Made(), made) << "strips were made while the person's act waited for its picture";
    EXPECT_EQ(Status("heavy"), kLoading) << "content out of the window was completed at once";
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status("heavy") == kReady; }, kWaitMs)) << "the making did not go on";
    EXPECT_EQ(Made(), kStrips);
}

TEST_F(IdleIncubationTest, LowerRanksComeFirstAndContentNotAllowedWaits)
{
    mWindow->setProperty("allowed", true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mController->aheadPending(); }, kWaitMs));
    EXPECT_EQ(mWindow->property("order").toStringList(), QStringList({"light", "heavy"}));
}

// ---- the class: every page and processing screen of the application ----

// The places whose content is made ahead: each page of the title bar, and each processing screen by the
// loader that makes it.
struct sAheadPlace {
    const char* mButton; // the title-bar button that shows it
    const char* mName;   // the item made ahead
};

const sAheadPlace kPages[] = {
    {"pageButton_Routing", "routingTopPanel"}, {"pageButton_Meters", "meterPage"},
    {"pageButton_Scenes", "scenesPage"},       {"pageButton_Setup", "setupPage"},
    {"pageButton_Utility", "utilityPage"},     {"pageButton_IO Patch", "ioPatchPage"},
};

// The items below `item` (itself included) that documents declare: Qt's own helpers, such as the source a
// layer draws from once its first frame is out, are no content made.
int ItemsBelow(const QQuickItem* item)
{
    if (!item)
        return 0;
    int items = qmlContext(item) ? 1 : 0;
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children)
        items += ItemsBelow(child);
    return items;
}

// Every loader of the window that keeps its content (a kept loader has "aheadRank"), in the window or out
// of it, made ahead of its first show.
QList<QQuickItem*> KeptLoaders(QQuickWindow* window)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : window->findChildren<QQuickItem*>()) {
        if (item->metaObject()->indexOfProperty("aheadRank") >= 0)
            found.append(item);
    }
    return found;
}

TEST(IdleIncubationClass, EveryPageAndProcessingScreenIsMadeAheadAndItsFirstVisitShowsWhatWasMade)
{
    const int code = RunAndAct([](QQuickWindow* window) {
        if (!OpenOfflineSession(window) || !WaitForShown(window, "processingPage"))
            return false;
        if (!WaitUntilMadeAhead(window))
            return false;
        const QList<QQuickItem*> kept = KeptLoaders(window);
        int ranked = 0;
        for (QQuickItem* loader : kept) {
            if (loader->property("aheadRank").toInt() <= 0 || !loader->property("aheadAllowed").toBool())
                continue;
            ++ranked;
            const QString where = loader->property("source").toString() + QStringLiteral(" below ") +
                                  (loader->parentItem() ? loader->parentItem()->objectName() : QString());
            EXPECT_EQ(loader->property("status").toInt(), kReady) << qPrintable(where) << " was not made ahead";
            // Out of the window until it is first wanted (where it counts as shown, and draws nothing), and
            // hidden in the window while not wanted after that.
            if (!loader->property("wanted").toBool()) {
                if (loader->property("placed").toBool())
                    EXPECT_FALSE(loader->isVisible()) << qPrintable(where) << ": content made ahead shows";
                else
                    EXPECT_FALSE(loader->window()) << qPrintable(where) << ": content made ahead lies in the window";
            }
        }
        // The pages and the processing screens (equaliser, high-pass, insert, preamp, graphic EQ, gate,
        // compressor).
        EXPECT_GE(ranked, 13) << "fewer kept loaders with a rank than pages and screens";
        for (const sAheadPlace& page : kPages) {
            QQuickItem* made = Find(window, page.mName);
            EXPECT_TRUE(made && (!made->window() || !made->isVisible()))
                << page.mName << " was not made ahead, out of sight";
            // Made ahead means laid out as well: its views hold their cache buffers' delegates, and what
            // it makes only once shown (sub-pages, scale marks) is there.
            const int items = ItemsBelow(made);
            Click(window, FindItem(window->contentItem(), QString::fromLatin1(page.mButton)));
            QQuickItem* shown = WaitForShown(window, page.mName);
            EXPECT_TRUE(shown && shown == made) << page.mName << " was made again for its first visit";
            if (!WaitUntilNothingIncubates(window))
                return false;
            EXPECT_EQ(ItemsBelow(shown), items) << page.mName << ": its first visit made or dropped items";
        }
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
}

// Every message the application makes for the console that asks a right (a write, not a request), as the
// write gate sees it, passed on to the gate it stands in front of.
class WriteRecorder : public iWriteGate
{
public:
    WriteRecorder() : mInner(GetWriteGate()) { SetWriteGate(this); }
    ~WriteRecorder() override
    {
        if (GetWriteGate() == this)
            SetWriteGate(mInner);
    }
    bool MayWrite(const cCMNetMessage& message) override
    {
        if (!cWriteRights::RequiredRights(message).isEmpty()) {
            QStringList bytes;
            for (std::uint32_t i = 1; i < message.GetLength() && i < ParamMsg::kLength; ++i)
                bytes << QString::number(message.At(i));
            QMutexLocker lock(&mMutex);
            mWrites << bytes.join('.');
        }
        return !mInner || mInner->MayWrite(message);
    }
    bool MayUse(int permission) override { return !mInner || mInner->MayUse(permission); }
    // What was written since the last call, each as destination.parameter.channel.mix.low.high.
    std::string Take()
    {
        QMutexLocker lock(&mMutex);
        return std::exchange(mWrites, {}).join(QStringLiteral(", ")).toStdString();
    }

private:
    iWriteGate* mInner;
    QMutex mMutex;
    QStringList mWrites;
};

// A parameter driver the window can reach, with the object it is, which tells when it is gone.
struct sReachedDriver {
    QPointer<QObject> mObject;
    cParamDriverBase* mDriver;
};

// Every parameter driver the window can reach: through the object properties of its objects and of the
// connection interface, as its documents reach them (channels, their holders, the holders' drivers).
std::vector<sReachedDriver> ReachableParamDrivers(QQuickWindow* window)
{
    std::vector<sReachedDriver> drivers;
    QSet<QObject*> seen;
    QList<QObject*> pending = window->findChildren<QObject*>();
    pending << cConnectionInterface::ExistingInterface();
    while (!pending.isEmpty()) {
        QObject* object = pending.takeLast();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (auto* driver = dynamic_cast<cParamDriverBase*>(object); driver && driver->IsEnabled())
            drivers.push_back({object, driver});
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType().flags() & QMetaType::PointerToQObject)
                pending << property.read(object).value<QObject*>();
        }
        pending << object->children();
    }
    return drivers;
}

// As the console tells it: from a second thread under the data lock, as the system-call thread delivers, all
// in one delivery.
void FromConsole(const std::vector<cCMNetMessage>& messages)
{
    std::thread systemCall([&] {
        cCMNet2SystemBase* system = GetCMNet2System();
        QMutexLocker lock(&system->DataLock());
        for (cCMNetMessage message : messages)
            system->SendLocalMessage(message, nullptr);
    });
    systemCall.join();
}

cCMNetMessage ConsoleParam(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
{
    return InProcessConsoleSystem::ParamMessage(dest, param, channel, mix, value, dest);
}

// Only a person's act writes to the console: not the window making its pages and processing screens ahead
// while it rests, not a page's first or later visit, and not the console's own changes coming in (a
// scene recall that every driver and holder reads again, the analysers' modes, the console's selection)
// whatever the window holds made. Anything written back there would overwrite what the console has
// changed since, a write the person never made.
TEST(IdleIncubationClass, NothingMadeShownOrToldByTheConsoleWritesToIt)
{
    const int code = RunAndAct([](QQuickWindow* window) {
        WriteRecorder recorder;
        if (!OpenOfflineSession(window) || !WaitForShown(window, "processingPage"))
            return false;
        if (!WaitUntilMadeAhead(window))
            return false;
        EXPECT_EQ(recorder.Take(), "") << "written while the session opened and the window made ahead";
        // Every other page, then back to the processing page the session opened on.
        std::vector<sAheadPlace> visits(std::begin(kPages), std::end(kPages));
        visits.push_back({"pageButton_Processing", "processingPage"});
        for (const sAheadPlace& page : visits) {
            Click(window, FindItem(window->contentItem(), QString::fromLatin1(page.mButton)));
            if (!WaitForShown(window, page.mName) || !WaitUntilNothingIncubates(window))
                return false;
            EXPECT_EQ(recorder.Take(), "") << "written by a visit of " << page.mName;
        }
        struct sTold {
            const char* mWhat;
            UBYTE mDest, mParam, mChannel, mMix;
            UWORD mValue;
        };
        // The analysers' modes: 0 follows the listen bus, 1 the selection, 2 a fixed channel (the mix byte).
        const sTold told[] = {
            {"a scene recall", DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SCENE, 0, 0},
            {"analyser 0 on a fixed channel", DEST_RTA, PARAM_RTA_STATUS, 0, 3, 2},
            {"analyser 1 on a fixed channel", DEST_RTA, PARAM_RTA_STATUS, 1, 5, 2},
            {"analyser 0 following the listen bus", DEST_RTA, PARAM_RTA_STATUS, 0, 0, 0},
            {"analyser 1 following the selection", DEST_RTA, PARAM_RTA_STATUS, 1, 0, 1},
            {"the console selecting channel 2", 9, 12, 0, 0, 1 | (2 << 8)},
            {"the console selecting channel 1", 9, 12, 0, 0, 1 | (1 << 8)},
            {"a second scene recall", DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SCENE, 0, 0},
        };
        for (const sTold& change : told) {
            FromConsole({ConsoleParam(change.mDest, change.mParam, change.mChannel, change.mMix, change.mValue)});
            // Drivers write on their next tick: a quarter of a second holds several.
            QTest::qWait(250);
            if (!WaitUntilNothingIncubates(window))
                return false;
            EXPECT_EQ(recorder.Take(), "") << "written after " << change.mWhat;
        }
        // Then the console changes every value a driver of the window holds (to its lowest, or its highest
        // where it is at the lowest), all at once as a recall from another surface would.
        const std::vector<sReachedDriver> drivers = ReachableParamDrivers(window);
        std::vector<std::pair<sReachedDriver, UWORD>> sent;
        std::vector<cCMNetMessage> changes;
        for (const sReachedDriver& reached : drivers) {
            cParamDriverBase* driver = reached.mDriver;
            const ULONG low = driver->GetMin();
            const ULONG high = driver->GetMax();
            if (low >= high || high > 0xFFFF)
                continue;
            const UWORD value = driver->GetValue() == low ? UWORD(high) : UWORD(low);
            changes.push_back(ConsoleParam(UBYTE(driver->GetDest()), driver->GetParam(), driver->GetChannel(), driver->GetMix(), value));
            sent.emplace_back(reached, value);
        }
        FromConsole(changes);
        const int changed = int(sent.size());
        QTest::qWait(500);
        if (!WaitUntilNothingIncubates(window))
            return false;
        // The walk changes what the drivers show, or it proves nothing (some are re-aimed by what changed).
        int followed = 0;
        for (const auto& [reached, value] : sent)
            followed += reached.mObject && reached.mDriver->GetValue() == value ? 1 : 0;
        EXPECT_GT(followed, 1000) << "of " << changed << " values the console changed, " << drivers.size() << " drivers";
        EXPECT_EQ(recorder.Take(), "") << "written after the console changed " << changed << " values";
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
}

// The application quits while content is still being made in turns: what the window's parts let go as
// the window goes (content a loader or a view no longer shows) goes before the engine, and what it was
// making with it. Left for an engine already gone, what it was making named the engine's freed memory,
// and the next application made in the process (each test's) wrote to it when that content finally went:
// "There are still "1" items in the process of being created at engine destruction", then now and then
// a crash under load.
TEST(IdleIncubationClass, ContentLetGoWhileBeingMadeGoesBeforeTheEngine)
{
    LogCapture log;
    bool making = false;
    const int code = RunAndAct([&making](QQuickWindow* window) {
        QQmlEngine* engine = qmlEngine(window);
        QQmlComponent component(engine);
        component.setData("import QtQuick\n"
                          "Item {\n"
                          "    Loader {\n"
                          "        asynchronous: true\n"
                          "        sourceComponent: Component { Item { Repeater { model: 50; Item {} } } }\n"
                          "    }\n"
                          "}\n",
                          QUrl(QStringLiteral("memory:/LetGo.qml")));
        // The engine's loader may still be busy with the window's own documents, and compile it later.
        if (!QTest::qWaitFor([&component] { return !component.isLoading(); }, kWaitMs)) {
            ADD_FAILURE() << "the page was not compiled";
            return false;
        }
        QObject* page = component.create();
        if (!page) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        making = cIdleIncubationController::Of(engine)->incubatingObjectCount() > 0;
        // Let go as the window goes, as a part of it lets go of what it no longer shows.
        QObject::connect(window, &QObject::destroyed, page, &QObject::deleteLater);
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(making) << "the page was still making its parts when the application quit";
    const QStringList left = log.Texts().filter(QStringLiteral("in the process of being created"));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("App finished")));
}

} // namespace
