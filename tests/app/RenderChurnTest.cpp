// The render thread's churn: with OpenGL's threaded render loop the render thread draws a frame while
// the GUI thread goes on, so what the GUI thread deletes may still be in the frame being drawn. In the
// real application's offline session, with the meters streaming and analyser readings arriving, pages
// with meters, the analyser and the history graphs are shown and left as fast as the frames come, each
// act made while the render thread is held at the start of a frame, before it reads the frame's nodes;
// then windows of meters, analysers and history graphs are torn down, and their items deleted, while
// their frames are drawn. Nothing may crash, and the run may log no warning and no error, also while the
// application shuts down.
#include "AnalyserReadings.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "ErrorLines.h"
#include "MenuManager.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PrivateNetwork.h"
#include "ProcessingType.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectionManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::FindItem;
using RunningApplication::RunAndAct;

// Enough acts that every kind of page and window goes while a frame of it is drawn, few enough for a
// loaded two-core machine.
constexpr int kPageActs = 240;
constexpr int kWindows = 24;
// The byte freed memory is filled with (the allocator's own cache of small blocks, which it leaves
// unfilled, is turned off for the test).
constexpr int kFreedFill = 165;

// Holds the render thread at the start of the next frame it synchronises, before it reads any node of it,
// until the GUI thread has made its act: what the act deleted is then read by that frame if the frame reads
// it at all. Left to their own pace the render thread had read its nodes long before the GUI thread could
// delete anything, and a node reading its freed item was never met. An act that itself waits for the render
// thread to synchronise the next frame lets the held one go first.
class cFrameHold
{
public:
    explicit cFrameHold(QQuickWindow* window)
    {
        mConnections[0] = QObject::connect(
            window, &QQuickWindow::beforeRendering, window,
            [this] {
                int wanted = kWanted;
                if (!mState.compare_exchange_strong(wanted, kHeld))
                    return;
                mActed.tryAcquire(1, kLongestHoldMs);
                mState = kIdle;
            },
            Qt::DirectConnection);
        // Emitted on the GUI thread just before it waits for the render thread to synchronise.
        mConnections[1] = QObject::connect(window, &QQuickWindow::afterAnimating, window, [this] {
            if (mDrawing)
                Release();
        });
    }
    ~cFrameHold()
    {
        for (const QMetaObject::Connection& connection : mConnections)
            QObject::disconnect(connection);
        Release();
    }
    cFrameHold(const cFrameHold&) = delete;
    cFrameHold& operator=(const cFrameHold&) = delete;

    // The next frame synchronised is held.
    void Want()
    {
        while (mActed.tryAcquire())
            ;
        mDrawing = false;
        mState = kWanted;
    }
    // The wanted frame was synchronised (or never came): the GUI thread acts now, and any later wait of
    // it for the render thread lets the frame go.
    void Acting() { mDrawing = true; }
    // Returns once the render thread goes on: a permit it had not yet taken would be drained by the next
    // Want() and the frame held to the end of its bound.
    void Release()
    {
        int wanted = kWanted;
        if (mState.compare_exchange_strong(wanted, kIdle) || wanted != kHeld)
            return;
        mActed.release();
        while (mState == kHeld)
            QThread::yieldCurrentThread();
    }

private:
    static constexpr int kIdle = 0;
    static constexpr int kWanted = 1;
    static constexpr int kHeld = 2;
    // Bounded: should an act wait for the render thread another way, the frame goes on.
    static constexpr int kLongestHoldMs = 500;
    QMetaObject::Connection mConnections[2];
    std::atomic<int> mState = kIdle;
    bool mDrawing = false;
    QSemaphore mActed;
};

// The frames the render thread has synchronised: the GUI thread is let go at the end of a synchronisation,
// and the render thread draws that frame from then on.
class cSyncedFrames
{
public:
    explicit cSyncedFrames(QQuickWindow* window)
    {
        mConnection = QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window, [this] { ++mCount; }, Qt::DirectConnection);
    }
    ~cSyncedFrames() { QObject::disconnect(mConnection); }
    cSyncedFrames(const cSyncedFrames&) = delete;
    cSyncedFrames& operator=(const cSyncedFrames&) = delete;

    // Turns the event loop until a frame synchronised after the call is being drawn; false when none came
    // within `ms` (a window with nothing to draw). The caller acts at once, in the frame's drawing.
    bool UntilDrawing(int ms)
    {
        const int before = mCount;
        QDeadlineTimer deadline(ms);
        while (mCount == before) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

private:
    QMetaObject::Connection mConnection;
    std::atomic<int> mCount = 0;
};

