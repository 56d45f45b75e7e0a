// Scene filter recipient in the real system: the scene-safe flag, the live filter's items, the update
// of a stored scene's own filter, the reads and what is informed on which channel.
#include "SceneFilterRecipient.h"
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "NVData.h"
#include "RecallFilterImage.h"
#include "SceneManagerRecipient.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Drives the scene filter recipient with console messages and checks three effects side by side:
// the bytes of the live record, the value read back through the recipient, and the number of times
// a watcher on a given channel was informed. The recipient under test is the one the running
// system holds, so a message takes the system's own path to it. The base SetUp has to run first
// because the lookup needs the system it builds.
class SceneFilterRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mRecipient = dynamic_cast<cSceneFilterRecipient*>(mSystem->GetRecipient(DEST_SCENEFILTER));
        ASSERT_NE(mRecipient, nullptr);
    }

    // Returns a reference into the live record, so a test that wants to prove nothing changed must
    // copy it before sending.
    sNVData& Live() { return mSystem->GetNVData()->mData; }

    void Send(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        mConsole->SendFromConsole(DEST_SCENEFILTER, param, channel, mix, value);
    }

    // Reads under the system's data lock, as the value comes from the shared record. The channel
    // is a UWORD because scene numbers go past one byte, and `data` is an optional out pointer for
    // values that are returned by address.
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
    // Bits 0 and 1 are set beforehand to show that they survive: 0x03 becomes 0x07 when the flag
    // is set and returns to 0x03 when it is cleared.
    Live().mChannels[5].mFlags = 0x03;

    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 5, 0, 1);
    EXPECT_EQ(Live().mChannels[5].mFlags, 0x07);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 5), 1u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 6), 0u);
    EXPECT_EQ(watcher.mInformed, 1);

    // 0xFFFE is nonzero but has bit 0 clear. It must clear the flag, so the lowest bit decides and
    // a plain test for nonzero would be wrong.
    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 5, 0, 0xFFFE);
    EXPECT_EQ(Live().mChannels[5].mFlags, 0x03);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 5), 0u);
    EXPECT_EQ(watcher.mInformed, 2);

    // A channel beyond the record changes nothing and reads 0; the message is still informed.
    RecordingObject beyond;
    mSystem->AddToInformList(&beyond, DEST_SCENEFILTER, PARAM_SCENEFILTER_CHANNEL_SAFE, 200);
    // The whole record is compared, not just the flags, so a write that lands past the channel
    // table but still inside the record is caught too.
    const auto before = std::make_unique<sNVData>(Live());
    Send(PARAM_SCENEFILTER_CHANNEL_SAFE, 200, 0, 1);
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));
    EXPECT_EQ(Read(PARAM_SCENEFILTER_CHANNEL_SAFE, 200), 0u);
    EXPECT_EQ(beyond.mInformed, 1);
}

// The value packs the item number in its low byte and the set flag in bit 8: 0x0101 sets item 1,
// 0x0001 clears it. Watchers are informed on the channel with the item's number, although the
// message itself is sent on channel 0.
TEST_F(SceneFilterRecipientTest, GlobalItemsSetAndClearTheLiveSceneFilter)
{
    const std::uint64_t preampBit = std::uint64_t{1} << 3;
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 1);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0101); // item 1 (input preamps), set
    // Item 1 is spread over the channel words as bit 3, for channels 0 to 55 alone. The words from
    // 56 on must stay zero.
    for (unsigned c = 0; c < NVImage::kNumChannels; ++c)
        EXPECT_EQ(std::uint64_t{Live().mSceneFilter.mChannelWords[c]}, c < 56 ? preampBit : 0u) << c;
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, 1), 1u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, 0), 0u);
    // Reading the all-items number answers whether some item is set: it gives 1 here with item 1
    // set and item 0 clear, and 0 once item 1 is cleared again.
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, kAllFilterItems), 1u);
    EXPECT_EQ(watcher.mInformed, 1);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0001); // item 1, clear
    EXPECT_EQ(std::uint64_t{Live().mSceneFilter.mChannelWords[0]}, 0u);
    EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, kAllFilterItems), 0u);
    EXPECT_EQ(watcher.mInformed, 2);

    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0157); // item 87, set: every item
    for (unsigned item = 0; item < kNumFilterItems; ++item)
        EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, item), 1u) << item;
    sFilterItemMask packed;
    // Packing turns the channel words back into an item mask. Equality with the used bits shows
    // that setting everything reached each used item and left the unused mask bits at zero.
    PackChannelFilter(Live().mSceneFilter, packed);
    EXPECT_EQ(0, std::memcmp(&packed, &kUsedFilterItemBits, sizeof packed));
}

