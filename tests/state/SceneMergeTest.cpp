// Scene merge under the recall filter: each filter bit keeps its live field and, clear, lets the scene's
// in; locks, preamp holds, insert consistency and stereo by scene version.
#include "SceneMerge.h"
#include "ChannelConfigTable.h"
#include "NVData.h"
#include "RecordUpgrade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Cases that use channel macros read this one channel, and its number must not clash with the
// channels other tests route through.
constexpr unsigned kCh = 5;     // an input
constexpr unsigned kMix = 3;    // a mix other than the mains
// Tied to kMix: 75 is 72 + 3, so moving one means moving the other. The mix-side cases set bits in
// this channel's word and then look at sends to kMix.
constexpr unsigned kMixCh = 75; // its channel
constexpr unsigned kMain = 32;  // a main mix
// 0x11 and 0x22 share no set bit, so a field filled from them differs even when a case masks it
// down to bit 0 or bit 1. Neither sets bit 2 or bit 3 of a byte.
constexpr UBYTE kLiveFill = 0x11;
constexpr UBYTE kSceneFill = 0x22;

using Bytes = std::vector<UBYTE>;

// Takes the raw object bytes so that integers, arrays and whole structs compare through one type.
// Arrays bind by reference and keep their full size. Struct padding is compared too, which works
// here because the records are filled and copied as plain memory.
template <typename T> Bytes BytesOf(const T& value)
{
    const auto* p = reinterpret_cast<const UBYTE*>(&value);
    return Bytes(p, p + sizeof value);
}

// The one is 64 bits wide before the shift, because the cases go up to bit 54 and shifting a plain
// int that far is undefined. The bit number must stay below 64.
std::uint64_t Bit(unsigned bit)
{
    return std::uint64_t{1} << bit;
}

// Every byte of the live record differs from the scene's; filters empty, routes and inserts quiet.
std::unique_ptr<cNVData> FilledRecord(UBYTE fill)
{
    auto record = std::make_unique<cNVData>();
    sNVData& d = record->mData;
    // Overwrites the whole record, so every special value below has to be set after this line.
    std::memset(&d, fill, sizeof d);
    // A filled version word would be no real version. The current one keeps the merge off the
    // upgrade path; tests of older scenes overwrite it after SetUp.
    d.mHeader.mFields.mVersion = kCurrentDataVersion;
    // Both filters count during a merge: mSceneFilter of the live record and mRecallFilter of the
    // scene. Left at 0x11 or 0x22 they would protect fields in tests that expect an open merge.
    std::memset(&d.mSceneFilter, 0, sizeof d.mSceneFilter);
    std::memset(&d.mRecallFilter, 0, sizeof d.mRecallFilter);
    for (sNVChannel& channel : d.mChannels) {
        // A filled route would name some socket or channel, and the merge's route, insert and
        // preamp rules would then react to it. Tests set just the routes they need.
        for (sNVRouting& route : channel.mSourceRoutes)
            route = {0, 0, 0};
        // Live has bit 0 set and bit 1 clear, the scene the reverse, so each flag-bit case sees a
        // difference. Bit 2 is clear in both because it makes a live channel hold its settings
        // during a recall.
        channel.mFlags = fill == kLiveFill ? 0x01 : 0x02;
        // A bool must hold 0 or 1, so the fill byte cannot stay. Live gets true and the scene
        // false, which keeps the two sides different.
        channel.mInsert.mIn = fill == kLiveFill;
    }
    for (sNVAuxKeyEntry& entry : d.mAuxKeyEntries)
        entry.mFlag = fill == kLiveFill;
    d.mAMM.mFlag = fill == kLiveFill;
    return record;
}

// Holds a live record, a scene, a snapshot of the live record and an empty filter. A test changes
// these, calls Merge, and compares the live record with the scene or with the snapshot. Tests with
// several cases call SetUp again for each, which works because it replaces all four objects and
// resets the channel table.
class SceneMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The channel table is shared by the whole test program. The stereo tests build a layout
        // in it, so it is reset before and after each test to keep that layout from reaching the
        // next one.
        ResetChannelConfigTable();
        mLive = FilledRecord(kLiveFill);
        mScene = FilledRecord(kSceneFill);
        // Copied before the test body runs. A test that edits the live record afterwards must make
        // the same edit here if it compares the edited bytes.
        mBefore = std::make_unique<sNVData>(mLive->mData);
        mFilter = std::make_unique<sNVRecallFilter>();
        std::memset(mFilter.get(), 0, sizeof *mFilter);
    }
    void TearDown() override { ResetChannelConfigTable(); }

    // Merges the scene into the live record in place, so running a second case needs a fresh SetUp
    // first.
    void Merge()
    {
        // Starts at a value other than the expected 0, so the check fails if the merge never
        // writes its result.
        std::uint32_t result = 7;
        MergeSceneUnderFilter(*mLive, *mScene, *mFilter, result);
        EXPECT_EQ(result, 0u);
    }

    sNVData& Live() { return mLive->mData; }
    sNVData& Scene() { return mScene->mData; }

    std::unique_ptr<cNVData> mLive;
    std::unique_ptr<cNVData> mScene;
    // The live record as SetUp left it: the expected value for whatever a merge must keep.
    std::unique_ptr<sNVData> mBefore;
    // The filter handed to the merge as an argument, separate from the two filters stored inside
    // the records.
    std::unique_ptr<sNVRecallFilter> mFilter;
};

