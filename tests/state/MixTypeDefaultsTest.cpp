// Defaults of a mix and its sends by mix type: one send, the sends into a mix, a whole mix and the
// fixed mix layout.
#include "ChannelConfigTable.h"
#include "NVData.h"
#include "StateImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Send level that the resets write for unity, 32768 in decimal.
constexpr UWORD kUnity = 0x8000;
// Pan value that a reset send gets, whatever its type.
constexpr UWORD kPan = 37;

// Gives each test a patterned record and a default channel table. The table is global, so it is
// reset before and after, and changes don't reach other tests.
class MixTypeDefaultsTest : public ::testing::Test
{
protected:
    // Also called directly inside the loops below to give each case a fresh record, so it must be
    // able to run more than once on the same fixture.
    void SetUp() override
    {
        ResetChannelConfigTable(); // inputs 0 to 47, FX returns 64 to 71 (units 0 to 7)
        mRecord = std::make_unique<cNVData>();
        mRecord->mData = *StateFixtures::PatternRecord(2);
    }
    void TearDown() override { ResetChannelConfigTable(); }

    // Returns a reference into the record, so tests can both prepare and check a send with it.
    // SetUp replaces the record, so don't hold the reference across that call.
    sNVMixSend& Send(unsigned source, unsigned mix) { return mRecord->mData.mMixSends[source][mix]; }

    std::unique_ptr<cNVData> mRecord;
};

} // namespace

// The table fixes two independent rules for the flags. Bit 1 follows type, variant and source,
// whatever clearOn is. Bit 0 keeps its start value when clearOn is false; when it is true, bit 0
// is cleared, except for type 4 variant 0, which sets it. So type 4 variant 0 turns 0x80 into 0x83
// with clearOn and into 0x82 without.
TEST_F(MixTypeDefaultsTest, OneSendByTypeVariantAndClearOn)
{
    struct Case {
        unsigned type;
        std::uint32_t variant;
        bool clearOn;
        UBYTE startFlags;
        unsigned source;
        unsigned mix;
        UWORD level;
        UBYTE flags;
    };
    // Flag bit 0 is pre, bit 1 on; bit 7 shows that the other bits are kept.
    const Case cases[] = {
        {3, 0, true, 0x81, 0, 9, kUnity, 0x80}, {3, 1, false, 0x83, 0, 9, kUnity, 0x81},
        {4, 1, true, 0x81, 0, 9, 0, 0x82},      {4, 1, false, 0x81, 0, 9, 0, 0x83},
        {4, 0, true, 0x80, 0, 9, 0, 0x83},      {4, 0, false, 0x80, 0, 9, 0, 0x82},
        {5, 1, true, 0x83, 0, 9, kUnity, 0x80}, {5, 1, false, 0x83, 0, 9, kUnity, 0x81},
        {5, 0, true, 0x81, 0, 9, 0, 0x82},      {5, 0, false, 0x81, 0, 9, 0, 0x83},
        {6, 0, true, 0x81, 0, 9, 0, 0x82},      {6, 1, false, 0x81, 0, 9, 0, 0x83},
        {7, 0, true, 0x81, 0, 35, 0, 0x82},     {7, 1, false, 0x81, 0, 35, 0, 0x83},
        {7, 0, true, 0x83, 64, 35, 0, 0x80},    {7, 0, false, 0x83, 64, 35, 0, 0x81}, // FX return into its own send
        {7, 0, true, 0x81, 64, 36, 0, 0x82},    {2, 0, true, 0x83, 0, 9, 0, 0x80},
        {8, 1, false, 0x83, 0, 9, 0, 0x81},
    };
    for (const Case& c : cases) {
        // Level and pan start at values no case expects, so both must be written. The 0x5A in the
        // spare byte must remain.
        Send(c.source, c.mix) = {0x1234, 99, c.startFlags, 0x5A};
        mRecord->ResetMixSendForType(c.variant, c.source, c.mix, c.type, c.clearOn);
        const sNVMixSend& send = Send(c.source, c.mix);
        EXPECT_EQ(send.mLevel, c.level) << c.type << " v" << c.variant << " c" << c.clearOn << " s" << c.source;
        EXPECT_EQ(send.mPan, kPan);
        EXPECT_EQ(send.mFlags, c.flags) << c.type << " v" << c.variant << " c" << c.clearOn << " s" << c.source;
        EXPECT_EQ(send.mSpare, 0x5A);
    }
}

TEST_F(MixTypeDefaultsTest, SendsIntoAMixAreResetFromTheSourcesOfItsType)
{
    struct Case {
        unsigned type;
        unsigned first;
        unsigned last;
    };
    // First and last are inclusive. Type 6 takes its sends from the mixes' own channels: mix n is
    // channel 72 + n, so 72 to 104 are mixes 0 to 32. The other types take sources from 0 up.
    const Case cases[] = {{3, 0, 71}, {4, 0, 87}, {5, 0, 87}, {7, 0, 87}, {6, 72, 104}};
    for (const Case& c : cases) {
        SetUp();
        const auto before = std::make_unique<cNVData>(*mRecord);
        mRecord->ResetSendsForMixType(0, 20, c.type, true);
        for (unsigned source = 0; source < NVImage::kNumChannels; ++source) {
            const bool reset = source >= c.first && source <= c.last;
            // The pattern may hold 37 by chance in a send that isn't reset, so a pan of 37 outside
            // the range is accepted if it was there before.
            EXPECT_EQ(Send(source, 20).mPan == kPan, reset || before->mData.mMixSends[source][20].mPan == kPan)
                << c.type << " source " << source;
            // The neighbouring mix 21 must stay as it was for each source, which catches a reset
            // that reaches beyond mix 20.
            EXPECT_EQ(std::memcmp(&Send(source, 21), &before->mData.mMixSends[source][21], sizeof(sNVMixSend)), 0);
        }
    }
}

