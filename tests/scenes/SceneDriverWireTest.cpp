// The scene driver on the wire and the scene manager on the real threads: every request as the test
// console receives it over loopback, and an offline store, rename and delete answered by the responder
// on the system-call thread and shown by the manager on the GUI thread.
#include "ActionTickController.h"
#include "ActionTickParent.h"
#include "Application.h"
#include "FakeConsole.h"
#include "InformProbe.h"
#include "MenuModel.h"
#include "MessageResponderSet.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"
#include "QtSceneDriver.h"
#include "SceneManager.h"
#include "SceneMenuItem.h"
#include "SceneMessages.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// An upper bound for each wait. The waits end as soon as their condition holds, so the full ten
// seconds pass only in a failing run.
constexpr int kWaitMs = 10000;

// Frames a payload the way a short request is expected on the wire. The payloads given to it below
// have seven bytes; the longer ones go through LongFrame.
QByteArray Short(std::initializer_list<quint8> payload)
{
    return ShortFrame(WireBytes(payload));
}

} // namespace

// Holds a live loopback session with the test console. SetUp connects and then switches the system
// to a console session; the driver is left to the test, which first sends the news it should start
// from.
class SceneDriverWireTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        SystemFixture::SetUp();
        cApplication::Instance()->mApplicationName = QStringLiteral("KX+ Velloq");
        mNet = cNetworkConnection::Instance();
        SetConsoleLink(mNet);
        mFake = std::make_unique<FakeConsole>();
        ASSERT_TRUE(mFake->Listen());
        // Has to exist before StartConnection, or a quick connection could signal before anyone
        // counts it.
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !connected.isEmpty(); }, kWaitMs));
        // The signal carries a flag, so its arrival alone does not prove a connection; the latest
        // one must say true.
        ASSERT_TRUE(connected.last().at(0).toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mFake->AnnouncedPort() != 0; }, kWaitMs));
        // The mode change and its notification happen under one hold of the data lock, which is
        // released when SetUp returns.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(false); // a console session
        mSystem->NotifyConnectionMode();
    }
    void TearDown() override
    {
        // A failed assertion or a skip can end SetUp early, and googletest still calls TearDown,
        // so mSystem and mNet are checked before use. The driver is destroyed under the data lock,
        // just as it was created.
        if (mSystem) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        mFake.reset();
        if (mNet) {
            // The link is cleared before the connection is deleted, so that it does not go on
            // pointing at a destroyed object.
            SetConsoleLink(nullptr);
            mNet->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
        }
        cApplication::ReleaseInstance();
        if (mSystem)
            SystemFixture::TearDown();
    }

    // The frames of the session, without the UDP port announcement.
    QList<QByteArray> Frames() const
    {
        QList<QByteArray> frames = mFake->Requests();
        // The announcement is recognised by its request key and not by its position, so it may
        // arrive anywhere; the other frames keep their order.
        frames.removeIf(
            [](const QByteArray& frame) { return ConsoleRequest::KeyOf(frame) == ConsoleRequest::Long(0); });
        return frames;
    }

    cNetworkConnection* mNet = nullptr;
    std::unique_ptr<FakeConsole> mFake;
    std::unique_ptr<cQtSceneDriver> mDriver;
};

