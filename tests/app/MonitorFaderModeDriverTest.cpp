// The monitor fader mode driver on the real system and settings: online the preference decides and a
// write is stored at once; offline the mirror's master-fader word decides and a write reaches it on the
// next tick, sent nowhere; recalls re-read the word.
#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "QtMonitorFaderModeDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

// Runs the driver against the fixture's system, settings and recorded link, and checks which of
// two sources gives the mode: the stored preference while online, bits 4 and 5 of the mirror's
// status word while offline. The tests put preference and word in place first, then create the
// driver, and change the word behind its back to see when it reads it again. Each access to the
// word, and the driver's destruction, happens under the system's data lock.
class MonitorFaderModeDriverTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFailure())
            return;
        SetConsoleLink(mLink); // whatever would go to a console is recorded
        MakeManager();
    }
    void TearDown() override
    {
        // The table test has already destroyed its driver by now. Any other goes here, under the
        // lock and before the base fixture is torn down.
        if (mDriver) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        ConnectionFixture::TearDown();
    }

    void MakeDriver() { mDriver = std::make_unique<cQtMonitorFaderModeDriver>(mManager.get()); }

    std::uint32_t Word()
    {
        QMutexLocker lock(&mSystem->DataLock());
        return mSystem->GetNVData()->mData.mSceneStatus.mStatus;
    }
    // Replaces the whole word without sending a message, so the driver gets no notice of the
    // change from here.
    void SetWord(std::uint32_t word)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->mData.mSceneStatus.mStatus = word;
    }
    // Reads through a fresh QSettings object, so it checks the stored value and not the one the
    // settings object holds; a missing key counts as false.
    static bool StoredSetting() { return QSettings().value("MasterFaderListenMode", false).toBool(); }

    std::unique_ptr<cQtMonitorFaderModeDriver> mDriver;
};

TEST_F(MonitorFaderModeDriverTest, ModeSettingAndMirrorWordOnlineAndOffline)
{
    // A third value beside 0 and 1, for rows that only read the mode.
    enum { NoWrite = -1 };
    struct Row {
        const char* name;
        bool offline;
        bool setting;
        std::uint32_t word;
        int write;
        bool mode;
        bool settingAfter;
        std::uint32_t wordAfter;
    };
    const Row rows[] = {
        {"online: the preference shows", false, true, 0x00, NoWrite, true, true, 0x00},
        {"online: a write is stored, the word kept", false, false, 0x05, 1, true, true, 0x05},
        {"online: switching back", false, true, 0x10, 0, false, false, 0x10},
        {"offline: the word shows", true, false, 0x10, NoWrite, true, false, 0x10},
        {"offline: bits 4 and 5 both set are not listen level", true, true, 0x30, NoWrite, false, true, 0x30},
        {"offline: a write sets 01, other bits kept", true, false, 0x2105, 1, true, false, 0x2115},
        {"offline: a write clears both bits", true, true, 0x0115, 0, false, true, 0x0105},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mSettings->masterFaderListenMode()->setValue(row.setting);
        SetWord(row.word);
        Normal()->setIsOffline(row.offline);
        ASSERT_EQ(mManager->offlineMode(), row.offline);
        MakeDriver();
        // Drops whatever the set-up sent, so that the check at the end sees only this row's
        // traffic.
        mLink->Clear();
        // Each writing row flips the mode, hence exactly one signal. Offline, 0x2105 has bit 4
        // clear and reads false; writing 1 signals at once, but the word becomes 0x2115 only in
        // the ticks below.
        if (row.write != NoWrite) {
            QSignalSpy changed(mDriver.get(), &cQtMonitorFaderModeDriver::modeIsListenLevelChanged);
            mDriver->setModeIsListenLevel(row.write == 1);
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(Word(), row.word) << "the mirror is written only on the tick";
        }
        // Rows without a write run the ticks too, which shows that reading the mode leaves the
        // word alone.
        mConsole->RunTicks();
        EXPECT_EQ(mDriver->modeIsListenLevel(), row.mode);
        EXPECT_EQ(mSettings->masterFaderListenMode()->value(), row.settingAfter);
        EXPECT_EQ(StoredSetting(), row.settingAfter);
        EXPECT_EQ(Word(), row.wordAfter);
        EXPECT_TRUE(mLink->Sent().empty()) << "nothing is sent";
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }
}

TEST_F(MonitorFaderModeDriverTest, GoingOfflineAndBackSwitchesTheSourceOfTheMode)
{
    // Preference and word disagree on purpose: false against 0x10, which reads as true. The mode
    // therefore tells which source is in use.
    mSettings->masterFaderListenMode()->setValue(false);
    SetWord(0x10);
    Normal()->setIsOffline(false);
    MakeDriver();
    QSignalSpy changed(mDriver.get(), &cQtMonitorFaderModeDriver::modeIsListenLevelChanged);
    EXPECT_FALSE(mDriver->modeIsListenLevel());

    Normal()->setIsOffline(true);
    EXPECT_TRUE(mDriver->modeIsListenLevel());
    Normal()->setIsOffline(false);
    EXPECT_FALSE(mDriver->modeIsListenLevel());
    EXPECT_EQ(changed.count(), 2);

    // Online, a change of the preference from elsewhere shows at once.
    mSettings->masterFaderListenMode()->setValue(true);
    EXPECT_TRUE(mDriver->modeIsListenLevel());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(MonitorFaderModeDriverTest, RecallsReReadTheWordOtherMessagesDoNot)
{
    mSettings->masterFaderListenMode()->setValue(false);
    SetWord(0x00);
    MakeDriver(); // offline
    QSignalSpy changed(mDriver.get(), &cQtMonitorFaderModeDriver::modeIsListenLevelChanged);

    struct Step {
        const char* name;
        std::uint32_t word;
        UBYTE dest;
        UBYTE param;
        bool mode;
    };
    // The word changes before every message except the third, and the mode follows only on steps
    // one, three and five. Step two leaves it true although the word is already 0x00, which step
    // three then picks up.
    const Step steps[] = {
        {"scene recall", 0x10, DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, true},
        {"another scene-manager parameter", 0x00, DEST_SCENEMANAGER, 20, true},
        {"show recall", 0x00, DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, false},
        {"a registry parameter other than the notice", 0x10, DEST_REGISTRY, 20, false},
        {"state-update notice", 0x10, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SetWord(step.word);
        mConsole->SendFromConsole(step.dest, step.param, 0, 0, 0);
        EXPECT_EQ(mDriver->modeIsListenLevel(), step.mode);
    }
    // One signal for each of the three steps that flip the mode.
    EXPECT_EQ(changed.count(), 3);

    // Online, a recall that changes the word has no visible effect.
    Normal()->setIsOffline(false);
    EXPECT_FALSE(mDriver->modeIsListenLevel());
    // The word goes to 0x00 and back to 0x10, with a recall after each; the mode stays false
    // because the preference set at the start is false.
    SetWord(0x00);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    SetWord(0x10);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_FALSE(mDriver->modeIsListenLevel());

    LogCapture log;
    cCMNetMessage stray = SystemFixture::ParamMessage(DEST_MIXER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Handed straight to the driver, with a recall parameter it would accept from the scene
        // manager, so only the destination is unexpected.
        mDriver->EntrypointMessage(stray);
    }
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
}