// One field of the record and the filter bit that protects it.
struct sFieldCase {
    // Shown through SCOPED_TRACE, so a failure in the shared loop names its case.
    const char* mName;
    // Sets the protecting bit in whichever filter it is given, which lets one case be run against
    // all three filters.
    std::function<void(sNVRecallFilter&)> mProtect;
    // Returns a copy of the field's bytes, so cases of different types share one comparison.
    std::function<Bytes(const sNVData&)> mField;
};

// Builds the action that sets one bit in one channel's 64-bit filter word. The capture is by value
// because the function is run long after these parameters are gone.
std::function<void(sNVRecallFilter&)> ChannelBit(unsigned channel, unsigned bit)
{
    return [=](sNVRecallFilter& f) { f.mChannelWords[channel] |= Bit(bit); };
}

// Member is a pointer to one of the filter's arrays, deduced so that arrays of different element
// types and lengths all fit. Field(&sNVRecallFilter::mDCAFields, 2, 0x04) sets bit 2 of the third
// DCA's field and leaves its other bits alone.
template <typename Member> std::function<void(sNVRecallFilter&)> Field(Member member, unsigned index, UBYTE bits)
{
    return [=](sNVRecallFilter& f) { (f.*member)[index] |= bits; };
}

// Works on byte 0 of the global flag bytes. One bit here can guard data across the record: 0x08
// covers both the gang byte of a channel and the gang words.
std::function<void(sNVRecallFilter&)> GlobalFlag(UBYTE bits)
{
    return [=](sNVRecallFilter& f) { f.mGlobalFlagBytes[0] |= bits; };
}

// A macro because expr is a member path, which a function cannot take as an argument. The path is
// appended to channel kCh, so it has to start with a channel member.
#define CHANNEL_FIELD(expr) [](const sNVData& d) { return BytesOf(d.mChannels[kCh].expr); }
// The expression must name the record d. A masked value such as mFlags & 0x01 becomes an int,
// which is fine since both sides of a comparison go through the same case.
#define VALUE(expr) [](const sNVData& d) { return BytesOf(expr); }