// Frames pile up over the whole table and are compared as one growing list. Each row is checked
// twice, before the tick, when the list must be unchanged, and after it, when just the row's own
// frames may have been added.
TEST_F(SceneDriverWireTest, EachRequestLeavesOnTheNextTickWithTheDriverAsSource)
{
    // The console's next scene and next cue: none.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE, 0xFF, 0xFF, 0xFFFF);
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtSceneDriver>();
    }
    // Listens from before the first request, so that the count at the end covers the whole table.
    InformProbe notices(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    // The name field is 17 bytes: five letters, eleven zeros of padding and one closing zero. With
    // the seven bytes in front the payload has 24.
    QByteArray rename = WireBytes({2, 2, 0x18, 0x03, 0x40, 0, 0});
    rename.append("Verse").append(QByteArray(11, '\0')).append('\0');
    // Rows depend on the ones before them. Repeating next scene 7 sends nothing because the value
    // is unchanged, and next cue 2 still carries scene 7, since one request holds both values.
    struct sCase {
        const char* name;
        std::function<void(cQtSceneDriver&)> request;
        QList<QByteArray> frames;
    };
    // Numbers go out low byte first, in some requests with extra bits in the high byte. Scene 299
    // is 0x012B, so a store sends 0x2B 0x21 and a recall with auto-increment 0x2B 0x31; the
    // cross-fade time 5000 is 0x1388 and leaves as 0x88 0x13. Cue numbers take one byte for each
    // decimal digit, lowest first: 100 becomes 0, 0, 1, 0 and 50 becomes 0, 5, 0, 0.
    const sCase cases[] = {
        {"store 299", [](auto& d) { d.StoreScene(299); }, {Short({2, 2, 0x0C, 0x2B, 0x21, 0, 0})}},
        {"recall 299, auto-increment",
         [](auto& d) { d.RecallScene(299, true); },
         {Short({2, 2, 0x13, 0x2B, 0x31, 0, 0})}},
        {"recall 5 itself", [](auto& d) { d.RecallSpecificScene(5); }, {Short({2, 2, 0x10, 0x05, 0x20, 0, 0})}},
        {"delete 256", [](auto& d) { d.DeleteScene(256); }, {Short({2, 2, 0x17, 0x00, 0x21, 0, 0})}},
        {"rename 3", [](auto& d) { d.RenameScene(QStringLiteral("Verse"), 3); }, {LongFrame(8, rename)}},
        {"cross-fade", [](auto& d) { d.SetCrossFade(10, 5000); }, {Short({2, 2, 0x31, 0x0A, 0x40, 0x88, 0x13})}},
        {"next scene 7", [](auto& d) { d.SetNextSceneIndex(7); }, {Short({2, 2, 0x1B, 0x07, 0x00, 0xFF, 0xFF})}},
        {"next scene 7 again", [](auto& d) { d.SetNextSceneIndex(7); }, {}},
        {"next cue 2", [](auto& d) { d.SetNextCueIndex(2); }, {Short({2, 2, 0x1B, 0x07, 0x00, 0x02, 0x00})}},
        {"cue list on", [](auto& d) { d.SetCueListActive(1); }, {Short({2, 2, 0x26, 0x01, 0, 0, 0})}},
        {"auto-increment on", [](auto& d) { d.SetAutoIncrement(1); }, {Short({2, 2, 0x32, 0x01, 0, 0, 0})}},
        {"insert cue", [](auto& d) { d.InsertCue(4, 9); }, {Short({2, 2, 0x27, 0x04, 0x00, 0x09, 0x00})}},
        {"add cue", [](auto& d) { d.AddCue(0x0102); }, {Short({2, 2, 0x28, 0x02, 0x01, 0, 0})}},
        {"remove cue", [](auto& d) { d.RemoveCue(3); }, {Short({2, 2, 0x2A, 0x03, 0x00, 0, 0})}},
        {"remove all cues", [](auto& d) { d.RemoveAllCues(); }, {Short({2, 2, 0x2B, 0, 0, 0, 0})}},
        {"move cue up", [](auto& d) { d.MoveCueUp(6); }, {Short({2, 2, 0x2C, 0x06, 0x00, 0, 0})}},
        {"move cue down", [](auto& d) { d.MoveCueDown(6); }, {Short({2, 2, 0x2D, 0x06, 0x00, 0, 0})}},
        {"renumber 0..2 from 1.00 by 0.50",
         [](auto& d) { d.RenumberCueRange(0, 2, SceneMessages::PackCueNumber(100), SceneMessages::PackCueNumber(50)); },
         {LongFrame(8, WireBytes({2, 2, 0x2F, 0, 0, 2, 0, 0, 0, 1, 0, 0, 5, 0, 0}))}},
        {"show update notice: local only", [](auto& d) { d.SendLocalInitFromNv(1); }, {}},
        {"status refresh: nothing in a console session", [](auto& d) { d.RequestStatusRefresh(); }, {}},
    };
    QList<QByteArray> expected;
    for (const sCase& c : cases) {
        c.request(*mDriver);
        EXPECT_EQ(Frames(), expected) << c.name << ": nothing before the tick";
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        expected += c.frames;
        // A case that sends nothing is checked by the next one's frame arriving alone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Frames().size() >= expected.size(); }, kWaitMs)) << c.name;
        EXPECT_EQ(Frames(), expected) << c.name;
    }
    // The last two rows send nothing, so one more store closes the table: a late frame from either
    // of them would stand before this one in the list.
    mDriver->StoreScene(1);
    mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    expected += Short({2, 2, 0x0C, 0x01, 0x20, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frames().size() >= expected.size(); }, kWaitMs));
    EXPECT_EQ(Frames(), expected);

    // Comes from the SendLocalInitFromNv(1) row, which put no frame on the wire. The 1 passed
    // there is the fourth byte of the notice.
    ASSERT_EQ(notices.Count(), 1) << "the update notice was dispatched here";
    const cCMNetMessage notice = notices.Messages().front();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(notice.GetData()), int(notice.GetLength())),
              WireBytes({0, 0, 19, 1, 0, 0, 0}));
}

