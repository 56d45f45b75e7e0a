// The gang index of input channels and the channel configuration base over the real state record:
// which channels take their gang byte, and which changes of the configuration count as changes.
#include "ChannelConfigDriverBase.h"
#include "ChannelConfigTable.h"
#include "ChannelGangIndexDriver.h"
#include "DriverTestFixture.h"
#include "GangManagerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records every check the base reports.
class RecordingConfigDriver : public cChannelConfigDriverBase
{
public:
    // Called by the base after each comparison. It joins the result and the update type into one
    // string, such as "changed 2", so a test can compare results, types and their order in one go.
    void ConfigUpdated(bool changed, UBYTE nvUpdateType) override
    {
        mUpdates.push_back(std::string(changed ? "changed " : "same ") + std::to_string(nvUpdateType));
    }
    std::vector<std::string> mUpdates;
};

} // namespace

// Both drivers here read the state record, not the contents of the message. A test therefore
// changes the record with Edit, which tells no driver, and then uses Deliver to make one driver
// look at it. This separates what changed from which message causes a read. Both helpers take the
// DataLock themselves.
class ChannelGangAndConfigDriversTest : public DriverTestFixture
{
protected:
    // The layout table is built and reset through free functions and does not belong to the
    // fixture, so a layout left by one test would carry over into the next.
    void TearDown() override
    {
        ResetChannelConfigTable();
        DriverTestFixture::TearDown();
    }
    sNVData& Record() { return mSystem->GetNVData()->mData; }
    void Edit(const std::function<void(sNVData&)>& edit)
    {
        QMutexLocker lock(&mSystem->DataLock());
        edit(Record());
    }
    void Deliver(cCMNetObject& driver, cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.EntrypointMessage(message);
    }
};

TEST_F(ChannelGangAndConfigDriversTest, GangIndexFollowsInputsThatExistOnly)
{
    Edit([&](sNVData& record) {
        // The link has to be in the record before the layout is built, since the build reads the
        // record; otherwise input 3 would still count as an input of its own.
        record.mConfig.mInputStereo[0] = 1u << 1; // inputs 2 and 3 linked
        BuildChannelStereoLayout(record.mConfig.mBytes, *mSystem->GetNVData());
        // Every listed channel gets a gang byte, also those that must not use it: channel 3 holds
        // 3 and yet has to keep kNoGang.
        for (UBYTE channel : {2, 3, 4, 60})
            record.mChannels[channel].mGang = channel % 4;
    });
    struct Case {
        UBYTE channel;
        UBYTE gang;
    };
    const Case cases[] = {
        {2, 2},                                 // first of a linked pair
        {3, cChannelGangIndexDriver::kNoGang},  // second of the pair: stays as it was
        {4, 0},                                 // mono input
        {60, cChannelGangIndexDriver::kNoGang}, // no input of this layout
    };
    for (const Case& c : cases) {
        // A new driver for each case starts from kNoGang, so a result cannot be left over from the
        // channel before.
        auto driver = Make<cChannelGangIndexDriver>(c.channel);
        EXPECT_EQ(driver->GetGangIndex(), cChannelGangIndexDriver::kNoGang) << "nothing is read at construction";
        Deliver(*driver, ParamMessage(DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_DEFINITION, 0, 0, 0));
        EXPECT_EQ(driver->GetGangIndex(), c.gang) << "channel " << int(c.channel);
        Destroy(driver);
    }

    // Recalls re-read it; other messages are not looked at.
    auto driver = Make<cChannelGangIndexDriver>(UBYTE(4));
    Edit([](sNVData& record) { record.mChannels[4].mGang = 6; });
    // The record already holds 6, so an unchanged index proves that this message caused no read;
    // the show recall that follows then finds the 6.
    Deliver(*driver, ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, 4, 0, 0));
    EXPECT_EQ(driver->GetGangIndex(), cChannelGangIndexDriver::kNoGang);
    Deliver(*driver, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0));
    EXPECT_EQ(driver->GetGangIndex(), 6);
    Destroy(driver);
}

