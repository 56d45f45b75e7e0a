// The show sync in process: the file transfers' answers to each kind of console reply, the show sync's
// steps, ends and aborts, and the sync manager's progress and record of rejected files. Replies are
// dispatched as from the console, through the show-manager recipient; ticks run on the test thread and
// what would go to the console is read back from the recording link.
#include "FileSyncDrivers.h"
#include "LogCapture.h"
#include "QtUserPermissionManager.h"
#include "ShowSyncDriver.h"
#include "ShowSyncFixture.h"
#include "SyncManager.h"
#include "SystemFixture.h"
#include "SystemThread.h"
#include "TickTimeout.h"
#include "WriteGate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

using namespace ShowSync;
using namespace ShowSyncTesting;

namespace {

// The outline of one message sent to the console. The defaulted comparison lets a test check a
// whole sequence of messages with a single EXPECT_EQ, so a missing, extra or misplaced message
// fails it.
struct sSent {
    int param;
    uint32_t length;
    bool longFrame;
    uint32_t index; // bytes 3 to 6
    bool operator==(const sSent&) const = default;
};

// GoogleTest prints a failed comparison with this operator; without it the differing messages
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const sSent& sent)
{
    return out << "{" << sent.param << ", " << sent.length << (sent.longFrame ? " long" : "") << ", index "
               << sent.index << "}";
}

} // namespace

TEST(TickTimeoutTest, MillisecondsBecomeTicksAndZeroRunsOutAtOnce)
{
    struct sCase {
        ULONG ms;
        ULONG ticks;
    };
    // At 20 ms a tick, the time is divided and rounded down: 250 ms gives 12 ticks, 5000 ms gives
    // 250, and 19 ms gives none.
    for (const sCase c : {sCase{250, 12}, sCase{5000, 250}, sCase{19, 0}}) {
        cTickTimeout timeout(0, 20);
        timeout.RestartMs(c.ms);
        ULONG ticks = 0;
        while (!timeout.Tick())
            ++ticks;
        // The loop counts the calls that returned false, and the call that ended it makes one
        // more. Even a timeout of no ticks needs a call to report it, hence the lower bound of 1.
        EXPECT_EQ(ticks + 1, std::max<ULONG>(c.ticks, 1)) << c.ms << " ms";
        EXPECT_TRUE(timeout.Tick()) << "stays run out";
    }
    // With a period of zero there is nothing to divide by, and the timeout runs out at the first
    // tick instead of waiting for ever.
    cTickTimeout none(0, 0);
    none.RestartMs(5000);
    EXPECT_TRUE(none.Tick()) << "no period: no ticks";
    // The 7 ticks given at construction no longer count once Restart has set 0.
    cTickTimeout restart(7, 20);
    restart.Restart(0);
    EXPECT_TRUE(restart.Tick());
}

class ShowSyncTest : public SystemFixture
{
public:
    // The order matters: the manager goes first with the lock free, then the single driver under
    // the data lock, and the system last, so that no driver outlives the system it is attached to.
    // Without a system there is no lock to take.
    void TearDown() override
    {
        if (mSystem) {
            mManager.reset();
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        SystemFixture::TearDown();
    }

    // Creates a transfer driver under the data lock and destroys the one before. The new driver
    // exists before the old one goes. mDriver owns it, so the returned pointer is good until the
    // next Make or TearDown.
    template <typename T> T* Make()
    {
        QMutexLocker lock(&mSystem->DataLock());
        auto* driver = new T();
        mDriver.reset(driver);
        return driver;
    }

    // Runs all n ticks first and the event loop once afterwards, so signals queued during the
    // ticks are delivered together at the end. A test that needs them between two ticks has to
    // call this twice.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        QCoreApplication::processEvents();
    }
    void Reply(UBYTE param, UBYTE result = 0, const QByteArray& payload = {})
    {
        mConsole->SendFromConsole(SyncMessage(param, result, payload));
        QCoreApplication::processEvents();
    }
    // Straight to the driver, as the recipient would hand it on.
    void Deliver(cCMNetMessage& message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver->EntrypointMessage(message);
    }
    void Send(const cCMNetMessage& message)
    {
        mConsole->SendFromConsole(message);
        QCoreApplication::processEvents();
    }

    std::vector<sSent> Sent() const
    {
        std::vector<sSent> sent;
        for (const cCMNetMessage& m : mLink->Sent()) {
            const uint32_t index = m.GetLength() >= 7 ? m.Word32At(3) : 0;
            sent.push_back({m.GetLength() > 2 ? int(m.At(2)) : -1, m.GetLength(), m.IsLongFrame(), index});
        }
        return sent;
    }
    std::vector<int> Params() const
    {
        std::vector<int> params;
        for (const sSent& s : Sent())
            params.push_back(s.param);
        return params;
    }

