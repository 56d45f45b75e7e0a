// The state record container: the image envelope, the read checks and their failures, the name,
// the recall-filter flag and the record accessors.
#include "StateImageFixtures.h"

#include "ChannelConfigTable.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

using namespace StateFixtures;
using namespace NVImage;

namespace {

// Computes the checksum with zlib directly, as a reference independent of the class. The range
// runs from start up to the checksum word, which is itself left out.
std::uint32_t ZlibCRC(const Image& image, std::size_t start)
{
    return static_cast<std::uint32_t>(crc32(0L, image.data() + start, static_cast<uInt>(kCRCOffset - start)));
}

// Has to be the last change made to an image, since any later edit between start and the checksum
// word makes the stored value stale. The start must also suit the sentinels the image holds.
void StoreCRC(Image& image, std::size_t start)
{
    PutWord(image, kCRCOffset, ZlibCRC(image, start));
}

bool SameRecord(const sNVData& a, const sNVData& b)
{
    return std::memcmp(&a, &b, sizeof(sNVData)) == 0;
}

// Decodes an image without going through cNVData, giving the record that a successful load should
// produce. Starting from zeros keeps any field the decoder does not write predictable.
std::unique_ptr<sNVData> Read(const Image& image)
{
    auto record = ZeroRecord();
    DeserialiseStateImage(image.data(), *record);
    return record;
}

// Returns the image as the container holds it. Edits to mData do not appear here until
// SerialiseScene has run.
Image RawImage(const cNVData& data)
{
    Image image(kImageSize);
    data.CopyImage(image.data());
    return image;
}

// These are the logged lines. For a version failure the log omits the number, while the error text
// kept in the record includes it.
const QString kNoSentinels = "cNVData::DeserialiseScene: No valid sentinels found - invalid scene data";
const QString kIncompatible = "cNVData::DeserialiseScene: Incompatible NV Version - invalid scene data";

// What a read leaves in the record: the record as before, the image read in the current layout, or
// the image converted from the earlier layout.
enum class Record { Kept, Read, Converted };

} // namespace

TEST(NVDataTest, SerialiseSceneWritesHeaderBodyFillAndChecksum)
{
    auto scene = std::make_unique<cNVData>();
    scene->mData = *PatternRecord();
    scene->SetName("Main Show");
    scene->SerialiseScene();
    const Image image = RawImage(*scene);

    // A second serialisation of the same record, made by the fixture, serves as the reference for
    // everything before kFillSize.
    const Image body = Serialised(scene->mData);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + kFillSize, body.begin()));
    EXPECT_EQ(std::memcmp(image.data(), scene->mData.mHeader.mBytes, kHeaderSize), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + kNameOffset), "Main Show");
    // Sample positions inside the body that are filled with 0xFF, in contrast to the zeros
    // required between the body and the checksum.
    for (std::size_t i : {513u, 514u, 515u, 98340u, 98343u})
        EXPECT_EQ(image[i], 0xFF) << i;
    EXPECT_TRUE(std::all_of(image.begin() + kFillSize, image.begin() + kCRCOffset, [](UBYTE b) { return b == 0; }));
    // The record holds the current sentinels, so the checksum starts at kCurrentCRCStart; the next
    // test covers the other start.
    EXPECT_EQ(Word(image, kCRCOffset), ZlibCRC(image, kCurrentCRCStart));
    EXPECT_EQ(scene->CalcImageCRC(image.data()), ZlibCRC(image, kCurrentCRCStart));
    EXPECT_TRUE(scene->TestCheckSum(image.data()));
}

// The start of the checksum range depends on the sentinels found in the image. A default record
// has none, so the other start applies.
TEST(NVDataTest, ChecksumStartsAt20WithoutTheCurrentSentinels)
{
    cNVData empty;
    empty.SerialiseScene();
    const Image image = RawImage(empty);
    EXPECT_FALSE(cNVData::HasCurrentSentinels(image.data()));
    EXPECT_EQ(Word(image, kCRCOffset), ZlibCRC(image, kOtherCRCStart));

    auto refused = std::make_unique<cNVData>();
    LogCapture log;
    // The stored checksum matches its range here, so the refusal rests on the missing sentinels
    // alone.
    refused->LoadImage(image.data(), true);
    EXPECT_FALSE(refused->IsValid());
    EXPECT_EQ(log.Texts(), QStringList{kNoSentinels});
}

