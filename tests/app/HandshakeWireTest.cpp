// The console handshake over real TCP on loopback against the test console: the requests as bytes on the
// wire, replies through the real framing, ring and recipients, and a whole session on the real
// system-call and action-tick threads.
#include "ActionTickController.h"
#include "ActionTickParent.h"
#include "Application.h"
#include "BoxInfo.h"
#include "ConsoleReplies.h"
#include "FakeConsole.h"
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "MidiRecipient.h"
#include "NVData.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"
#include "ProtocolUnits.h"
#include "QtCMNet2DiscoveryObject.h"
#include "SceneManagerRecipient.h"
#include "SyscallThread.h"
#include "SystemFixture.h"
#include "UserPermissionsRecipient.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace ConsoleRequest;

// The default bound in milliseconds on each wait. WaitFor returns as soon as its condition holds,
// so a generous value costs time only when a test is about to fail.
constexpr int kWaitMs = 10000;

// Polls the condition on the calling thread and lets the event loop run between polls, so socket
// events and queued signals for this thread arrive during the wait. A condition that needs them
// would never come true in a plain sleep.
template <class Condition> bool WaitFor(Condition condition, int timeoutMs = kWaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // One last look after the deadline: a condition that came true during the final 2 ms turn
        // still counts.
        if (deadline.hasExpired())
            return condition();
        QTest::qWait(2);
    }
    return true;
}

// The states in which Step waits for a reply instead of ticking on. With a state missing here,
// StepUntil would go on ticking without taking replies from the ring, and use up the handshake's
// time-out, which is counted in ticks.
const std::set<int> kWaitStates = {
    DISCOVERY_WAIT_DISCOVERY_REPLY, DISCOVERY_WAIT_USERS,
    DISCOVERY_WAIT_ADMISSION,       DISCOVERY_WAIT_SOCKET_MAPS,
    DISCOVERY_WAIT_MIDI_STRIPS,     DISCOVERY_WAIT_SCENE_CACHE,
    DISCOVERY_WAIT_LIBRARY_CACHE,   DISCOVERY_WAIT_PROCESSING_LIBRARY,
    DISCOVERY_WAIT_FX_LIBRARY,      DISCOVERY_WAIT_DRIVE_INFO,
    DISCOVERY_WAIT_USB_HOST,        DISCOVERY_WAIT_STEREO_LIST,
    DISCOVERY_WAIT_MULTITRACK_LIST, DISCOVERY_WAIT_STATUS,
    DISCOVERY_WAIT_SCENE_SYNC,
};

// A request for one parameter: the destination stands twice, then the parameter and four zero
// bytes. PullFrame(2, 32) frames the body 02 02 20 00 00 00 00.
QByteArray PullFrame(quint8 dest, quint8 param)
{
    return ShortFrame(WireBytes({dest, dest, param, 0, 0, 0, 0}));
}

// Reads a fixed-size name field that may lack a terminator: the text ends at the first zero byte
// or at the field's size, so a 16-byte field filled to the end gives all 16 characters.
std::string Name(const UBYTE* field, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, size));
}

// Receives the discovery object's signals on the thread it lives on, as the state machine does.
class Observer : public QObject
{
public:
    // The observer is the context of these connections, so a signal emitted on another thread is
    // queued to the observer's own thread. Call it before Start, or early signals are missed.
    void Watch(cQtCMNet2DiscoveryInterface* object)
    {
        connect(object, &cQtCMNet2DiscoveryInterface::DiscoveryCompleteSignal, this,
                [this](UBYTE box, ULONG hw, UBYTE feature, UBYTE maintenance, ULONG revision) {
                    // Box 13 with version 2, 0, 3 and revision 7000 is recorded as "complete 13
                    // 2.0.3 r7000".
                    Record("complete " + std::to_string(box) + " " + std::to_string(hw) + "." +
                           std::to_string(feature) + "." + std::to_string(maintenance) + " r" +
                           std::to_string(revision));
                });
        connect(object, &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal, this, [this] { Record("scene sync"); });
        connect(object, &cQtCMNet2DiscoveryInterface::EnableOTAModeSignal, this, [this] { Record("ota"); });
        // The text is fetched when the handler runs, not when the signal is emitted, so the object
        // must still exist then.
        connect(object, &cQtCMNet2DiscoveryInterface::DiscoveryErrorSignal, this,
                [this, object] { Record("error " + object->ErrorText().toStdString()); });
    }

