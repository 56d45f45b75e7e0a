// The analyser's core driver over the real system, RTA recipient, connection manager (online and
// offline), channel and selection managers and user-permission manager: what it sends to destination
// 50 for each mode, the selection it follows, and what it makes of the console's reports. Console
// reports arrive on a second thread under the data lock, as the system-call thread delivers them.
#include "RTACoreDriver.h"
#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "QQmlObjectListModel.h"
#include "QtUserPermissionManager.h"
#include "SelectionManager.h"
#include "SystemThread.h"
#include "UsersConsole.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// These ids also serve as positions in the users block that GiveUsersTheirRights() builds from {0,
// 1, 2}, so each must stay equal to its place in that list.
constexpr int kPermittedUser = 1;
constexpr int kUnpermittedUser = 2;
// A bit number counted across the 32-bit permission words, not a mask.
constexpr unsigned kFollowRight = cQtUserPermissionManager::USER_PERMISSION_RTA_FOLLOW;

// The expected message in full: destination 50 twice, the parameter, then four data bytes. Tests
// compare it with the whole message sent, so a differing length or last byte fails too.
Bytes Rta(UBYTE param, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6)
{
    return {DEST_RTA, DEST_RTA, param, b3, b4, b5, b6};
}

class RTACoreDriverTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        if (HasFailure())
            return;
        SetConsoleLink(mLink);
        MakeManager();
        mChannels = std::make_unique<cChannelManager>(mSystem->GetBoxInfo());
        mPermissions = std::make_unique<cQtUserPermissionManager>();
        GiveUsersTheirRights();
    }
    void TearDown() override
    {
        // The driver was given raw pointers to the manager, the channels and the permissions, so
        // it goes before them.
        DeleteDriver();
        mPermissions.reset();
        mChannels.reset();
        ConnectionFixture::TearDown();
    }

    // Every user holds every right; one user lacks the right to make the analyser follow.
    void GiveUsersTheirRights()
    {
        sUsersBlock block = UsersConsole::Block({0, kPermittedUser, kUnpermittedUser});
        for (sUserRecord& user : block.mUsers)
            for (std::uint32_t& word : user.mPermissions.mWords)
                word = 0xFFFFFFFFu;
        // Division picks the word and the remainder the bit: a right numbered 37 would clear bit 5
        // of word 1. The other bits stay set, so this user differs from the permitted one in this
        // right alone.
        block.mUsers[kUnpermittedUser].mPermissions.mWords[kFollowRight / 32] &= ~(1u << (kFollowRight % 32));
        FromConsole(UsersConsole::SyncReply(block));
    }

    void MakeDriver(UBYTE rtaNumber)
    {
        // The old driver goes first and under the lock. Assignment alone would build the new
        // driver before deleting the old one, leaving two alive for a moment, and would delete the
        // old one without the lock.
        DeleteDriver();
        mDriver = std::make_unique<cRTACoreDriver>(rtaNumber, mManager.get(), mChannels.get(), mPermissions.get());
    }
    void DeleteDriver()
    {
        // Reports are handed to the driver on the second thread under this same lock, so holding
        // it keeps the deletion from overlapping a delivery. With no driver yet, as on the first
        // MakeDriver(), the reset does nothing.
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }

    // Delivered as the system-call thread does; then this thread's queued signals run.
    void FromConsole(cCMNetMessage message)
    {
        RunOnSystemThread(mSystem->DataLock(), [&] { mConsole->SendFromConsole(message); });
        QCoreApplication::processEvents();
    }
    // What the next tick sends to the analysers, in order.
    std::vector<Bytes> SentToRta()
    {
        // Empties the link's record so the result holds just what this tick sends. Tests also call
        // this for its side effect, to drop what earlier steps left to send before the call under
        // test.
        mLink->Clear();
        RunOnSystemThread(mSystem->DataLock(), [&] { mConsole->RunTicks(); });
        std::vector<Bytes> sent;
        // The length is checked before the destination byte is read, so a shorter message is
        // skipped rather than read past its end.
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.GetLength() > ParamMsg::kTargetDest && message.At(ParamMsg::kTargetDest) == DEST_RTA)
                sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }

    // Takes a position in the input list; messages carry the channel index instead, which
    // IndexOf() gives.
    cChannel* Input(int n) const { return mChannels->inputChannels()->at(n); }
    UBYTE IndexOf(const cChannel* channel) const { return UBYTE(channel->channelIndex()); }
    void Select(cChannel* channel) { mChannels->selected()->setChannel(channel); }
    // Writes the stored setting directly, past the driver, as a change made elsewhere would.
    void SetFollowSetting(bool on) { mSettings->rtaFollowMe()->setValue(on); }

    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cQtUserPermissionManager> mPermissions;
    std::unique_ptr<cRTACoreDriver> mDriver;
};

} // namespace