// Serialising over a loaded image replaces the body and the checksum but leaves the bytes in
// between, so data stored there survives an edit.
TEST(NVDataTest, SerialiseSceneKeepsImageBytesBeyondTheBody)
{
    Image image = ValidImage();
    image[100000] = 0x5A;
    // The last byte before the checksum word marks the far end of the preserved area.
    image[kCRCOffset - 1] = 0xA5;
    // Both marks lie inside the checksum range, so the checksum is renewed, or the constructor
    // would refuse the image.
    StoreCRC(image, kCurrentCRCStart);
    auto scene = std::make_unique<cNVData>(image.data());
    ASSERT_TRUE(scene->IsValid());

    scene->mData.mChannels[0].mName[0] = 'Q';
    scene->SerialiseScene();
    const Image written = RawImage(*scene);
    EXPECT_EQ(written[100000], 0x5A);
    EXPECT_EQ(written[kCRCOffset - 1], 0xA5);
    EXPECT_EQ(written[kChannelsOffset], 'Q');
    // The new checksum covers the preserved bytes as well as the edited body.
    EXPECT_EQ(Word(written, kCRCOffset), ZlibCRC(written, kCurrentCRCStart));
}

TEST(NVDataTest, SerialiseSceneDoesNothingWhileOnlineDataIsIgnored)
{
    const Image image = ValidImage();
    auto scene = std::make_unique<cNVData>(image.data());
    // From here on serialising is suppressed. Rename, which normally updates the raw image too,
    // must also leave each byte of it unchanged.
    scene->SetOnlineIgnoreData(true);
    scene->mData.mChannels[0].mName[0] = 'Q';
    scene->Rename("Other");
    EXPECT_EQ(RawImage(*scene), image);
}