    // In order of arrival and not cleared between sessions. It needs no lock as long as the
    // handlers run on the observer's thread, which mAllOnOwnThread checks.
    std::vector<std::string> mEvents;
    bool mAllOnOwnThread = true;

private:
    void Record(std::string event)
    {
        // Once false it stays false, so a single event on a wrong thread is still seen at the end
        // of the test.
        mAllOnOwnThread = mAllOnOwnThread && QThread::currentThread() == thread();
        mEvents.push_back(std::move(event));
    }
};

class TickParent : public cActionTickParent
{
public:
    void OnActionTick() override {}
};

} // namespace

// Sessions are driven in one of two ways: by hand with Step and StepUntil, where the test's thread
// runs the ticks and empties the ring, or by StartThreads, where the real threads do so. In both,
// Connect comes first, then Create, then the object's Start.
class HandshakeWireTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        const QHash<quint32, QByteArray> replies = HandshakeReplies(); // before the system is built
        SystemFixture::SetUp();
        cApplication::Instance()->mApplicationName = QStringLiteral("KX+ Velloq");
        mNet = cNetworkConnection::Instance();
        SetConsoleLink(mNet);
        ASSERT_TRUE(NewConsole(replies));
        mShowNotices = std::make_unique<RecordingObject>();
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->AddToInformList(mShowNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }

    void TearDown() override
    {
        // Takes down what StartThreads set up, ticks first, before the discovery object and the
        // system go, so that no thread is left working on them.
        mTicks.reset();
        if (mSyscall)
            mSyscall->Stop();
        mSyscall.reset();
        SetEventLoopRunning(false);
        if (mSystem) {
            // The discovery object is destroyed under the lock it was created under, and the
            // notice recipient leaves the inform list before it is deleted below, or the list
            // would keep a dangling pointer.
            QMutexLocker lock(&mSystem->DataLock());
            mObject.reset();
            mSystem->RemoveFromInformList(mShowNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        }
        mShowNotices.reset();
        mFake.reset();
        // Null when SetUp ended before it reached the connection. The console link is cleared
        // before the instance it points to is deleted.
        if (mNet) {
            SetConsoleLink(nullptr);
            mNet->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
        }
        // State outside the fixture: it is put to a fixed unit so that the next test in the
        // process does not inherit this one's.
        SetCurrentUnit(PROTOCOL_UNIT_1_6);
        cApplication::ReleaseInstance();
        if (mSystem)
            SystemFixture::TearDown();
    }

    bool NewConsole(const QHash<quint32, QByteArray>& replies)
    {
        // The old console goes before the new one is built. StartConnection is given an address
        // but no port, so two consoles should not listen side by side.
        mFake.reset();
        mFake = std::make_unique<FakeConsole>();
        mFake->SetReplies(replies);
        return mFake->Listen();
    }

    bool Disconnect()
    {
        // The spy exists before the request, so a disconnection signalled within the call itself
        // is caught too.
        QSignalSpy gone(mNet, &cNetworkConnection::ConnectionDisconnected);
        mNet->RequestDisconnect();
        return WaitFor([&] { return !gone.isEmpty(); });
    }

    // Kind 2 is the console session and kind 3 the sync session. The assignment builds the new
    // object before it deletes an old one, so a test that runs several sessions resets mObject
    // first.
    void Create(int kind)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mObject = std::make_unique<cQtCMNet2DiscoveryObject>(kind);
        mObserver.Watch(mObject.get());
    }

    bool Connect()
    {
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        if (!mNet->StartConnection("127.0.0.1"))
            return false;
        // The connection must report success, and the console must have received the UDP port
        // announcement, before a session starts. The emptiness check comes first because last()
        // needs an entry.
        return WaitFor([&] { return !connected.isEmpty(); }) && connected.last().at(0).toBool() &&
               WaitFor([&] { return mFake->AnnouncedPort() != 0; });
    }

    // One action tick by hand; when it leaves the handshake waiting for a reply, the reply is awaited
    // through the real connection and ring before the next tick.
    bool Step()
    {
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        // Read after the tick, so a tick that sends a request and enters its wait state is
        // followed by the wait for that reply. No tick runs meanwhile, so the handshake's own
        // time-out cannot expire here.
        const int state = mObject->DiscoveryState();
        if (!kWaitStates.count(state))
            return true;
        return WaitFor([&] {
            // No system-call thread runs in a hand-driven session, so the test itself passes what
            // has arrived to the recipients, which moves the state on.
            mSystem->ProcessMessageBuffer();
            return mObject->DiscoveryState() != state;
        });
    }

    // Checks before each step, so nothing is ticked once the goal is reached. The limit ends a
    // session that keeps ticking without getting there, and a reply that fails to come ends it at
    // once.
    template <class Predicate> bool StepUntil(Predicate done, int limit = 200)
    {
        for (int i = 0; i < limit && !done(); ++i)
            if (!Step())
                return false;
        return done();
    }

    // The handshake's frames at the console: all but the UDP port announcement.
    QList<QByteArray> HandshakeFrames() const
    {
        QList<QByteArray> frames = mFake->Requests();
        frames.removeIf([](const QByteArray& frame) { return KeyOf(frame) == Long(0); });
        return frames;
    }

    void StartThreads()
    {
        SetEventLoopRunning(true);
        mSyscall = std::make_unique<cSyscallThread>();
        mTicks = std::make_unique<cActionTickController>(&mTickParent);
        mSyscall->Start();
        mTicks->Start();
    }

    std::unique_ptr<FakeConsole> mFake;
    // Not owned by a smart pointer: the singleton is deleted through DeleteInstance in TearDown.
    cNetworkConnection* mNet = nullptr;
    std::unique_ptr<cQtCMNet2DiscoveryObject> mObject;
    std::unique_ptr<RecordingObject> mShowNotices;
    Observer mObserver;
    TickParent mTickParent;
    std::unique_ptr<cSyscallThread> mSyscall;
    std::unique_ptr<cActionTickController> mTicks;
};