TEST_F(ChannelGangAndConfigDriversTest, ConfigReportsAChangeOnlyForTheBytesAndWordsThatMatter)
{
    auto driver = Make<RecordingConfigDriver>();
    driver->Update(true, 0);
    ASSERT_EQ(driver->mUpdates, std::vector<std::string>{"changed 0"}) << "the first read takes the box id";

    struct Case {
        const char* name;
        std::function<void(sNVData&)> edit;
        bool changed;
    };
    // The edits add up, as none is undone, and each case is compared with the copy the cases
    // before it left. Bytes that are not compared get 3 and the compared ones 4, which makes them
    // easy to tell apart in the final copy. The last case edits nothing and shows that a reported
    // change is not reported again.
    const Case cases[] = {
        {"byte 0", [](sNVData& r) { r.mConfig.mBytes[0] = 3; }, false},
        {"byte 3", [](sNVData& r) { r.mConfig.mBytes[3] = 3; }, false},
        {"byte 4", [](sNVData& r) { r.mConfig.mBytes[4] = 3; }, false},
        {"byte 6", [](sNVData& r) { r.mConfig.mBytes[6] = 3; }, false},
        {"byte 1", [](sNVData& r) { r.mConfig.mBytes[1] = 4; }, true},
        {"byte 2", [](sNVData& r) { r.mConfig.mBytes[2] = 4; }, true},
        {"byte 5", [](sNVData& r) { r.mConfig.mBytes[5] = 4; }, true},
        {"byte 7", [](sNVData& r) { r.mConfig.mBytes[7] = 4; }, true},
        {"input links", [](sNVData& r) { r.mConfig.mInputStereo[3] = 0x10; }, true},
        {"mix stereo", [](sNVData& r) { r.mConfig.mMixStereo[1] = 0x20; }, true},
        {"nothing", [](sNVData&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->mUpdates.clear();
        Edit(c.edit);
        Deliver(*driver, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0));
        // The 2 is the update type of a scene recall; it is the same whether or not a change was
        // found.
        EXPECT_EQ(driver->mUpdates, std::vector<std::string>{c.changed ? "changed 2" : "same 2"});
    }

    cChannelConfigDriverBase::tStereoWords links{};
    cChannelConfigDriverBase::tStereoWords mixes{};
    // Fills both word arrays and returns the bus bytes. The edits of bytes 0, 3, 4 and 6 were
    // reported as "same" and reached the copy with the change of byte 1 that came after them.
    const sChannelBusConfig bus = driver->GetConfig(links, mixes);
    EXPECT_EQ(std::vector<UBYTE>(bus.mBytes, bus.mBytes + 8), (std::vector<UBYTE>{3, 4, 4, 3, 3, 4, 3, 4}))
        << "a change copies all eight bytes, the ones not compared too";
    EXPECT_EQ(links[3], 0x10u);
    EXPECT_EQ(mixes[1], 0x20u);

    // Another console model counts as a change; the update notice carries its type.
    driver->mUpdates.clear();
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetBoxInfo(1, 2, 0, 3, 7000, 0);
    }
    Deliver(*driver, ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_MIXERCONFIG, 0, 0));
    Deliver(*driver, ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0));
    Deliver(*driver, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0));
    Deliver(*driver, ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0, 0, 0));
    // Four messages give three reports. The mixer notice finds the new box id and reports a change
    // of type 3, the show notice and the show recall then find nothing new and report type 1, and
    // the library recall is not reported.
    EXPECT_EQ(driver->mUpdates, (std::vector<std::string>{"changed 3", "same 1", "same 1"}));
    EXPECT_EQ(driver->GetBoxID(), 1);

    LogCapture log;
    Deliver(*driver, ParamMessage(DEST_NAMECOLOUR, 7, 0, 0, 0));
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:24"});
    Destroy(driver);
}
