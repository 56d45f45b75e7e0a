// Record version upgrade: which fix-ups each data version gets, with and without a filter, what a
// filter protects, and the stamp.
#include "RecordUpgrade.h"
#include "ChannelConfigTable.h"
#include "NVData.h"
#include "SceneFilterItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The major number sits in the lowest byte and the fourth number in the highest, so Version(1, 4,
// 1) is 0x00010401 and Version(2, 0, 3, 1) is 0x01030002. Comparing two such words as plain
// integers does not give version order: 1.3 is 0x0301 and 2.0 is only 0x0002. Nothing is masked,
// so each argument must stay below 256 or it spills into the next number.
constexpr std::uint32_t Version(unsigned major, unsigned minor, unsigned third = 0, unsigned fourth = 0)
{
    return major | minor << 8 | third << 16 | fourth << 24;
}

constexpr UBYTE kMultibandProgram = 18; // has the parameter (112, 0) in slot 36
constexpr unsigned kNewParamSlot = 36;

// A record where every fix-up leaves a visible trace.
std::unique_ptr<cNVData> OldRecord(std::uint32_t version)
{
    auto record = std::make_unique<cNVData>();
    sNVData& d = record->mData;
    // The 0x55 fill marks untouched memory: a field still reading 0x55, 0x5555 or 0x55555555 after
    // the upgrade was not written. TracesOf and the filter tests depend on it, so a value planted
    // below must differ both from this pattern and from what the fix-up writes.
    std::memset(&d, 0x55, sizeof d);
    d.mHeader.mFields.mVersion = version;
    d.mHeader.mFields.mWord8 = 7;
    // Both filters start empty instead of filled, so any filter bit found after the upgrade was
    // either planted by the test or added by the upgrade.
    std::memset(&d.mSceneFilter, 0, sizeof d.mSceneFilter);
    std::memset(&d.mRecallFilter, 0, sizeof d.mRecallFilter);
    d.mSoftRotaries[0].mSettings[0] = 7;
    d.mSoftRotaries[0].mSettings[1] = 1;
    d.mSoftRotaries[0].mSettings[3] = 9;
    d.mFXUnits[0].mProgType = kMultibandProgram;
    d.mChannels[0].mGang = 1;
    // Bits 0 and 1 are both set here and in the four routing tables below. The expected result is
    // 0x02, which shows that bit 0 was dropped and its neighbour left alone.
    d.mChannels[0].mSourceRoutes[0].mFlags = 0x03;
    d.mRoutingTables.mLocal[0].mFlags = 0x03;
    d.mRoutingTables.mPQ[0].mFlags = 0x03;
    d.mRoutingTables.mZline[0].mFlags = 0x03;
    d.mRoutingTables.mIOPort[0].mFlags = 0x03;
    d.mChannels[90].mMixerByte328 = 4;
    return record;
}

// What each fix-up leaves behind.
struct sTraces {
    bool mMicMixer;
    bool mRotary;
    bool mGangs;
    bool mFXParam;
    bool mNames;
    bool mCueList;
    bool mRouteFlags;
    bool mMidi;
    bool mDUVRoutes;
};

sTraces TracesOf(const sNVData& d)
{
    // The values are matched to the sTraces members by position, so the order here, the member
    // order and the columns of the version table must change together. Where a fix-up covers an
    // array, its first and last entries or a few spread ones stand for the rest. Names need a zero
    // at the cut while the 0x55 before it survives, and cue numbers count in steps of 65536, so
    // index 299 holds 300 * 65536.
    return {
        d.mAMM.mValue112 == 0x6B62,
        d.mSoftRotaries[0].mSettings[3] == 2,
        d.mGangs[0].mBits == 0 && d.mChannels[0].mGang == 0xFF && d.mChannels[121].mGang == 0xFF,
        d.mFXUnits[0].mParams[kNewParamSlot] == 0x8000,
        d.mChannels[0].mName[6] == 0 && d.mChannels[0].mName[5] == 0x55 && d.mDCAs[3].mName[12] == 0 &&
            d.mMuteGroups[31].mName[7] == 0 && d.mSoftRotaries[2].mName[6] == 0,
        d.mCueList[0].CueNumber == 65536 && d.mCueList[299].CueNumber == 300 * 65536u &&
            d.mCueList[5].SceneIndex == 0xFFFF && d.mSceneWords[7] == 0,
        d.mChannels[0].mSourceRoutes[0].mFlags == 0x02 && d.mRoutingTables.mLocal[0].mFlags == 0x02,
        d.mMidi.mChannels[0] == 0xFF && d.mChannels[90].mMixerByte328 == 2,
        d.mChannels[56].mSourceRoutes[0].mType == 22 && d.mChannels[59].mSourceRoutes[0].mIndex == 11 &&
            d.mMixSends[57][32].mLevel == 0x8000,
    };
}

