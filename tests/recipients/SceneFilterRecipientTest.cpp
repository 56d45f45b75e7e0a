// Scene filter recipient in the real system: the scene-safe flag, the live filter's items, the update
// of a stored scene's own filter, the reads and what is informed on which channel.
#include "SceneFilterRecipient.h"
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <cstring>
#include <vector>

namespace {

class SceneFilterRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mRecipient = dynamic_cast<cSceneFilterRecipient*>(mSystem->GetRecipient(DEST_SCENEFILTER));
        ASSERT_NE(mRecipient, nullptr);
    }

    sNVData& Live() { return mSystem->GetNVData()->mData; }

    void Send(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        mConsole->SendFromConsole(DEST_SCENEFILTER, param, channel, mix, value);
    }

    ULONG Read(UBYTE param, UWORD channel, const void** data = nullptr)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return mRecipient->GetNVValueForParam(channel, 0, param, data);
    }

    cSceneFilterRecipient* mRecipient = nullptr;
};

TEST_F(SceneFilterRecipientTest, TheSceneSafeFlagIsBitTwoOfTheChannelFlags)
{
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_CHANNEL_SAFE, 5);
    Live().mChannels[5].mFlags = 0x03;

    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 5, 0, 1);
    EXPECT_EQ(Live().mChannels[5].mFlags, 0x07);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 5), 1u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 6), 0u);
    EXPECT_EQ(watcher.mInformed, 1);

    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 5, 0, 0xFFFE);
    EXPECT_EQ(Live().mChannels[5].mFlags, 0x03);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 5), 0u);
    EXPECT_EQ(watcher.mInformed, 2);

    // A channel beyond the record changes nothing and reads 0; the message is still informed.
    RecordingObject beyond;
    mSystem->AddToInformList(&beyond, DEST_SCENEFILTER, PARAM_SCENEFILTER_CHANNEL_SAFE, 200);
    const auto before = std::make_unique<sNVData>(Live());
    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 200, 0, 1);
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 200), 0u);
    EXPECT_EQ(beyond.mInformed, 1);
}

TEST_F(SceneFilterRecipientTest, GlobalItemsSetAndClearTheLiveSceneFilter)
{
    const std::uint64_t preampBit = std::uint64_t{1} << 3;
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 1);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0101); // item 1 (input preamps), set
    for (unsigned c = 0; c < NVImage::kNumChannels; ++c)
        EXPECT_EQ(Live().mSceneFilter.mChannelWords[c], c < 56 ? preampBit : 0u) << c;
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, 1), 1u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, 0), 0u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, kAllFilterItems), 1u);
    EXPECT_EQ(watcher.mInformed, 1);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0001); // item 1, clear
    EXPECT_EQ(Live().mSceneFilter.mChannelWords[0], 0u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, kAllFilterItems), 0u);
    EXPECT_EQ(watcher.mInformed, 2);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0157); // item 87, set: every item
    for (unsigned item = 0; item < kNumFilterItems; ++item)
        EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, item), 1u) << item;
    sFilterItemMask packed;
    PackChannelFilter(Live().mSceneFilter, packed);
    EXPECT_EQ(0, std::memcmp(&packed, &kUsedFilterItemBits, sizeof packed));
}

TEST_F(SceneFilterRecipientTest, ItemsBeyondTheTableChangeNothingAndReadZero)
{
    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0157);
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 88);
    const auto before = std::make_unique<sNVData>(Live());
    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0058); // item 88, clear
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));
    EXPECT_EQ(watcher.mInformed, 1);
    for (UWORD item : {88, 255, 299, 1000})
        EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, item), 0u) << item;
}

TEST_F(SceneFilterRecipientTest, OtherParametersAndMessageTypesAreIgnoredQuietly)
{
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, 0);
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, 13);
    const auto before = std::make_unique<sNVData>(Live());
    LogCapture log;
    Send(2, 0, 0, 1);
    Send(11, 0, 0, 1);
    const UBYTE notParam[] = {DEST_SCENEFILTER, DEST_SCENEFILTER, 13, 0, 0, 1, 1};
    cCMNetMessage other(notParam, sizeof notParam, MV_MT_LAMPS);
    mRecipient->EntrypointMessage(other, nullptr);
    EXPECT_EQ(watcher.mInformed, 0);
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join("\n").toStdString();
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));

    EXPECT_EQ(Read(20, 0), static_cast<ULONG>(-1));
    EXPECT_TRUE(log.Contains("cSceneFilterRecipient::GetNVValueForParam Unhandled Param:20"));
}

} // namespace
