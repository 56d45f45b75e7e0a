// The rights each write needs, read from the message, and the gate that tests them when the write is
// sent: on the real system, with the console's users messages arriving as the system-call thread
// delivers them, a write made by a driver goes or is stopped by the rights the console holds at that
// moment, whatever the screens have yet heard of.
#include "WriteRights.h"

#include "AMMRecipient.h"
#include "CMNet2SystemBase.h"
#include "CopyPasteResetRecipient.h"
#include "CopyPasteType.h"
#include "DelayRecipient.h"
#include "HighLowPassFilterRecipient.h"
#include "LibraryManagerRecipient.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "MixerRecipient.h"
#include "NVData.h"
#include "NVLibrary.h"
#include "NameAndColorRecipient.h"
#include "ParamDriver.h"
#include "PreampRecipient.h"
#include "QtUserPermissionManager.h"
#include "RTARecipient.h"
#include "RegistryDest.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"
#include "SceneManagerRecipient.h"
#include "SceneMessages.h"
#include "UsersConsole.h"
#include "WriteGate.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using P = cQtUserPermissionManager;

cCMNetMessage Param(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value = 0)
{
    return InProcessConsoleSystem::ParamMessage(dest, param, channel, mix, value, dest);
}

cCMNetMessage Route(UBYTE sinkType, UBYTE sinkIndex)
{
    const UBYTE bytes[ParamMsg::kLength] = {DEST_ROUTER, DEST_ROUTER, PARAM_ROUTER_ROUTE, 5, ROUTING_SRC_LOCAL,
                                            sinkIndex,   sinkType};
    return cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

std::vector<int> Rights(const cCMNetMessage& message)
{
    const cWriteRights::tRights rights = cWriteRights::RequiredRights(message);
    return std::vector<int>(rights.begin(), rights.end());
}

} // namespace