// Each case loads an image into a record that already has an error text, a set valid flag and a
// marked channel. This shows that a refusal changes the error text only, and that a success clears
// it and replaces both record and raw image.
TEST(NVDataTest, ARefusedImageLeavesRecordRawImageAndValidFlagAsTheyWere)
{
    const QString priorError = "Scene contains invalid checksum: 0x1";
    // Returns a function that makes the image, so it is built when its case runs and not while the
    // table is set up.
    auto withVersion = [](std::uint32_t version) { return [version] { return ValidImage(2, version); }; };
    // The stored value 43981 is 0xABCD, which is how it appears in the expected messages.
    auto badCRC = [](std::uint32_t stored) {
        return [stored] {
            Image image = ValidImage(2);
            PutWord(image, kCRCOffset, stored);
            return image;
        };
    };
    // Builds an image with the earlier layout's sentinels, on request together with the current
    // ones, to show which layout is tried first.
    auto earlier = [](bool alsoCurrent) {
        return [alsoCurrent] {
            Image image = alsoCurrent ? ValidImage(2) : Image(kImageSize, 0);
            // Sentinels are numbered from 1, whereas the offset array starts at 0, hence n - 1.
            for (std::size_t n = 1; n <= kNumSentinels; ++n)
                PutWord(image, kV1SentinelOffsets[n - 1], SentinelValue(n));
            if (alsoCurrent) // the earlier offsets lie inside current blocks; put the current ones back
                for (std::size_t n = 1; n <= kNumSentinels; ++n)
                    PutWord(image, SentinelOffset(n), SentinelValue(n));
            // The range has to follow the sentinels: an image that also carries the current ones
            // is summed from the current start.
            StoreCRC(image, alsoCurrent ? kCurrentCRCStart : kOtherCRCStart);
            return image;
        };
    };

    struct Case {
        const char* name;
        std::function<Image()> make;
        bool testCRC;
        std::function<QStringList(const Image&)> logs;
        QString error; // empty after success, the reason after a refusal
        Record record;
    };
    const auto none = [](const Image&) { return QStringList{}; };
    const auto only = [](QString line) { return [line](const Image&) { return QStringList{line}; }; };
    // Versions read from the low byte: 0x00000601 is 1.6 and 0x00000102 is 2.1. An image with both
    // sets of sentinels counts as Converted, because the earlier layout is tested first.
    const Case cases[] = {
        {"valid", withVersion(0x03010002), true, none, "", Record::Read},
        {"no sentinels",
         [] {
             // One missing sentinel out of the set is enough to refuse the image. The checksum is
             // stored for the other start, so it is not the cause.
             Image image = ValidImage(2);
             PutWord(image, SentinelOffset(14), 0);
             StoreCRC(image, kOtherCRCStart);
             return image;
         },
         true, only(kNoSentinels), "No valid sentinels found - invalid scene data", Record::Kept},
        {"bad checksum, test on", badCRC(43981), true,
         [](const Image& image) {
             // A bad checksum logs twice: first the comparison with eight padded digits, then the
             // caught exception with the value unpadded, as 0xabcd.
             return QStringList{QString::asprintf("cNVData::TestCheckSum Bad Checksum Expected:0x%08X Found:0000ABCD",
                                                  ZlibCRC(image, kCurrentCRCStart)),
                                "DeserialiseSceneAndCatchExceptions Msg:Scene contains invalid checksum: 0xabcd"};
         },
         "Scene contains invalid checksum: 0xabcd", Record::Kept},
        {"bad checksum, test off", badCRC(43981), false, none, "", Record::Read},
        {"version 2.1", withVersion(0x00000102), true, only(kIncompatible),
         "Incompatible NV Version 2.1.0.0 - invalid scene data", Record::Kept},
        {"version 3.0", withVersion(0x00000003), true, only(kIncompatible),
         "Incompatible NV Version 3.0.0.0 - invalid scene data", Record::Kept},
        {"version 1.6 in the current layout", withVersion(0x00000601), true, none, "", Record::Read},
        {"earlier layout", earlier(false), true, none, "", Record::Converted},
        {"earlier layout tested first", earlier(true), true, none, "", Record::Converted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_unique<cNVData>();
        Image first = ValidImage(1);
        // A stored checksum of 1 makes this first load fail, leaving a known error text that a
        // later success has to clear.
        PutWord(first, kCRCOffset, 1);
        record->LoadImage(first.data(), true);
        ASSERT_EQ(QString::fromStdString(record->GetErrorText()), priorError);
        // The failed load does not set the flag, so it is set by hand; otherwise a refusal that
        // cleared it would go unnoticed.
        record->SetValid(true);
        record->mData.mChannels[5].mName[0] = 'K';
        const sNVData before = record->mData;
        const Image rawBefore = RawImage(*record);

        const Image image = c.make();
        // Opened only now, so that the lines logged by the deliberate first failure are not
        // counted.
        LogCapture log;
        const bool accepted = record->LoadImage(image.data(), c.testCRC);

        EXPECT_EQ(accepted, c.record != Record::Kept);
        EXPECT_EQ(log.Texts(), c.logs(image));
        EXPECT_EQ(QString::fromStdString(record->GetErrorText()), c.error);
        EXPECT_TRUE(record->IsValid()); // set before; a refusal leaves it as it was
        switch (c.record) {
        case Record::Kept:
            EXPECT_TRUE(SameRecord(record->mData, before));
            break;
        case Record::Read:
            // The reference is decoded from the same image, so nothing of the earlier record,
            // including the 'K' mark, may remain.
            EXPECT_TRUE(SameRecord(record->mData, *Read(image)));
            break;
        case Record::Converted: // by the earlier-layout importer, then upgraded and stamped 2.0.3.1
            // The converted record must differ both from what was there and from the image decoded
            // as if it had the current layout.
            EXPECT_FALSE(SameRecord(record->mData, before));
            EXPECT_FALSE(SameRecord(record->mData, *Read(image)));
            EXPECT_EQ(record->mData.mHeader.mFields.mVersion, 0x01030002u);
            break;
        }
        // After success the raw image is the one passed in, even when the record was converted
        // from the earlier layout.
        EXPECT_EQ(RawImage(*record), accepted ? image : rawBefore);
    }
}

TEST(NVDataTest, VersionWordPassesMajorZeroOrOneAndVersionTwoZero)
{
    // Major 0 or 1 passes with any other bytes. Major 2 passes only with minor 0, whatever the
    // upper two bytes are: 0xFFFF0002 is accepted and 0x00000102 is not. Greater majors fail.
    const std::pair<std::uint32_t, bool> cases[] = {{0x00000000, true},  {0x00000001, true},  {0x00000601, true},
                                                    {0xFFFFFF01, true},  {0x00000100, true},  {0x03010002, true},
                                                    {0xFFFF0002, true},  {0x00000102, false}, {0x00000003, false},
                                                    {0x000000FE, false}, {0x00010003, false}};
    cNVData checker;
    auto record = ZeroRecord();
    for (auto [version, compatible] : cases) {
        record->mHeader.mFields.mVersion = version;
        EXPECT_EQ(checker.IsVersionCompatible(*record), compatible) << std::hex << version;
    }
}

TEST(NVDataTest, ImageConstructorAndConverterStartFromAZeroedRecord)
{
    const Image valid = ValidImage(3);
    auto accepted = std::make_unique<cNVData>(valid.data());
    EXPECT_TRUE(accepted->IsValid());
    EXPECT_TRUE(SameRecord(accepted->mData, *Read(valid)));
    EXPECT_EQ(RawImage(*accepted), valid);
    // The flag starts at the opposite of the expected result here, and again before the refused
    // image, so a converter that never wrote it would be caught.
    bool ok = false;
    EXPECT_TRUE(SameRecord(NVDataFromImage(valid.data(), &ok), *Read(valid)));
    EXPECT_TRUE(ok);

    // Neither layout's sentinels, but a checksum that matches: nothing converts, nothing stale leaks.
    Image empty(kImageSize, 0x00);
    // A marker in the channel area: if any part of the refused image were decoded, the record
    // would no longer be all zeros.
    empty[kChannelsOffset] = 'X';
    StoreCRC(empty, kOtherCRCStart);
    LogCapture log;
    auto refused = std::make_unique<cNVData>(empty.data());
    EXPECT_FALSE(refused->IsValid());
    EXPECT_TRUE(SameRecord(refused->mData, *ZeroRecord()));
    EXPECT_EQ(RawImage(*refused), Image(kImageSize, 0x00)); // a refused image is not kept
    ok = true;
    EXPECT_TRUE(SameRecord(NVDataFromImage(empty.data(), &ok), *ZeroRecord()));
    EXPECT_FALSE(ok);
    // The same line appears twice, once from the constructor and once from NVDataFromImage.
    EXPECT_EQ(log.Texts(), (QStringList{kNoSentinels, kNoSentinels}));
}

TEST(NVDataTest, LoadOverlaysReloadRereadsTheRawImageWithoutTheChecksum)
{
    auto record = std::make_unique<cNVData>(ValidImage(1).data());
    Image second = ValidImage(2);
    // The wrong checksum is accepted because the test is off, and it stays in the raw image for
    // the reload further down.
    PutWord(second, kCRCOffset, 0x12345678);
    record->LoadImage(second.data(), false);
    EXPECT_TRUE(record->IsValid());
    EXPECT_TRUE(SameRecord(record->mData, *Read(second)));

    // An edit to the live record that is never serialised, so the reload must discard it.
    record->mData.mChannels[0].mName[0] = 'Q';
    record->SetValid(false);
    // Rereads the stored raw image with its wrong checksum. The reload succeeds and sets the valid
    // flag again, which shows that the checksum is not tested.
    record->ReloadImage();
    EXPECT_TRUE(record->IsValid());
    EXPECT_TRUE(SameRecord(record->mData, *Read(second)));
}

TEST(NVDataTest, NameKeeps31PrintableCharacters)
{
    struct Case {
        const char* name;
        const char* stored;
    };
    // The second name has 32 characters and loses its last one. Bytes outside the range from space
    // to '~' become a dot each. The literals are split because a hex escape would otherwise take
    // in a following letter such as a, b or c.
    const Case cases[] = {
        {"Main Show", "Main Show"},
        {"0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789ABCDE"},
        {"\x7F"
         "a\x80"
         "b\x01"
         "c\x1F",
         ".a.b.c."},
        {"~ !", "~ !"},
    };
    auto scene = std::make_unique<cNVData>();
    for (const Case& c : cases) {
        // The field is filled with 'x' first, so the zeros required behind the name must come from
        // SetName itself.
        std::memset(scene->mData.mHeader.mFields.mName, 'x', kNameSize);
        scene->SetName(c.name);
        const UBYTE* field = scene->mData.mHeader.mFields.mName;
        const std::size_t length = std::strlen(c.stored);
        EXPECT_EQ(std::memcmp(field, c.stored, length), 0) << c.name;
        EXPECT_TRUE(std::all_of(field + length, field + kNameSize, [](UBYTE b) { return b == 0; })) << c.name;
    }

    // GetSceneName returns at most 16 characters, fewer than the field can store, so this
    // 20-character name is cut after "na".
    scene->SetName("A twenty-char name!!");
    EXPECT_EQ(scene->GetSceneName(), "A twenty-char na");
    // A first byte of 0xFF, like a zero, marks the name as empty, whatever characters follow it.
    scene->mData.mHeader.mFields.mName[0] = 0xFF;
    EXPECT_EQ(scene->GetSceneName(), "");
    scene->mData.mHeader.mFields.mName[0] = 0;
    EXPECT_EQ(scene->GetSceneName(), "");
}

TEST(NVDataTest, RenameStoresTheNameInTheImage)
{
    auto scene = std::make_unique<cNVData>(ValidImage().data());
    scene->Rename("Encore");
    const Image image = RawImage(*scene);
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + kNameOffset), "Encore");
    // The name is part of the image, so Rename has to renew the checksum along with it.
    EXPECT_TRUE(scene->TestCheckSum(image.data()));
}

