// The offline session on the real system: discovery for the chosen model, the generated sync replies,
// and the show recalled from the current scene or the model's default scene, three ticks after Start.
#include "BoxInfo.h"
#include "IMeteringProtocolInterface.h"
#include "IProtocolFactory.h"
#include "KXV2MeteringProtocol.h"
#include "LogCapture.h"
#include "NVData.h"
#include "ProtocolUnits.h"
#include "QtCMNet2OfflineDiscoveryObject.h"
#include "ReferenceRecord.h"
#include "SceneManagerRecipient.h"
#include "SocketMapperObject.h"
#include "SystemFixture.h"
#include "UserPermissionsRecipient.h"
#include "UsersBlock.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Expected twice: as the object's error text and as a line in the log.
const QString kNoShowText = QStringLiteral("The offline session could not load a show for this console model");

// A scene image told apart by the name of channel 0.
std::unique_ptr<cNVData> NamedScene(const cNVData& model, const char* name)
{
    // Works on a copy, so the reference record shared by the whole suite stays as it was built.
    auto scene = std::make_unique<cNVData>(model);
    UBYTE* field = scene->mData.mChannels[0].mName;
    // The whole field is cleared first, so a short name leaves nothing of the model's own name
    // behind it. The name must fit into kNameLength bytes.
    std::memset(field, 0, NVImage::kNameLength);
    std::memcpy(field, name, std::strlen(name));
    return scene;
}

std::string ChannelName(const cNVData& record)
{
    const auto* name = reinterpret_cast<const char*>(record.mData.mChannels[0].mName);
    // A name that fills the field has no terminator, so the length is bounded by the field.
    return std::string(name, strnlen(name, NVImage::kNameLength));
}

} // namespace

class OfflineDiscoveryTest : public SystemFixture
{
protected:
    // The reference records are built once for the suite and kept as raw pointers that
    // TearDownTestSuite deletes. Tests must only copy from them.
    static void SetUpTestSuite()
    {
        sModel11 = BuildReferenceRecord(BOXID_DESK_C1).release();
        sModel13 = BuildReferenceRecord(BOXID_DESK_C3).release();
    }
    static void TearDownTestSuite()
    {
        delete sModel11;
        delete sModel13;
    }

    void SetUp() override
    {
        SystemFixture::SetUp();
        mNotices = std::make_unique<RecordingObject>();
        mReplies = std::make_unique<RecordingObject>();
        // Held to the end of SetUp, so both the changes to the inform lists and the building of
        // the discovery object happen under the data lock.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->AddToInformList(mNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        for (UBYTE param : {16, 27, 18}) // socket maps, users, MIDI strips
            mSystem->AddToInformList(mReplies.get(), DEST_REGISTRY, param);
        mObject = std::make_unique<cQtCMNet2OfflineDiscoveryObject>();
        mComplete = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::DiscoveryCompleteSignal);
        mSceneSync = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal);
        mError = std::make_unique<QSignalSpy>(mObject.get(), &cQtCMNet2DiscoveryInterface::DiscoveryErrorSignal);
    }

    // The object and the registrations go under the lock, and the inner scope releases it before
    // the base fixture takes the system down. The recorders are destroyed only after they have
    // left the inform lists, which were given plain pointers to them.
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mObject.reset();
            mSystem->RemoveFromInformList(mNotices.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
            for (UBYTE param : {16, 27, 18})
                mSystem->RemoveFromInformList(mReplies.get(), DEST_REGISTRY, param);
        }
        mNotices.reset();
        mReplies.reset();
        SystemFixture::TearDown();
    }

    // The cast is unchecked: it relies on the recipient at DEST_SCENEMANAGER being the scene
    // manager.
    cSceneManagerRecipient& Scenes() const
    {
        return *static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    }

    // Release hands each scene over to the scene manager. The names differ, so the live record's
    // channel 0 tells which default was recalled.
    void RegisterDefaultScenes()
    {
        Scenes().SetDefaultScene(NamedScene(*sModel11, "Default 11").release(), BOXID_DESK_C1);
        Scenes().SetDefaultScene(NamedScene(*sModel13, "Default 13").release(), BOXID_DESK_C3);
    }

    void Tick() { mConsole->RunTick(PARAM_BASE_ACTION_TICK); }

    std::string LiveChannelName() const { return ChannelName(*mSystem->GetNVData()); }

    static cNVData* sModel11;
    static cNVData* sModel13;
    std::unique_ptr<cQtCMNet2OfflineDiscoveryObject> mObject;
    std::unique_ptr<RecordingObject> mNotices;
    std::unique_ptr<RecordingObject> mReplies;
    // These watch the object made in SetUp. A test that replaces mObject needs spies of its own.
    std::unique_ptr<QSignalSpy> mComplete, mSceneSync, mError;
};

cNVData* OfflineDiscoveryTest::sModel11 = nullptr;
cNVData* OfflineDiscoveryTest::sModel13 = nullptr;