struct sVersionCase {
    const char* mName;
    std::uint32_t mVersion;
    bool mFiltered;
    sTraces mTraces;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages; without it the struct would appear as raw bytes.
void PrintTo(const sVersionCase& c, std::ostream* os)
{
    *os << c.mName;
}

class RecordUpgradeTest : public ::testing::TestWithParam<sVersionCase>
{
};

TEST_P(RecordUpgradeTest, AppliesTheFixUpsOfItsVersionAndStamps)
{
    const sVersionCase& c = GetParam();
    auto record = OldRecord(c.mVersion);
    const auto emptyFilter = std::make_unique<sNVRecallFilter>();
    std::memset(emptyFilter.get(), 0, sizeof *emptyFilter);
    // A null filter and an all-zero filter are different inputs. With 1.0 the null filter gets all
    // nine fix-ups, while the empty filter goes without the cue list, MIDI and DUV route ones.
    record->UpgradeFromVersion(record->mData, c.mFiltered ? emptyFilter.get() : nullptr);

    const sTraces t = TracesOf(record->mData);
    EXPECT_EQ(t.mMicMixer, c.mTraces.mMicMixer) << "mic mixer";
    EXPECT_EQ(t.mRotary, c.mTraces.mRotary) << "soft rotary";
    EXPECT_EQ(t.mGangs, c.mTraces.mGangs) << "gangs";
    EXPECT_EQ(t.mFXParam, c.mTraces.mFXParam) << "FX parameter";
    EXPECT_EQ(t.mNames, c.mTraces.mNames) << "names";
    EXPECT_EQ(t.mCueList, c.mTraces.mCueList) << "cue list";
    EXPECT_EQ(t.mRouteFlags, c.mTraces.mRouteFlags) << "route flags";
    EXPECT_EQ(t.mMidi, c.mTraces.mMidi) << "MIDI and mixer bytes";
    EXPECT_EQ(t.mDUVRoutes, c.mTraces.mDUVRoutes) << "DUV routes";
    // The stamp is expected for every row, even 2.1, where no traced fix-up runs. The second
    // header word must go from the planted 7 to 10.
    EXPECT_EQ(record->mData.mHeader.mFields.mVersion, kCurrentDataVersion);
    EXPECT_EQ(record->mData.mHeader.mFields.mWord8, 10u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Versions, RecordUpgradeTest, ::testing::Values(
    //                                                  amm    rotary gangs  fx     names  cues   routes midi   duv
    sVersionCase{"v1_0",            Version(1, 0), false, {true,  true,  true,  true,  true,  true,  true,  true,  true}},
    sVersionCase{"v1_0_filtered",   Version(1, 0), true,  {true,  true,  true,  true,  true,  false, true,  false, false}},
    sVersionCase{"v1_3",            Version(1, 3), false, {false, false, true,  true,  true,  true,  true,  true,  true}},
    sVersionCase{"v1_3_filtered",   Version(1, 3), true,  {false, false, true,  true,  true,  false, true,  false, false}},
    sVersionCase{"v1_4_1",          Version(1, 4, 1), false, {false, false, false, true, true, true, true,  true,  true}},
    sVersionCase{"v1_4_2",          Version(1, 4, 2), false, {false, false, false, false, true, true, true, true,  true}},
    sVersionCase{"v1_4_1_filtered", Version(1, 4, 1), true, {false, false, false, true,  true,  false, true, false, false}},
    sVersionCase{"v1_5",            Version(1, 5), false, {false, false, false, false, false, true,  true,  true,  true}},
    sVersionCase{"v1_5_filtered",   Version(1, 5), true,  {false, false, false, false, false, false, true,  false, false}},
    sVersionCase{"v1_6",            Version(1, 6), false, {false, false, false, false, false, false, false, true,  true}},
    sVersionCase{"v2_0_0_0",        Version(2, 0), false, {false, false, false, false, false, false, false, false, true}},
    sVersionCase{"v2_0_0_0_filtered", Version(2, 0), true, {false, false, false, false, false, false, false, false, false}},
    sVersionCase{"v2_0_3_1",        Version(2, 0, 3, 1), false, {false, false, false, false, false, false, false, false, false}},
    sVersionCase{"v2_1",            Version(2, 1), false, {false, false, false, false, false, false, false, false, false}},
    sVersionCase{"v2_1_filtered",   Version(2, 1), true,  {false, false, false, false, false, false, false, false, false}}),
    [](const ::testing::TestParamInfo<sVersionCase>& info) { return std::string(info.param.mName); });
// clang-format on

TEST(RecordUpgradeFilterTest, AProtectingFilterKeepsWhatItProtects)
{
    struct sCase {
        const char* mName;
        // Plain function pointers are enough because the lambdas below capture nothing; one sets
        // the protecting bit and the other looks for the old value.
        void (*mProtect)(sNVRecallFilter&);
        bool (*mKept)(const sNVData&);
    };
    const sCase cases[] = {
        {"gangs", [](sNVRecallFilter& f) { f.mGlobalFlagBytes[0] = 0x08; },
         [](const sNVData& d) { return d.mGangs[0].mBits == 0x55555555u && d.mChannels[0].mGang == 1; }},
        {"mic mixer", [](sNVRecallFilter& f) { f.mGlobalFlagBytes[0] = 0x04; },
         [](const sNVData& d) { return d.mAMM.mValue112 == 0x5555; }},
        {"soft rotary", [](sNVRecallFilter& f) { f.mSoftRotaryFields[0] = 0x01; },
         [](const sNVData& d) { return d.mSoftRotaries[0].mSettings[3] == 9; }},
        {"FX unit", [](sNVRecallFilter& f) { f.mFXUnitFields[0] = 0x01; },
         [](const sNVData& d) { return d.mFXUnits[0].mParams[kNewParamSlot] == 0x5555; }},
        {"local section", [](sNVRecallFilter& f) { f.mGlobalWord = 1u << 14; },
         [](const sNVData& d) {
             // Protection works per section: the local routes keep 0x03 while the PQ routes in the
             // same record still lose bit 0.
             return d.mRoutingTables.mLocal[0].mFlags == 0x03 && d.mRoutingTables.mPQ[0].mFlags == 0x02;
         }},
        {"Zline section", [](sNVRecallFilter& f) { f.mGlobalWord = 1u << 16; },
         [](const sNVData& d) { return d.mRoutingTables.mZline[0].mFlags == 0x03; }},
        {"I/O port section", [](sNVRecallFilter& f) { f.mGlobalWord = 1u << 18; },
         [](const sNVData& d) { return d.mRoutingTables.mIOPort[0].mFlags == 0x03; }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Version 1.0 is used because its filtered row above expects all the fix-ups tested here
        // to run under an empty filter. A surviving old value can therefore only come from the one
        // bit that mProtect set.
        auto record = OldRecord(Version(1, 0));
        auto filter = std::make_unique<sNVRecallFilter>();
        std::memset(filter.get(), 0, sizeof *filter);
        c.mProtect(*filter);
        record->UpgradeFromVersion(record->mData, filter.get());
        EXPECT_TRUE(c.mKept(record->mData));
        // Protecting part of the record must not hold back the version stamp.
        EXPECT_EQ(record->mData.mHeader.mFields.mVersion, kCurrentDataVersion);
    }
}

TEST(RecordUpgradeFilterTest, AnUnfilteredOldRecordGetsItsSceneFilterInWholeItemsAndTheNewItems)
{
    auto record = OldRecord(Version(1, 3));
    sNVData& d = record->mData;
    // A single bit on channel 3 is planted to see it grow to the whole item, on all inputs and all
    // EQ bits.
    d.mSceneFilter.mChannelWords[3] = std::uint64_t{1} << 15; // one bit of input EQ (item 3)
    d.mSceneFilter.mChannelWords[60] = 0xFF;                  // DUV return bits, cleared again by 2.0.0
    d.mConfig.mMixStereo[1] = 0xFFFFFFFF;
    record->UpgradeFromVersion(d, nullptr);

    sFilterItemMask expected{};
    for (unsigned item : {3u, 84u, 85u, 86u})
        AddFilterItem(expected, item);
    // Left uninitialised on purpose of the comparison: PackChannelFilter has to write the whole
    // mask, since memcmp below looks at all of it.
    sFilterItemMask packed;
    PackChannelFilter(d.mSceneFilter, packed);
    EXPECT_EQ(0, std::memcmp(&packed, &expected, sizeof packed));
    // Channel 55 is the last input and bit 27 the highest EQ bit, both far from the planted
    // channel 3, bit 15.
    EXPECT_EQ(d.mSceneFilter.mChannelWords[55] & (std::uint64_t{1} << 27), std::uint64_t{1} << 27);
    // 0xE0 is 0x80, 0x20 and 0x40 together, the global flags of the new items 84, 85 and 86.
    EXPECT_EQ(d.mSceneFilter.mGlobalFlagBytes[0], 0xE0);
    // Word 1 starts at mix 32, so its bits 14 to 18 are mixes 46 to 50 and the word ends as
    // 0xFFF83FFF.
    EXPECT_EQ(d.mConfig.mMixStereo[1], 0xFFFFFFFFu & ~(0x1Fu << 14)); // mixes 46 to 50
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.mControlTabs[5].mName)), "Tab 6");
    EXPECT_EQ(d.mControlTabs[0].mSlots[47].mWord, 0xFFFFFFFFu);
    EXPECT_EQ(d.mControlTabs[0].mSlots[47].mFunction, 0);
    EXPECT_EQ(d.mSpareWord, 1540);
    EXPECT_EQ(d.mDigitalSockets.mType2[127], 0);
    EXPECT_EQ(d.mDigitalSockets.mType4[128], 3);
    // The fill leaves 0x5540 under this mask, with set and clear bits alternating, so reaching
    // 0x03C0 takes both setting and clearing.
    EXPECT_EQ(d.mSceneStatus.mStatus & 0x7FC0, 0x03C0u); // bits 6 to 9 set, 10 to 14 clear
}