TEST_F(MixTypeDefaultsTest, MixOfTypeSevenIsMonoWithItsMainSendAtUnityAndItsInputsOff)
{
    mRecord->ResetMixForType(0, 5, 7);
    EXPECT_FALSE(mRecord->IsMixStereo(72 + 5));
    // Mix 5 is channel 77 as a source, and mix 32 is the main mix that it feeds.
    EXPECT_EQ(Send(72 + 5, 32).mLevel, kUnity);
    EXPECT_EQ(mRecord->mData.mChannels[72 + 5].mMixerByte328, 3);
    // ResetMixForType also resets the sends into the mix, not just the mix's own settings.
    for (unsigned input = 0; input < 64; ++input) {
        EXPECT_EQ(Send(input, 5).mLevel, 0) << input;
        EXPECT_EQ(Send(input, 5).mPan, kPan) << input;
    }
}

TEST_F(MixTypeDefaultsTest, MixSettingsByTypeAndVariant)
{
    struct Case {
        unsigned type;
        std::uint32_t variant;
        bool stereo;
        UBYTE mixByte;
        // An int rather than UWORD, so that -1 can mark a send left alone without clashing with a
        // real level; unity, 32768, still fits.
        int mainSend; // -1: left as it was
    };
    const Case cases[] = {
        {3, 0, true, 3, -1}, {4, 0, true, 1, kUnity}, {4, 1, true, 3, kUnity},  {5, 0, true, 3, kUnity},
        {5, 1, true, 3, 0},  {6, 1, true, 3, kUnity}, {7, 1, false, 3, kUnity},
    };
    for (const Case& c : cases) {
        SetUp();
        // Starts from the opposite stereo state, so the reset must change it to pass. The 0x1111
        // in the main send shows whether that was written.
        cNVData::SetMixStereo(10, !c.stereo, mRecord->mData);
        Send(82, 32).mLevel = 0x1111;
        mRecord->ResetMixForType(c.variant, 10, c.type);
        EXPECT_EQ(mRecord->IsMixStereo(82), c.stereo) << c.type << " v" << c.variant;
        EXPECT_EQ(mRecord->mData.mChannels[82].mMixerByte328, c.mixByte) << c.type << " v" << c.variant;
        EXPECT_EQ(Send(82, 32).mLevel, c.mainSend < 0 ? 0x1111 : c.mainSend) << c.type << " v" << c.variant;
    }

    // Types 0, 2 and 8, and mix 50 with the otherwise handled type 3, must change nothing in the
    // whole record.
    const auto before = std::make_unique<cNVData>(*mRecord);
    for (unsigned type : {0u, 2u, 8u})
        mRecord->ResetMixForType(0, 10, type);
    mRecord->ResetMixForType(0, 50, 3);
    EXPECT_EQ(std::memcmp(&mRecord->mData, &before->mData, sizeof(sNVData)), 0);
}

TEST_F(MixTypeDefaultsTest, FixedMixLayoutLeavesMix33Alone)
{
    for (std::uint32_t variant : {0u, 1u}) {
        SetUp();
        // Mixes 33 and 34 both start as mono. Afterwards 34 is stereo and 33 still mono, so the
        // layout skips exactly that one of the two.
        cNVData::SetMixStereo(33, false, mRecord->mData);
        cNVData::SetMixStereo(34, false, mRecord->mData);
        const sNVChannel mix33 = mRecord->mData.mChannels[72 + 33];
        const sNVMixSend main33 = Send(72 + 33, 32);
        mRecord->DefaultMixSetup(variant);
        EXPECT_TRUE(mRecord->IsMixStereo(72 + 0));
        EXPECT_TRUE(mRecord->IsMixStereo(72 + 31));
        // The byte follows the type 4 row of the table above, 3 for variant 1 and 1 for variant 0.
        // The send of mix 32 into itself follows type 5, with level 0 for variant 1.
        EXPECT_EQ(mRecord->mData.mChannels[72 + 16].mMixerByte328, variant == 1 ? 3 : 1);
        EXPECT_FALSE(mRecord->IsMixStereo(72 + 35));
        EXPECT_FALSE(mRecord->IsMixStereo(72 + 42));
        EXPECT_TRUE(mRecord->IsMixStereo(72 + 49));
        EXPECT_EQ(Send(72 + 32, 32).mLevel, variant == 1 ? 0 : kUnity);
        EXPECT_TRUE(mRecord->IsMixStereo(72 + 34));
        EXPECT_FALSE(mRecord->IsMixStereo(72 + 33));
        EXPECT_EQ(std::memcmp(&mRecord->mData.mChannels[72 + 33], &mix33, sizeof mix33), 0);
        EXPECT_EQ(std::memcmp(&Send(72 + 33, 32), &main33, sizeof main33), 0);
        // The mixes' own settings only: sends into them stay.
        EXPECT_EQ(Send(0, 0).mLevel, StateFixtures::PatternRecord(2)->mMixSends[0][0].mLevel);
    }
}