// What the act deleted goes now, while the frame is still being drawn, not at a later pass of the loop.
void DeleteNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fixed sequence, so that a failing run can be told from another.
class cDice
{
public:
    int Next(int n)
    {
        mSeed = (mSeed * 1103515245u + 12345u) & 0x7fffffffu;
        return int((mSeed >> 8) % unsigned(n));
    }

private:
    unsigned mSeed = 174;
};

// The shown pages with meters, analysers and history graphs, and what changes their content: the
// processing page's screens (the equalisers with the analyser, the gate and compressor with their
// history graphs), its channel tray's banks and the selected channel's kind, the meters page's banks and
// its analyser in stereo and mono, and the pages without meters the person goes to in between.
class cPageChurn
{
public:
    explicit cPageChurn(QQuickWindow* window) : mWindow(window)
    {
        cConnectionInterface* interface = cConnectionInterface::ExistingInterface();
        mMenu = interface->menu();
        mChannels = interface->channelManager();
    }

    bool Act(int act)
    {
        switch (act) {
        case 0:
            return Page("pageButton_Processing");
        case 1:
            return Page("pageButton_Meters");
        case 2:
            return Page(mDice.Next(2) ? "pageButton_Routing" : "pageButton_Utility");
        case 3: {
            const int tabs = mMenu->processingTypeList()->count();
            mMenu->setSelectedProcessingIndex(tabs > 0 ? mDice.Next(tabs) : 0);
            return true;
        }
        case 4:
            return Channel();
        case 5:
            if (QQuickItem* page = Find(mWindow, "processingPage"))
                page->setProperty("channelBankSelectionIndex", mDice.Next(6));
            return true;
        case 6:
            return MetersSubPage();
        default:
            if (QQuickItem* toggle = Find(mWindow, "stereoToggle"); toggle && toggle->isVisible())
                Click(mWindow, toggle);
            return true;
        }
    }
    static constexpr int kActs = 8;

private:
    bool Page(const char* button)
    {
        QQuickItem* item = Find(mWindow, button);
        if (!item)
            return false;
        Click(mWindow, item);
        return true;
    }
    bool Channel()
    {
        const std::vector<QQmlObjectListModel<cChannel>*> lists = {
            mChannels->inputChannels(), mChannels->mixChannels(), mChannels->groupChannels(),
            mChannels->fxReturns(),     mChannels->duvReturns(),  mChannels->matrixChannels()};
        QQmlObjectListModel<cChannel>* list = lists[std::size_t(mDice.Next(int(lists.size())))];
        if (list->count() > 0)
            mChannels->selected()->setChannel(list->at(mDice.Next(std::min(list->count(), 8))));
        return true;
    }
    bool MetersSubPage()
    {
        QQuickItem* page = Find(mWindow, "meterPage");
        if (!page || !page->isVisible())
            return true;
        // The banks and, last, the analyser.
        QQuickItem* tab = FindItem(page, QStringLiteral("subPage%1").arg(mDice.Next(3) == 0 ? 9 : mDice.Next(9)));
        if (tab && tab->isVisible())
            Click(mWindow, tab);
        return true;
    }

    QQuickWindow* mWindow;
    cMenuManager* mMenu = nullptr;
    cChannelManager* mChannels = nullptr;
    cDice mDice;
};

// A window of meters, the three analysers and a history graph, on the application's engine and drivers.
constexpr char kMeterWindow[] = R"(
import QtQuick
import QtQuick.Window
import VODaz
import ConnectionInterfaceSingleton