TEST_F(SceneFilterRecipientTest, ItemsBeyondTheTableChangeNothingAndReadZero)
{
    // All items are set first. Otherwise a wrongly applied clear, or a read past the table, would
    // find zeros and go unnoticed.
    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0157);
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 88);
    const auto before = std::make_unique<sNVData>(Live());
    Send(PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0x0058); // item 88, clear
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));
    EXPECT_EQ(watcher.mInformed, 1);
    // 299 and 1000 do not fit in a byte. Cut to eight bits, 299 would become item 43, which is
    // set, so reading 0 proves the full number is checked.
    for (UWORD item : {88, 255, 299, 1000})
        EXPECT_EQ(Read(PARAM_SCENEFILTER_GLOBAL_ITEM, item), 0u) << item;
}

// Parameter 14 as the console sends it: a long frame with the scene number and the four-word mask.
cCMNetMessage FilterUpdate(UWORD scene, const sFilterItemMask& mask, uint32_t length = 23)
{
    // Bytes 0 to 2 hold the destination twice and the parameter, bytes 3 and 4 the scene number
    // low byte first, and bytes 5 and 6 stay zero. The 16 mask bytes start at 7, which gives the
    // full length of 23.
    std::vector<UBYTE> bytes(length, 0);
    const UBYTE head[] = {DEST_SCENEFILTER, DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE, UBYTE(scene),
                          UBYTE(scene >> 8)};
    std::memcpy(bytes.data(), head, std::min<std::size_t>(sizeof head, length));
    // Writes the mask words low byte first and drops what lies past `length`. With length 22 the
    // one byte lost is the top byte of word 3, at 7 + 12 + 3 = 22.
    for (unsigned w = 0; w < 4; ++w)
        for (unsigned b = 0; b < 4; ++b)
            if (7 + 4 * w + b < length)
                bytes[7 + 4 * w + b] = UBYTE(mask.mWords[w] >> (8 * b));
    return cCMNetMessage(bytes.data(), length, MV_MT_PARAM, true);
}

// Adds a stored scene in slot kSlot, a watcher on that scene's channel and a mask with items 1 and
// 84. The scene starts with a filter of all ones, so an update that merges into the old filter
// instead of replacing it leaves bits behind.
class SceneFilterUpdateTest : public SceneFilterRecipientTest
{
protected:
    void SetUp() override
    {
        SceneFilterRecipientTest::SetUp();
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
        mScene = mScenes->GetScene(kSlot);
        std::memset(&mScene->mData.mRecallFilter, 0xFF, sizeof mScene->mData.mRecallFilter);
        mScene->SetValid(true);
        // Serialised after the filter is filled, so that the stored image and the record agree
        // before a test sends its update.
        mScene->SerialiseScene();
        mSystem->AddToInformList(&mWatcher, DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE, kSlot);
        AddFilterItem(mMask, 1);
        AddFilterItem(mMask, 84);
    }

    // Copies the serialised image, which is kept apart from mData. A test can therefore tell a
    // changed record from a rewritten image.
    std::vector<UBYTE> RawImage() const
    {
        std::vector<UBYTE> image(NVImage::kImageSize);
        mScene->CopyImage(image.data());
        return image;
    }

    // 263 is 0x0107, so a handler that drops the high byte would write to slot 7.
    static constexpr UWORD kSlot = 263; // needs both bytes of the scene number
    cSceneManagerRecipient* mScenes = nullptr;
    cNVData* mScene = nullptr;
    RecordingObject mWatcher;
    sFilterItemMask mMask{};
};