// Offline, the flag is worked out from the record on each call. While online data is ignored, a
// cached value is returned, and it changes only through UpdateRecallFilterFlag.
TEST(NVDataTest, RecallFilterFlagIsComputedOrCachedWhileOnline)
{
    auto scene = std::make_unique<cNVData>();
    sNVRecallFilter copy;
    EXPECT_FALSE(scene->IsRecallFilterActive());
    scene->mData.mSceneFilter.mGlobalWord = 1; // the live global filter does not count
    EXPECT_FALSE(scene->GetRecallFilter(copy));

    // A single bit in the last DCA field is enough to make the filter active.
    scene->mData.mRecallFilter.mDCAFields[31] = 0x100;
    EXPECT_TRUE(scene->IsRecallFilterActive());
    EXPECT_TRUE(scene->GetRecallFilter(copy));
    EXPECT_EQ(std::memcmp(&copy, &scene->mData.mRecallFilter, sizeof copy), 0);

    scene->SetOnlineIgnoreData(true);
    EXPECT_FALSE(scene->IsRecallFilterActive()); // the cache was never filled
    scene->UpdateRecallFilterFlag();
    EXPECT_TRUE(scene->IsRecallFilterActive());
    scene->mData.mRecallFilter.mDCAFields[31] = 0;
    // The record no longer has an active filter, but the cache still says so until the flag is
    // updated or online mode ends.
    EXPECT_TRUE(scene->IsRecallFilterActive());
    scene->SetOnlineIgnoreData(false);
    EXPECT_FALSE(scene->IsRecallFilterActive());
}