    std::unique_ptr<cFileSyncDriver> mDriver;
    std::unique_ptr<cSyncManager> mManager;
};

// ---- the file transfers ----

TEST_F(ShowSyncTest, ScenePullAnswersEachKindOfReply)
{
    const QByteArray good = SceneImage("Pulled");
    // Describes one reply and what must follow it. A next index of 0 means that the same scene is
    // asked for again, 1 that the pull moves on, and -1 that it has failed and asks for nothing
    // more.
    struct sCase {
        const char* name;
        std::function<void(ShowSyncTest&)> reply;
        int nextIndex;          // the next request's index; -1: none
        const char* failReason; // null: still running
        const char* log;
        bool invalid;
    };
    // Parameter 27 asks for a scene and 28 answers it. Results 3, 4, 5 and 7 end the pull, 1 and 9
    // repeat the request, and 12 skips the scene. A short image is repeated, its logged size of
    // 107 being the 7 header bytes and the 100 of payload. A full image that fails its check is
    // reported as invalid and not asked for again.
    const sCase cases[] = {
        {"result 3", [](auto& t) { t.Reply(28, 3); }, -1, "Current state CRC failure",
         "EntrypointMessage SM_RESULT_NVDATA_CRC_FAIL Index:0", false},
        {"result 4", [](auto& t) { t.Reply(28, 4); }, -1, "Version failure",
         "EntrypointMessage SM_RESULT_VER_FAIL Index:0", false},
        {"result 5", [](auto& t) { t.Reply(28, 5); }, -1, "Scene CRC failure",
         "EntrypointMessage SM_RESULT_SCENE_CRC_FAIL Index:0", false},
        {"result 7", [](auto& t) { t.Reply(28, 7); }, -1, "Library CRC failure",
         "EntrypointMessage SM_RESULT_LIB_CRC_FAIL Index:0", false},
        {"short image", [](auto& t) { t.Reply(28, 0, QByteArray(100, '\0')); }, 0, nullptr,
         "cScenePullSyncDriver::Reply Unexpected Message size 107 at index:0", false},
        {"busy", [](auto& t) { t.Reply(28, 1); }, 0, nullptr, nullptr, false},
        {"file open error: left empty", [](auto& t) { t.Reply(28, 12); }, 1, nullptr, nullptr, false},
        {"other error", [](auto& t) { t.Reply(28, 9); }, 0, nullptr,
         "cScenePullSyncDriver::EntrypointMessage MSG_RESULT_UNKNOWN_ERROR", false},
        {"good image", [&](auto& t) { t.Reply(28, 0, good); }, 1, nullptr, nullptr, false},
        {"image failing its check", [&](auto& t) { t.Reply(28, 0, Damaged(good)); }, 1, nullptr, nullptr, true},
        {"shorter than 7 bytes",
         [](auto& t) {
             // The dispatcher drops such a message; the driver must not rely on it.
             const UBYTE bytes[] = {5, 5, 28, 0, 0};
             cCMNetMessage message(bytes, 5, MV_MT_PARAM, true);
             t.Deliver(message);
         },
         0, nullptr, "cScenePullSyncDriver::EntrypointMessage Short reply of 5 bytes at index:0", false},
    };
    MarkConsoleScenes(mSystem, {0, 1, 2});
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 is filled anew for each case, so that the emptying done by Start can be seen and
        // a valid slot at the end can have come from the reply alone.
        StoreLocalScenes(mSystem, {0});
        auto* driver = Make<cScenePullSyncDriver>();
        QSignalSpy failed(driver, &cQtFileSyncDriver::failSignal);
        QSignalSpy invalid(driver, &cQtFileSyncDriver::invalidFile);
        driver->SetRange(0, 3);
        driver->Start();
        EXPECT_FALSE(Scenes(mSystem)->GetScene(0)->IsValid()) << "the pull empties the local slots first";
        // Whatever Start may have sent is dropped, and the tick after it must then send exactly
        // one request, for index 0.
        mLink->Clear();
        Tick();
        ASSERT_EQ(Sent(), (std::vector<sSent>{{27, 7, false, 0}}));
        LogCapture log;
        c.reply(*this);
        Tick(2);
        if (c.log) {
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.log))) << log.Texts().join("\n").toStdString();
        }
        EXPECT_EQ(invalid.count(), c.invalid ? 1 : 0);
        if (c.failReason) {
            EXPECT_EQ(Sent().size(), 1u);
            ASSERT_EQ(failed.count(), 1);
            EXPECT_EQ(failed.at(0).at(0).toString(), QString::fromLatin1(c.failReason));
            EXPECT_TRUE(driver->mFailed);
            EXPECT_FALSE(driver->IsBusy());
        } else {
            ASSERT_EQ(Sent().size(), 2u);
            EXPECT_EQ(Sent()[1], (sSent{27, 7, false, uint32_t(c.nextIndex)}));
            EXPECT_EQ(failed.count(), 0);
        }
        QMutexLocker lock(&mSystem->DataLock());
        // Of all the cases just one leaves a valid scene. A damaged image lets the pull advance
        // but must not reach the slot, which remains as empty as Start made it.
        EXPECT_EQ(Scenes(mSystem)->GetScene(0)->IsValid(), std::string(c.name) == "good image");
    }
}

