// The state image body: what the writer covers, where fields land, and what a write and read keep.
#include "StateImageFixtures.h"

#include "ChannelImage.h"
#include "MixerImage.h"
#include "RackImage.h"
#include "RecallFilterImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace StateFixtures;
using namespace NVImage;

namespace {

// Bit mask of the bits the writer must leave alone, per image byte, taken from the layout tables.
std::vector<UBYTE> ExpectedUntouchedBits()
{
    // A set bit means the writer must leave it as it was. Everything starts as written, and the
    // layout's exceptions are marked below.
    std::vector<UBYTE> bits(kImageSize, 0);
    // Marks whole bytes that belong to no field.
    auto gap = [&](std::size_t offset, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bits[offset + i] = 0xFF;
    };
    // Marks part of a byte, where a narrow field shares it with bits the writer preserves. The
    // mask names the preserved bits, so 0xF0 means a four-bit field in the low half.
    auto keep = [&](std::size_t offset, UBYTE mask) { bits[offset] |= mask; };

    // Pairs of absolute offset and length. The last pair covers everything from the end of the
    // body to the end of the image, which the body writer must not touch.
    const std::pair<std::size_t, std::size_t> globalGaps[] = {
        {513, 3},   {530, 2},   {83746, 2}, {85233, 3}, {85250, 2}, {88069, 3},
        {90862, 2}, {90868, 4}, {91044, 4}, {91050, 2}, {91666, 2}, {kBodyEnd, kImageSize - kBodyEnd}};
    for (auto [offset, size] : globalGaps)
        gap(offset, size);

    // These offsets count from the start of a channel and repeat for each one. Byte 303, for
    // example, is the compressor's spare byte, which is neither written nor read.
    const std::pair<std::size_t, std::size_t> channelGaps[] = {
        {13, 3}, {21, 3}, {51, 1}, {55, 1}, {82, 2}, {122, 2}, {174, 2}, {242, 2}, {303, 1}, {307, 1}, {333, 3}};
    for (std::size_t c = 0; c < kNumChannels; ++c) {
        const std::size_t base = kChannelsOffset + kChannelSize * c;
        for (auto [offset, size] : channelGaps)
            gap(base + offset, size);
        // Three flag bits are written and bits 3 to 7 are left alone.
        keep(base + kChannelFlagsOffset, 0xF8);
    }
    for (std::size_t d = 0; d < kNumDCAs; ++d)
        gap(kDCAsOffset + kDCASize * d + 5, 3);
    for (std::size_t g = 0; g < kNumMuteGroups; ++g) {
        gap(kMuteGroupsOffset + kMuteGroupSize * g + 5, 3);
        gap(kMuteGroupsOffset + kMuteGroupSize * g + 22, 2);
    }
    for (std::size_t i = 0; i < kNumSoftRotaries; ++i) {
        gap(kSoftRotariesOffset + kSoftRotarySize * i + 13, 3);
        gap(kSoftRotariesOffset + kSoftRotarySize * i + 21, 3);
    }
    for (std::size_t i = 0; i < kNumAuxKeyEntries; ++i)
        gap(kAuxKeyEntriesOffset + kAuxKeyEntrySize * i + 10, 2);
    keep(kLibraryStateOffset + 4, 0xF0);

    // Both filters have the same inner layout, so one description is applied at two base offsets.
    for (std::size_t base : {kSceneFilterOffset, kRecallFilterOffset}) {
        // Each FX unit field takes a four-byte word but owns just its low four bits. The other 28
        // bits keep what the image held.
        for (std::size_t k = 0; k < 16; ++k) {
            keep(base + 980 + 4 * k, 0xF0);
            gap(base + 981 + 4 * k, 3);
        }
        // Two byte arrays of 32 entries each: the first writes one bit per byte, the second three
        // bits.
        for (std::size_t k = 0; k < 32; ++k) {
            keep(base + 1300 + k, 0xFE);
            keep(base + 1332 + k, 0xF8);
        }
        for (std::size_t k = 0; k < 16; ++k)
            keep(base + 1364 + k, 0xFC);
        keep(base + 1380, 0xC0);
        gap(base + 1381, 3);
        keep(base + 1385, 0xFC);
        gap(base + 1386, 2);
        keep(base + 1388, 0xFC);
        gap(base + 1389, 3);
    }

    keep(91630, 0xFC);
    gap(91631, 1);
    keep(91632, 0xF0);
    gap(91633, 3);
    keep(91636, 0xF0);
    gap(91637, 3);
    // A cue entry is eight bytes long and uses six: four for the cue number and two for the scene
    // index.
    for (std::size_t i = 0; i < kNumCueEntries; ++i)
        gap(kCueListOffset + kCueEntrySize * i + 6, 2);
    return bits;
}

std::string Where(std::size_t offset)
{
    return "offset " + std::to_string(offset);
}

} // namespace

