// The GUI-side face of the channel configuration: the copy filled at construction, the change report
// and its kind, the hop from the system-call thread to the GUI thread, and the channel questions.
#include "ChannelConfigDriver.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

// Tests the driver that keeps its own copy of the channel configuration for the GUI. The copy is
// filled from the state record when Make constructs the driver, so edits made before Make are seen
// at once and later ones need a message from the console. The driver then compares and emits
// ConfigChanged or NoConfigChange with the kind of update. A message handled on another thread
// changes the copy once the GUI thread's event loop runs.
class ChannelConfigDriverTest : public ConsoleSystemFixture
{
protected:
    std::unique_ptr<cChannelConfigDriver> Make()
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cChannelConfigDriver>(&mParent);
    }
    // Deleting the driver also takes it off mParent's list of children, so the parent, which goes
    // later with the fixture, does not delete it a second time.
    void Destroy(std::unique_ptr<cChannelConfigDriver>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    sNVConfig& Config() { return mSystem->GetNVData()->mData.mConfig; }
    // One bit stands for two neighbouring inputs: pair 127 is bit 31 of word 3 and links inputs
    // 254 and 255. Bits set earlier stay set.
    void LinkPair(unsigned pair)
    {
        QMutexLocker lock(&mSystem->DataLock());
        Config().mInputStereo[pair / 32] |= 1u << (pair % 32);
    }

    QObject mParent;
};

TEST_F(ChannelConfigDriverTest, TheCopyIsFilledAtConstructionAndAnswersTheChannelQuestions)
{
    LinkPair(1);   // inputs 2 and 3
    LinkPair(127); // inputs 254 and 255
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Mixes have one bit each, not one for a pair, so bit 31 of word 3 is mix 3 * 32 + 31 =
        // 127.
        Config().mMixStereo[3] = 1u << 31; // mix 127
        Config().mBytes[1] = 6;
    }
    auto driver = Make();
    EXPECT_EQ(driver->parent(), &mParent);
    EXPECT_EQ(driver->GetBusConfig().mBytes[1], 6);

    struct sCase {
        unsigned mChannel;
        bool mValid;
        bool mStereo;
    };
    // The second input of a linked pair is stereo but not valid, as 3 and 255 show. Numbers from
    // 256 up lie past the input bits and answer valid and mono.
    const sCase cases[] = {
        {0, true, false},  {1, true, false},   {2, true, true},    {3, false, true},
        {254, true, true}, {255, false, true}, {256, true, false}, {300, true, false},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(driver->IsChannelValid(c.mChannel), c.mValid) << c.mChannel;
        EXPECT_EQ(driver->IsChannelStereo(c.mChannel), c.mStereo) << c.mChannel;
    }
    EXPECT_TRUE(driver->IsMixStereo(127));
    EXPECT_FALSE(driver->IsMixStereo(126));
    EXPECT_FALSE(driver->IsMixStereo(128));
    // Wrapped to 128 mixes, 255 would land on the set bit of mix 127 and answer true, so this
    // shows that the range is checked.
    EXPECT_FALSE(driver->IsMixStereo(255));
    Destroy(driver);
}

TEST_F(ChannelConfigDriverTest, ARecallWithoutChangeReportsNoChangeWithItsKind)
{
    auto driver = Make();
    QSignalSpy noChange(driver.get(), &cChannelConfigDriver::NoConfigChange);
    QSignalSpy changed(driver.get(), &cChannelConfigDriver::ConfigChanged);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    ASSERT_EQ(noChange.count(), 1);
    EXPECT_EQ(noChange[0][0].value<UBYTE>(), NV_UPDATE_SCENE);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(driver->IsChannelStereo(2));
    Destroy(driver);
}

TEST_F(ChannelConfigDriverTest, AChangeFoundOnAnotherThreadReachesTheCopyOnTheGuiThread)
{
    auto driver = Make();
    QSignalSpy changed(driver.get(), &cChannelConfigDriver::ConfigChanged);
    LinkPair(1);
    // The record is edited before the notice goes out, because the driver compares the two when
    // the notice arrives. Joining the thread first makes the checks below certain to run after the
    // message was handled.
    std::thread system(
        [&] { mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_MIXERCONFIG, 0, 0); });
    system.join();
    EXPECT_FALSE(driver->IsChannelStereo(2)) << "the copy waits for the GUI thread";
    EXPECT_EQ(changed.count(), 0);

    // The wait runs this thread's event loop, which delivers the queued update; it ends at the
    // signal or after ten seconds.
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(changed[0][0].value<UBYTE>(), NV_UPDATE_MIXERCONFIG);
    EXPECT_TRUE(driver->IsChannelStereo(2));
    EXPECT_FALSE(driver->IsChannelValid(3));
    Destroy(driver);
}