TEST_F(ShowSyncTest, RetriesAreCountedPerIndexAndOtherErrorsRepeatWithoutLimit)
{
    MarkConsoleScenes(mSystem, {0, 1});
    auto* driver = Make<cScenePullSyncDriver>();
    QSignalSpy failed(driver, &cQtFileSyncDriver::failSignal);
    driver->SetRange(0, 2);
    driver->Start();
    Tick();
    // Ten busy replies are the most one index survives; each of them is followed by a new request
    // on the next tick.
    for (int i = 0; i < 10; ++i) {
        Reply(28, 1);
        Tick();
    }
    Reply(28, 12); // index 0 done: the count starts again
    Tick();
    for (int i = 0; i < 10; ++i) {
        Reply(28, 1);
        Tick();
    }
    // Result 9 repeats the request too but leaves the busy count alone. The ten retries already
    // made for index 1 are still on record after these thirty.
    for (int i = 0; i < 30; ++i) { // an unknown error is no retry
        Reply(28, 9);
        Tick();
    }
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(driver->GetRange().mIndex, 1u);
    LogCapture log;
    // This is the eleventh busy reply for index 1. It reaches the limit named in the log, and the
    // pull fails where it would otherwise have asked again.
    Reply(28, 1);
    Tick(2);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Error: Retry count exceeded"));
    EXPECT_TRUE(
        log.Contains("cScenePullSyncDriver::EntrypointMessage MSG_RESULT_RETRY Retry limit 11 exceeded at index 1"));
    // The first request, ten repeats for index 0, the first for index 1, ten repeats for it and
    // thirty after unknown errors make 52. The eleventh busy reply adds none.
    EXPECT_EQ(Sent().size(), 1u + 10 + 1 + 10 + 30);
}

TEST_F(ShowSyncTest, TransfersOfStateAndLibrariesCheckTheLengthPushesNeverRetry)
{
    // The state pull: a short image is asked for again, never read.
    {
        auto* driver = Make<cNVPullSyncDriver>();
        driver->Start();
        Tick();
        LogCapture log;
        Reply(26, 0, QByteArray(5000, '\x55'));
        Tick();
        EXPECT_TRUE(log.Contains("cNVPullSyncDriver::Reply Unexpected Message size 5007 at index:0"));
        EXPECT_EQ(Params(), (std::vector<int>{25, 25}));
    }
    // The library pull: exactly 2,055 bytes.
    mLink->Clear();
    // The catalogue names library 3 alone, so of the range 0 to 512 that is the one index the pull
    // asks for.
    Send(LibraryCatalogue({3}));
    {
        auto* driver = Make<cLibraryPullSyncDriver>();
        QSignalSpy complete(driver, &cQtFileSyncDriver::completeSignal);
        driver->SetRange(0, 512);
        driver->Start();
        Tick();
        // One byte less and one byte more than the 2,048 of a library, so the length has to match
        // exactly. The log gives the whole message, 2054 and 2056 with the 7 header bytes.
        for (int size : {2047, 2049}) {
            LogCapture log;
            Reply(30, 0, QByteArray(size, '\0'));
            Tick();
            EXPECT_TRUE(log.Contains(
                QStringLiteral("cLibraryPullSyncDriver::Reply Unexpected Message Length: %1").arg(size + 7)));
        }
        Reply(30, 0, LibraryImage("Pulled"));
        Tick(2);
        EXPECT_EQ(complete.count(), 1);
        // All three requests are for index 3: the first and one repeat for each wrong length. The
        // good image then ends the pull, as nothing else is listed.
        EXPECT_EQ(Sent(), (std::vector<sSent>(3, sSent{29, 7, false, 3})));
        QMutexLocker lock(&mSystem->DataLock());
        EXPECT_TRUE(Libraries(mSystem)->GetUserLibrary(3)->IsValid());
    }
    // The pushes advance on a busy console.
    mLink->Clear();
    StoreLocalScenes(mSystem, {4, 9});
    {
        auto* driver = Make<cScenePushSyncDriver>();
        QSignalSpy complete(driver, &cQtFileSyncDriver::completeSignal);
        driver->SetRange(0, 300);
        driver->Start();
        Tick();
        // Result 1 makes a pull ask again, but a push goes on to the next scene. Slots 4 and 9 are
        // each sent once, and the empty slots of the range are passed over.
        Reply(22, 1);
        Tick();
        Reply(22, 1);
        Tick(2);
        EXPECT_EQ(complete.count(), 1);
        EXPECT_EQ(Sent(), (std::vector<sSent>{{21, kImageMessageLength, true, 4}, {21, kImageMessageLength, true, 9}}));
    }
}