TEST_F(SceneFilterUpdateTest, AStoredSceneGetsTheItemsOfTheMaskAsItsOwnFilter)
{
    LogCapture log;
    mConsole->SendFromConsole(FilterUpdate(kSlot, mMask));
    EXPECT_TRUE(log.Contains("sizeof(Message) == 23"));
    EXPECT_EQ(mWatcher.mInformed, 1);

    auto expected = std::make_unique<sNVRecallFilter>();
    // Clears the full memory of the struct, because memcmp would also compare any padding.
    std::memset(expected.get(), 0, sizeof *expected);
    SetFilterItems(*expected, mMask);
    EXPECT_EQ(0, std::memcmp(&mScene->mData.mRecallFilter, expected.get(), sizeof *expected));
    EXPECT_EQ(mScene->mData.mHeader.mFields.mHasFilter, 1);
    EXPECT_TRUE(mScene->IsRecallFilterActive());

    // Offline the scene's image is written again, has-filter byte and filter included.
    const std::vector<UBYTE> image = RawImage();
    EXPECT_EQ(image[NVImage::kHasFilterOffset], 1);
    auto stored = std::make_unique<sNVRecallFilter>();
    std::memset(stored.get(), 0, sizeof *stored);
    DeserialiseRecallFilter(image.data() + NVImage::kRecallFilterOffset, *stored);
    EXPECT_EQ(0, std::memcmp(stored.get(), expected.get(), sizeof *expected));

    const void* filter = nullptr;
    EXPECT_EQ(Read(PARAM_SCENEFILTER_UPDATE, kSlot, &filter), 0u);
    // The read hands out the address of the filter inside the scene's record, not a copy, so what
    // it points to changes with later updates.
    EXPECT_EQ(filter, &mScene->mData.mRecallFilter);

    // An empty mask leaves the scene without a filter.
    mConsole->SendFromConsole(FilterUpdate(kSlot, sFilterItemMask{}));
    EXPECT_EQ(mScene->mData.mHeader.mFields.mHasFilter, 0);
    EXPECT_FALSE(mScene->IsRecallFilterActive());
    EXPECT_EQ(RawImage()[NVImage::kHasFilterOffset], 0);
}

// While online an update still changes the record in memory, but the serialised image must stay
// byte for byte the same.
TEST_F(SceneFilterUpdateTest, OnlineTheSceneImageIsLeftToTheConsole)
{
    mSystem->SetLocalResponder(false);
    const std::vector<UBYTE> before = RawImage();
    mConsole->SendFromConsole(FilterUpdate(kSlot, mMask));
    EXPECT_EQ(mScene->mData.mHeader.mFields.mHasFilter, 1);
    EXPECT_EQ(RawImage(), before);
}

TEST_F(SceneFilterUpdateTest, MissingScenesAndShortUpdatesChangeNothingButAreInformed)
{
    RecordingObject other;
    mSystem->AddToInformList(&other, DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE, 9);
    const std::vector<UBYTE> image = RawImage();
    const auto filter = std::make_unique<sNVRecallFilter>(mScene->mData.mRecallFilter);

    // Slot 9 holds no scene; 300 and 65535 name no slot.
    for (UWORD scene : {UWORD(9), UWORD(300), UWORD(0xFFFF)})
        mConsole->SendFromConsole(FilterUpdate(scene, mMask));
    EXPECT_EQ(other.mInformed, 1);
    // A recognisable address in the out pointer shows that a failed read returns -1 without
    // writing through `data`.
    const void* untouched = &image;
    for (UWORD scene : {UWORD(9), UWORD(300), UWORD(0xFFFF)}) {
        EXPECT_EQ(Read(PARAM_SCENEFILTER_UPDATE, scene, &untouched), static_cast<ULONG>(-1)) << scene;
        EXPECT_EQ(untouched, &image);
    }

    // One byte short of the mask: logged and ignored, still informed.
    LogCapture log;
    mConsole->SendFromConsole(FilterUpdate(kSlot, mMask, 22));
    EXPECT_TRUE(log.Contains("sizeof(Message) == 22"));
    EXPECT_TRUE(log.Contains("cSceneFilterRecipient::SceneFilterUpdate Scene:263 filter update too short: 22 bytes, "
                             "expected 23"));
    EXPECT_EQ(mWatcher.mInformed, 1);
    EXPECT_EQ(0, std::memcmp(&mScene->mData.mRecallFilter, filter.get(), sizeof *filter));
    EXPECT_EQ(RawImage(), image);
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
    // Carries parameter 13 with a well-formed header but another message type. It goes straight to
    // the recipient's entry point, which has to look at the type before it acts on the parameter.
    const UBYTE notParam[] = {DEST_SCENEFILTER, DEST_SCENEFILTER, 13, 0, 0, 1, 1};
    cCMNetMessage other(notParam, sizeof notParam, MV_MT_LAMPS);
    mRecipient->EntrypointMessage(other, nullptr);
    EXPECT_EQ(watcher.mInformed, 0);
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join("\n").toStdString();
    EXPECT_EQ(0, std::memcmp(before.get(), &Live(), sizeof(sNVData)));

    // Comes after the check for an empty log, because reading an unknown parameter does write a
    // line.
    EXPECT_EQ(Read(20, 0), static_cast<ULONG>(-1));
    EXPECT_TRUE(log.Contains("cSceneFilterRecipient::GetNVValueForParam Unhandled Param:20"));
}

} // namespace