// What each kind of write asks of the user, by destination: the blocks by the kind of channel, the sends
// by their mix (a mix's own master level by that mix), their on/off and pre/post by the routing alone, a
// socket's preamp by what it feeds (the patch page's right when it feeds nothing), the patch by the sink,
// the scenes by what is done to them (storing or naming an empty slot makes a scene, doing so to a stored
// one changes it), a firmware image by the firmware right, a mix's mute by that mix and an FX return's by
// the FX right, a library's overwrite as its other changes; a read, a request, an input's mute and the
// choice of the next scene ask nothing.
TEST(WriteRightsTableTest, EachWriteNeedsTheRightsOfWhatItChanges)
{
    UsersConsole users;
    QMutexLocker lock(&users.Console().System()->DataLock());
    // Input 3 takes local socket 5, the main LR's external input Zline socket 1 and aux 1's and group 1's
    // Zline socket 2, the talkback local socket 41 and the PAFL external input Zline socket 7; nothing takes
    // socket 40.
    LiveRecord()->mData.mChannels[3].mSourceRoutes[0] = sNVRouting{5, ROUTING_SRC_LOCAL, 0};
    LiveRecord()->mData.mMixerRoutes[NVImage::kMixerRouteTalkback] = sNVRouting{41, ROUTING_SRC_LOCAL, 0};
    LiveRecord()->mData.mMixerRoutes[NVImage::kMixerRoutePaflExtIn] = sNVRouting{7, ROUTING_SRC_ZLINE, 0};
    LiveRecord()->mData.mChannels[104].mSourceRoutes[0] = sNVRouting{1, ROUTING_SRC_ZLINE, 0};
    LiveRecord()->mData.mChannels[88].mSourceRoutes[0] = sNVRouting{2, ROUTING_SRC_ZLINE, 0};
    LiveRecord()->mData.mChannels[72].mSourceRoutes[0] = sNVRouting{2, ROUTING_SRC_ZLINE, 0};
    // Scene 4 is stored, scene 2 is not.
    UBYTE stored[1 + sSceneCache::kNameSize] = {sSceneCache::kStored, 'S'};
    static_cast<cSceneManagerRecipient*>(users.Console().System()->GetRecipient(DEST_SCENEMANAGER))
        ->UpdateSceneCacheEntry(stored, 4);
    struct sCase {
        const char* mWhat;
        cCMNetMessage mMessage;
        std::vector<int> mRights;
    };
    const sCase cases[] = {
        {"HPF slope of an input", Param(DEST_HPF_LPF, PARAM_HPF_TYPE, 0, 0), {P::USER_PERMISSION_INPUT_GRP_EQ}},
        {"PEQ of a group", Param(DEST_PEQ, 12, 72, 0), {P::USER_PERMISSION_INPUT_GRP_EQ}},
        {"PEQ of an aux", Param(DEST_PEQ, 12, 88, 0), {P::USER_PERMISSION_MIX_EQ}},
        {"PEQ of an FX return", Param(DEST_PEQ, 12, 64, 0), {P::USER_PERMISSION_FX_PARAMS}},
        {"GEQ of an FX return", Param(DEST_GEQ, 14, 64, 3), {}},
        {"gate of a matrix", Param(DEST_GATE, 14, 115, 0), {P::USER_PERMISSION_MIX_PROCESSING}},
        {"preamp trim of an aux", Param(DEST_PREAMP, PARAM_PREAMP_TRIM, 88, 0), {P::USER_PERMISSION_MIX_PREAMP}},
        {"gain of a socket an input takes",
         Param(DEST_PREAMP, PARAM_PREAMP_GAIN, 5, ROUTING_SRC_LOCAL),
         {P::USER_PERMISSION_INPUT_GRP_PREAMP}},
        {"gain of a socket nothing takes",
         Param(DEST_PREAMP, PARAM_PREAMP_GAIN, 40, ROUTING_SRC_LOCAL),
         {P::USER_PERMISSION_INPUT_GRP_PREAMP}},
        {"gain of the talkback's socket",
         Param(DEST_PREAMP, PARAM_PREAMP_GAIN, 41, ROUTING_SRC_LOCAL),
         {P::USER_PERMISSION_AUDIO_PAFL_TB}},
        {"48V of the PAFL external input's socket",
         Param(DEST_PREAMP, PARAM_PREAMP_PP_IN, 7, ROUTING_SRC_ZLINE),
         {P::USER_PERMISSION_AUDIO_PAFL_TB}},
        {"48V of the main LR's external input",
         Param(DEST_PREAMP, PARAM_PREAMP_PP_IN, 1, ROUTING_SRC_ZLINE),
         {P::USER_PERMISSION_MIX_PREAMP}},
        {"pad of a socket a group and an aux take",
         Param(DEST_PREAMP, PARAM_PREAMP_PAD, 2, ROUTING_SRC_ZLINE),
         {P::USER_PERMISSION_INPUT_GRP_PREAMP, P::USER_PERMISSION_MIX_PREAMP}},
        {"send level to aux 1", Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 0, 16), {P::USER_PERMISSION_MIX_17}},
        {"fader on the main mix", Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 0, 32), {P::USER_PERMISSION_MIX_33}},
        {"send pan to DUV send 2", Param(DEST_MIXER, PARAM_MIXER_SEND_PAN, 0, 40), {P::USER_PERMISSION_MIX_52}},
        {"master level of aux 1", Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 88, 32), {P::USER_PERMISSION_MIX_17}},
        {"master level of FX send 1", Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 107, 32), {P::USER_PERMISSION_MIX_36}},
        {"master level of group 1", Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 72, 32), {P::USER_PERMISSION_MIX_01}},
        {"master level of the main LR",
         Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 104, 32),
         {P::USER_PERMISSION_MIX_33}},
        {"level of FX return 1 into the main LR",
         Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 64, 32),
         {P::USER_PERMISSION_FX_PARAMS}},
        {"send level of FX return 1 to aux 1",
         Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 64, 16),
         {P::USER_PERMISSION_MIX_17}},
        {"send level of aux 1 to matrix 1",
         Param(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 88, 43),
         {P::USER_PERMISSION_MIX_44}},
        {"send on to group 2",
         Param(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 0, 1),
         {P::USER_PERMISSION_ROUTING_ASSIGN_PREPOST}},
        {"send pre to aux 2",
         Param(DEST_MIXER, PARAM_MIXER_SEND_PRE, 0, 17),
         {P::USER_PERMISSION_ROUTING_ASSIGN_PREPOST}},
        {"all sends to aux 2 on",
         Param(DEST_MIXER, PARAM_MIXER_ALL_ASSIGN, 0, 17),
         {P::USER_PERMISSION_ROUTING_ASSIGN_PREPOST}},
        {"direct out follows the fader",
         Param(DEST_MIXER, PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER, 1, 0),
         {P::USER_PERMISSION_ROUTING_CH_MIX_SETTINGS}},
        {"DCA membership",
         Param(DEST_MIXER, PARAM_MIXER_DCA_ASSIGN, 0, 2),
         {P::USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN}},
        {"mute of an input", Param(DEST_MIXER, PARAM_MIXER_MUTE, 0, 0), {}},
        {"mute of FX return 1", Param(DEST_MIXER, PARAM_MIXER_MUTE, 64, 0), {P::USER_PERMISSION_FX_PARAMS}},
        {"mute of FX send 1", Param(DEST_MIXER, PARAM_MIXER_MUTE, 107, 0), {P::USER_PERMISSION_MIX_36}},
        {"mute of group 3", Param(DEST_MIXER, PARAM_MIXER_MUTE, 74, 0), {P::USER_PERMISSION_MIX_03}},
        {"mute of the main LR", Param(DEST_MIXER, PARAM_MIXER_MUTE, 104, 0), {P::USER_PERMISSION_MIX_33}},
        {"mute of DUV send 2", Param(DEST_MIXER, PARAM_MIXER_MUTE, 112, 0), {P::USER_PERMISSION_MIX_52}},
        {"DCA mute", Param(DEST_MIXER, PARAM_MIXER_DCA_MUTE, 0, 0), {}},
        {"user library stored",
         Param(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE, 9, LIB_PEQ),
         {P::USER_PERMISSION_LIB_STORE}},
        {"user library overwritten",
         Param(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_OVERWRITE, 9, 0, 300),
         {P::USER_PERMISSION_LIB_MODIFY}},
        {"name", Param(DEST_NAMECOLOUR, PARAM_NAMECOLOUR_NAME, 0, 0), {P::USER_PERMISSION_STRIP_NAME_COLOUR}},
        {"name request", Param(DEST_NAMECOLOUR, PARAM_NAMECOLOUR_NAME_REQUEST, 0, 0), {}},
        {"scene recall",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamRecall, 2, 0),
         {P::USER_PERMISSION_SCENE_RECALL}},
        {"store into an empty slot",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamStore, 2, 0),
         {P::USER_PERMISSION_SCENE_STORE}},
        {"store over a stored scene",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamStore, 4, 0),
         {P::USER_PERMISSION_SCENE_MODIFY}},
        {"rename of an empty slot",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamRename, 2, 0),
         {P::USER_PERMISSION_SCENE_STORE}},
        {"rename of a stored scene",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamRename, 4, 0),
         {P::USER_PERMISSION_SCENE_MODIFY}},
        {"delete", Param(DEST_SCENEMANAGER, SceneMessages::kParamDelete, 4, 0), {P::USER_PERMISSION_SCENE_MODIFY}},
        {"paste into an empty slot",
         Param(DEST_COPYPASTERESET, PARAM_CPR_PASTE, CPR_TYPE_SCENE, 0, 2),
         {P::USER_PERMISSION_SCENE_STORE}},
        {"paste onto a stored scene",
         Param(DEST_COPYPASTERESET, PARAM_CPR_PASTE, CPR_TYPE_SCENE, 0, 4),
         {P::USER_PERMISSION_SCENE_MODIFY}},
        {"reset of a scene",
         Param(DEST_COPYPASTERESET, PARAM_CPR_RESET, CPR_TYPE_SCENE, 0, 2),
         {P::USER_PERMISSION_SCENE_MODIFY}},
        {"next scene", Param(DEST_SCENEMANAGER, SceneMessages::kParamNext, 2, 0), {}},
        {"cue list followed",
         Param(DEST_SCENEMANAGER, SceneMessages::kParamCueListActive, 1, 0),
         {P::USER_PERMISSION_SCENE_PREFS}},
        {"cue added", Param(DEST_SCENEMANAGER, SceneMessages::kParamAddCue, 1, 0), {P::USER_PERMISSION_CUELIST_MODIFY}},
        {"paste of a PEQ onto an input",
         Param(DEST_COPYPASTERESET, PARAM_CPR_PASTE, CPR_TYPE_PEQ, 0, 4),
         {P::USER_PERMISSION_INPUT_GRP_EQ}},
        {"reset of an input channel",
         Param(DEST_COPYPASTERESET, PARAM_CPR_RESET, CPR_TYPE_IPCHANNEL, 0, 0),
         {P::USER_PERMISSION_INPUT_GRP_PROCESSING, P::USER_PERMISSION_INPUT_GRP_EQ,
          P::USER_PERMISSION_INPUT_GRP_PREAMP}},
        {"copy", Param(DEST_COPYPASTERESET, PARAM_CPR_COPY, CPR_TYPE_PEQ, 0, 4), {}},
        {"channel source", Route(ROUTING_CH_SOURCE, 3), {P::USER_PERMISSION_IOPATCH_INPUT}},
        {"output socket", Route(ROUTING_SINK_LOCAL, 3), {P::USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX}},
        {"gate key of an input", Route(ROUTING_GATE_SC_L, 3), {P::USER_PERMISSION_INPUT_GRP_PROCESSING}},
        {"AMM unit in/out", Param(DEST_AMM, PARAM_AUTO_MIC_MIXER_BYPASS, 0, 0), {P::USER_PERMISSION_AMM_OVERVIEW}},
        {"listen delay", Param(DEST_DELAY, PARAM_DELAY_GLOBAL, 0, 0), {P::USER_PERMISSION_AUDIO_PAFL_TB}},
        {"analyser's fixed channel", Param(DEST_RTA, PARAM_RTA_STATUS_MIX, 0, 4), {P::USER_PERMISSION_RTA_SETTINGS}},
        {"channel told to the analyser", Param(DEST_RTA, PARAM_RTA_FOLLOWED_SELECTION, 0, 4), {}},
        {"current user", Param(DEST_USERS, 19, 3, 0), {}},
        {"firmware image", cCMNetMessage(stored, sizeof stored, MV_MT_OTA_UPDATE), {P::USER_PERMISSION_USB_FIRMWARE}},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Rights(c.mMessage), c.mRights) << c.mWhat;
}

class WriteRightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // User 3 is logged in, with every right but those a case withdraws.
        mUsers.Deliver(UsersConsole::SyncReply(UsersConsole::Block({0, 3})));
        Manager().setCurrentUserId(3);
        Manager().SetWritesChecked(true);
        QMutexLocker lock(&System()->DataLock());
        mSlope = std::make_unique<cParamDriver>(PARAM_HPF_TYPE, DEST_HPF_LPF, 0, 0, 0, true, false,
                                                CMNET_OBJ_SCAN_ON_REQUEST);
    }
    void TearDown() override
    {
        QMutexLocker lock(&System()->DataLock());
        mSlope.reset();
    }

    cQtUserPermissionManager& Manager() { return *mUsers.Manager(); }
    cCMNet2SystemBase* System() { return mUsers.Console().System(); }
    // The console withdraws (or grants) one right of user 3; the screens have not heard of it yet.
    void ConsoleSets(int right, bool granted)
    {
        mUsers.FromConsole(
            UsersConsole::UsersParam(18, {3, UBYTE(right), UBYTE(granted ? 1 : 0), 0}, std::vector<UBYTE>(32, 0)));
    }
    // The slope picked and the tick that sends it; answers what reached the console for the HPF.
    int PickSlope(UWORD value)
    {
        mUsers.Console().Link().Clear();
        mSlope->setValue(value);
        mUsers.Console().RunTicks();
        int sent = 0;
        for (const cCMNetMessage& message : mUsers.Console().Link().Sent())
            sent += message.At(ParamMsg::kTargetDest) == DEST_HPF_LPF ? 1 : 0;
        return sent;
    }
    ULONG Mirror() { return mUsers.Console().MirrorValue(DEST_HPF_LPF, PARAM_HPF_TYPE); }

    UsersConsole mUsers;
    std::unique_ptr<cParamDriver> mSlope;
};