TEST_F(ShowSyncTest, StrayRepliesAreLoggedAndDropped)
{
    MarkConsoleScenes(mSystem, {0});
    auto* driver = Make<cScenePullSyncDriver>();
    {
        LogCapture log;
        Reply(28, 0);
        // The line contains the address of the driver, which differs from run to run, so it is
        // matched by pattern. State 0 is the idle driver before Start.
        EXPECT_TRUE(
            log.Texts()
                .filter(QRegularExpression("^EntrypointMessage this:0x[0-9a-f]+ Unexpected param:28 in state:0$"))
                .size() == 1)
            << log.Texts().join("\n").toStdString();
    }
    driver->SetRange(0, 1);
    driver->Start();
    LogCapture log;
    // Start has been called but no tick has run, so no request is out and any reply is a stray. It
    // is dropped in state 5 and must not be taken as the answer to a request still to come.
    Reply(28, 0); // still sending
    EXPECT_TRUE(log.Texts().filter(QRegularExpression("Unexpected param:28 in state:5$")).size() == 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShowSyncTest, NoReplyTimesOutAfter250Ticks)
{
    auto* driver = Make<cNVPushSyncDriver>();
    QSignalSpy failed(driver, &cQtFileSyncDriver::failSignal);
    driver->Start();
    // The first tick sends the state, so 250 ticks do not yet amount to 250 ticks of waiting. Two
    // more carry it past the limit.
    Tick(250);
    EXPECT_TRUE(driver->IsBusy());
    Tick(2);
    EXPECT_FALSE(driver->IsBusy());
    EXPECT_TRUE(driver->mTimedOut);
    ASSERT_EQ(failed.count(), 1);
    // A time-out sends the same signal as a failure but with an empty reason; mTimedOut is what
    // tells the two apart.
    EXPECT_EQ(failed.at(0).at(0).toString(), QString());
}

TEST_F(ShowSyncTest, TheStatePushSendsTheLiveStateAsItIsNow)
{
    auto* driver = Make<cNVPushSyncDriver>();
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->InitialiseEmptyRecord();
        mSystem->GetNVData()->SerialiseScene();
        // The edit comes after SerialiseScene, so the record's stored image is out of date at this
        // point. The push has to serialise again: sending the old image would lose the edit.
        mSystem->GetNVData()->mData.mSceneStatus.mStatus ^= 0x1234; // edited since the last save
    }
    driver->Start();
    Tick();
    const std::vector<cCMNetMessage> sent = mLink->Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].GetLength(), kImageMessageLength);
    bool valid = false;
    const sNVData pushed = NVDataFromImage(sent[0].GetData() + kPayload, &valid);
    // The image passes its check, so the checksum was worked out again with the edited status and
    // not left from the earlier serialising.
    ASSERT_TRUE(valid);
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_EQ(pushed.mSceneStatus.mStatus, mSystem->GetNVData()->mData.mSceneStatus.mStatus);
}

// ---- the show sync ----

class ShowSyncDriverTest : public ShowSyncTest
{
protected:
    // The manager needs the system that the base set-up creates, so it is made second. mSync
    // points to a driver that belongs to the manager and is good for as long as mManager is.
    void SetUp() override
    {
        ShowSyncTest::SetUp();
        mManager = std::make_unique<cSyncManager>(nullptr, nullptr);
        mSync = mManager->ShowSyncDriver();
    }
    int State() const { return mSync->GetSyncState(); }