// Follows one session through its three steps: the first tick announces the console, the second
// delivers the generated replies, the third recalls the show. After each tick the test also checks
// that the later steps haven't happened yet.
TEST_F(OfflineDiscoveryTest, ThreeTicksDiscoverGenerateTheRepliesAndRecallTheShow)
{
    RegisterDefaultScenes();
    // All three flags start opposite to what the session must leave, so the checks below show a
    // real change: the first two flip with the first tick, the third with the recall.
    mSystem->SetLocalResponder(false);
    mSystem->SetSyncSession(true);
    mSystem->SetAcceptMessages(false);
    // Stale console data that the generated replies must replace.
    std::memcpy(
        static_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS))->GetUsersBlock().mUsers[3].mName,
        "Stale", 6);

    mObject->Start(BOXID_DESK_C1);
    EXPECT_EQ(mComplete->count(), 0) << "nothing before the first tick";

    Tick();
    ASSERT_EQ(mComplete->count(), 1);
    const QList<QVariant> args = mComplete->at(0);
    // Box id 11, version 2.0.3 and revision 1234. The box information must give the same values
    // right after the signal.
    EXPECT_EQ(args.at(0).value<UBYTE>(), 11);
    EXPECT_EQ(args.at(1).value<ULONG>(), 2u);
    EXPECT_EQ(args.at(2).value<UBYTE>(), 0);
    EXPECT_EQ(args.at(3).value<UBYTE>(), 3);
    EXPECT_EQ(args.at(4).value<ULONG>(), 1234u);
    EXPECT_EQ(mSystem->GetBoxInfo()->GetBoxID(), 11);
    EXPECT_EQ(mSystem->GetBoxInfo()->GetVersionText(), "2.0.3");
    EXPECT_EQ(mSystem->GetBoxInfo()->GetRevision(), 1234u);
    EXPECT_TRUE(mSystem->GetLocalResponder());
    EXPECT_FALSE(mSystem->GetSyncSession());
    EXPECT_EQ(mReplies->mInformed, 0);

    Tick();
    // Socket maps, users and MIDI strips, in that order, as a console would have sent them.
    EXPECT_EQ(mReplies->mInformed, 3);
    EXPECT_EQ(mReplies->mLastMessage.mType, 16);
    const sPortState omni = mSystem->GetSocketMapperObject()->GetOmniPortState();
    EXPECT_EQ(omni.mFlag, 1);
    const sUsersBlock& users =
        static_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS))->GetUsersBlock();
    const sUsersBlock& defaults = cUserPermissionsRecipient::BuildDefaultUsers();
    // User 3 was renamed above, so its match with the defaults shows that the reply replaced the
    // old block. Names are compared over their full width, bytes after the terminator included.
    for (std::size_t u = 0; u < UsersWire::kNumUsers; ++u) {
        SCOPED_TRACE("user " + std::to_string(u));
        EXPECT_EQ(std::memcmp(users.mUsers[u].mName, defaults.mUsers[u].mName, UsersWire::kNameSize), 0);
        EXPECT_EQ(
            std::memcmp(&users.mUsers[u].mPermissions, &defaults.mUsers[u].mPermissions, sizeof(sUserPermissionSet)),
            0);
        EXPECT_EQ(users.mUsers[u].mActive, defaults.mUsers[u].mActive);
    }
    // The replies alone don't complete the session: no scene sync and no show notice before the
    // third tick.
    EXPECT_EQ(mSceneSync->count(), 0);
    EXPECT_EQ(mNotices->mInformed, 0);

    Tick();
    EXPECT_EQ(LiveChannelName(), "Default 11");
    EXPECT_TRUE(mSystem->GetAcceptMessages());
    EXPECT_EQ(mSceneSync->count(), 1);
    EXPECT_EQ(mError->count(), 0);
    ASSERT_EQ(mNotices->mInformed, 1);
    const cCMNetMessage& notice = mNotices->mLastMessage;
    // The length is taken from the notice itself, so one that is too long or too short fails as
    // well.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(notice.GetData()), int(notice.GetLength())),
              QByteArray::fromHex("00001301000000"));
    EXPECT_TRUE(mLink->Sent().empty()) << "an offline session sends nothing to a console";

    // The session runs once per Start: further ticks must not discover, reply or recall again.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(mComplete->count(), 1);
    EXPECT_EQ(mSceneSync->count(), 1);
    EXPECT_EQ(mNotices->mInformed, 1);
    EXPECT_EQ(mReplies->mInformed, 3);
}

// Offline the session announces 2.0.3, so the DUV units' meters and the 33-byte scene cache entries
// of the 2.0 protocol apply, as after discovering such a console.
TEST_F(OfflineDiscoveryTest, TheSessionSpeaksTheProtocolOfTheVersionItAnnounces)
{
    RegisterDefaultScenes();
    // Begins with the other protocol unit, so the values below can only come from the session's
    // own switch.
    SetCurrentUnit(PROTOCOL_UNIT_1_6);
    mObject->Start(BOXID_DESK_C1);
    Tick();
    ASSERT_EQ(mComplete->count(), 1);
    const IUnitInterface* unit = GetCurrentUnit();
    EXPECT_EQ(unit->GetUnitInfo().mPort, 51330);
    EXPECT_EQ(unit->GetUnitInfo().mSceneCacheEntrySize, 33);
    // The factory hands over a new object, which the unique_ptr deletes; the cast tells which
    // protocol it made.
    const std::unique_ptr<IMeteringProtocolInterface> meter(unit->GetProtocolFactory()->CreateMeteringProtocol());
    EXPECT_NE(dynamic_cast<cKXV2MeteringProtocol*>(meter.get()), nullptr);
    // The current unit isn't part of the fixture, so it is set back for whatever runs next.
    SetCurrentUnit(PROTOCOL_UNIT_1_6);
}