// Each row gets a fresh driver and one SetFollowMode() call. Following is expected just for mode
// 1, online, with the right; the mode message, parameter 18, is expected in every row.
TEST_F(RTACoreDriverTest, EachModeSendsItsMessagesAndFollowingNeedsAConnectionAndTheRight)
{
    enum eWho { Permitted, Unpermitted };
    struct Row {
        const char* name;
        UBYTE rta;
        bool offline;
        eWho who;
        UBYTE mode;
        // Passed in each row but expected to count in mode 2 alone: the PAFL row passes 7 and
        // still expects the selected channel.
        UBYTE fixed;
        bool follows; // parameter 14 goes first and the setting turns on
        int current;  // -1: the selected channel
        bool selectedIsCurrent;
    };
    const Row rows[] = {
        {"selected channel, online, with the right", 1, false, Permitted, 1, 0, true, -1, true},
        {"selected channel on analyser 0", 0, false, Permitted, 1, 0, true, -1, true},
        {"selected channel, online, without the right", 1, false, Unpermitted, 1, 0, false, -1, true},
        {"selected channel, offline, with the right", 1, true, Permitted, 1, 0, false, -1, true},
        {"PAFL keeps the channel", 0, false, Permitted, 0, 7, false, -1, true},
        {"fixed channel", 1, false, Permitted, 2, 3, false, 3, false},
        {"fixed channel offline", 0, true, Unpermitted, 2, 9, false, 9, false},
    };
    Select(Input(5));
    const UBYTE selected = IndexOf(Input(5));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The setting outlives the driver and the first row turns it on; left on, the rows that
        // expect no following would start with it already set.
        SetFollowSetting(false);
        Normal()->setIsOffline(row.offline);
        ASSERT_EQ(mManager->offlineMode(), row.offline);
        mPermissions->setCurrentUserId(row.who == Permitted ? kPermittedUser : kUnpermittedUser);
        MakeDriver(row.rta);
        SentToRta();
        QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);

        mDriver->SetFollowMode(row.mode, row.fixed);

        const UBYTE current = row.current < 0 ? selected : UBYTE(row.current);
        // For the first row this gives Rta(14, 1, selected, 1, 0), then Rta(18, 1, selected, 1,
        // 0); for the row fixed on 3, just Rta(18, 1, 3, 2, 0). Comparing the lists checks the
        // order as well.
        std::vector<Bytes> expected;
        if (row.follows)
            expected.push_back(Rta(14, row.rta, selected, 1, 0));
        expected.push_back(Rta(18, row.rta, current, row.mode, 0));
        EXPECT_EQ(SentToRta(), expected);
        EXPECT_EQ(mSettings->rtaFollowMe()->value(), row.follows);
        EXPECT_EQ(mDriver->rtaFollowingMe(), row.follows);
        EXPECT_EQ(mDriver->selectedIsCurrent(), row.selectedIsCurrent);
        ASSERT_EQ(models.count(), 1);
        EXPECT_EQ(models[0][0].value<UBYTE>(), row.mode);
        EXPECT_EQ(models[0][1].value<UBYTE>(), current);
    }
}