    cQtShowSyncDriver* mSync = nullptr;
};

TEST_F(ShowSyncDriverTest, AnOperationWithoutPartsRequestsStartsEndsAndWaitsForTheAcknowledgement)
{
    for (bool push : {true, false}) {
        SCOPED_TRACE(push ? "push" : "pull");
        mLink->Clear();
        QSignalSpy complete(mManager.get(),
                            push ? &cSyncManager::isPushCompleteChanged : &cSyncManager::isPullCompleteChanged);
        QSignalSpy syncing(mManager.get(), &cSyncManager::isSyncingChanged);
        // The three flags choose the current state, the scenes and the libraries, and the fourth
        // tells a push from a pull; start index and count follow. With all three off, what remains
        // is the bare handshake.
        mManager->setSyncOperation(false, false, false, push, 0, 300);
        // The first request leaves within two ticks and the next ones follow 12 apart, so 26 ticks
        // hold exactly three.
        Tick(26);
        EXPECT_EQ(Params(), (std::vector<int>{14, 14, 14})) << "every 12 ticks";
        EXPECT_FALSE(mManager->isSyncing()) << "waiting for permission is not syncing";
        Reply(13);
        Tick();
        EXPECT_TRUE(mManager->isReady());
        Tick(3);
        // Once the console answers with 13, the requests stop. A push starts with 15 and a pull
        // with 16, and 31 announces the end at once, as there are no files between them.
        EXPECT_EQ(Params(), (std::vector<int>{14, 14, 14, push ? 15 : 16, 31}));
        EXPECT_EQ(State(), cShowSyncDriver::STATE_WAIT_END_ACK);
        EXPECT_TRUE(mManager->isSyncing());
        Reply(32);
        Tick(2);
        EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);
        ASSERT_EQ(complete.count(), 2) << "true for the finished step, then false";
        EXPECT_FALSE(push ? mManager->isPushComplete() : mManager->isPullComplete());
        EXPECT_EQ(syncing.count(), 2);
    }
}

TEST_F(ShowSyncDriverTest, ClearingTheOperationAborts)
{
    QSignalSpy aborted(mSync, &cQtShowSyncDriver::syncAbortedSignal);
    // Idle: nothing visible.
    mManager->resetSyncOperation();
    Tick(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(aborted.count(), 0);

    // Waiting for the console's permission.
    mManager->setSyncOperation(true, true, true, true, 0, 300);
    Tick(2);
    mManager->resetSyncOperation();
    Tick();
    EXPECT_EQ(aborted.count(), 1);
    // The console has not yet answered the request, but it is still told with 31 that the sync is
    // over.
    EXPECT_EQ(Params(), (std::vector<int>{14, 31}));
    EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);

    // During a file transfer: that transfer is aborted first.
    mLink->Clear();
    MarkConsoleScenes(mSystem, {0, 1});
    mManager->setSyncOperation(true, true, true, false, 0, 300);
    Tick(2);
    Reply(13);
    Tick(5);
    // Scenes come before the current state in a pull, so 27 is the first file request although all
    // three kinds were chosen.
    ASSERT_EQ(Params(), (std::vector<int>{14, 16, 27}));
    mManager->resetSyncOperation();
    Tick(4);
    EXPECT_EQ(aborted.count(), 2);
    // The aborted transfer sends no further request, and 31 is the single message after it.
    EXPECT_EQ(Params(), (std::vector<int>{14, 16, 27, 31}));
    EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);
    LogCapture log;
    Reply(28, 0, SceneImage("Late"));
    EXPECT_EQ(log.Texts().filter("Unexpected param:28 in state:0").size(), 1) << "the aborted transfer is idle";

    // Finished: nothing visible.
    mLink->Clear();
    mManager->setSyncOperation(false, false, false, true, 0, 300);
    Tick(2);
    Reply(13);
    Tick(3);
    Reply(32);
    // The acknowledgement has arrived but no tick has followed, so the sync is finished and not
    // yet idle. Clearing it now must neither send a second 31 nor count as an abort.
    EXPECT_EQ(State(), cShowSyncDriver::STATE_FINISHED);
    mManager->resetSyncOperation();
    Tick(3);
    EXPECT_EQ(Params(), (std::vector<int>{14, 15, 31}));
    EXPECT_EQ(aborted.count(), 2);
}