Window {
    id: meterWindow
    property QtObject theme: QtObject {
        property QtObject meters: QtObject {
            property real clipOpacity: 0.8
            property color zeroIndicatorColor: "#C1C1C1"
        }
    }
    width: 480
    height: 320
    color: "black"
    visible: true

    Item {
        objectName: "content"
        anchors.fill: parent
        Row {
            spacing: 2
            Repeater {
                model: ConnectionInterface.channelManager.inputChannels
                MeterController {
                    width: 6
                    height: 150
                    color: "white"
                    driver: model.qtObject.meterDriver
                }
            }
        }
        RTAGraphItemSTD {
            y: 160
            width: 160
            height: 160
            stereoMode: true
            maxIndicator: true
            bandWidth: 2
            bandHeight: 60
            leftBase: 70
            rightBase: 150
            color: Qt.rgba(1, 1, 0, 0.5)
        }
        RTAGraphItemGEQ {
            x: 160
            y: 160
            width: 160
            height: 160
            color: Qt.rgba(1, 1, 0, 0.5)
        }
        RTAGraphItemPEQ {
            x: 320
            y: 160
            width: 160
            height: 80
            color: Qt.rgba(1, 1, 0, 0.5)
        }
        HistoryGraphItem {
            x: 320
            y: 240
            width: 160
            height: 80
            historyMeteringDriver: ConnectionInterface.channelManager.inputChannels.get(0).gateGRMeterDriver
        }
    }
}
)";

} // namespace

TEST(RenderChurn, MeterPagesAndWindowsGoWhileTheirFramesAreDrawn)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    ASSERT_EQ(qgetenv("QSG_RENDER_LOOP"), QByteArray("threaded")) << "the churn is of the threaded render loop";
    int pageActs = 0;
    int windowsDrawn = 0;
    int analyserReadings = 0;
    {
        const ErrorLines errors;
        EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                      if (!RunningApplication::OpenOfflineSession(window))
                          return false;
                      cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
                      const auto analyse = [&] {
                          PostMessageToSystem(AnalyserMessage(-6 - (analyserReadings++ % 30), 12));
                      };

                      // Freed memory filled while the pages churn: a frame reading an item the act deleted
                      // reads garbage at once rather than what the item left there. Not during the windows'
                      // teardown, where the OpenGL driver's own swap now and then met the pattern.
                      mallopt(M_PERTURB, kFreedFill);
                      cSyncedFrames frames(window);
                      cFrameHold hold(window);
                      cPageChurn churn(window);
                      cDice dice;
                      for (int round = 0; round < kPageActs; ++round) {
                          analyse();
                          // A frame with nothing new draws nothing: the act is made anyway.
                          hold.Want();
                          frames.UntilDrawing(200);
                          hold.Acting();
                          const bool acted = churn.Act(dice.Next(cPageChurn::kActs));
                          DeleteNow();
                          hold.Release();
                          if (!acted) {
                              ADD_FAILURE() << "no such control in round " << round;
                              return false;
                          }
                          ++pageActs;
                      }

                      mallopt(M_PERTURB, 0);

                      QQmlComponent component(qmlEngine(window));
                      component.setData(kMeterWindow, QUrl(QStringLiteral("qrc:/RenderChurnWindow.qml")));
                      for (int made = 0; made < kWindows; ++made) {
                          std::unique_ptr<QQuickWindow> meters(qobject_cast<QQuickWindow*>(component.create()));
                          if (!meters) {
                              ADD_FAILURE() << component.errorString().toStdString();
                              return false;
                          }
                          cSyncedFrames drawn(meters.get());
                          cFrameHold hold(meters.get());
                          // Drawn a few times with the readings moving, then torn down while a frame is drawn:
                          // every other window loses its items first, the window itself after.
                          for (int frame = 0; frame < 3; ++frame) {
                              analyse();
                              if (drawn.UntilDrawing(5000))
                                  ++windowsDrawn;
                          }
                          analyse();
                          if (made % 2 == 0) {
                              hold.Want();
                              drawn.UntilDrawing(1000);
                              hold.Acting();
                              delete meters->contentItem()->findChild<QQuickItem*>(QStringLiteral("content"));
                              hold.Release();
                          }
                          // The window's own teardown waits for the render thread: the frame is not held.
                          drawn.UntilDrawing(1000);
                          meters.reset();
                          DeleteNow();
                      }
                      cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);
                      return false;
                  }),
                  7);
        EXPECT_EQ(errors.Lines(), QStringList{}) << errors.Lines().join('\n').toStdString();
    }
    EXPECT_EQ(pageActs, kPageActs);
    EXPECT_GE(windowsDrawn, kWindows * 2) << "the windows drew too few frames to be torn down while drawing";
}