// A write made after the console withdrew its right, but before the screens heard of it (a picker
// settling, a timer), is stopped: the console gets nothing, the mirror keeps its value, the driver
// shows the mirror's value again, and the person is told the right's text once.
TEST_F(WriteRightsTest, TheRightIsTheConsolesWhenTheWriteIsSent)
{
    const ULONG before = Mirror();
    QSignalSpy told(&Manager(), &cQtUserPermissionManager::writeRefused);
    ConsoleSets(P::USER_PERMISSION_INPUT_GRP_EQ, false);
    EXPECT_EQ(PickSlope(UWORD(before + 1)), 0);
    EXPECT_EQ(Mirror(), before);
    EXPECT_EQ(mSlope->value(), before) << "the driver shows what the console holds";
    EXPECT_EQ(told.count(), 0) << "told when the event loop comes round, not under the data lock";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), QStringLiteral("Input/Grp EQ"));

    ConsoleSets(P::USER_PERMISSION_INPUT_GRP_EQ, true);
    EXPECT_EQ(PickSlope(UWORD(before + 1)), 1) << "granted again: the write goes";
    EXPECT_EQ(Mirror(), before + 1);
}

// However the console takes a right away: by a users sync, by the user taken out of use, by the
// session's own revocation; offline nothing is tested, and many refusals in one pass are told once.
TEST_F(WriteRightsTest, EveryWayARightGoesStopsTheWriteAndOfflineNothingIs)
{
    QSignalSpy told(&Manager(), &cQtUserPermissionManager::writeRefused);
    sUsersBlock withoutEQ = UsersConsole::Block({0, 3});
    withoutEQ.mUsers[3].mPermissions.mWords[P::USER_PERMISSION_INPUT_GRP_EQ / 32] &=
        ~(1u << (P::USER_PERMISSION_INPUT_GRP_EQ % 32));
    struct sCase {
        const char* mWhat;
        std::function<void()> mWithdraw;
    };
    const sCase cases[] = {
        {"users sync", [&] { mUsers.FromConsole(UsersConsole::SyncReply(withoutEQ)); }},
        {"user taken out of use",
         [&] {
             mUsers.FromConsole(UsersConsole::UsersParam(13, {3, 0, 0, 0}));
         }},
        {"permission library recalled into the user",
         [&] { mUsers.FromConsole(UsersConsole::PermissionLibraryRecall(3, 9, withoutEQ.mUsers[3].mPermissions)); }},
    };
    for (const sCase& c : cases) {
        mUsers.Deliver(UsersConsole::SyncReply(UsersConsole::Block({0, 3})));
        Manager().setCurrentUserId(3);
        const ULONG before = Mirror();
        told.clear();
        c.mWithdraw();
        EXPECT_EQ(PickSlope(UWORD(before + 1)), 0) << c.mWhat;
        EXPECT_EQ(PickSlope(UWORD(before + 2)), 0) << c.mWhat;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(told.count(), 1) << c.mWhat << ": two refusals in one pass are told once";
        EXPECT_EQ(Mirror(), before) << c.mWhat;
    }

    // Offline, and while a session connects, the writes go as the permission items let them.
    Manager().SetWritesChecked(false);
    const ULONG before = Mirror();
    EXPECT_EQ(PickSlope(UWORD(before + 1)), 1);
}