// A push or a pull asks for its own right when it starts, however the session was entered: refused,
// nothing of the show is started and the console is told the sync is over.
TEST_F(ShowSyncDriverTest, APushOrPullWithoutItsRightStartsNothing)
{
    // Lets each message through and refuses one chosen right, so a push or pull that does not
    // start was stopped by its own question and not by a blocked write. The questions are kept to
    // show which right was asked for.
    struct sRefusingGate : iWriteGate {
        bool MayWrite(const cCMNetMessage&) override { return true; }
        bool MayUse(int permission) override
        {
            mAsked.push_back(permission);
            return permission != mRefused;
        }
        int mRefused = -1;
        std::vector<int> mAsked;
    };
    for (bool push : {true, false}) {
        SCOPED_TRACE(push ? "push" : "pull");
        sRefusingGate gate;
        gate.mRefused = push ? cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PUSH
                             : cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PULL;
        SetWriteGate(&gate);
        // Used as a scope guard: the deleter frees nothing and takes the gate out again. It is
        // declared after the gate and therefore runs before the gate is destroyed, also when a
        // check leaves the loop early.
        const std::unique_ptr<iWriteGate, void (*)(iWriteGate*)> removed(&gate, [](iWriteGate*) { SetWriteGate(nullptr); });
        mLink->Clear();
        QSignalSpy failed(mSync, &cQtShowSyncDriver::syncFailSignal);
        mManager->setSyncOperation(true, true, true, push, 0, 300);
        Tick(2);
        Reply(13);
        Tick(4);
        // Exactly one question was asked, and for the right that belongs to the direction chosen.
        EXPECT_EQ(gate.mAsked, std::vector<int>{gate.mRefused});
        EXPECT_EQ(Params(), (std::vector<int>{14, 31})) << "the request, then the end: no start, no file";
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);
    }
}

TEST_F(ShowSyncDriverTest, LateReadyAndStrayAcknowledgementsAreIgnored)
{
    MarkConsoleScenes(mSystem, {0});
    QSignalSpy pulled(mManager.get(), &cSyncManager::isPullCompleteChanged);
    mManager->setSyncOperation(false, true, false, false, 0, 300);
    // One capture covers the whole test; the stray messages are told apart by the state number in
    // each line, 0, 6 and 12.
    LogCapture log;
    Reply(32); // before the start: no skipped permission
    EXPECT_TRUE(log.Contains("EntrypointMessage Invalid state:0 for PARAM_SHOWMANAGER_SYNC_END_ACK"));
    Tick(2);
    Reply(13);
    Tick(1);
    // The first 13 has already been used to start the pull. A second one must not start it again,
    // and the message list further down holds a single 16.
    Reply(13);
    EXPECT_TRUE(log.Contains("EntrypointMessage Invalid state:6 for PARAM_SHOWMANAGER_REMOTE_SYNC_READY"));
    Tick(4);
    ASSERT_EQ(Params(), (std::vector<int>{14, 16, 27}));
    Reply(32); // while the scene waits for its reply
    EXPECT_TRUE(log.Contains("EntrypointMessage Invalid state:12 for PARAM_SHOWMANAGER_SYNC_END_ACK"));
    Tick(3);
    // If the stray acknowledgement had moved the sync on, these three ticks would have sent a
    // second request or an end.
    EXPECT_EQ(Params(), (std::vector<int>{14, 16, 27})) << "no second transfer started";
    Reply(28, 0, SceneImage("Kept"));
    Tick(4);
    EXPECT_EQ(Params(), (std::vector<int>{14, 16, 27, 31}));
    Reply(32);
    Tick();
    EXPECT_EQ(pulled.count(), 2);
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_EQ(Scenes(mSystem)->GetScene(0)->GetSceneName(), "Kept");
}

TEST_F(ShowSyncDriverTest, ALibraryPullRunsFromTheStartIndexFor512)
{
    // Library 0 lies below the start index and must be skipped. 510 and 511 come long after a
    // count of 1 would have ended, so the count passed for the scenes does not limit the
    // libraries.
    Send(LibraryCatalogue({0, 300, 510, 511}));
    mManager->setSyncOperation(false, false, true, false, 300, 1);
    Tick(2);
    Reply(13);
    const QByteArray image = LibraryImage("Pulled");
    for (int i = 0; i < 20; ++i) {
        const std::size_t before = Sent().size();
        Tick();
        // A reply goes out just when the last tick has added a message and that message is a
        // library request, so no request is answered twice.
        if (Sent().size() > before && Sent().back().param == 29)
            Reply(30, 0, image);
    }
    std::vector<sSent> expected{{14, 7, false, 0}, {16, 7, false, 0}};
    for (uint32_t index : {300u, 510u, 511u})
        expected.push_back({29, 7, false, index});
    expected.push_back({31, 7, false, 0});
    EXPECT_EQ(Sent(), expected);
}