// Each row pairs a field with the bit that must hold it. A bit that covers several fields has a
// row for each, as bit 22 has for the gate values and the gate type. Conversely, a send can be
// held from either end: bits 43 to 46 in the sending channel's word, or bits 47 to 50 in the word
// of the mix's channel.
std::vector<sFieldCase> FieldCases()
{
    // Sends to the mains have bits of their own, 40 to 42, so those rows use kMain or kMain + 1
    // instead of kMix. The input link row uses channel 3: inputs 2 and 3 are pair 1, whose link is
    // bit 1 of the stereo word, hence the mask 0x02. Array rows often use a high index, such as
    // I/O port 127, to reach the far end of the table.
    return {
        {"colour", ChannelBit(kCh, 1), CHANNEL_FIELD(mColour.mValue)},
        {"DCA mask", ChannelBit(kCh, 4), CHANNEL_FIELD(mDCAMask)},
        {"mute-group mask", ChannelBit(kCh, 5), CHANNEL_FIELD(mMuteGroupMask)},
        {"insert", ChannelBit(kCh, 9), CHANNEL_FIELD(mInsert.mValue)},
        {"trim", ChannelBit(kCh, 10), CHANNEL_FIELD(mTrim)},
        {"flag bit 0", ChannelBit(kCh, 11), VALUE(d.mChannels[kCh].mFlags & 0x01)},
        {"preamp", ChannelBit(kCh, 12), CHANNEL_FIELD(mPreamp.mStereoWidth)},
        {"preamp model", ChannelBit(kCh, 13), CHANNEL_FIELD(mPreampModel.mValues)},
        {"preamp model byte 80", ChannelBit(kCh, 13), CHANNEL_FIELD(mPreampModel.mByte80)},
        {"preamp model byte 81", ChannelBit(kCh, 14), CHANNEL_FIELD(mPreampModel.mByte81)},
        {"high-pass", ChannelBit(kCh, 15), CHANNEL_FIELD(mFilters.mHPFFrequency)},
        {"high-pass in", ChannelBit(kCh, 16), CHANNEL_FIELD(mFilters.mHPFIn)},
        {"low-pass", ChannelBit(kCh, 17), CHANNEL_FIELD(mFilters.mLPFByte)},
        {"gate side", ChannelBit(kCh, 21), CHANNEL_FIELD(mGate.mByte119)},
        {"gate", ChannelBit(kCh, 22), CHANNEL_FIELD(mGate.mValues)},
        {"gate type", ChannelBit(kCh, 22), CHANNEL_FIELD(mGate.mType)},
        {"gate in", ChannelBit(kCh, 23), CHANNEL_FIELD(mGate.mIn)},
        {"PEQ", ChannelBit(kCh, 24), CHANNEL_FIELD(mPEQ.mBands)},
        {"PEQ in", ChannelBit(kCh, 25), CHANNEL_FIELD(mPEQ.mIn)},
        {"GEQ", ChannelBit(kCh, 26), CHANNEL_FIELD(mGEQ.mBands)},
        {"GEQ in", ChannelBit(kCh, 27), CHANNEL_FIELD(mGEQ.mIn)},
        {"compressor side chain", ChannelBit(kCh, 30), CHANNEL_FIELD(mComp.mSCFilterFrequency)},
        {"compressor", ChannelBit(kCh, 31), CHANNEL_FIELD(mComp.mUnion)},
        {"compressor type", ChannelBit(kCh, 31), CHANNEL_FIELD(mComp.mType)},
        {"compressor in", ChannelBit(kCh, 32), CHANNEL_FIELD(mComp.mIn)},
        {"delay time", ChannelBit(kCh, 33), CHANNEL_FIELD(mDelay.mTime)},
        {"delay in", ChannelBit(kCh, 34), CHANNEL_FIELD(mDelay.mIn)},
        {"mixer value", ChannelBit(kCh, 35), CHANNEL_FIELD(mMixerValue)},
        {"flag bit 1", ChannelBit(kCh, 39), VALUE(d.mChannels[kCh].mFlags & 0x02)},
        {"main send level", ChannelBit(kCh, 40), VALUE(d.mMixSends[kCh][kMain].mLevel)},
        {"main send pan", ChannelBit(kCh, 41), VALUE(d.mMixSends[kCh][kMain + 1].mPan)},
        {"main send flag bit 1", ChannelBit(kCh, 42), VALUE(d.mMixSends[kCh][kMain].mFlags & 0x02)},
        {"send level", ChannelBit(kCh, 43), VALUE(d.mMixSends[kCh][kMix].mLevel)},
        {"send pan", ChannelBit(kCh, 44), VALUE(d.mMixSends[kCh][kMix].mPan)},
        {"send flag bit 1", ChannelBit(kCh, 45), VALUE(d.mMixSends[kCh][kMix].mFlags & 0x02)},
        {"send flag bit 0", ChannelBit(kCh, 46), VALUE(d.mMixSends[kCh][kMix].mFlags & 0x01)},
        {"mix's send level", ChannelBit(kMixCh, 47), VALUE(d.mMixSends[kCh][kMix].mLevel)},
        {"mix's send pan", ChannelBit(kMixCh, 48), VALUE(d.mMixSends[kCh][kMix].mPan)},
        {"mix's send flag bit 1", ChannelBit(kMixCh, 49), VALUE(d.mMixSends[kCh][kMix].mFlags & 0x02)},
        {"mix's send flag bit 0", ChannelBit(kMixCh, 50), VALUE(d.mMixSends[kCh][kMix].mFlags & 0x01)},
        {"mixer byte 328", ChannelBit(kCh, 51), CHANNEL_FIELD(mMixerByte328)},
        {"mixer byte 329", ChannelBit(kCh, 52), CHANNEL_FIELD(mMixerByte329)},
        {"input link", ChannelBit(3, 54), VALUE(d.mConfig.mInputStereo[0] & 0x02)},
        {"gang byte", GlobalFlag(0x08), CHANNEL_FIELD(mGang)},
        {"gang words", GlobalFlag(0x08), VALUE(d.mGangs)},
        {"layers", GlobalFlag(0x01), VALUE(d.mLayers)},
        {"FX globals value", GlobalFlag(0x02), VALUE(d.mFXGlobals.mDelayTime)},
        {"mic mixer", GlobalFlag(0x04), VALUE(d.mAMM.mInputValues)},
        {"DCA level", Field(&sNVRecallFilter::mDCAFields, 2, 0x04), VALUE(d.mDCAs[2].mLevel)},
        {"DCA mute", Field(&sNVRecallFilter::mDCAFields, 2, 0x02), VALUE(d.mDCAs[2].mMute)},
        {"DCA name", Field(&sNVRecallFilter::mDCAFields, 2, 0x08), VALUE(d.mDCAs[2].mName[0])},
        {"DCA colour", Field(&sNVRecallFilter::mDCAFields, 2, 0x10), VALUE(d.mDCAs[2].mColour.mValue)},
        {"mute-group mute", Field(&sNVRecallFilter::mMuteGroupFields, 2, 0x02), VALUE(d.mMuteGroups[2].mMute)},
        {"mute-group name", Field(&sNVRecallFilter::mMuteGroupFields, 2, 0x04), VALUE(d.mMuteGroups[2].mName[5])},
        {"mute-group colour", Field(&sNVRecallFilter::mMuteGroupFields, 2, 0x08),
         VALUE(d.mMuteGroups[2].mColour.mValue)},
        {"soft key", Field(&sNVRecallFilter::mSoftKeyFlags, 4, 0x01), VALUE(d.mSoftKeys[4].mValue)},
        {"soft key type", Field(&sNVRecallFilter::mSoftKeyFlags, 4, 0x01), VALUE(d.mSoftKeys[4].mSubType)},
        {"soft rotary settings", Field(&sNVRecallFilter::mSoftRotaryFields, 4, 0x01),
         VALUE(d.mSoftRotaries[4].mSettings)},
        {"soft rotary colour", Field(&sNVRecallFilter::mSoftRotaryFields, 4, 0x02),
         VALUE(d.mSoftRotaries[4].mColour.mValue)},
        {"soft rotary name", Field(&sNVRecallFilter::mSoftRotaryFields, 4, 0x04), VALUE(d.mSoftRotaries[4].mName[0])},
        {"aux key value", Field(&sNVRecallFilter::mFootswitchFields, 4, 0x01), VALUE(d.mAuxKeyEntries[4].mBytes)},
        {"aux key byte", Field(&sNVRecallFilter::mFootswitchFields, 4, 0x02), VALUE(d.mAuxKeyEntries[4].mByte)},
        {"aux key flag", Field(&sNVRecallFilter::mFootswitchFields, 4, 0x02), VALUE(d.mAuxKeyEntries[4].mFlag)},
        {"FX unit settings", Field(&sNVRecallFilter::mFXUnitFields, 13, 0x01), VALUE(d.mFXUnits[13].mParams)},
        {"FX unit name", Field(&sNVRecallFilter::mFXUnitFields, 13, 0x01), VALUE(d.mFXUnits[13].mName)},
        {"FX unit value at 166", Field(&sNVRecallFilter::mFXUnitFields, 13, 0x04),
         VALUE(d.mFXUnits[13].mGainRangeParam14)},
        {"FX unit value at 168", Field(&sNVRecallFilter::mFXUnitFields, 13, 0x02),
         VALUE(d.mFXUnits[13].mGainRangeParam13)},
        {"FX unit route", Field(&sNVRecallFilter::mFXUnitFields, 2, 0x08), VALUE(d.mRoutingTables.mFXUnits[2].mInput)},
        {"local output section", [](sNVRecallFilter& f) { f.mGlobalWord |= 1u << 14; },
         VALUE(d.mRoutingTables.mLocal[43])},
        {"I/O port section", [](sNVRecallFilter& f) { f.mGlobalWord |= 1u << 18; },
         VALUE(d.mRoutingTables.mIOPort[127])},
        {"I/O port digital byte", [](sNVRecallFilter& f) { f.mGlobalWord |= 1u << 18; },
         VALUE(d.mDigitalSockets.mType4[255])},
        {"direct-out source", [](sNVRecallFilter& f) { f.mInputPatchField |= 0x20; },
         VALUE(d.mMixerFlags.mDirectOutSource)},
    };
}