TEST(NVDataTest, PreampAndDigitalSocketEntriesAddressTheirImageBytes)
{
    struct Case {
        unsigned type;
        unsigned index;
        long imageOffset; // -1: none
    };
    // Entries are four bytes long, so the last local one lies at 80488 + 58 * 4 = 80720. Type 1
    // has 59 entries, types 2 and 4 have 128 each, and the other types tested have none.
    const Case preamps[] = {{1, 0, 80488}, {1, 58, 80720},  {1, 59, -1},  {2, 0, 80724}, {2, 127, 81232}, {2, 128, -1},
                            {4, 0, 81236}, {4, 127, 81744}, {4, 128, -1}, {3, 0, -1},    {0, 0, -1},      {5, 1, -1}};
    for (const Case& c : preamps) {
        auto scene = std::make_unique<cNVData>();
        sNVSocketPreamp* entry = scene->GetPreampEntry(c.type, c.index);
        ASSERT_EQ(entry == nullptr, c.imageOffset < 0) << c.type << "/" << c.index;
        // A source carries the type in its upper half and the index in its lower half: type 2,
        // index 127 is 0x0002007F. Both lookups must return the same entry.
        EXPECT_EQ(scene->GetPreampEntryForSource(c.type << 16 | c.index), c.index < 256 ? entry : nullptr);
        if (!entry)
            continue;
        *entry = {0xABCD, 1, 2};
        const Image image = Serialised(scene->mData);
        // The fields are stored low byte first as CD AB 01 02, which read back as one word gives
        // 0x0201ABCD.
        EXPECT_EQ(Word(image, static_cast<std::size_t>(c.imageOffset)), 0x0201ABCDu) << c.type << "/" << c.index;
    }

    // Here an entry is one byte, with 256 for each type: type 2 ends at 91116 + 255 = 91371 and
    // type 4 begins at the next byte.
    const Case sockets[] = {{2, 0, 91116}, {2, 255, 91371}, {4, 0, 91372}, {4, 255, 91627},
                            {2, 256, -1},  {3, 0, -1},      {1, 0, -1}};
    for (const Case& c : sockets) {
        auto scene = std::make_unique<cNVData>();
        UBYTE* entry = scene->GetDigitalSocketEntry(c.type, c.index);
        ASSERT_EQ(entry == nullptr, c.imageOffset < 0) << c.type << "/" << c.index;
        if (!entry)
            continue;
        *entry = 0x5C;
        EXPECT_EQ(Serialised(scene->mData)[static_cast<std::size_t>(c.imageOffset)], 0x5C);
    }
}