TEST_F(ShowSyncDriverTest, FailuresAndTimeOutsEndWith31)
{
    QSignalSpy failed(mManager.get(), &cSyncManager::syncFailSignal);
    QSignalSpy timedOut(mManager.get(), &cSyncManager::syncTimeOutSignal);
    mManager->setSyncOperation(true, false, false, true, 0, 0);
    Tick(2);
    Reply(13);
    Tick(4);
    ASSERT_EQ(Params(), (std::vector<int>{14, 15, 19}));
    // Result 3 to the pushed state fails the transfer. Its reason travels through the sync to the
    // manager's signal, and the sync sends 31 and goes idle without waiting for an
    // acknowledgement.
    Reply(20, 3);
    Tick(3);
    EXPECT_EQ(Params(), (std::vector<int>{14, 15, 19, 31}));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Current state CRC failure"));
    EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);
    EXPECT_FALSE(mManager->isSyncing());

    // No acknowledgement of the end within 250 ticks: 31 once more.
    mLink->Clear();
    mManager->setSyncOperation(false, false, false, true, 0, 0);
    Tick(2);
    Reply(13);
    Tick(3);
    ASSERT_EQ(Params(), (std::vector<int>{14, 15, 31}));
    // Nothing has timed out after 249 ticks, and two more are enough. The second 31 in the list is
    // the one sent by the time-out.
    Tick(249);
    EXPECT_EQ(timedOut.count(), 0);
    Tick(2);
    EXPECT_EQ(timedOut.count(), 1);
    EXPECT_EQ(Params(), (std::vector<int>{14, 15, 31, 31}));
    EXPECT_EQ(State(), cShowSyncDriver::STATE_IDLE);
}

// ---- the sync manager ----

