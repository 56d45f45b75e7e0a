// The console handshake in-process: ticks run by hand on the real system, requests caught by the
// recording link, and the canned console replies dispatched as if they came from the console.
#include "Application.h"
#include "BoxInfo.h"
#include "ConsoleReplies.h"
#include "FakeConsole.h"
#include "LogCapture.h"
#include "MeteringDriver.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "ProtocolUnits.h"
#include "QtCMNet2DiscoveryObject.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ConsoleRequest;

// Runs the handshake object tick by tick against canned console replies. Each Step() runs one
// tick, reduces the newly recorded requests to keys and dispatches the reply stored under each
// key. A test halts the handshake at a chosen point by putting a key into mDropped, then sends its
// own frames or counts ticks until the timeout. Results are read from the signal spies, the
// discovery state, the error text and the captured log. Create() has to come before Start() and
// before mDropped is filled, because it builds the object and its spies and clears the record of
// the previous round.
const QString kConsoleLimitText =
    QStringLiteral("A maximum of 3 KX+ Velloq connections, or a single editor sync session are allowed.");
// Expected for kind 3; the text above is the one for kind 2.
const QString kSyncLimitText = QStringLiteral("Cannot sync while other apps are connected to KX");

// Turns a request key into readable failure output. Bit 16 marks a pull, with the destination in
// bits 8 to 15 and the parameter in the low byte: 0x11A27 reads "pull 26,39". Without that bit the
// key is the message type.
std::string KeyName(quint32 key)
{
    if (key & 0x10000u)
        return "pull " + std::to_string((key >> 8) & 0xFF) + "," + std::to_string(key & 0xFF);
    return "type " + std::to_string(key);
}

} // namespace

class HandshakeTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        mReplies = HandshakeReplies(); // before the system: it rebuilds the channel layout once
        SystemFixture::SetUp();
        // The refusal text expected for kind 2 contains this name.
        cApplication::Instance()->mApplicationName = QStringLiteral("KX+ Velloq");
        mShowNotices = std::make_unique<RecordingObject>();
        // The inform lists are changed with the data lock held, here and in TearDown().
        QMutexLocker lock(&mSystem->DataLock());
        // Registers the recorder whose mInformed count tells the tests whether the show notice was
        // sent.
        mSystem->AddToInformList(mShowNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }

    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            // Taken off the list before it is freed below, or the system would keep a dangling
            // pointer.
            mSystem->RemoveFromInformList(mShowNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
            // The handshake object is on the tick lists, so it too is destroyed under the lock and
            // while the system still exists.
            mObject.reset();
        }
        mShowNotices.reset();
        // The current unit outlives the fixture and a completed discovery changes it, so it is put
        // back for the next test.
        SetCurrentUnit(PROTOCOL_UNIT_1_6);
        cApplication::ReleaseInstance();
        SystemFixture::TearDown();
    }

    // Starts a fresh round with a new handshake object. Replies changed in mReplies stay changed,
    // since only the record and the drops are cleared.
    void Create(int kind)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            // Without this reset the assignment would build the new object before destroying the
            // old one, and both would be on the tick lists for a moment.
            mObject.reset();
            mObject = std::make_unique<cQtCMNet2DiscoveryObject>(kind);
        }
        // The spies are attached before the test calls Start(), so no signal of the run is missed.
        mComplete = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::DiscoveryCompleteSignal);
        mSceneSync = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal);
        mError = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::DiscoveryErrorSignal);
        mOTA = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::EnableOTAModeSignal);
        mLink->Clear();
        // This is an index into the link's list, which was just emptied; an old value would skip
        // the first new requests.
        mAnswered = 0;
        mRequests.clear();
        // Drops do not carry over, so a test fills mDropped after Create().
        mDropped.clear();
    }

    // One action tick (the object is on both lists, so either tick parameter reaches it), then the
    // console answers what was sent.
    void Step()
    {
        mConsole->RunTick(mSecondTick ? PARAM_BASE_SECOND_TICK : PARAM_BASE_ACTION_TICK);
        mSecondTick = !mSecondTick;
        Answer();
    }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }

    // Steps until the predicate holds; false after `limit` steps.
    template <class Predicate> bool StepUntil(Predicate done, int limit = 200)
    {
        // The predicate is tested before each step, so a condition that already holds costs no
        // tick, and once more after the last step.
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }

    // Knows the requests as of the last Answer(), including those that were dropped or have no
    // reply.
    bool Sent(quint32 key) const { return std::find(mRequests.begin(), mRequests.end(), key) != mRequests.end(); }

    void Answer()
    {
        // A copy, because dispatching a reply below may make the handshake send more. Such
        // messages lie beyond the copy and are picked up by the next Answer().
        const std::vector<cCMNetMessage> sent = mLink->Sent();
        for (; mAnswered < sent.size(); ++mAnswered) {
            const quint32 key = KeyOf(FrameOf(sent[mAnswered]));
            // Recorded before the drop test, so a test can wait for a request that gets no answer.
            mRequests.push_back(key);
            if (mDropped.count(key) || !mReplies.contains(key))
                continue;
            FromConsole(mReplies.value(key));
        }
    }

    // One array may hold several frames, which are dispatched one by one in order. A failed split
    // leaves this helper but not the calling test.
    void FromConsole(const QByteArray& frames)
    {
        QList<QByteArray> split;
        ASSERT_TRUE(SplitFrames(frames, split));
        for (const QByteArray& frame : split)
            mConsole->SendFromConsole(MessageFromFrame(frame));
    }

    int State() const { return mObject->DiscoveryState(); }

    // Maps a request key to the frames that answer it. It is filled once per test, and tests may
    // replace single entries.
    QHash<quint32, QByteArray> mReplies;
    std::unique_ptr<cQtCMNet2DiscoveryObject> mObject;
    std::unique_ptr<RecordingObject> mShowNotices;
    std::unique_ptr<QSignalSpy> mComplete, mSceneSync, mError, mOTA;
    std::vector<quint32> mRequests;
    // Requests that are recorded but left unanswered.
    std::set<quint32> mDropped;
    // Index of the first message in the link's list that Answer() has not yet handled.
    std::size_t mAnswered = 0;
    bool mSecondTick = false;
};