// ---- the real threads, offline ----

namespace {

// Gives the tick controller the parent it needs; the test has nothing of its own to do on a tick.
class TickParent : public cActionTickParent
{
public:
    void OnActionTick() override {}
};

} // namespace

// Runs the manager on the test's thread, which serves as the GUI thread, while requests are
// answered on the system-call thread. The manager exists before either thread starts and is
// destroyed only after both are gone.
class SceneManagerThreadsTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        {
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->SetLocalResponder(true);
            mSystem->NotifyConnectionMode();
        }
        mManager = std::make_unique<cSceneManager>(nullptr, nullptr);
        SetEventLoopRunning(true);
        mSyscall = std::make_unique<cSyscallThread>();
        mTicks = std::make_unique<cActionTickController>(&mTickParent);
        mSyscall->Start();
        mTicks->Start();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the ticks end first, so none of them arrives while the
        // system-call thread is being stopped. mSyscall is null when SetUp gave up before creating
        // it.
        mTicks.reset();
        if (mSyscall)
            mSyscall->Stop();
        mSyscall.reset();
        SetEventLoopRunning(false);
        mManager.reset();
        SystemFixture::TearDown();
    }

    cSceneMenuItem* Scene(int slot) const
    {
        // The cast is unchecked, so this holds only for slots whose entry in the full menu is a
        // scene item.
        return static_cast<cSceneMenuItem*>(mManager->fullSceneMenuModel()->ItemAt(slot));
    }

    // The manager's slots run on its own thread, after the system-call thread answered.
    template <class Condition> bool WaitOnGuiThread(Condition condition) { return QTest::qWaitFor(condition, kWaitMs); }

    std::unique_ptr<cSceneManager> mManager;
    // Declared before mTicks, which holds its address, so it is destroyed after the controller.
    TickParent mTickParent;
    std::unique_ptr<cSyscallThread> mSyscall;
    std::unique_ptr<cActionTickController> mTicks;
};

TEST_F(SceneManagerThreadsTest, StoreRenameDeleteRoundTrip)
{
    QThread* guiThread = QThread::currentThread();
    bool allOnGuiThread = true;
    // The manager is also the context object, so Qt delivers this call in the manager's thread.
    // The flag is only ever combined with and, so a single call on another thread keeps it false
    // to the end.
    QObject::connect(mManager.get(), &cSceneManager::sceneMenuModelChanged, mManager.get(),
                     [&] { allOnGuiThread = allOnGuiThread && QThread::currentThread() == guiThread; });

    QSignalSpy changed(mManager.get(), &cSceneManager::sceneMenuModelChanged);
    // The name passed here is not the one that appears: the stored scene shows the default "Scene
    // 1". The answer arrives through the event loop, so the wait that follows can still catch its
    // signal.
    ASSERT_EQ(mManager->storeScene(0, QStringLiteral("x")), cSceneManager::SUCCESS);
    ASSERT_TRUE(changed.wait(kWaitMs));
    EXPECT_EQ(Scene(0)->buttonText(), QStringLiteral("Scene 1"));
    EXPECT_EQ(Scene(0)->type(), cSceneManager::STORED);

    mManager->renameScene(QStringLiteral("Bridge"), 0);
    // Waits for the slot's new name and for a second change signal, the first being the store's.
    // The button text is read right afterwards and comes from the menu model, so the slot alone
    // would not be enough.
    ASSERT_TRUE(WaitOnGuiThread([&] {
        sSceneSummary summary;
        UWORD crossFade = 0;
        return mManager->GetSceneSummary(0, summary, crossFade) && QString::fromUtf8(summary.Name) == "Bridge" &&
               changed.count() >= 2;
    }));
    EXPECT_EQ(Scene(0)->buttonText(), QStringLiteral("Bridge"));

    mManager->deleteScene(0);
    // Fetches the item again on each poll instead of keeping a pointer, so it does not matter
    // whether the model replaces its items.
    ASSERT_TRUE(WaitOnGuiThread([&] { return Scene(0)->type() == cSceneManager::EMPTY; }));
    EXPECT_EQ(Scene(0)->buttonText(), QString());
    EXPECT_TRUE(allOnGuiThread);
}