TEST(RecordUpgradeFilterTest, TwoPointZeroRoutesTheDUVSendsOfTheChannelLayout)
{
    auto record = OldRecord(Version(2, 0));
    const UBYTE eightFXSends[NVImage::kNumConfigBytes] = {0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
    // The layout must be built before the upgrade, because the routes checked below are the ones
    // expected for it. The reset takes no record, so what it resets outlives this one; doing it
    // right after the upgrade keeps this layout away from later tests.
    BuildChannelStereoLayout(eightFXSends, *record);
    record->UpgradeFromVersion(record->mData, nullptr);
    ResetChannelConfigTable();

    const sNVData& d = record->mData;
    for (unsigned k = 0; k < 4; ++k) {
        // Units 8 to 11 get inputs two apart, at indexes 28, 30, 32 and 34, and channels 56 to 59
        // take units 8 to 11 as their source. The flags still show the 0x55 fill, so only type and
        // index are rewritten.
        const sNVRouting& route = d.mRoutingTables.mFXUnits[8 + k].mInput;
        EXPECT_EQ(route.mType, 21) << "unit " << 8 + k;
        EXPECT_EQ(route.mIndex, 28 + 2 * k) << "unit " << 8 + k;
        EXPECT_EQ(route.mFlags, 0x55) << "unit " << 8 + k;
        EXPECT_EQ(d.mChannels[56 + k].mSourceRoutes[0].mType, 22);
        EXPECT_EQ(d.mChannels[56 + k].mSourceRoutes[0].mIndex, 8 + k);
    }
    // Unit 0 lies outside the DUV units and must keep the fill.
    EXPECT_EQ(d.mRoutingTables.mFXUnits[0].mInput.mType, 0x55);
}

} // namespace