// A cover over a control asks the gate's own table for the rights of its driver's write: they are those
// the gate asks of the message the driver sends, for a mute of each kind of channel, a socket's preamp by
// the channels it feeds and a block of a channel; anything that is no parameter driver asks none.
TEST_F(WriteRightsTest, ACoversRightsAreThoseTheGateAsksOfItsDriversMessage)
{
    struct sRecordingGate : iWriteGate {
        // The rights asked of the messages of one destination, parameter and channel.
        bool MayWrite(const cCMNetMessage& message) override
        {
            if (message.At(ParamMsg::kTargetDest) == mDest && message.At(ParamMsg::kParam) == mParam &&
                message.At(ParamMsg::kChannel) == mChannel) {
                const cWriteRights::tRights rights = cWriteRights::RequiredRights(message);
                mAsked.emplace_back(rights.begin(), rights.end());
            }
            return true;
        }
        bool MayUse(int) override { return true; }
        UBYTE mDest = 0;
        UBYTE mParam = 0;
        UBYTE mChannel = 0;
        std::vector<std::vector<int>> mAsked;
    };
    {
        // Zline socket 2 feeds group 1 and aux 1; local socket 5 feeds input 4.
        QMutexLocker lock(&System()->DataLock());
        LiveRecord()->mData.mChannels[3].mSourceRoutes[0] = sNVRouting{5, ROUTING_SRC_LOCAL, 0};
        LiveRecord()->mData.mChannels[88].mSourceRoutes[0] = sNVRouting{2, ROUTING_SRC_ZLINE, 0};
        LiveRecord()->mData.mChannels[72].mSourceRoutes[0] = sNVRouting{2, ROUTING_SRC_ZLINE, 0};
    }
    const struct {
        const char* mWhat;
        UBYTE mDest;
        UBYTE mParam;
        UBYTE mChannel;
        UBYTE mMix;
        std::vector<int> mRights;
    } cases[] = {
        {"mute of an input", DEST_MIXER, PARAM_MIXER_MUTE, 0, 0, {}},
        {"mute of FX return 1", DEST_MIXER, PARAM_MIXER_MUTE, 64, 0, {P::USER_PERMISSION_FX_PARAMS}},
        {"mute of FX send 1", DEST_MIXER, PARAM_MIXER_MUTE, 107, 0, {P::USER_PERMISSION_MIX_36}},
        {"gain of a socket an input takes",
         DEST_PREAMP,
         PARAM_PREAMP_GAIN,
         5,
         ROUTING_SRC_LOCAL,
         {P::USER_PERMISSION_INPUT_GRP_PREAMP}},
        {"pad of a socket a group and an aux take",
         DEST_PREAMP,
         PARAM_PREAMP_PAD,
         2,
         ROUTING_SRC_ZLINE,
         {P::USER_PERMISSION_INPUT_GRP_PREAMP, P::USER_PERMISSION_MIX_PREAMP}},
        {"HPF slope of a matrix", DEST_HPF_LPF, PARAM_HPF_TYPE, 115, 0, {P::USER_PERMISSION_MIX_EQ}},
    };
    sRecordingGate gate;
    iWriteGate* const real = GetWriteGate();
    SetWriteGate(&gate);
    const auto restore = qScopeGuard([real] { SetWriteGate(real); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        std::unique_ptr<cParamDriver> driver;
        {
            QMutexLocker lock(&System()->DataLock());
            driver = std::make_unique<cParamDriver>(c.mParam, eRegistryDest(c.mDest), c.mChannel, c.mMix, 0, true,
                                                    false, CMNET_OBJ_SCAN_ON_REQUEST);
        }
        const QList<int> covered = Manager().writeRights(driver.get());
        EXPECT_EQ(std::vector<int>(covered.begin(), covered.end()), c.mRights);
        gate.mAsked.clear();
        gate.mDest = c.mDest;
        gate.mParam = c.mParam;
        gate.mChannel = c.mChannel;
        driver->setValue(UWORD(driver->value() + 1));
        mUsers.Console().RunTicks();
        ASSERT_EQ(gate.mAsked.size(), 1u) << "the write is sent";
        EXPECT_EQ(gate.mAsked.front(), c.mRights) << "the gate asks what the cover names";
        QMutexLocker lock(&System()->DataLock());
        driver.reset();
    }
    QObject other;
    EXPECT_TRUE(Manager().writeRights(&other).isEmpty());
    EXPECT_TRUE(Manager().writeRights(nullptr).isEmpty());
}

// A push or a pull of the show asks for its own right at its start, whatever session it began in.
TEST_F(WriteRightsTest, APushOrPullNeedsItsRightWhateverTheSession)
{
    Manager().SetWritesChecked(false);
    cWriteRights* gate = Manager().WriteRights();
    QSignalSpy told(&Manager(), &cQtUserPermissionManager::writeRefused);
    EXPECT_TRUE(gate->MayUse(P::USER_PERMISSION_DATASYNC_PUSH));
    ConsoleSets(P::USER_PERMISSION_DATASYNC_PUSH, false);
    EXPECT_FALSE(gate->MayUse(P::USER_PERMISSION_DATASYNC_PUSH));
    EXPECT_TRUE(gate->MayUse(P::USER_PERMISSION_DATASYNC_PULL));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), QStringLiteral("Sync Push"));
}

// Before the console's first users block nobody is in use: the rights are what the per-right messages
// so far gave, and the user is not taken for one out of use.
TEST(WriteRightsBeforeUsersTest, TheMessagesSoFarAreTheRights)
{
    UsersConsole users;
    users.Manager()->SetWritesChecked(true);
    cWriteRights* gate = users.Manager()->WriteRights();
    const auto setRight = [&](bool granted) {
        users.FromConsole(UsersConsole::UsersParam(
            18, {0, UBYTE(P::USER_PERMISSION_INPUT_GRP_EQ), UBYTE(granted ? 1 : 0), 0}, std::vector<UBYTE>(32, 0)));
    };
    const cCMNetMessage slope = Param(DEST_HPF_LPF, PARAM_HPF_TYPE, 0, 0, 1);
    const auto mayWrite = [&] {
        QMutexLocker lock(&users.Console().System()->DataLock());
        return gate->MayWrite(slope);
    };
    setRight(true);
    EXPECT_TRUE(mayWrite());
    setRight(false);
    EXPECT_FALSE(mayWrite());
}