TEST_F(RTACoreDriverTest, AModeOutsideTheThreeIsRefusedAndSendsNothing)
{
    Normal()->setIsOffline(false);
    mPermissions->setCurrentUserId(kPermittedUser);
    MakeDriver(1);
    SentToRta();
    QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);
    LogCapture log;

    // The modes run from 0 to 2, so 3 is the first value past them. The user and the connection
    // would allow following, so the refusal rests on the mode alone.
    mDriver->SetFollowMode(3, 4);

    EXPECT_TRUE(log.Contains("cRTACoreDriver::SetFollowMode() Invalid Mode: 3"));
    EXPECT_TRUE(SentToRta().empty());
    EXPECT_EQ(models.count(), 0);
    EXPECT_EQ(mDriver->followMode(), 1) << "analyser 1 starts on the selected channel";
    EXPECT_FALSE(mSettings->rtaFollowMe()->value());
}

TEST_F(RTACoreDriverTest, TheSelectionIsFollowedOnlyWhileFollowingInTheSelectedChannelMode)
{
    Normal()->setIsOffline(false);
    mPermissions->setCurrentUserId(kPermittedUser);
    Select(Input(0));
    MakeDriver(1);
    mDriver->SetFollowMode(1, 0); // turns following on
    ASSERT_TRUE(mDriver->rtaFollowingMe());
    SentToRta();
    QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);
    QSignalSpy sameChanged(mDriver.get(), &cRTACoreDriver::selectedIsCurrentChanged);

    struct Step {
        const char* name;
        int mode; // -1: unchanged; else SetFollowMode(mode, input 3) first
        bool following;
        int select; // input number; -1: the no-selection channel
        std::vector<Bytes> sent;
        bool selectedIsCurrent;
        bool models; // UpdateModels after the selection
    };
    const UBYTE in5 = IndexOf(Input(5));
    // Each step starts from the state the one before it left, so their order matters. Parameter 16
    // carries the channel in its last byte. In the last step the setting is on, yet nothing is
    // sent because the mode is still 2.
    const Step steps[] = {
        {"following: the selection goes to the console", -1, true, 5, {Rta(16, 0, 0, 1, in5)}, true, true},
        {"the no-selection channel changes nothing", -1, true, -1, {}, true, false},
        {"not following: nothing is sent", -1, false, 6, {}, false, true},
        {"fixed on 3: selecting 3 makes it current", 2, false, 3, {}, true, true},
        {"fixed on 3: selecting 4 does not", -1, true, 4, {}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.mode >= 0)
            mDriver->SetFollowMode(UBYTE(step.mode), IndexOf(Input(3)));
        SetFollowSetting(step.following);
        // Changing the mode or the setting may itself send and signal. Both records are emptied
        // here so the checks below see the effect of the selection alone.
        SentToRta();
        models.clear();
        Select(step.select < 0 ? static_cast<cChannel*>(mChannels->unusedChannel()) : Input(step.select));
        EXPECT_EQ(SentToRta(), step.sent);
        EXPECT_EQ(mDriver->selectedIsCurrent(), step.selectedIsCurrent);
        EXPECT_EQ(models.count(), step.models ? 1 : 0);
    }
    // The flag starts true and stays so through the first two steps; it turns false at input 6,
    // true at input 3 and false at input 4.
    EXPECT_EQ(sameChanged.count(), 3);
}

TEST_F(RTACoreDriverTest, FixedChannelAndTheFollowSettingAreSentAndShown)
{
    Normal()->setIsOffline(false);
    Select(Input(2));
    MakeDriver(0);
    QSignalSpy following(mDriver.get(), &cRTACoreDriver::rtaFollowingMeChanged);
    QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);

    mDriver->SetFixedChannel(11);
    EXPECT_EQ(SentToRta(), std::vector<Bytes>{Rta(17, 0, 11, 0, 0)});
    EXPECT_EQ(mDriver->currentChannel(), 11);
    EXPECT_FALSE(mDriver->selectedIsCurrent());
    ASSERT_EQ(models.count(), 1);
    EXPECT_EQ(models[0][1].value<UBYTE>(), 11);

    // The screen has checked the right before it writes; the write does not ask again.
    mPermissions->setCurrentUserId(kUnpermittedUser);
    mDriver->setRtaFollowingMe(true);
    EXPECT_TRUE(mSettings->rtaFollowMe()->value());
    EXPECT_TRUE(mDriver->rtaFollowingMe());
    // Turning it on sends the selected channel with parameter 14, not the fixed channel 11 that is
    // current; turning it off below sends nothing.
    EXPECT_EQ(SentToRta(), std::vector<Bytes>{Rta(14, 0, IndexOf(Input(2)), 1, 0)});
    mDriver->setRtaFollowingMe(false);
    EXPECT_FALSE(mDriver->rtaFollowingMe());
    EXPECT_TRUE(SentToRta().empty());
    // A change of the setting made elsewhere shows too.
    SetFollowSetting(true);
    EXPECT_TRUE(mDriver->rtaFollowingMe());
    // On and off through the driver, then on through the setting.
    EXPECT_EQ(following.count(), 3);

    // A new driver starts from the stored setting.
    MakeDriver(1);
    EXPECT_TRUE(mDriver->rtaFollowingMe());
}