// Runs each case four times: open, then protected in turn by the filter argument, the live
// record's scene filter and the scene's recall filter. Open must give the scene's value and each
// protection the live one.
TEST_F(SceneMergeTest, EachFilterBitKeepsItsLiveFieldAndClearLetsTheSceneIn)
{
    for (const sFieldCase& c : FieldCases()) {
        SCOPED_TRACE(c.mName);
        // If both sides held the same bytes, the open and the protected checks would both pass and
        // prove nothing. ASSERT ends the whole test here, so later cases do not run.
        ASSERT_NE(c.mField(*mBefore), c.mField(Scene())) << "the fixture must make the field differ";

        // The previous run wrote into the live record, and may have left a bit set in a filter, so
        // every run starts from new records.
        SetUp();
        Merge();
        EXPECT_EQ(c.mField(Live()), c.mField(Scene())) << "taken from the scene when open";

        SetUp();
        // The filter is passed to the merge and stored in neither record, so this run shows the
        // argument working alone.
        c.mProtect(*mFilter);
        Merge();
        EXPECT_EQ(c.mField(Live()), c.mField(*mBefore)) << "kept when protected by the given filter";

        // The same bit in the live scene filter or in the scene's own filter protects as well.
        SetUp();
        c.mProtect(Live().mSceneFilter);
        Merge();
        EXPECT_EQ(c.mField(Live()), c.mField(*mBefore)) << "kept when protected by the live scene filter";

        SetUp();
        // Here the other stored filter is used: for the scene it is mRecallFilter that counts,
        // while for the live record it is mSceneFilter.
        c.mProtect(Scene().mRecallFilter);
        Merge();
        EXPECT_EQ(c.mField(Live()), c.mField(*mBefore)) << "kept when protected by the scene's filter";
    }
}