TEST_F(HandshakeTest, EachSessionKindEndsAsItShould)
{
    struct Case {
        const char* name;
        int kind;
        bool showNotice;
        bool localResponder;
        bool syncFlag;
        // Requests this kind must leave out.
        std::vector<quint32> neverSent;
    } cases[] = {
        {"console session", 2, true, false, false, {}},
        {"sync session",
         3,
         false,
         true,
         true,
         {Long(13), Long(15), Pull(26, 39), Pull(26, 33), Pull(29, 33), Pull(30, 33), Pull(2, 36), Long(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags start where at least one case has to move them: kind 2 must switch the local
        // responder off, kind 3 must switch the sync session on.
        mSystem->SetLocalResponder(true);
        mSystem->SetSyncSession(false);
        mShowNotices->mInformed = 0;
        Create(c.kind);
        mObject->Start(0);
        // Stops on an error too, so a failed handshake shows its text instead of using up all the
        // steps.
        ASSERT_TRUE(StepUntil([&] { return mSceneSync->count() > 0 || mError->count() > 0; }));

        EXPECT_EQ(mError->count(), 0) << mObject->ErrorText().toStdString();
        // Expected for the sync session as well, although that one never requests the state with
        // Long(3).
        EXPECT_EQ(mSceneSync->count(), 1);
        ASSERT_EQ(mComplete->count(), 1);
        const QList<QVariant> complete = mComplete->at(0);
        // The arguments are box id, the three version numbers and the revision: box 13, 2.0.3,
        // 7000.
        EXPECT_EQ(complete.at(0).value<UBYTE>(), 13);
        EXPECT_EQ(complete.at(1).value<ULONG>(), 2u);
        EXPECT_EQ(complete.at(2).value<UBYTE>(), 0);
        EXPECT_EQ(complete.at(3).value<UBYTE>(), 3);
        EXPECT_EQ(complete.at(4).value<ULONG>(), 7000u);
        EXPECT_EQ(State(), DISCOVERY_IDLE);
        EXPECT_EQ(mSystem->GetLocalResponder(), c.localResponder);
        EXPECT_EQ(mSystem->GetSyncSession(), c.syncFlag);
        for (quint32 key : c.neverSent)
            EXPECT_FALSE(Sent(key)) << KeyName(key);

        // The show notice is local only: destination 0, parameter 19, update type 1, never to the console.
        ASSERT_EQ(mShowNotices->mInformed, c.showNotice ? 1 : 0);
        if (c.showNotice) {
            const cCMNetMessage& notice = mShowNotices->mLastMessage;
            ASSERT_EQ(notice.GetLength(), 7u);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(notice.GetData()), 7), WireBytes({0, 0, 19, 1, 0, 0, 0}));
        }
        // Byte 1 of a type 8 message is its destination.
        for (const cCMNetMessage& sent : mLink->Sent())
            EXPECT_FALSE(sent.mType == 8 && sent.At(1) == 0) << "a destination-0 message went to the console";

        // Done means done: later ticks send nothing and signal nothing.
        const std::size_t requests = mLink->Sent().size();
        Steps(20);
        EXPECT_EQ(mLink->Sent().size(), requests);
        EXPECT_EQ(mSceneSync->count(), 1);
    }
}

TEST_F(HandshakeTest, DiscoveryReplyDecidesBetweenCompletionFirmwareOfferAndRefusal)
{
    enum Outcome { Complete, FirmwareOffer, Refused };
    // The rows fix the borders of the version check. Revision 6951 passes and 6950 does not, and
    // 0xFFFFFFFF passes, so the revision counts as unsigned. A different third number, such as
    // 2.0.0 or 2.0.9, is accepted, while 2.1.0 is a mismatch.
    struct Case {
        ConsoleIdentity identity;
        Outcome outcome;
        // Null unless the outcome is Refused.
        const char* errorText;
        std::vector<const char*> logged;
    } cases[] = {
        // The busy flag is tested before the box id.
        {{5, 2, 0, 3, 7000, 1, 0},
         Refused,
         "The unit is currently busy and cannot accept connections",
         {"Show Manager Busy"}},
        {{7, 2, 0, 3, 6951, 0, 9}, Complete, nullptr, {}},
        {{1, 2, 0, 0, 7000, 0, 0}, Complete, nullptr, {}},
        {{2, 2, 0, 1, 7000, 0, 0}, Complete, nullptr, {}},
        {{3, 2, 0, 2, 7000, 0, 0}, Complete, nullptr, {}},
        {{11, 2, 0, 9, 7000, 0, 0}, Complete, nullptr, {}},
        {{12, 2, 0, 3, 7000, 0, 0}, Complete, nullptr, {}},
        {{13, 2, 0, 3, 0xFFFFFFFF, 0, 0}, Complete, nullptr, {}},
        // A console of protocol 2.0 with another version is offered an update only where an image for
        // its model is there to send: this program carries one for box 11 (":/KX1PFW") alone.
        {{11, 2, 0, 3, 6950, 0, 0},
         FirmwareOffer,
         nullptr,
         {"LocalVersionMatchesDiscoveredVersion : Version mismatch: Remote V2.0.3 r6950, Local V2.0.3",
          "Version mixmatch"}},
        {{11, 2, 1, 0, 7000, 0, 0}, FirmwareOffer, nullptr, {"Version mixmatch"}},
        {{7, 2, 0, 3, 6950, 0, 0},
         Refused,
         "This app version does not match the KX firmware you are running",
         {"LocalVersionMatchesDiscoveredVersion : Version mismatch: Remote V2.0.3 r6950, Local V2.0.3",
          "Version mixmatch"}},
        {{13, 2, 1, 0, 7000, 0, 0},
         Refused,
         "This app version does not match the KX firmware you are running",
         {"Version mixmatch"}},
        {{13, 1, 6, 0, 7000, 0, 0},
         Refused,
         "This app version does not match the KX firmware you are running",
         {"Version mixmatch"}},
        {{13, 1, 0, 3, 6951, 0, 0}, Refused, "This app version does not match the KX firmware you are running", {}},
        {{0, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {"Invalid Box Id"}},
        {{4, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {"Invalid Box Id"}},
        {{5, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{6, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{8, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{9, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{10, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{14, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
        {{200, 2, 0, 3, 7000, 0, 0}, Refused, "Unknown unit ID", {}},
    };
    for (const Case& c : cases) {
        const ConsoleIdentity& id = c.identity;
        SCOPED_TRACE("box " + std::to_string(id.mBoxID) + " V" + std::to_string(id.mHardware) + "." +
                     std::to_string(id.mFeature) + "." + std::to_string(id.mMaintenance) + " r" +
                     std::to_string(id.mRevision) + " busy " + std::to_string(id.mBusy));
        // Clears what the previous case stored, so a version left over from it cannot satisfy the
        // checks below.
        mSystem->SetBoxInfo(13, 0, 0, 0, 0, 0);
        // A firmware offer leaves this off, so each case turns it on again.
        mSystem->SetAcceptMessages(true);
        // Replaces the canned answer to request 1; type 2 is its reply.
        mReplies.insert(Long(1), LongFrame(2, DiscoveryReplyPayload(id)));
        Create(2);
        // Remembered to show that a refusal leaves the very same unit in place.
        const IUnitInterface* unitBefore = GetCurrentUnit();
        LogCapture log;
        mObject->Start(0);
        Steps(2); // the request and its answer, then the check

        const cBoxInfo& box = *mSystem->GetBoxInfo();
        const std::string version =
            std::to_string(id.mHardware) + "." + std::to_string(id.mFeature) + "." + std::to_string(id.mMaintenance);
        switch (c.outcome) {
        case Complete: {
            ASSERT_EQ(mComplete->count(), 1);
            const QList<QVariant> args = mComplete->at(0);
            EXPECT_EQ(args.at(0).value<UBYTE>(), id.mBoxID);
            EXPECT_EQ(args.at(4).value<ULONG>(), ULONG(id.mRevision));
            // Completion is signalled before the next request goes out: the users request follows
            // on a later tick.
            EXPECT_EQ(State(), DISCOVERY_SEND_USERS);
            EXPECT_TRUE(mSystem->GetAcceptMessages());
            EXPECT_EQ(box.GetBoxID(), id.mBoxID);
            EXPECT_EQ(box.GetVersionText(), version);
            EXPECT_EQ(box.GetRevision(), id.mRevision);
            // Box 7 carries a 9 here, so one case shows that the byte is really taken from the
            // reply.
            EXPECT_EQ(box.GetExtraByte(), id.mExtra);
            // Identifies the 2.0 unit by its port; the test for earlier consoles uses the same
            // number after selecting that unit itself.
            EXPECT_EQ(GetCurrentUnit()->GetUnitInfo().mPort, 51330);
            break;
        }
        case FirmwareOffer:
            EXPECT_EQ(mOTA->count(), 1);
            EXPECT_EQ(mComplete->count(), 0);
            EXPECT_EQ(State(), DISCOVERY_OTA_MODE);
            EXPECT_FALSE(mSystem->GetAcceptMessages());
            EXPECT_EQ(box.GetVersionText(), version); // stored, marked as mismatched
            break;
        case Refused:
            EXPECT_EQ(mError->count(), 1);
            EXPECT_EQ(mObject->ErrorText(), QString::fromLatin1(c.errorText));
            // The text given to the user must also reach the log.
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.errorText)));
            EXPECT_EQ(mComplete->count(), 0);
            EXPECT_EQ(mOTA->count(), 0);
            EXPECT_EQ(State(), DISCOVERY_FAILED);
            EXPECT_EQ(GetCurrentUnit(), unitBefore) << "a refused console leaves the session's protocol";
            break;
        }
        for (const char* text : c.logged)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(text))) << text << "\n"
                                                                 << log.Texts().join('\n').toStdString();

        // Only a completed discovery goes on; the others stop where they are.
        Steps(3);
        // The users request is the first one after a completed discovery.
        EXPECT_EQ(Sent(Long(20)), c.outcome == Complete);
        if (c.outcome != Complete) {
            // The single message is the discovery request itself.
            EXPECT_EQ(mLink->Sent().size(), 1u);
        }
    }
}

// The screens' meters exist before any console is known and follow the session's protocol. A console of
// the earlier protocol is refused at discovery: the meters stay on the protocol they had, so the DUV
// meters' raw-byte side, which the earlier protocol lacks, is never reported unknown.
TEST_F(HandshakeTest, ARefusedEarlierProtocolConsoleLeavesTheMetersOnTheSessionsProtocol)
{
    // Set explicitly, because TearDown() of an earlier test leaves the 1.6 unit selected.
    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    // Declared outside the block so that the meter outlives the lock and is alive during both
    // refusals.
    std::unique_ptr<cMeteringDriver> pitch;
    {
        QMutexLocker lock(&mSystem->DataLock());
        using namespace AppDomain::Metering;
        pitch = std::make_unique<cMeteringDriver>(METER_SOURCE_DUV_RETURN, 0, METER_POINT_GRIDDER_PITCH_CENT,
                                                  METERING_SIDE_RAW_BYTE);
    }
    // Box 11 is the model an update image exists for, so it shows that the protocol alone rules
    // out the offer.
    for (const ConsoleIdentity& earlier : {ConsoleIdentity{13, 1, 6, 0, 7000, 0, 0}, ConsoleIdentity{11, 1, 0, 3}}) {
        SCOPED_TRACE("box " + std::to_string(earlier.mBoxID) + " V" + std::to_string(earlier.mHardware) + "." +
                     std::to_string(earlier.mFeature));
        mReplies.insert(Long(1), LongFrame(2, DiscoveryReplyPayload(earlier)));
        Create(2);
        LogCapture log;
        mObject->Start(0);
        Steps(2);

        EXPECT_EQ(mError->count(), 1);
        EXPECT_EQ(mOTA->count(), 0) << "the earlier protocol takes no firmware update";
        // Still the port of the 2.0 unit chosen at the start.
        EXPECT_EQ(GetCurrentUnit()->GetUnitInfo().mPort, 51330);
        EXPECT_EQ(log.Count(QStringLiteral("Uknown side 4")), 0) << log.Texts().join('\n').toStdString();
    }
    QMutexLocker lock(&mSystem->DataLock());
    // Reset by hand while the lock is held. Left to the end of the scope, the lock, declared
    // later, would be released first and the meter destroyed without it.
    pitch.reset();
}

TEST_F(HandshakeTest, AdmissionReplyAdmitsOnlyWithANonZeroFirstByte)
{
    // Only the first payload byte decides: {0, 1} is refused despite its second byte, {0x80, 0} is
    // admitted, and an empty payload counts as a refusal.
    struct Case {
        int kind;
        QByteArray payload;
        const QString* refusal; // null: admitted
    } cases[] = {
        {2, {}, &kConsoleLimitText},
        {2, WireBytes({0}), &kConsoleLimitText},
        {3, WireBytes({0, 1}), &kSyncLimitText},
        {3, {}, &kSyncLimitText},
        {2, WireBytes({1}), nullptr},
        {3, WireBytes({0x80, 0}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " payload " + c.payload.toHex().toStdString());
        Create(c.kind);
        // Keeps the canned admission away so that the case can send its own.
        mDropped = {Long(11)};
        mObject->Start(0);
        ASSERT_TRUE(StepUntil([&] { return State() == DISCOVERY_WAIT_ADMISSION; }));
        ASSERT_EQ(mRequests.back(), Long(11));
        // The request carries the session kind and a zero byte, so kind 3 sends 3, 0.
        EXPECT_EQ(FrameOf(mLink->Sent().back()), LongFrame(11, WireBytes({quint8(c.kind), 0})));

        LogCapture log;
        FromConsole(LongFrame(12, c.payload));
        if (c.refusal) {
            // Reached as soon as the reply is dispatched, without another tick.
            EXPECT_EQ(State(), DISCOVERY_FAILED);
            ASSERT_EQ(mError->count(), 1);
            EXPECT_EQ(mObject->ErrorText(), *c.refusal);
            EXPECT_TRUE(log.Contains(*c.refusal));
            Steps(3);
            // After three more ticks the admission request is still the last one sent.
            EXPECT_NE(mRequests.back(), Long(10)) << "no filter after a refusal";
        } else {
            EXPECT_EQ(State(), DISCOVERY_SEND_FILTER);
            // The reply only moves the state; the filter message goes out with the next tick.
            Step();
            EXPECT_EQ(mRequests.back(), Long(10));
            EXPECT_EQ(mError->count(), 0);
        }
    }
}

TEST_F(HandshakeTest, EachMissingReplyTimesOutWithItsOwnTextAndALateReplyChangesNothing)
{
    struct Case {
        quint32 request;
        // Ticks from the step that sent the request to the one that reports the timeout.
        int ticks;
        const char* text;
        // Only the start of the message is compared, because the first one goes on with an object
        // address.
        const char* lateText;
    } cases[] = {
        {Long(1), 250, "Unit discovery timed out", "Unexpected MV_MT_DISCOVERY_REPLY this:"},
        {Long(20), 250, "Connection timed out", "Unexpected MV_MT_USERS_SYNC_REPLY DiscoveryState():0"},
        {Long(11), 250, "Feature request timed out", "Unexpected MV_MT_FEATURE_SET_REPLY mCurrentState:0"},
        {Long(13), 500, "Socket sync timed out", "Unexpected MV_MT_SOCKET_MAPPER_SYNC_REPLY DiscoveryState():0"},
        {Long(15), 250, "MIDI sync timed out", "Unexpected MV_MT_MIDI_STRIP_SYNC_REPLY DiscoveryState():0"},
        {Pull(2, 32), 500, "Scene cache pull timed out",
         "Unexpected PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY DiscoveryState():0"},
        {Pull(4, 37), 500, "Library cache pull timed out",
         "Unexpected PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY DiscoveryState():0"},
        {Pull(4, 39), 500, "Processing library cache pull timed out",
         "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY DiscoveryState():0"},
        {Pull(4, 41), 500, "Fx library cache pull timed out",
         "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY DiscoveryState():0"},
        {Pull(26, 39), 500, "KXDriveInfo pull timed out",
         "Unexpected STATE_WAITING_KXDRIVEINFO_PULL_REPLY DiscoveryState():0"},
        {Pull(26, 33), 500, "USB Host Sync timed out",
         "Unexpected STATE_WAITING_KXDRIVEINFO_PULL_REPLY DiscoveryState():0"},
        {Pull(29, 33), 500, "Stereo Record list pull timed out",
         "Unexpected PARAM_KXD_HOST_STEREO_REC_REMOTE_PULL_REPLY DiscoveryState():0"},
        {Pull(30, 33), 500, "Multi Record list pull timed out",
         "Unexpected PARAM_KXD_HOST_MULTI_REMOTE_PULL_REPLY DiscoveryState():0"},
        {Pull(2, 36), 250, "Scene Manager status pull timed out",
         "Unexpected PARAM_SCENEMANAGER_STATUS_PULL_REPLY DiscoveryState():0"},
        {Long(3), 500, "Scene sync timed out", "Unexpected MV_MT_SYNC_REPLY DiscoveryState():0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.request));
        Create(2);
        mDropped = {c.request};
        mObject->Start(0);
        // Returns right after the step that sent the request, so the count of ticks below starts
        // at the beginning of the wait.
        ASSERT_TRUE(StepUntil([&] { return Sent(c.request); }));
        // What a lost console leaves as the reason while this step waits.
        EXPECT_EQ(mObject->PendingStepErrorText(), QString::fromLatin1(c.text));

        LogCapture log;
        // For a limit of 250 this runs 249 ticks without an error; the single step after it must
        // raise it.
        Steps(c.ticks - 1);
        EXPECT_EQ(mError->count(), 0) << "early by one tick";
        Step();
        ASSERT_EQ(mError->count(), 1);
        EXPECT_EQ(mObject->ErrorText(), QString::fromLatin1(c.text));
        EXPECT_EQ(log.Count(QString::fromLatin1(c.text)), 1);
        // A timeout ends in the idle state, unlike a refusal, which ends in DISCOVERY_FAILED. This
        // is why the late replies below are logged with state 0.
        EXPECT_EQ(State(), DISCOVERY_IDLE);

        const std::size_t requests = mLink->Sent().size();
        // Dropping a request does not remove its reply from mReplies, so the real answer can be
        // delivered late.
        FromConsole(mReplies.value(c.request));
        Steps(3);
        EXPECT_EQ(State(), DISCOVERY_IDLE);
        EXPECT_EQ(mLink->Sent().size(), requests);
        EXPECT_EQ(mError->count(), 1);
        EXPECT_EQ(mSceneSync->count(), 0);
        bool lateLogged = false;
        for (const QString& text : log.Texts())
            lateLogged = lateLogged || text.startsWith(QString::fromLatin1(c.lateText));
        EXPECT_TRUE(lateLogged) << c.lateText;
    }
}

TEST_F(HandshakeTest, ARefusedStateImageFailsTheHandshakeWithItsReasonAndKeepsTheLiveRecord)
{
    const QByteArray& image = ConsoleStateImage();
    // The array detaches when it is written to, so the shared image stays intact for the other
    // cases.
    QByteArray wrongVersion = image;
    // Changes the first of the four version numbers, which the expected reason shows as 3.0.3.1.
    wrongVersion[qsizetype(NVImage::kVersionOffset)] = 3;
    QByteArray noSentinels = image;
    // Spoiling this one sentinel is enough for the image to be rejected.
    noSentinels[qsizetype(NVImage::SentinelOffset(1))] = 0;
    struct Case {
        const char* name;
        QByteArray image;
        const char* reason;
    } cases[] = {
        {"no sentinels", noSentinels, "No valid sentinels found - invalid scene data"},
        {"wrong version", wrongVersion, "Incompatible NV Version 3.0.3.1 - invalid scene data"},
        {"short", image.left(1000), "State image too short: 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mShowNotices->mInformed = 0;
        Create(2);
        // Holds back the good image, leaving the handshake waiting while the live record is
        // copied.
        mDropped = {Long(3)};
        mObject->Start(0);
        ASSERT_TRUE(StepUntil([&] { return Sent(Long(3)); }));
        std::unique_ptr<sNVData> before;
        bool validBefore = false;
        {
            QMutexLocker lock(&mSystem->DataLock());
            // A copy of the whole record from before the bad image arrives, compared byte by byte
            // afterwards.
            before = std::make_unique<sNVData>(mSystem->GetNVData()->mData);
            validBefore = mSystem->GetNVData()->IsValid();
        }
        // Type 4 is the reply to the state request, type 3.
        FromConsole(LongFrame(4, c.image));
        ASSERT_TRUE(StepUntil([&] { return mSceneSync->count() > 0 || mError->count() > 0; }));
        EXPECT_EQ(mSceneSync->count(), 0);
        ASSERT_EQ(mError->count(), 1);
        EXPECT_EQ(mObject->ErrorText(), QStringLiteral("The console's state could not be read: ") + c.reason);
        EXPECT_EQ(State(), DISCOVERY_FAILED);
        {
            QMutexLocker lock(&mSystem->DataLock());
            // A rejected image must not have been written even in part.
            EXPECT_EQ(std::memcmp(before.get(), &mSystem->GetNVData()->mData, sizeof(sNVData)), 0);
            EXPECT_EQ(mSystem->GetNVData()->IsValid(), validBefore);
        }
        const std::size_t requests = mLink->Sent().size();
        Steps(20);
        EXPECT_EQ(mLink->Sent().size(), requests) << "nothing goes to the console after a refused state";
        // No show notice may follow, since no new state was taken over.
        EXPECT_EQ(mShowNotices->mInformed, 0);
    }
}

TEST_F(HandshakeTest, RepliesOutOfTurnAreLoggedWithTheStateAndIgnored)
{
    Create(2);
    // With the discovery request unanswered the handshake stays in state 4, the number the
    // expected texts end with.
    mDropped = {Long(1)};
    mObject->Start(0);
    Step();
    ASSERT_EQ(State(), DISCOVERY_WAIT_DISCOVERY_REPLY);

    struct Case {
        quint32 reply;
        const char* text;
    } cases[] = {
        {Long(20), "Unexpected MV_MT_USERS_SYNC_REPLY DiscoveryState():4"},
        {Long(11), "Unexpected MV_MT_FEATURE_SET_REPLY mCurrentState:4"},
        {Long(13), "Unexpected MV_MT_SOCKET_MAPPER_SYNC_REPLY DiscoveryState():4"},
        {Long(15), "Unexpected MV_MT_MIDI_STRIP_SYNC_REPLY DiscoveryState():4"},
        {Pull(2, 32), "Unexpected PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY DiscoveryState():4"},
        {Pull(4, 37), "Unexpected PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY DiscoveryState():4"},
        {Pull(4, 39), "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY DiscoveryState():4"},
        {Pull(4, 41), "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY DiscoveryState():4"},
        {Pull(26, 39), "Unexpected STATE_WAITING_KXDRIVEINFO_PULL_REPLY DiscoveryState():4"},
        {Pull(26, 33), "Unexpected STATE_WAITING_KXDRIVEINFO_PULL_REPLY DiscoveryState():4"},
        {Pull(29, 33), "Unexpected PARAM_KXD_HOST_STEREO_REC_REMOTE_PULL_REPLY DiscoveryState():4"},
        {Pull(30, 33), "Unexpected PARAM_KXD_HOST_MULTI_REMOTE_PULL_REPLY DiscoveryState():4"},
        {Pull(2, 36), "Unexpected PARAM_SCENEMANAGER_STATUS_PULL_REPLY DiscoveryState():4"},
        {Long(3), "Unexpected MV_MT_SYNC_REPLY DiscoveryState():4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        // Each reply is a valid one that would be accepted at its own step; here only its timing
        // is wrong.
        FromConsole(mReplies.value(c.reply));
        EXPECT_EQ(log.Count(QString::fromLatin1(c.text)), 1) << log.Texts().join('\n').toStdString();
        EXPECT_EQ(State(), DISCOVERY_WAIT_DISCOVERY_REPLY);
    }

    // Other parameters of the same destinations are none of the handshake's business.
    {
        LogCapture log;
        // Parameters 2,28 and 4,36 share a destination with awaited pulls such as 2,32 and 4,37
        // but answer none of them.
        mConsole->SendFromConsole(2, 28, 3, 0, 0);
        mConsole->SendFromConsole(4, 36, 0, 0, 0);
        for (const QString& text : log.Texts())
            EXPECT_FALSE(text.startsWith("Unexpected")) << text.toStdString();
    }

    // The discovery reply is the one awaited now; once it has moved the handshake on, another one is late.
    FromConsole(mReplies.value(Long(1)));
    // Dispatching only stores the reply; the version check runs on the next tick.
    EXPECT_EQ(State(), DISCOVERY_CHECK_REPLY);
    // Stops the handshake again one stage later, in the wait for the users reply.
    mDropped.insert(Long(20));
    // The first step checks the reply and completes discovery, the second sends the users request.
    Steps(2);
    ASSERT_EQ(State(), DISCOVERY_WAIT_USERS);
    LogCapture log;
    FromConsole(mReplies.value(Long(1)));
    EXPECT_EQ(log.Texts().size(), 1);
    // The object address in the middle changes from run to run, so the two ends are compared
    // separately.
    EXPECT_TRUE(log.Texts().value(0).startsWith("Unexpected MV_MT_DISCOVERY_REPLY this:0x"))
        << log.Texts().join('\n').toStdString();
    EXPECT_TRUE(log.Texts().value(0).endsWith("DiscoveryState():7"));
    EXPECT_EQ(State(), DISCOVERY_WAIT_USERS);
    // The late reply must not announce completion a second time.
    EXPECT_EQ(mComplete->count(), 1);
}

TEST_F(HandshakeTest, ADiscoveryReplyTooShortForItsFieldsIsRefusedAndTheWaitGoesOn)
{
    Create(2);
    mDropped = {Long(1)};
    mObject->Start(0);
    Step();
    const QByteArray whole = DiscoveryReplyPayload({});
    // 9 is the longest length that still falls short of the 10 bytes needed.
    for (int length : {0, 1, 8, 9}) {
        SCOPED_TRACE(length);
        LogCapture log;
        FromConsole(LongFrame(2, whole.left(length)));
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Refused MV_MT_DISCOVERY_REPLY Length:%1, expected 10 DiscoveryState():4").arg(length)))
            << log.Texts().join('\n').toStdString();
        // No tick runs between the short replies, so the state can only have stayed because they
        // were refused.
        EXPECT_EQ(State(), DISCOVERY_WAIT_DISCOVERY_REPLY);
    }
    // The same wait still accepts a full reply, without a new request having been sent.
    FromConsole(LongFrame(2, whole));
    Step();
    EXPECT_EQ(mComplete->count(), 1);
}