// Compares the writer's real coverage with the layout tables in both directions: a field it
// forgets and a gap it overwrites both fail.
TEST(StateImageTest, WriterTouchesEveryLayoutByteAndNoGap)
{
    const auto record = PatternRecord();
    // The same record is written over all ones and over all zeros. A bit the writer sets is equal
    // in both images, and a bit it skips keeps the two different fills.
    const Image overOnes = Serialised(*record, 0xFF);
    const Image overZeros = Serialised(*record, 0x00);
    const std::vector<UBYTE> expected = ExpectedUntouchedBits();

    // Stops after ten reports, since one shifted field could otherwise list thousands of bytes.
    int mismatches = 0;
    for (std::size_t i = 0; i < kImageSize && mismatches < 10; ++i) {
        // XOR leaves a 1 for each skipped bit. A channel's flag byte gives 0xF8: three bits
        // written, five skipped.
        const UBYTE untouched = overOnes[i] ^ overZeros[i];
        if (untouched != expected[i]) {
            ++mismatches;
            ADD_FAILURE() << Where(i) << ": untouched bits 0x" << std::hex << int(untouched) << ", expected 0x"
                          << int(expected[i]);
        }
    }
}

TEST(StateImageTest, SentinelFieldsLandAtTheFourteenOffsets)
{
    const Image image = Serialised(*PatternRecord());
    for (std::size_t n = 1; n <= kNumSentinels; ++n)
        EXPECT_EQ(Word(image, SentinelOffset(n)), SentinelValue(n)) << "sentinel " << n;
    EXPECT_TRUE(cNVData::HasCurrentSentinels(image.data()));
    // An image must match one sentinel set and not the other, because the two checks are how the
    // layouts are told apart.
    EXPECT_FALSE(cNVData::HasV1Sentinels(image.data()));

    auto unset = PatternRecord();
    // One wrong sentinel among the fourteen is enough for the image to be refused.
    unset->mSentinel7 = 0;
    EXPECT_FALSE(cNVData::HasCurrentSentinels(Serialised(*unset).data()));
    EXPECT_FALSE(cNVData::HasCurrentSentinels(Serialised(*ZeroRecord()).data()));
}

// The reader leaves some record bits alone, so the result cannot simply be compared byte for byte.
// Reading the image into two opposite records reveals which bits it really supplied.
TEST(StateImageTest, WriteAndReadGiveBackEveryFieldUpToTheReaderConversions)
{
    const auto original = PatternRecord();
    const Image image = Serialised(*original);

    auto fromZeros = ZeroRecord();
    auto fromOnes = ZeroRecord();
    // Overwrites the zeros with ones, making the starting values opposite in every bit.
    std::memset(fromOnes.get(), 0xFF, sizeof(sNVData));
    DeserialiseStateImage(image.data(), *fromZeros);
    DeserialiseStateImage(image.data(), *fromOnes);

    // The writer and reader narrow some fields, so the original goes through the same conversions
    // before it is compared.
    auto expected = std::make_unique<sNVData>(*original);
    ApplyReaderConversions(*expected);

    const auto* got = reinterpret_cast<const UBYTE*>(fromZeros.get());
    const auto* other = reinterpret_cast<const UBYTE*>(fromOnes.get());
    const auto* want = reinterpret_cast<const UBYTE*>(expected.get());
    int mismatches = 0;
    for (std::size_t i = 0; i < sizeof(sNVData) && mismatches < 10; ++i) {
        // A bit that ended equal in both records came from the image; one that still differs kept
        // its starting value. The cast drops the upper bits that ~ adds by working on an int.
        const UBYTE fed = UBYTE(~(got[i] ^ other[i])); // bits the image set in both records
        // Skipped bits, such as padding or channel flag bits 3 to 7, are ignored here. A field the
        // reader forgot would be ignored as well; the comparison of rewritten images after the
        // loop catches that, as its zeros differ from the pattern.
        if ((got[i] ^ want[i]) & fed) {
            ++mismatches;
            ADD_FAILURE() << "record " << Where(i) << ": got 0x" << std::hex << int(got[i]) << ", expected 0x"
                          << int(want[i]);
        }
    }
    // Written again, the read-back record gives the image of the converted original.
    EXPECT_TRUE(Serialised(*fromZeros) == Serialised(*expected));
}