TEST_F(SceneMergeTest, AnOpenMergeCutsNamesAndNeverTouchesThePAFLMixOrTheLowPassIn)
{
    // Twelve characters and the terminator fill the 13-byte name. Six characters survive, so "Kick
    // Drum In" becomes "Kick D" followed by seven zeros.
    std::memcpy(Scene().mChannels[kCh].mName, "Kick Drum In", 13);
    // A null inside the first six characters ends the name there. The bytes behind it must come
    // out as zeros instead of carrying "ms and" into the live record.
    std::memcpy(Scene().mMuteGroups[1].mName, "Dr\0ms and", 10);
    Merge();
    EXPECT_EQ(0, std::memcmp(Live().mChannels[kCh].mName, "Kick D\0\0\0\0\0\0\0", 13));
    EXPECT_EQ(0, std::memcmp(Live().mMuteGroups[1].mName, "Dr\0\0\0\0\0\0\0\0\0\0\0", 13));
    // The filled DCA name has no terminator at all: six fill bytes are kept and the other seven
    // are cleared.
    EXPECT_EQ(0, std::memcmp(Live().mDCAs[1].mName, "\x22\x22\x22\x22\x22\x22\0\0\0\0\0\0\0", 13));
    // Channel 106 is mix 34 by the same 72 + mix rule as kMixCh. Its settings and its row of sends
    // stay live even with every filter empty.
    EXPECT_EQ(BytesOf(Live().mChannels[106]), BytesOf(mBefore->mChannels[106]));
    EXPECT_EQ(BytesOf(Live().mMixSends[106]), BytesOf(mBefore->mMixSends[106]));
    // These three fields keep the live value in every channel although nothing protects them, so a
    // merge that copied whole channels would fail here.
    for (unsigned c = 0; c < NVImage::kNumChannels; ++c) {
        EXPECT_EQ(Live().mChannels[c].mFilters.mLPFIn, kLiveFill) << c;
        EXPECT_EQ(Live().mChannels[c].mSigGenIn, kLiveFill) << c;
        EXPECT_EQ(Live().mChannels[c].mRoutingByte, kLiveFill) << c;
    }
    EXPECT_EQ(Live().mHeader.mFields.mVersion, kCurrentDataVersion);
}

TEST_F(SceneMergeTest, ARecallSafeChannelKeepsAllButItsGangByte)
{
    // Bit 2 of the live channel's flags makes the channel keep its settings without any filter
    // bit.
    Live().mChannels[kCh].mFlags |= 0x04;
    // The snapshot was taken before the flag was set, so it needs the same change or the flag byte
    // alone would fail the comparison.
    mBefore->mChannels[kCh].mFlags |= 0x04;
    Merge();
    // Starting from the snapshot and replacing one byte checks the entire channel, so any other
    // field that leaks in from the scene shows up.
    sNVChannel expected = mBefore->mChannels[kCh];
    expected.mGang = Scene().mChannels[kCh].mGang;
    EXPECT_EQ(BytesOf(Live().mChannels[kCh]), BytesOf(expected));
    EXPECT_EQ(BytesOf(Live().mMixSends[kCh]), BytesOf(mBefore->mMixSends[kCh]));
    // The next channel still takes the scene's trim, which shows that the flag works per channel.
    EXPECT_EQ(Live().mChannels[kCh + 1].mTrim, Scene().mChannels[kCh + 1].mTrim);

    // With the global gang bit the gang byte stays too.
    SetUp();
    Live().mChannels[kCh].mFlags |= 0x04;
    // The gang byte follows the global bit, and this holds for a channel with the flag set as
    // well.
    mFilter->mGlobalFlagBytes[0] = 0x08;
    Merge();
    EXPECT_EQ(Live().mChannels[kCh].mGang, kLiveFill);
}

TEST_F(SceneMergeTest, AGangBitInAChannelWordAloneProtectsNothing)
{
    // Bit 53 has no effect by itself: the scene's gang byte still comes in. The global bit 0x08 is
    // what keeps it.
    mFilter->mChannelWords[kCh] = Bit(53);
    Merge();
    EXPECT_EQ(Live().mChannels[kCh].mGang, kSceneFill);
}