TEST_F(ShowSyncDriverTest, RejectedFilesAreSummedUpInKindOrderAndListedInArrivalOrder)
{
    MarkConsoleScenes(mSystem, {0, 1, 2});
    Send(LibraryCatalogue({5}));
    const QByteArray good = SceneImage("Good");
    mManager->setSyncOperation(true, true, true, false, 0, 300);
    Tick(2);
    Reply(13);
    QSignalSpy recallFailed(mManager.get(), &cSyncManager::recallFailSignal);
    // Scenes 0 and 2 are damaged and 1 is good, so a rejected file has to be followed by further
    // ones and two failures of the same kind occur.
    std::vector<QByteArray> scenes{Damaged(good), good, Damaged(good)};
    std::size_t answered = 0;
    // Plays the console: each new request is answered once, according to its parameter, until 31
    // ends the sync. The 40 ticks are an upper bound, so a sync that stalls fails the checks below
    // and does not hang.
    for (int i = 0; i < 40; ++i) {
        Tick();
        const std::vector<sSent> sent = Sent();
        if (sent.size() == answered)
            continue;
        answered = sent.size();
        switch (sent.back().param) {
        case 27:
            Reply(28, 0, scenes[sent.back().index]);
            break;
        case 25:
            Reply(26, 0, good);
            break;
        case 29:
            Reply(30, 0, Damaged(LibraryImage("Bad")));
            break;
        default:
            break;
        }
        if (sent.back().param == 31)
            break;
    }
    // Rejected scenes and libraries are recorded but are no recall failure; a rejected current
    // state is one.
    EXPECT_EQ(recallFailed.count(), 0);
    // The summary names each kind once, although two scenes were rejected, while the details have
    // one numbered line for each of the three files.
    EXPECT_EQ(mManager->failedFileSummary(), QStringLiteral("Some: scene, library files failed to sync."));
    const QStringList details = mManager->failedFileDetails();
    ASSERT_EQ(details.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(details[i].startsWith(QStringLiteral("%1. ").arg(i + 1))) << details[i].toStdString();
    // Progress measures the files dealt with and not the files accepted, so it reaches 1 in spite
    // of the rejections.
    EXPECT_EQ(mManager->sceneProgress(), 1.0f);
    EXPECT_EQ(mManager->nvProgress(), 1.0f);

    QSignalSpy sceneChanged(mManager.get(), &cSyncManager::sceneProgressChanged);
    // Starting the next operation clears the record and takes the scene progress from 1 back to 0,
    // which is one change and one signal.
    mManager->setSyncOperation(true, true, true, false, 0, 300);
    EXPECT_TRUE(mManager->failedFileSummary().isEmpty());
    EXPECT_TRUE(mManager->failedFileDetails().isEmpty());
    EXPECT_EQ(sceneChanged.count(), 1);
    EXPECT_EQ(mManager->sceneProgress(), 0.0f);
}

TEST_F(ShowSyncDriverTest, ARejectedStateIsACurrentStateFailureAndARecallFailure)
{
    mManager->setSyncOperation(true, false, false, false, 0, 0);
    Tick(2);
    Reply(13);
    Tick(4);
    ASSERT_EQ(Params(), (std::vector<int>{14, 16, 25}));
    QSignalSpy recallFailed(mManager.get(), &cSyncManager::recallFailSignal);
    Reply(26, 0, Damaged(SceneImage("Bad")));
    // The signal comes with the reply, before any further tick.
    EXPECT_EQ(recallFailed.count(), 1);
    EXPECT_EQ(mManager->failedFileSummary(), QStringLiteral("Some: current-state files failed to sync."));
    EXPECT_EQ(mManager->failedFileDetails(), QStringList{QStringLiteral("1. Current state corrupt")});
}

TEST_F(ShowSyncDriverTest, ProgressSignalsOnlyForChanges)
{
    QSignalSpy scene(mManager.get(), &cSyncManager::sceneProgressChanged);
    QSignalSpy current(mManager.get(), &cSyncManager::currentProgressChanged);
    QSignalSpy file(mManager.get(), &cSyncManager::currentFileChanged);
    mManager->SetSceneProgress(0.5f);
    mManager->SetSceneProgress(0.5f);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(current.count(), 1);
    mManager->SetNvProgress(0.25f);
    mManager->SetLibProgress(0.25f);
    // Current progress takes the value last set for any kind. It goes to 0.5 with the scenes and
    // to 0.25 with the state, and the library's equal value is then no change.
    EXPECT_EQ(current.count(), 2) << "the library's 0.25 is the current progress already";
    mManager->currentFileSlot(QStringLiteral("A"));
    mManager->currentFileSlot(QStringLiteral("A"));
    // The file name, unlike the progress values, is signalled at each call even if the text is the
    // same.
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(mManager->currentFile(), QStringLiteral("A"));
}

TEST_F(ShowSyncDriverTest, ConsoleRepliesOnTheSystemThreadReachTheFlagsThroughTheEventLoop)
{
    // Ticks and replies run as on the system-call thread.
    auto onSystemThread = [this](const std::function<void()>& work) { RunOnSystemThread(mSystem->DataLock(), work); };
    QSignalSpy ready(mManager.get(), &cSyncManager::isReadyChanged);
    QSignalSpy syncing(mManager.get(), &cSyncManager::isSyncingChanged);
    QSignalSpy complete(mManager.get(), &cSyncManager::isPushCompleteChanged);
    mManager->setSyncOperation(false, false, false, true, 0, 300);
    // The console is driven directly here because Tick and Reply also run the event loop, which
    // would deliver the queued signals too early for the next two checks.
    onSystemThread([&] {
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        mConsole->SendFromConsole(SyncMessage(13));
        mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    });
    EXPECT_EQ(ready.count(), 0) << "queued to the GUI thread";
    EXPECT_FALSE(mManager->isReady());
    QCoreApplication::processEvents();
    EXPECT_TRUE(mManager->isReady());
    EXPECT_EQ(ready.count(), 1);

    // The console's ready flag alone is cleared: the operation stays and no rejection is left over.
    mManager->resetDeskRdy();
    EXPECT_FALSE(mSync->IsRemoteSyncReady());
    // The desk's ready flag is gone but the operation is still active, so the ticks below carry it
    // on to its end without a new request to the console.
    EXPECT_TRUE(mSync->GetSyncOperation().bActive);
    EXPECT_TRUE(mManager->failedFileSummary().isEmpty());

    onSystemThread([&] {
        for (int i = 0; i < 3; ++i)
            mConsole->RunTick(PARAM_BASE_ACTION_TICK);
        mConsole->SendFromConsole(SyncMessage(32));
        for (int i = 0; i < 2; ++i)
            mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    });
    // The sync has ended on the other thread, yet the manager's flags belong to this one and do
    // not change until its event loop runs.
    EXPECT_EQ(complete.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Params(), (std::vector<int>{14, 15, 31}));
    EXPECT_EQ(complete.count(), 2) << "true for the finished step, then false";
    EXPECT_EQ(syncing.count(), 2);
    EXPECT_FALSE(mManager->isSyncing());
}