TEST(NVDataTest, StereoBitsOfInputPairsAndMixes)
{
    auto scene = std::make_unique<cNVData>();
    cNVData::SetInputStereoPair(2, true, scene->mData);
    // Input 66 belongs to pair 33, which is bit 1 of the second word; input 2 is pair 1, bit 1 of
    // the first word.
    cNVData::SetInputStereoPair(66, true, scene->mData);
    EXPECT_EQ(scene->mData.mConfig.mInputStereo[0], 0x2u);
    EXPECT_EQ(scene->mData.mConfig.mInputStereo[1], 0x2u);
    // Only the first channel of a linked pair reports stereo, so 3 and 67 give false. Channel 300
    // lies beyond the stored bits and gives false as well.
    const std::pair<unsigned, bool> inputs[] = {{2, true},  {3, false},  {0, false},
                                                {66, true}, {67, false}, {300, false}};
    for (auto [channel, stereo] : inputs)
        EXPECT_EQ(scene->IsInputStereoPair(channel), stereo) << channel;
    cNVData::SetInputStereoPair(2, false, scene->mData);
    EXPECT_FALSE(scene->IsInputStereoPair(2));

    cNVData::SetMixStereo(0, true, scene->mData);
    // The setter takes a mix number but IsMixStereo takes a channel number, which is 72 higher:
    // mix 33 is channel 105.
    cNVData::SetMixStereo(33, true, scene->mData);
    cNVData::SetMixStereo(128, true, scene->mData); // beyond the 128 mix bits: ignored
    EXPECT_EQ(scene->mData.mConfig.mMixStereo[0], 0x1u);
    EXPECT_EQ(scene->mData.mConfig.mMixStereo[1], 0x2u);
    // Channels below 72 are not mixes, and 200 would be mix 128, just past the last bit; all of
    // these give false.
    const std::pair<unsigned, bool> mixes[] = {{72, true},  {73, false}, {105, true},
                                               {71, false}, {0, false},  {200, false}};
    for (auto [channel, stereo] : mixes)
        EXPECT_EQ(scene->IsMixStereo(channel), stereo) << channel;
}