// Runs each kind of session to its scene sync and compares all the frames the console received, in
// order and byte for byte, then the filter row by row.
TEST_F(HandshakeWireTest, RequestsOnTheWireOfAConsoleAndOfASyncSession)
{
    struct Case {
        const char* name;
        int kind;
        QList<QByteArray> frames; // the filter stands as its header; its rows are checked below
    } cases[] = {
        {"console session",
         2,
         {LongFrame(1, {}), LongFrame(20, {}), LongFrame(11, WireBytes({2, 0})), WireBytes({0x7F, 10, 0x00, 0x20, 0, 0}),
          LongFrame(13, {}), LongFrame(15, {}), PullFrame(2, 32), PullFrame(4, 37), PullFrame(4, 39), PullFrame(4, 41),
          PullFrame(26, 39), PullFrame(26, 33), PullFrame(29, 33), PullFrame(30, 33), PullFrame(2, 36),
          LongFrame(3, {})}},
        {"sync session",
         3,
         {LongFrame(1, {}), LongFrame(20, {}), LongFrame(11, WireBytes({3, 0})), WireBytes({0x7F, 10, 0x00, 0x20, 0, 0}),
          PullFrame(2, 32), PullFrame(4, 37), PullFrame(4, 39), PullFrame(4, 41)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) { // a fresh connection to a fresh console for each session
            ASSERT_TRUE(Disconnect());
            ASSERT_TRUE(NewConsole(HandshakeReplies()));
        }
        ASSERT_TRUE(Connect());
        Create(c.kind);
        QSignalSpy sceneSync(mObject.get(), &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal);
        mObject->Start(0);
        ASSERT_TRUE(StepUntil([&] { return !sceneSync.isEmpty(); }))
            << "stopped in state " << mObject->DiscoveryState();

        ASSERT_FALSE(mFake->StreamBroken());
        const QList<QByteArray> frames = HandshakeFrames();
        // Must stop the test on a mismatch, since the loop below indexes the expected list by the
        // received one.
        ASSERT_EQ(frames.size(), c.frames.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            // The filter's six header bytes are compared here; 00 20 00 00 in them is the length
            // 0x2000, or 8192, with the low byte first.
            if (KeyOf(frames[i]) == Long(10))
                EXPECT_EQ(frames[i].left(6), c.frames[i]);
            else
                EXPECT_EQ(frames[i].toHex(' ').toStdString(), c.frames[i].toHex(' ').toStdString());
        }

        const QByteArray filter = frames[3].mid(6);
        ASSERT_EQ(filter.size(), 8192);
        // 256 destinations of 32 bytes make the 8192, a bit for each of 256 parameters. Row 4
        // starts at byte 128.
        const auto row = [&](int dest) { return filter.mid(dest * 32, 32); };
        const QByteArray zeros(32, '\0');
        if (c.kind == 2) {
            // Rows 2 and 6 are also checked by name, so the loop cannot pass merely because all
            // destinations count as valid, or none does.
            EXPECT_EQ(row(2), QByteArray(32, char(0xFF)));
            for (int dest = 0; dest < 256; ++dest) {
                const bool present = dest < kNumberOfDestinations && mSystem->IsDestinationValid(dest);
                EXPECT_EQ(row(dest), present ? QByteArray(32, char(0xFF)) : zeros) << "row " << dest;
            }
            EXPECT_EQ(row(6), zeros); // no recipient
        } else {
            QByteArray scenes = zeros, libraries = zeros, shows = zeros, users = zeros;
            // Counting from the lowest bit of each byte, byte 4 with 0x02 is parameter 33, and the
            // library bytes 0x40 and 0x05 are 38, 40 and 42: one above each of the parameters 32,
            // 37, 39 and 41 that the session pulls.
            scenes[4] = 0x02;
            libraries[4] = 0x40;
            libraries[5] = 0x05;
            shows.replace(0, 5, QByteArray::fromHex("0020505501"));
            users[1] = 0x70;
            users[2] = 0x04;
            for (int dest = 0; dest < 256; ++dest) {
                const QByteArray expected = dest == 2    ? scenes
                                            : dest == 4  ? libraries
                                            : dest == 5  ? shows
                                            : dest == 35 ? users
                                                         : zeros;
                EXPECT_EQ(row(dest).toHex().toStdString(), expected.toHex().toStdString()) << "row " << dest;
            }
        }
        // The local show notice never reaches the console.
        for (const QByteArray& frame : frames)
            EXPECT_FALSE(frame.startsWith(QByteArray::fromHex("f7000013"))) << frame.toHex().toStdString();
        EXPECT_EQ(mShowNotices->mInformed, c.kind == 2 ? 1 : 0);
        // The recipient lives through both sessions, so its count starts again for the next one.
        mShowNotices->mInformed = 0;
        {
            QMutexLocker lock(&mSystem->DataLock());
            mObject.reset();
        }
    }
}

TEST_F(HandshakeWireTest, AReplyDroppedByTheConsoleTimesOutAndItsLateArrivalIsLoggedAndIgnored)
{
    mFake->DropNextReply(Long(13));
    ASSERT_TRUE(Connect());
    Create(2);
    mObject->Start(0);
    ASSERT_TRUE(StepUntil([&] { return mObject->DiscoveryState() == DISCOVERY_SEND_SOCKET_MAPS; }));
    mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    ASSERT_EQ(mObject->DiscoveryState(), DISCOVERY_WAIT_SOCKET_MAPS);
    // The request must have reached the console before the test goes on, so that the dropped reply
    // is this one and not the one sent by hand later.
    ASSERT_TRUE(WaitFor([&] { return KeyOf(mFake->Requests().last()) == Long(13); }));

    // 499 ticks, i from 1 to 499, must not time out; the 500th, run below, must. The tick that
    // sent the request is not among them.
    for (int i = 1; i < 500; ++i)
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    mSystem->ProcessMessageBuffer();
    EXPECT_TRUE(mObserver.mEvents.size() == 1u) << "only the discovery so far";
    mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    EXPECT_EQ(mObject->DiscoveryState(), DISCOVERY_IDLE);
    EXPECT_EQ(mObserver.mEvents.back(), "error Socket sync timed out");

    LogCapture log;
    mFake->Send(HandshakeReplies().value(Long(13)));
    // The session is idle by now, so the late reply must be logged with state 0. The ring is
    // emptied by hand, as in Step.
    ASSERT_TRUE(WaitFor([&] {
        mSystem->ProcessMessageBuffer();
        return log.Contains("Unexpected MV_MT_SOCKET_MAPPER_SYNC_REPLY DiscoveryState():0");
    }));
    for (int i = 0; i < 5; ++i)
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    EXPECT_EQ(KeyOf(mFake->Requests().last()), Long(13)) << "nothing sent after the time-out";
}

TEST_F(HandshakeWireTest, AConsoleSessionOnTheRealThreadsMirrorsWhatTheConsoleSent)
{
    mFake->DelayNextReply(Long(20), 300); // the users arrive late, well within their time-out
    ASSERT_TRUE(Connect());
    StartThreads();
    Create(2);
    mObject->Start(0);
    ASSERT_TRUE(WaitFor([&] { return mObserver.mEvents.size() >= 2; }, 30000))
        << "stopped in state " << mObject->DiscoveryState();
    EXPECT_EQ(mObserver.mEvents, (std::vector<std::string>{"complete 13 2.0.3 r7000", "scene sync"}));
    EXPECT_TRUE(mObserver.mAllOnOwnThread);

    // The real threads are still running, so the mirrored data is read under the lock. It is
    // released when the test body ends, before TearDown takes it again.
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_FALSE(mSystem->GetLocalResponder());
    EXPECT_FALSE(mSystem->GetSyncSession());
    const cBoxInfo& box = *mSystem->GetBoxInfo();
    EXPECT_EQ(box.GetBoxID(), 13);
    EXPECT_EQ(box.GetVersionText(), "2.0.3");
    EXPECT_EQ(box.GetRevision(), 7000u);
    EXPECT_EQ(box.GetExtraByte(), 0x5A);

    auto* users = static_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
    // ConsoleMarks gives both the place and the text of an entry in the console's replies, so
    // finding the text at that index shows that the block was stored at the right offset.
    EXPECT_EQ(Name(users->GetUsersBlock().mUsers[ConsoleMarks::kUser].mName, 16), ConsoleMarks::kUserName);
    auto* midi = static_cast<cMidiRecipient*>(mSystem->GetRecipient(DEST_MIDI));
    EXPECT_EQ(Name(midi->StripName(ConsoleMarks::kMidiStrip), NVImage::kNameLength), ConsoleMarks::kMidiStripName);
    auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    EXPECT_EQ(Name(scenes->GetSceneCacheEntry(ConsoleMarks::kScene)->mName, 16), ConsoleMarks::kSceneName);
    EXPECT_EQ(scenes->GetCurrentSceneIndex(), ConsoleMarks::kCurrentScene);
    EXPECT_EQ(scenes->GetNextSceneIndex(), ConsoleMarks::kNextScene);
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    EXPECT_EQ(Name(reinterpret_cast<const UBYTE*>(libraries->GetUserCatalogueEntry(ConsoleMarks::kLibrarySlot).mName),
                   sizeof(sLibraryCacheEntry::mName)),
              ConsoleMarks::kLibraryName);
    EXPECT_EQ(Name(mSystem->GetNVData()->mData.mChannels[ConsoleMarks::kChannel].mName, NVImage::kNameLength),
              ConsoleMarks::kChannelName);
    // Stops here unless a notice came, since the next check reads the last message. Its bytes 00
    // 00 13 are the ones the wire test looks for behind f7 among the sent frames.
    ASSERT_EQ(mShowNotices->mInformed, 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mShowNotices->mLastMessage.GetData()), 7),
              QByteArray::fromHex("00001301000000"));
}

TEST_F(HandshakeWireTest, ARefusedSyncSessionReportsItsTextOnTheGuiThread)
{
    // The answer to request 11 is replaced by a long frame 12 with the single byte 0, which the
    // session takes as a refusal.
    mFake->AlterNextReply(Long(11), LongFrame(12, WireBytes({0})));
    ASSERT_TRUE(Connect());
    StartThreads();
    Create(3);
    LogCapture log;
    mObject->Start(0);
    ASSERT_TRUE(WaitFor([&] { return mObserver.mEvents.size() >= 2; }, 30000))
        << "stopped in state " << mObject->DiscoveryState();
    EXPECT_EQ(mObserver.mEvents, (std::vector<std::string>{"complete 13 2.0.3 r7000",
                                                           "error Cannot sync while other apps are connected to KX"}));
    EXPECT_TRUE(mObserver.mAllOnOwnThread);
    EXPECT_TRUE(log.Contains("Cannot sync while other apps are connected to KX"));
    // A refusal ends in the failed state, unlike the time-out above, which goes back to idle.
    EXPECT_EQ(mObject->DiscoveryState(), DISCOVERY_FAILED);
    EXPECT_EQ(KeyOf(HandshakeFrames().last()), Long(11)) << "no filter after a refusal";
}