// A loaded show is recalled whatever the model. Without one the model's default is used, so C1
// gives "Default 11" and C3 gives "Default 13".
TEST_F(OfflineDiscoveryTest, TheCurrentSceneWinsOverTheDefaultSceneOfTheModel)
{
    RegisterDefaultScenes();
    struct Case {
        UBYTE boxID;
        const char* current; // null: no show loaded
        const char* recalled;
    } cases[] = {
        {BOXID_DESK_C1, nullptr, "Default 11"},        {BOXID_DESK_C3, nullptr, "Default 13"},
        {BOXID_DESK_A1, nullptr, "Default 13"}, // no scene of its own: the C3's stands in
        {BOXID_DESK_C1, "Loaded Show", "Loaded Show"}, {BOXID_DESK_C3, "Loaded Show", "Loaded Show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxID) + (c.current ? " with a show loaded" : ""));
        // A default-constructed record stands for no show loaded. The named one is built from the
        // C3 model for both boxes, so the C1 case also recalls a scene made for another model.
        const std::unique_ptr<cNVData> current =
            c.current ? NamedScene(*sModel13, c.current) : std::make_unique<cNVData>();
        // Set in each pass, including those without a show, so no case depends on what the one
        // before left.
        Scenes().SetCurrentScene(*current);
        {
            QMutexLocker lock(&mSystem->DataLock());
            // The new object is built before the assignment destroys the old one; both happen
            // under the lock.
            mObject = std::make_unique<cQtCMNet2OfflineDiscoveryObject>();
        }
        QSignalSpy sceneSync(mObject.get(), &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal);
        mObject->Start(c.boxID);
        // One tick each for discovery, replies and recall.
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(sceneSync.count(), 1);
        EXPECT_EQ(LiveChannelName(), c.recalled);
        // The session keeps the chosen model even when the scene came from another one, as for the
        // A1.
        EXPECT_EQ(mSystem->GetBoxInfo()->GetBoxID(), c.boxID);
    }
}

// Whatever the reason, the user gets one general text, the log also gets a reason, and the session
// ends idle with the live record untouched.
TEST_F(OfflineDiscoveryTest, NoSceneToRecallIsReportedAsAnErrorAndTheLiveRecordStays)
{
    struct Case {
        const char* name;
        bool registerC1; // a default scene for box id 11
        bool valid;
        // Like valid, this matters only when a scene is registered. The case without any scene has
        // to come first, because the loop never removes the ones registered later.
        bool compatible;
    } cases[] = {
        {"no default scene at all", false, true, true},
        {"an invalid default image", true, false, true},
        {"a default image of an incompatible version", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registerC1) {
            std::unique_ptr<cNVData> scene = NamedScene(*sModel11, "Broken");
            scene->SetValid(c.valid);
            if (!c.compatible)
                scene->mData.mHeader.mFields.mVersion = 3; // major 3
            Scenes().SetDefaultScene(scene.release(), BOXID_DESK_C1);
        }
        {
            QMutexLocker lock(&mSystem->DataLock());
            mObject = std::make_unique<cQtCMNet2OfflineDiscoveryObject>();
        }
        QSignalSpy error(mObject.get(), &cQtCMNet2DiscoveryInterface::DiscoveryErrorSignal);
        QSignalSpy sceneSync(mObject.get(), &cQtCMNet2DiscoveryInterface::SceneSyncCompleteSignal);
        const std::string before = LiveChannelName();
        // The recorder lives through all the cases, so its count is compared with the value before
        // the start.
        const int notices = mNotices->mInformed;
        LogCapture log;

        mObject->Start(BOXID_DESK_C1);
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(error.count(), 1);
        EXPECT_EQ(mObject->ErrorText(), kNoShowText);
        EXPECT_TRUE(log.Contains(kNoShowText));
        bool reasonLogged = false;
        // Only the fixed part of the line is looked for, as the cause differs from case to case.
        for (const QString& text : log.Texts())
            reasonLogged = reasonLogged || text.contains("Offline session not started");
        EXPECT_TRUE(reasonLogged) << log.Texts().join('\n').toStdString();
        EXPECT_EQ(sceneSync.count(), 0);
        EXPECT_EQ(mNotices->mInformed, notices) << "no show notice without a show";
        EXPECT_EQ(LiveChannelName(), before);
        EXPECT_EQ(mObject->OfflineState(), OFFLINE_IDLE);

        // An idle session ignores further ticks, so the error isn't repeated.
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(error.count(), 1);
    }
}