TEST_F(RTACoreDriverTest, ConsoleReportsUpdateTheStatusAndRecallsAskForItAgain)
{
    Select(Input(4));
    MakeDriver(1);
    QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);
    QSignalSpy invalidated(mDriver.get(), &cRTACoreDriver::InvalidateChannelModel);

    // The console's status of this analyser, through the RTA recipient: channel in byte 4, mode in 5.
    FromConsole(SystemFixture::ParamMessage(DEST_RTA, 12, 1, 9, 2));
    EXPECT_EQ(mDriver->followMode(), 2);
    EXPECT_EQ(mDriver->currentChannel(), 9);
    EXPECT_FALSE(mDriver->selectedIsCurrent());
    ASSERT_EQ(models.count(), 1);
    EXPECT_EQ(models[0][0].value<UBYTE>(), 2);
    EXPECT_EQ(models[0][1].value<UBYTE>(), 9);
    FromConsole(SystemFixture::ParamMessage(DEST_RTA, 12, 1, IndexOf(Input(4)), 1));
    EXPECT_TRUE(mDriver->selectedIsCurrent());

    // The other analyser's status, even when it reaches this driver, is not this one's.
    RunOnSystemThread(mSystem->DataLock(), [&] {
        // Handed straight to the driver, past the recipient, so the driver's own check of the
        // analyser number in byte 3 is tested: 0 is not its 1, so channel 20 and mode 0 must be
        // dropped.
        cCMNetMessage other = SystemFixture::ParamMessage(DEST_RTA, 12, 0, 20, 0);
        mDriver->EntrypointMessage(other);
    });
    // Runs queued signals first, so that a wrongly accepted report would show in the count below,
    // which stays at the two reports for analyser 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(mDriver->currentChannel(), IndexOf(Input(4)));
    EXPECT_EQ(models.count(), 2);

    struct Report {
        const char* name;
        cCMNetMessage message;
        bool asksStatus;
    };
    const Report reports[] = {
        {"show recall", SystemFixture::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0), true},
        {"scene recall", SystemFixture::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0), false},
        {"show loaded", SystemFixture::Param32Message(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW), true},
        {"scene loaded", SystemFixture::Param32Message(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 2), false},
    };
    // Every report invalidates the channel model once; just the two about shows also ask for the
    // status, with parameter 27 and the analyser's number in byte 3.
    for (const Report& report : reports) {
        SCOPED_TRACE(report.name);
        invalidated.clear();
        FromConsole(report.message);
        EXPECT_EQ(invalidated.count(), 1);
        std::vector<Bytes> expected;
        if (report.asksStatus)
            expected.push_back(Rta(27, 1, 0, 0, 0));
        EXPECT_EQ(SentToRta(), expected);
    }

    LogCapture log;
    RunOnSystemThread(mSystem->DataLock(), [&] {
        // Analyser number 1 matches this driver, so it is the destination alone that makes the
        // message unexpected. The log gives that destination as a number.
        cCMNetMessage stray = SystemFixture::ParamMessage(DEST_SCENEFILTER, 12, 1, 0, 0);
        mDriver->EntrypointMessage(stray);
    });
    EXPECT_TRUE(log.Contains("Unexpected destination:3"));
    EXPECT_TRUE(SentToRta().empty());
}