TEST(NVDataTest, CopyAccessorsMoveWholeRecordsAndRefuseIndexesBeyondThem)
{
    auto scene = std::make_unique<cNVData>();
    scene->mData = *PatternRecord();

    sNVDCA dca{};
    EXPECT_TRUE(scene->CopyDCAOut(31, dca));
    EXPECT_EQ(std::memcmp(&dca, &scene->mData.mDCAs[31], sizeof dca), 0);
    EXPECT_TRUE(scene->CopyDCAIn(0, dca));
    EXPECT_EQ(std::memcmp(&scene->mData.mDCAs[0], &dca, sizeof dca), 0);
    EXPECT_FALSE(scene->CopyDCAOut(32, dca));
    EXPECT_FALSE(scene->CopyDCAIn(32, dca));

    sNVMuteGroup group{};
    EXPECT_TRUE(scene->CopyMuteGroupOut(31, group));
    EXPECT_TRUE(scene->CopyMuteGroupIn(1, group));
    // Entry 31 was copied out and then in at 1, so the two places in the record must now be equal.
    EXPECT_EQ(std::memcmp(&scene->mData.mMuteGroups[1], &scene->mData.mMuteGroups[31], sizeof group), 0);
    EXPECT_FALSE(scene->CopyMuteGroupOut(32, group));
    EXPECT_FALSE(scene->CopyMuteGroupIn(32, group));

    UBYTE config[kNumConfigBytes] = {0, 4, 4, 4, 0, 8, 0, 3, 1, 1};
    scene->CopyConfigBytesIn(config);
    // One byte longer than the configuration, so a copy that trusted the buffer size would show in
    // the extra byte.
    UBYTE configBack[kNumConfigBytes + 1] = {};
    scene->CopyConfigBytes(configBack, sizeof configBack); // at most the ten bytes
    EXPECT_EQ(std::memcmp(configBack, config, sizeof config), 0);
    EXPECT_EQ(configBack[kNumConfigBytes], 0);

    std::uint32_t words[kNumStereoWords] = {1, 2, 3, 4};
    std::uint32_t back[kNumStereoWords] = {};
    scene->CopyInputStereoWordsIn(words);
    scene->CopyInputStereoWordsOut(back);
    EXPECT_EQ(std::memcmp(back, words, sizeof words), 0);
    EXPECT_TRUE(scene->IsInputStereoPair(0));
    // Words 0 to 3 are the input stereo words and words 4 to 7 the mix stereo words; an index
    // beyond them gives 0.
    EXPECT_EQ(scene->GetConfigWord(3), 4u);
    const std::uint32_t mixWords[kNumStereoWords] = {8, 7, 6, 5};
    scene->CopyMixStereoWordsIn(mixWords);
    scene->CopyMixStereoWordsOut(back);
    EXPECT_EQ(std::memcmp(back, mixWords, sizeof mixWords), 0);
    // The first mix word is 8, which is bit 3, so mix 3 or channel 72 + 3 = 75 is stereo.
    EXPECT_TRUE(scene->IsMixStereo(75));
    EXPECT_EQ(scene->GetConfigWord(4), 8u);
    EXPECT_EQ(scene->GetConfigWord(7), 5u);
    EXPECT_EQ(scene->GetConfigWord(8), 0u);
}

TEST(NVDataTest, ApplyingASceneImageRebuildsTheLayoutAndDropsMicMixerChannelsItNoLongerHas)
{
    auto scene = std::make_unique<cNVData>();
    SetSentinels(scene->mData);
    cNVData::SetInputStereoPair(2, true, scene->mData);
    scene->mData.mConfig.mBytes[0] = 1; // one mono group at 72
    const UBYTE selections[] = {2, 3, 4, 0xFF, 72, 73, 122, 200};
    // The assignments are stored uncleaned, so the clean-up has to happen when the image is
    // applied to the live record.
    std::memcpy(scene->mData.mAMM.mSelections, selections, sizeof selections);
    scene->SetName("Applied");
    scene->SerialiseScene();
    Image image(kImageSize);
    scene->CopyImage(image.data());

    auto live = std::make_unique<cNVData>();
    live->ApplySceneImage(image.data());
    EXPECT_TRUE(live->IsValid());
    EXPECT_EQ(live->GetSceneName(), "Applied");
    // Input 3 is taken up by its stereo partner, while the single mono group places a group at
    // channel 72 and nothing at 73.
    EXPECT_EQ(ChannelKind(3), CHANNEL_KIND_NONE);
    EXPECT_EQ(ChannelKind(72), CHANNEL_KIND_GROUP);
    // Stereo 2, absent 3, 73 and 122 and above lose their channel; mono 4 and group 72 keep theirs.
    const UBYTE expected[] = {0xFF, 0xFF, 4, 0xFF, 72, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(live->mData.mAMM.mSelections, expected, sizeof expected), 0);
    // The table is global and this test has no fixture to restore it, so the layout of this scene
    // must not be left for later tests.
    ResetChannelConfigTable();
}