// The mask merges bit by bit: a protected group's bit comes from the live record and the remaining
// bits from the scene.
TEST_F(SceneMergeTest, AProtectedDCAKeepsItsMembershipBitInEveryChannel)
{
    // Bit 0 of entry n guards bit n of the matching mask, so these two lines guard bit 3 of the
    // DCA mask and bit 30 of the mute-group mask.
    mFilter->mDCAFields[3] = 0x01;
    mFilter->mMuteGroupFields[30] = 0x01;
    for (unsigned c : {0u, 40u, 121u}) {
        // The two masks use opposite patterns, so both a kept 0 and a kept 1 are tested. The DCA
        // mask ends as 0xFFFFFFF7, the mute-group mask as 0x40000000.
        Live().mChannels[c].mDCAMask = 0x00000000;
        Scene().mChannels[c].mDCAMask = 0xFFFFFFFF;
        Live().mChannels[c].mMuteGroupMask = 0xFFFFFFFF;
        Scene().mChannels[c].mMuteGroupMask = 0x00000000;
    }
    Merge();
    for (unsigned c : {0u, 40u, 121u}) {
        EXPECT_EQ(Live().mChannels[c].mDCAMask, ~(1u << 3)) << c;
        EXPECT_EQ(Live().mChannels[c].mMuteGroupMask, 1u << 30) << c;
    }
}

TEST_F(SceneMergeTest, RoutesNeverMoveOntoOrAwayFromProtectedSockets)
{
    // Channel 3 protects its insert send (socket type 5, index 3).
    mFilter->mChannelWords[3] = Bit(6);
    // Merge changes the live record in place, so this pointer still reaches the results
    // afterwards.
    sNVRouting* live = Live().mRoutingTables.mLocal;
    const sNVRouting* scene = Scene().mRoutingTables.mLocal;
    // Routes are written as index, type, flag. This one names socket 1 of type 1 and must end up
    // empty instead of surviving.
    live[0] = {1, 1, 0};
    Scene().mRoutingTables.mLocal[0] = {3, 5, 0}; // onto the protected socket: the live route is cleared
    live[1] = {3, 5, 1};
    Scene().mRoutingTables.mLocal[1] = {2, 1, 0}; // away from it: the live route stays
    live[2] = {4, 1, 1};
    Scene().mRoutingTables.mLocal[2] = {4, 1, 0}; // only the flag differs: the scene's route
    // Channel 9 protects its first source route: the live route stays whatever the scene holds.
    mFilter->mChannelWords[9] = Bit(2);
    // The two indexes differ while the type is the same, so the index alone shows which route was
    // used.
    Live().mChannels[9].mSourceRoutes[0] = {7, 1, 0};
    Scene().mChannels[9].mSourceRoutes[0] = {8, 1, 0};
    Merge();

    EXPECT_EQ(BytesOf(live[0]), BytesOf(sNVRouting{0, 0, 0}));
    EXPECT_EQ(BytesOf(live[1]), BytesOf(sNVRouting{3, 5, 1}));
    EXPECT_EQ(BytesOf(live[2]), BytesOf(scene[2]));
    EXPECT_EQ(Live().mChannels[9].mSourceRoutes[0].mIndex, 7);
    // The kept route names channel 3's insert send, so that channel's insert send points back at it.
    EXPECT_EQ(Live().mChannels[3].mSourceRoutes[4].mType, 26);
    // The index is the number of the local output holding the route, here output 1.
    EXPECT_EQ(Live().mChannels[3].mSourceRoutes[4].mIndex, 1);
}