TEST(StateImageTest, FieldsLandAtTheirImageOffsets)
{
    // One field to set, the absolute offset where it must land, and the bytes expected there.
    struct Case {
        const char* field;
        std::function<void(sNVData&)> set;
        std::size_t offset;
        std::vector<UBYTE> bytes;
    };
    // Offsets are spelled as numbers instead of layout constants, so a changed constant fails here
    // rather than moving along with the test. Multi-byte values are stored low byte first. As an
    // example, the flags of strip 31 in layer 7 lie at 564 + 97 × 7 + 1 + 31 × 3 + 2 = 1339: a
    // layer is one byte plus 32 strips of three bytes, and the flags are a strip's third byte.
    const Case cases[] = {
        {"name of channel 0", [](sNVData& r) { r.mChannels[0].mName[0] = 'A'; }, 1344, {'A'}},
        {"name of channel 121", [](sNVData& r) { r.mChannels[121].mName[12] = 'Z'; }, 1344 + 336 * 121 + 12, {'Z'}},
        {"colour of channel 2",
         [](sNVData& r) { r.mChannels[2].mColour.mValue = 0x11223344; },
         1344 + 672 + 16,
         {0x44, 0x33, 0x22, 0x11}},
        {"source route 5 of channel 1",
         [](sNVData& r) {
             // The index fills two bytes, low byte first, followed by the type and the flag.
             // Routes are four bytes each, so number 5 lies 20 bytes after the first, at 24 + 20 =
             // 44 in the channel.
             r.mChannels[1].mSourceRoutes[5] = {0x0102, 0x03, 0x04};
         },
         1344 + 336 + 44,
         {0x02, 0x01, 0x03, 0x04}},
        {"preamp-model byte 81", [](sNVData& r) { r.mChannels[0].mPreampModel.mByte81 = 0x5A; }, 1344 + 81, {0x5A}},
        {"gate type", [](sNVData& r) { r.mChannels[0].mGate.mType = 4; }, 1344 + 120, {4}},
        {"PEQ band 4 type", [](sNVData& r) { r.mChannels[0].mPEQ.mBands[3].mType = 9; }, 1344 + 124 + 18 + 5, {9}},
        {"GEQ band 30", [](sNVData& r) { r.mChannels[0].mGEQ.mBands[30] = 0xBEEF; }, 1344 + 176 + 60, {0xEF, 0xBE}},
        {"compressor type", [](sNVData& r) { r.mChannels[3].mComp.mType = 7; }, 1344 + 336 * 3 + 244 + 57, {7}},
        {"delay time", [](sNVData& r) { r.mChannels[0].mDelay.mTime = 0x1234; }, 1344 + 304, {0x34, 0x12}},
        {"gang byte", [](sNVData& r) { r.mChannels[0].mGang = 7; }, 1344 + 308, {7}},
        {"DCA mask", [](sNVData& r) { r.mChannels[0].mDCAMask = 0x80000001; }, 1344 + 316, {1, 0, 0, 0x80}},
        {"routing byte", [](sNVData& r) { r.mChannels[0].mRoutingByte = 0x66; }, 1344 + 331, {0x66}},
        {"layer 7 strip 31",
         [](sNVData& r) { r.mLayers[7].mStrips[31].mFlags = 0x33; },
         564 + 97 * 7 + 1 + 93 + 2,
         {0x33}},
        {"DCA 31 name", [](sNVData& r) { r.mDCAs[31].mName[0] = 'D'; }, 42340 + 24 * 31 + 11, {'D'}},
        {"mute group 1 mute", [](sNVData& r) { r.mMuteGroups[1].mMute = 1; }, 43112 + 24 + 8, {1}},
        {"send of channel 121 to mix 49",
         [](sNVData& r) { r.mMixSends[121][49].mLevel = 0xA1B2; },
         43884 + 300 * 121 + 6 * 49,
         {0xB2, 0xA1}},
        {"mixer flag byte", [](sNVData& r) { r.mMixerFlags.mDirectOutFollow = 0x1F; }, 83717, {0x1F}},
        {"monitor flags", [](sNVData& r) { r.mMonitor.mFlags = 0x01FE; }, 83740, {0xFE, 0x01}},
        {"soft key 31 sub-type", [](sNVData& r) { r.mSoftKeys[31].mSubType = 0x44; }, 83752 + 8 * 31 + 3, {0x44}},
        {"soft rotary 0 settings", [](sNVData& r) { r.mSoftRotaries[0].mSettings[3] = 0x21; }, 84008 + 27, {0x21}},
        {"library state byte 3", [](sNVData& r) { r.mLibraryState.mBytes[3] = 0x12; }, 85231, {0x12}},
        {"MIDI channel 15", [](sNVData& r) { r.mMidi.mChannels[15] = 0x0F; }, 85252 + 4 + 15, {0x0F}},
        {"scene filter channel word 121",
         [](sNVData& r) { r.mSceneFilter.mChannelWords[121] = 0x0102030405060708; },
         85276 + 8 * 121,
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"recall filter global bytes",
         [](sNVData& r) { r.mRecallFilter.mGlobalFlagBytes[2] = 0x77; },
         86672 + 1394,
         {0x77}},
        {"FX unit 15 value 71",
         [](sNVData& r) { r.mFXUnits[15].mParams[71] = 0xCAFE; },
         88076 + 172 * 15 + 22 + 2 * 71,
         {0xFE, 0xCA}},
        {"FX unit 1 program type", [](sNVData& r) { r.mFXUnits[1].mProgType = 22; }, 88076 + 172 + 2, {22}},
        {"FX global scale", [](sNVData& r) { r.mFXGlobals.mScale = 2; }, 90831, {2}},
        {"channel meter setup 4",
         [](sNVData& r) { r.mChannelMeterSetup[4].mValues[2] = 0x0A0B; },
         90832 + 24 + 4,
         {0x0B, 0x0A}},
        {"AMM selection 47", [](sNVData& r) { r.mAMM.mSelections[47] = 0x2F; }, 90872 + 116 + 47, {0x2F}},
        {"spare word", [](sNVData& r) { r.mSpareWord = 1540; }, 91048, {0x04, 0x06}},
        {"digital socket type 4 entry 255",
         [](sNVData& r) { r.mDigitalSockets.mType4[255] = 0x3C; },
         91372 + 255,
         {0x3C}},
        {"RTA entry 1 byte 11", [](sNVData& r) { r.mRTA.mEntries[1].mStatus[1] = 0x55; }, 91640 + 12 + 11, {0x55}},
        {"cue 299 scene", [](sNVData& r) { r.mCueList[299].SceneIndex = 0xFFFF; }, 91668 + 8 * 299 + 4, {0xFF, 0xFF}},
        {"scene word 299", [](sNVData& r) { r.mSceneWords[299] = 0x4321; }, 94068 + 598, {0x21, 0x43}},
        {"control tab 5 name", [](sNVData& r) { r.mControlTabs[5].mName[0] = 'T'; }, 94668 + 612 * 5 + 576, {'T'}},
        {"control tab 5 last word",
         [](sNVData& r) { r.mControlTabs[5].mWords[2] = 0x01020304; },
         94668 + 612 * 5 + 608,
         {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        // Starting from zeros for every case keeps an earlier case's field from supplying the
        // expected bytes.
        auto record = ZeroRecord();
        c.set(*record);
        const Image image = Serialised(*record);
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(image[c.offset + i], c.bytes[i]) << c.field << " byte " << i;
    }
}

TEST(StateImageTest, RecordValuesTakeTheirImageFormAndComeBackConverted)
{
    // Adds the return trip to the offset check: get fetches the field after reading, and readBack
    // is the value after narrowing.
    struct Case {
        const char* field;
        std::function<void(sNVData&)> set;
        std::size_t offset;
        std::vector<UBYTE> bytes; // over a 0xFF fill
        std::function<std::uint64_t(const sNVData&)> get;
        std::uint64_t readBack; // into a zeroed record
    };
    // Values too wide for their field show two ways of narrowing. Some fields are written in full
    // with the surplus bits as zeros: the 20-bit gang word gives FF FF 0F 00. Others write just
    // their own bits and leave the fill beside them: 0xAB in the four-bit library field gives 0xFB
    // and reads back as 0x0B. One-byte forms drop the high byte, so 300 becomes 300 - 256 = 44.
    const Case cases[] = {
        {"insert value",
         [](sNVData& r) { r.mChannels[4].mInsert.mValue = 0x1FF; },
         1344 + 336 * 4 + 50,
         {0xFF},
         [](const sNVData& r) { return r.mChannels[4].mInsert.mValue; },
         255},
        {"layer strip assignment",
         [](sNVData& r) { r.mLayers[2].mStrips[5].mAssignment = 300; },
         564 + 97 * 2 + 1 + 15,
         {44},
         [](const sNVData& r) { return r.mLayers[2].mStrips[5].mAssignment; },
         44},
        {"library state field",
         [](sNVData& r) { r.mLibraryState.mField = 0xAB; },
         85232,
         {0xFB},
         [](const sNVData& r) { return r.mLibraryState.mField; },
         0x0B},
        {"scene status word",
         [](sNVData& r) { r.mSceneStatus.mStatus = 0xFFFFFFFF; },
         85236 + 10,
         {0xFF, 0xFF, 0xFF, 0x01},
         [](const sNVData& r) { return r.mSceneStatus.mStatus; },
         0x01FFFFFF},
        {"MIDI word",
         [](sNVData& r) { r.mMidi.mWord = 0x12345; },
         85252,
         {0x45, 0x23, 0x01, 0x00},
         [](const sNVData& r) { return r.mMidi.mWord; },
         0x12345},
        {"MIDI word, all bits",
         [](sNVData& r) { r.mMidi.mWord = 0xFFFFFFFF; },
         85252,
         {0xFF, 0xFF, 0x01, 0x00},
         [](const sNVData& r) { return r.mMidi.mWord; },
         0x1FFFF},
        {"gang word",
         [](sNVData& r) { r.mGangs[15].mBits = 0xFFFFFFFF; },
         91052 + 60,
         {0xFF, 0xFF, 0x0F, 0x00},
         [](const sNVData& r) { return r.mGangs[15].mBits; },
         0x000FFFFF},
        {"cue entry",
         [](sNVData& r) {
             // The writer drops the top byte of the cue number, so 0x12345678 is stored as
             // 0x00345678. The getter packs number and scene index into one value, so both are
             // checked together.
             r.mCueList[1] = {0x12345678, 7};
         },
         91668 + 8,
         {0x78, 0x56, 0x34, 0x00, 7, 0},
         [](const sNVData& r) { return std::uint64_t(r.mCueList[1].CueNumber) << 16 | r.mCueList[1].SceneIndex; },
         0x00345678ull << 16 | 7},
        {"global filter word",
         [](sNVData& r) { r.mSceneFilter.mGlobalWord = 0xFFFFFFFF; },
         85276 + 976,
         {0xFF, 0xC0, 0xFF, 0x07},
         [](const sNVData& r) { return r.mSceneFilter.mGlobalWord; },
         0x07FFC0FF},
        {"twelve-bit filter field",
         [](sNVData& r) { r.mRecallFilter.mMuteGroupFields[31] = 0xFFFFFFFF; },
         86672 + 1044 + 124,
         {0xFF, 0x0F, 0x00, 0x00},
         [](const sNVData& r) { return r.mRecallFilter.mMuteGroupFields[31]; },
         0xFFF},
        {"thirteen-bit filter field",
         [](sNVData& r) { r.mRecallFilter.mDCAFields[0] = 0xFFFFFFFF; },
         86672 + 1172,
         {0xFF, 0x1F, 0x00, 0x00},
         [](const sNVData& r) { return r.mRecallFilter.mDCAFields[0]; },
         0x1FFF},
        {"one-bit filter flag",
         [](sNVData& r) { r.mSceneFilter.mSoftKeyFlags[3] = 0xFE; },
         85276 + 1303,
         {0xFE},
         [](const sNVData& r) { return r.mSceneFilter.mSoftKeyFlags[3]; },
         0},
        {"four-bit filter field",
         [](sNVData& r) { r.mSceneFilter.mFXUnitFields[2] = 0x12345675; },
         85276 + 980 + 8,
         {0xF5, 0xFF, 0xFF, 0xFF},
         [](const sNVData& r) { return r.mSceneFilter.mFXUnitFields[2]; },
         0x5},
        {"filter last byte",
         [](sNVData& r) { r.mSceneFilter.mLastByte = 0x99; },
         85276 + 1395,
         {0x00},
         [](const sNVData& r) { return r.mSceneFilter.mLastByte; },
         0},
        {"RTA two-bit field",
         [](sNVData& r) { r.mRTA.mTwoBitField = 0x06; },
         91630,
         {0xFE},
         [](const sNVData& r) { return r.mRTA.mTwoBitField; },
         0x02},
    };
    for (const Case& c : cases) {
        auto record = ZeroRecord();
        c.set(*record);
        const Image image = Serialised(*record);
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(image[c.offset + i], c.bytes[i]) << c.field << " byte " << i;
        // Bits the reader preserves are then 0, so readBack holds nothing but what came from the
        // image.
        auto back = ZeroRecord();
        DeserialiseStateImage(image.data(), *back);
        EXPECT_EQ(c.get(*back), c.readBack) << c.field;
    }
}

// Feeds the reader bytes that the writer would not necessarily produce, and prefilled records, to
// pin down its own rules.
TEST(StateImageTest, ImageBytesBecomeRecordValuesAndKeptBitsStay)
{
    struct Case {
        const char* field;
        std::size_t offset;
        std::vector<UBYTE> bytes;
        // Runs before the read, so the expected value can show which of the record's earlier bits
        // survive.
        std::function<void(sNVData&)> prefill;
        std::function<std::uint64_t(const sNVData&)> get;
        std::uint64_t expected;
    };
    // Any non-zero byte reads as true, whichever bit is set. Narrow fields are joined with the
    // record's kept bits: 0x50 in the record and 0xFB in the image give 0x50 | 0x0B = 0x5B. The
    // cue number is read with all 32 bits, although the writer stores just 24.
    const Case cases[] = {
        {"insert flag byte 0x80",
         1344 + 49,
         {0x80},
         [](sNVData&) {},
         [](const sNVData& r) { return std::uint64_t(r.mChannels[0].mInsert.mIn); },
         1},
        {"AMM flag byte 0x02",
         90872 + 167,
         {0x02},
         [](sNVData&) {},
         [](const sNVData& r) { return std::uint64_t(r.mAMM.mFlag); },
         1},
        {"aux key flag byte 0x40",
         85032 + 12 * 15 + 9,
         {0x40},
         [](sNVData&) {},
         [](const sNVData& r) { return std::uint64_t(r.mAuxKeyEntries[15].mFlag); },
         1},
        {"library state over record 0x50",
         85232,
         {0xFB},
         [](sNVData& r) { r.mLibraryState.mField = 0x50; },
         [](const sNVData& r) { return r.mLibraryState.mField; },
         0x5B},
        {"one-bit flag over record 0xF0",
         86672 + 1300,
         {0x01},
         [](sNVData& r) { r.mRecallFilter.mSoftKeyFlags[0] = 0xF0; },
         [](const sNVData& r) { return r.mRecallFilter.mSoftKeyFlags[0]; },
         0xF1},
        {"channel flag byte keeps bits 3-7",
         1344 + 336 * 121 + 332,
         {0x05},
         [](sNVData& r) { r.mChannels[121].mFlags = 0xA8; },
         [](const sNVData& r) { return r.mChannels[121].mFlags; },
         0xAD},
        {"cue word read whole",
         91668,
         {0x78, 0x56, 0x34, 0x12, 7, 0},
         [](sNVData&) {},
         [](const sNVData& r) { return std::uint64_t(r.mCueList[0].CueNumber) << 16 | r.mCueList[0].SceneIndex; },
         0x12345678ull << 16 | 7},
        {"compressor spare byte is not read",
         1344 + 303,
         {0x42},
         [](sNVData& r) { r.mChannels[0].mComp.mUnused = 9; },
         [](const sNVData& r) { return r.mChannels[0].mComp.mUnused; },
         9},
    };
    for (const Case& c : cases) {
        Image image = Serialised(*ZeroRecord());
        // Replaces bytes in an otherwise valid image of a zero record, so the case's own bytes are
        // the one difference.
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(c.offset));
        auto record = ZeroRecord();
        c.prefill(*record);
        DeserialiseStateImage(image.data(), *record);
        EXPECT_EQ(c.get(*record), c.expected) << c.field;
    }
}

TEST(StateImageTest, CompressorOfUnknownTypeKeepsAllItsBytes)
{
    auto record = PatternRecord();
    // The compressor settings are a union selected by this type. A value with no known layout must
    // not make the writer or reader lose the settings.
    record->mChannels[9].mComp.mType = 200;
    const Image image = Serialised(*record);
    const std::size_t base = kChannelsOffset + kChannelSize * 9 + kChannelCompOffset;
    EXPECT_EQ(image[base + 57], 200);

    UBYTE alone[kCompImageSize];
    // The standalone writer must give the same bytes as the whole-image writer, again with the
    // unknown type.
    SerialiseComp(record->mChannels[9].mComp, alone);
    EXPECT_TRUE(std::equal(alone, alone + kCompImageSize, image.begin() + static_cast<std::ptrdiff_t>(base)));

    sNVComp back{};
    DeserialiseComp(alone, back);
    // The spare byte is not in the image, so it is copied across by hand; otherwise the comparison
    // of the whole struct would fail on it.
    back.mUnused = record->mChannels[9].mComp.mUnused;
    EXPECT_EQ(std::memcmp(&back, &record->mChannels[9].mComp, sizeof back), 0);
}

TEST(StateImageTest, ControlTabSlotsKeepEveryField)
{
    sNVControlTab tab{};
    tab.mSlots[0] = {0x01, 0x02, 0x03, 0x04, 0x1234, 0x5678, 0x9ABCDEF0};
    // The last of the 48 slots. With 12 bytes each they end at 576, where the name begins, so a
    // wrong slot size would collide with the name.
    tab.mSlots[47] = {11, 0xF8, 6, 0, 0xFFFE, 0x0001, 7};
    tab.mName[0] = 'T';
    tab.mWords[1] = 0xDEADBEEF;

    UBYTE image[kControlTabSize];
    // A byte the writer skipped would stay 0xFF and come back as a non-zero field, failing the
    // round trip.
    std::memset(image, 0xFF, sizeof image);
    SerialiseControlTab(tab, image);
    // Four single bytes, two 16-bit values and one 32-bit value, each stored low byte first, make
    // up the 12 bytes.
    const UBYTE firstSlot[kControlSlotSize] = {0x01, 0x02, 0x03, 0x04, 0x34, 0x12, 0x78, 0x56, 0xF0, 0xDE, 0xBC, 0x9A};
    EXPECT_TRUE(std::equal(firstSlot, firstSlot + kControlSlotSize, image));

    sNVControlTab back{};
    DeserialiseControlTab(image, back);
    EXPECT_EQ(std::memcmp(&back, &tab, sizeof tab), 0);

    // An unassigned slot as the console stores it: 0x0000 then 0xFF in bytes 2 to 11.
    UBYTE console[kControlTabSize];
    std::memset(console, 0xFF, sizeof console);
    console[0] = console[1] = 0;
    // Reads into the tab used above, so these zeros and ones must replace the earlier slot's
    // values.
    DeserialiseControlTab(console, back);
    EXPECT_EQ(back.mSlots[0].mFunction, 0);
    EXPECT_EQ(back.mSlots[0].mMixBits, 0);
    // The reader does not turn the 0xFF bytes into zeros: an unassigned slot has all bits set in
    // its values.
    EXPECT_EQ(back.mSlots[0].mValue1, 0xFFFF);
    EXPECT_EQ(back.mSlots[0].mValue2, 0xFFFF);
    EXPECT_EQ(back.mSlots[0].mWord, 0xFFFFFFFFu);
}

// The single-block writers and readers must agree with the whole-image ones, so a block stored
// alone has the same form as within an image.
TEST(StateImageTest, SubRecordOperationsMatchTheWholeImage)
{
    const auto record = PatternRecord();
    const Image image = Serialised(*record);
    auto at = [&](std::size_t offset) { return image.data() + offset; };

    // Reused for every block and sized for the largest, the recall filter with 1396 bytes; a
    // channel needs 336.
    UBYTE buffer[kRecallFilterSize];
    // Skipped bytes keep the buffer's contents, so it needs the same fill as the image or the gaps
    // would compare as different.
    std::memset(buffer, 0xFF, sizeof buffer);
    SerialiseChannel(record->mChannels[121], buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kChannelsOffset + kChannelSize * 121), kChannelSize), 0);

    // Filled again because the channel's bytes are still there and the filter has gaps too.
    std::memset(buffer, 0xFF, sizeof buffer);
    SerialiseRecallFilter(record->mRecallFilter, buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kRecallFilterOffset), kRecallFilterSize), 0);

    // From here on the buffer is not refilled. These blocks have no entry in the gap tables, so
    // their writers replace each byte that is compared.
    SerialiseFXPreset(record->mFXUnits[3], buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kFXUnitsOffset + kFXUnitSize * 3), kFXUnitSize), 0);
    SerialiseAMM(record->mAMM, buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kAMMOffset), kAMMSize), 0);
    SerialiseMixSend(record->mMixSends[7][3], buffer);
    // A channel's row is 50 sends of six bytes, 300 in all, so send 3 of channel 7 starts 2118
    // bytes into the table.
    EXPECT_EQ(std::memcmp(buffer, at(kMixSendsOffset + 300 * 7 + 6 * 3), kMixSendSize), 0);
    SerialiseLayer(record->mLayers[4], buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kLayersOffset + kLayerSize * 4), kLayerSize), 0);
    SerialiseGangSettings(record->mGangs[2], buffer);
    EXPECT_EQ(std::memcmp(buffer, at(kGangsOffset + 8), kGangSize), 0);

    // Readers of a single block fill the same fields the whole-image reader fills.
    auto whole = ZeroRecord();
    DeserialiseStateImage(image.data(), *whole);
    sNVChannel channel;
    // Clears padding and unread bits as ZeroRecord does, so the struct can be compared with
    // memcmp.
    std::memset(&channel, 0, sizeof channel);
    DeserialiseChannel(at(kChannelsOffset + kChannelSize * 5), channel);
    sNVFXPreset unit{};
    DeserialiseFXPreset(at(kFXUnitsOffset), unit);
    sNVMonitor monitor{};
    DeserialiseMonitor(at(kMonitorOffset), monitor);
    EXPECT_EQ(std::memcmp(&channel, &whole->mChannels[5], sizeof channel), 0);
    EXPECT_EQ(std::memcmp(&unit, &whole->mFXUnits[0], sizeof unit), 0);
    // Compared field by field, because the single-block reader fills less of the monitor than the
    // whole-image reader does.
    EXPECT_EQ(monitor.mFlags, whole->mMonitor.mFlags);
    EXPECT_EQ(monitor.mExtInTrim, whole->mMonitor.mExtInTrim);
    EXPECT_EQ(monitor.mSigGenFrequency, 0); // before the six values: not read
}
