// The multiband maths: the crossover tables at their crossover, the band layouts, the console's band
// values and the potential reduction, and levels in pixels.
#include "MBCBandMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace MBCBandMath;

constexpr UWORD kCrossoverCodes[kCrossovers] = {20000, 33000, 46000};

struct sCrossoverCase {
    UWORD mType;
    bool mThreeBand;
    int mBand;
    int mCrossover; // evaluated at this crossover's frequency
    float mDb;
};

TEST(MBCBandMath, EachBandMeetsItsNeighbourAtTheCrossover)
{
    const sCrossoverCase cases[] = {
        {0x8000, false, 0, 0, -3.0103f}, // first-order: 1/√2
        {0x8010, false, 0, 0, -3.0103f}, // the second-order section (d = 1) is 1 there
        {0x8020, false, 0, 0, -6.0206f}, // two second-order sections (d = √2): (1/√2)²
        {0x1234, false, 0, 0, -3.0103f}, // any other type value reads as first-order
        {0x8020, false, 3, 2, -6.0206f}, // the top band is the high-pass of the top crossover
        {0x8000, true, 2, 1, -3.0103f},  // and in the three-band layout, of the middle one
    };
    float omega[kCrossovers];
    for (int i = 0; i < kCrossovers; ++i)
        omega[i] = AngularFrequency(kCrossoverCodes[i]);
    for (const sCrossoverCase& c : cases) {
        const tResponse h = BandResponse(BandSections(c.mThreeBand, c.mBand), c.mType, omega[c.mCrossover], omega);
        // Away from the other crossovers their sections pass almost everything.
        EXPECT_NEAR(MagnitudeDb(h, -80.0f), c.mDb, 0.02) << std::hex << c.mType << " band " << c.mBand;
    }
}

TEST(MBCBandMath, TheLayoutsAndTheBandWithoutSections)
{
    struct sRun {
        bool mThreeBand;
        int mBand;
        int mFirst;
        int mCount;
    };
    const sRun runs[] = {{false, 0, 0, 2}, {false, 1, 2, 4}, {false, 2, 6, 4}, {false, 3, 10, 2},
                         {true, 0, 0, 2},  {true, 1, 2, 4},  {true, 2, 6, 2},  {true, 3, 0, 0}};
    for (const sRun& r : runs) {
        const sSectionRun run = BandSections(r.mThreeBand, r.mBand);
        EXPECT_EQ(run.mFirst, r.mFirst);
        EXPECT_EQ(run.mCount, r.mCount) << r.mThreeBand << " " << r.mBand;
    }
    float omega[kCrossovers] = {1000, 2000, 3000};
    const tResponse none = BandResponse(BandSections(true, 3), 0x8000, 1500, omega);
    EXPECT_EQ(none, tResponse(0, 0));
    EXPECT_EQ(MagnitudeDb(none, -80.0f), -80.0f);
}

TEST(MBCBandMath, ConsoleValuesInDb)
{
    EXPECT_EQ(ThresholdDb(32768 - 16 * 20), -20.0f);
    EXPECT_EQ(ThresholdDb(32768 + 16 * 10), 10.0f);
    EXPECT_EQ(BandGainDb(32768 + 16), 0.5f);
    EXPECT_EQ(BandGainDb(32768 + 15), 0.0f) << "truncated toward zero";
    EXPECT_EQ(BandGainDb(32768 - 16 * 24), -12.0f);
    struct sRatio {
        UWORD mValue;
        int mIndex;
    };
    for (sRatio r : {sRatio{32768, 0}, sRatio{32768 + 16 * 22, 22}, sRatio{32768 + 16 * 52, 52},
                     sRatio{32768 + 16 * 60, 52}, sRatio{65535, 52}, sRatio{32768 - 16 * 3, 0}, sRatio{0, 0}})
        EXPECT_EQ(RatioIndex(r.mValue), r.mIndex) << r.mValue;
}

TEST(MBCBandMath, ThePotentialReductionAtPlus18DbIsAtMost18Db)
{
    struct sCase {
        int mRatioIndex;
        float mThreshold;
        float mDb;
    };
    const sCase cases[] = {
        {0, -20, 0},    // ratio 1 reduces nothing
        {22, 0, -9},    // ratio 2, 18 dB above the threshold
        {8, -12, -5},   // ratio 1.2: 0.166666 × −30
        {52, -20, -18}, // ratio 20: 0.95 × −38 = −36.1, limited
        {99, -20, -18}, // an index past the table reads its last entry
    };
    for (const sCase& c : cases)
        EXPECT_NEAR(20 * std::log10(PotentialFactor(c.mRatioIndex, c.mThreshold)), c.mDb, 1e-4) << c.mRatioIndex;
}

TEST(MBCBandMath, LevelsInTheGainArea)
{
    const float scale = 4.509728f;
    const float area = 207.4475f;
    EXPECT_FLOAT_EQ(LevelToY(tResponse(1, 0), scale), 20 * scale);
    EXPECT_FLOAT_EQ(LevelToY(tResponse(0, 0.1f), scale), 40 * scale);
    EXPECT_FLOAT_EQ(LevelToY(tResponse(0.00001f, 0), scale), 160 * scale) << "0.00001 or less is −140 dB";
    EXPECT_EQ(ClampToGainArea(LevelToY(tResponse(0, 0), scale), area), area);
    EXPECT_EQ(ClampToGainArea(LevelToY(tResponse(100, 0), scale), area), 0.0f) << "+40 dB is above the top";
}

} // namespace