// After the routes are merged, an output fed by a channel's insert send is written back into that
// channel's route 4. The return in route 1 then has to suit that output, or it is cleared.
TEST_F(SceneMergeTest, InsertRoutesAreRebuiltAndBrokenInsertsCleared)
{
    struct sCase {
        const char* mName;
        UBYTE mReturnType; // route 1 of the channel in the scene
        bool mBroken;
    };
    const sCase cases[] = {
        {"local output with an FX return", 24, true},
        {"local output with a local input", 1, false},
        {"local output with an I/O input", 4, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetUp();
        // Local output 6 is fed by channel 10's insert send; channel 10 returns from the scene's route 1.
        Scene().mRoutingTables.mLocal[6] = {10, 5, 0};
        Scene().mChannels[10].mSourceRoutes[1] = {12, c.mReturnType, 0};
        // Live and scene are both false now, so the true expected for a broken insert can come
        // from neither record and must be set by the merge itself.
        Live().mChannels[10].mInsert.mIn = false;
        Merge();
        const sNVChannel& channel = Live().mChannels[10];
        EXPECT_EQ(channel.mSourceRoutes[4].mType, 26);
        // Type 26 stands for a local output here and the index is its number, so output 6 gives
        // index 6.
        EXPECT_EQ(channel.mSourceRoutes[4].mIndex, 6);
        EXPECT_EQ(channel.mSourceRoutes[1].mType, c.mBroken ? 0 : c.mReturnType);
        EXPECT_EQ(channel.mSourceRoutes[1].mIndex, c.mBroken ? 0 : 12);
        EXPECT_EQ(channel.mInsert.mIn, c.mBroken ? true : Scene().mChannels[10].mInsert.mIn);
    }

    // An FX unit's input fed by channel 11's insert send: the unit's own return (same low index byte)
    // is the only valid insert return.
    for (const UWORD returnIndex : {UWORD(0x0102), UWORD(0x0103)}) {
        SCOPED_TRACE(testing::Message() << "return index " << returnIndex);
        SetUp();
        Scene().mRoutingTables.mFXUnits[2].mInput = {11, 5, 0};
        Scene().mChannels[11].mSourceRoutes[1] = {returnIndex, 24, 0};
        Merge();
        const sNVChannel& channel = Live().mChannels[11];
        EXPECT_EQ(channel.mSourceRoutes[4].mType, 43);
        EXPECT_EQ(channel.mSourceRoutes[4].mIndex, 2);
        const bool valid = (returnIndex & 0xFF) == 2;
        EXPECT_EQ(channel.mSourceRoutes[1].mType, valid ? 24 : 0);
        EXPECT_EQ(channel.mSourceRoutes[1].mIndex, valid ? returnIndex : 0);
    }

    // The other insert send names its channel's route 5, which the consistency check does not read.
    SetUp();
    // Type 6 is the second insert send. It is written back to route 5 in the same form, type 43
    // with the unit's number.
    Scene().mRoutingTables.mFXUnits[3].mInput = {12, 6, 0};
    Merge();
    EXPECT_EQ(Live().mChannels[12].mSourceRoutes[5].mType, 43);
    EXPECT_EQ(Live().mChannels[12].mSourceRoutes[5].mIndex, 3);
}

TEST_F(SceneMergeTest, PreampsOfProtectedSourcesAreHeld)
{
    // Channel 2 holds the preamp of what its first route names, local socket 7.
    mFilter->mChannelWords[2] = Bit(3);
    Scene().mChannels[2].mSourceRoutes[0] = {7, 1, 0};
    // Live and scene name the same socket, so the result does not depend on which record's route
    // picks the preamp.
    Live().mChannels[2].mSourceRoutes[0] = {7, 1, 0};
    // Tie-line preamps: local output 0 takes socket 20 of type 2, which no channel names.
    mFilter->mGlobalFlagBytes[0] = 0x10;
    Scene().mRoutingTables.mLocal[0] = {20, 2, 0};
    // Local output 1 takes local socket 30, which channel 3's second route names with the same flag.
    Scene().mRoutingTables.mLocal[1] = {30, 1, 0};
    // Because a channel names socket 30 it does not count as a tie line, and its preamp comes from
    // the scene despite the tie-line bit.
    Scene().mChannels[3].mSourceRoutes[1] = {30, 1, 0};
    // The first and third mixer routes hold theirs.
    Live().mMixerRoutes[2] = {40, 1, 0};
    // The route between the two held ones is the counterexample: socket 41 takes the scene's
    // preamp.
    Live().mMixerRoutes[3] = {41, 1, 0};
    Live().mMixerRoutes[4] = {9, 4, 0};
    Merge();

    const sNVSocketPreamps& p = Live().mSocketPreamps;
    const sNVSocketPreamps& s = Scene().mSocketPreamps;
    EXPECT_EQ(BytesOf(p.mLocal[7]), BytesOf(mBefore->mSocketPreamps.mLocal[7]));
    EXPECT_EQ(BytesOf(p.mLocal[8]), BytesOf(s.mLocal[8]));
    EXPECT_EQ(BytesOf(p.mType2[20]), BytesOf(mBefore->mSocketPreamps.mType2[20]));
    EXPECT_EQ(Live().mDigitalSockets.mType2[20], kLiveFill) << "a held type-2 preamp keeps its digital byte";
    EXPECT_EQ(BytesOf(p.mLocal[30]), BytesOf(s.mLocal[30]));
    EXPECT_EQ(BytesOf(p.mLocal[40]), BytesOf(mBefore->mSocketPreamps.mLocal[40]));
    EXPECT_EQ(BytesOf(p.mLocal[41]), BytesOf(s.mLocal[41]));
    EXPECT_EQ(BytesOf(p.mType4[9]), BytesOf(mBefore->mSocketPreamps.mType4[9]));
    // The entry next to the held type-4 socket shows that the hold covers one socket and not its
    // whole table.
    EXPECT_EQ(Live().mDigitalSockets.mType4[10], kSceneFill);
}

TEST_F(SceneMergeTest, AStereoChannelHoldsBothPreampsOfItsPair)
{
    // Inputs 0 and 1 linked: channel 0 is the stereo one.
    Live().mConfig.mInputStereo[0] = 1;
    // Bit 0 links inputs 0 and 1. Setting it in both records means the merge cannot change the
    // link while the preamps are worked out.
    Scene().mConfig.mInputStereo[0] = 1;
    const UBYTE counts[NVImage::kNumConfigBytes] = {};
    // The layout is built from the live record's config, so the link has to be set before this
    // call.
    BuildChannelStereoLayout(counts, *mLive);
    // Without a stereo channel 0 the test would merely check a single hold, so it stops here if
    // the layout was not built.
    ASSERT_TRUE(ChannelIsStereo(0));
    mFilter->mChannelWords[0] = Bit(8);
    Live().mChannels[0].mSourceRoutes[1] = {12, 1, 0};
    // Route 1 names socket 12. A stereo channel also holds the next one, 13, and socket 14 marks
    // where the hold ends.
    Scene().mChannels[0].mSourceRoutes[1] = {12, 1, 0};
    Merge();
    EXPECT_EQ(BytesOf(Live().mSocketPreamps.mLocal[12]), BytesOf(mBefore->mSocketPreamps.mLocal[12]));
    EXPECT_EQ(BytesOf(Live().mSocketPreamps.mLocal[13]), BytesOf(mBefore->mSocketPreamps.mLocal[13]));
    EXPECT_EQ(BytesOf(Live().mSocketPreamps.mLocal[14]), BytesOf(Scene().mSocketPreamps.mLocal[14]));
}

TEST_F(SceneMergeTest, StereoSettingsComeOnlyFromScenesOfVersionOnePointSixOrLater)
{
    // The first count gives four mixes, 0 to 3, and the rest give none.
    const UBYTE groups[NVImage::kNumConfigBytes] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct sCase {
        std::uint32_t mVersion;
        bool mTaken;
    };
    // The low byte is the major number and the next byte the minor, so 0x0501 is 1.5. The plain
    // integers are in the wrong order: 0x0002 is version 2.0 but smaller than 0x0501, so a merge
    // comparing the raw words would refuse it.
    for (const sCase& c : {sCase{0x0501, false}, sCase{0x0601, true}, sCase{0x0002, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mVersion);
        SetUp();
        BuildChannelStereoLayout(groups, *mLive);
        Scene().mHeader.mFields.mVersion = c.mVersion;
        Live().mConfig.mInputStereo[0] = 0;
        Scene().mConfig.mInputStereo[0] = 0x00FFFFFF;
        Live().mConfig.mMixStereo[0] = 0;
        // All 32 bits are offered, but four mixes exist, so a newer scene yields 0x0F.
        Scene().mConfig.mMixStereo[0] = 0xFFFFFFFF;
        Merge();
        EXPECT_EQ(Live().mConfig.mInputStereo[0], c.mTaken ? 0x00FFFFFFu : 0u);
        // Only the mixes that exist as groups, auxes or matrices take their stereo bit.
        EXPECT_EQ(Live().mConfig.mMixStereo[0], c.mTaken ? 0x0Fu : 0u);
    }
}

// Filter and flag bits do not line up one to one: 0x02 in the filter holds flag 0x04, and 0x04
// holds flag 0x02. The other three keep their position.
TEST_F(SceneMergeTest, MixerFlagBitsCrossOverAsTheFilterNamesThem)
{
    struct sCase {
        UBYTE mFilterBit;
        UBYTE mFlagBit;
    };
    for (const sCase& c :
         {sCase{0x01, 0x01}, sCase{0x02, 0x04}, sCase{0x04, 0x02}, sCase{0x08, 0x08}, sCase{0x10, 0x10}}) {
        // The cast to int prints a number; a UBYTE would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "filter bit " << int(c.mFilterBit));
        SetUp();
        Live().mMixerFlags.mDirectOutFollow = 0x00;
        Scene().mMixerFlags.mDirectOutFollow = 0x1F;
        mFilter->mInputPatchField = c.mFilterBit;
        Merge();
        // Live starts with all five flags clear and the scene with all set, so just the held flag
        // stays 0. Filter bit 0x02 leaves 0x1B.
        EXPECT_EQ(Live().mMixerFlags.mDirectOutFollow, 0x1F & ~c.mFlagBit);
    }
}

TEST_F(SceneMergeTest, AnOldSceneUpgradesTheLiveRecordUnderTheFilter)
{
    Scene().mHeader.mFields.mVersion = 0x0301; // 1.3
    // A value found in neither fill, so its survival shows that the filter kept the live gang
    // word.
    Live().mGangs[0].mBits = 0x1234;
    mFilter->mGlobalFlagBytes[0] = 0x08;
    Merge();
    EXPECT_EQ(Live().mGangs[0].mBits, 0x1234u);
    EXPECT_EQ(Live().mChannels[0].mGang, kLiveFill);
    // The cut to six characters also applies on the path for older scenes.
    EXPECT_EQ(Live().mChannels[0].mName[6], 0);
    EXPECT_EQ(Live().mCueList[0].CueNumber, mBefore->mCueList[0].CueNumber) << "unfiltered steps stay out";
    EXPECT_EQ(Live().mHeader.mFields.mVersion, kCurrentDataVersion);

    SetUp();
    Scene().mHeader.mFields.mVersion = 0x0301;
    Merge();
    // Without the filter the gang data becomes 0 and 0xFF. These match neither fill, so they come
    // from the upgrade and not from a copied record.
    EXPECT_EQ(Live().mGangs[0].mBits, 0u);
    EXPECT_EQ(Live().mChannels[0].mGang, 0xFF);
}

} // namespace
