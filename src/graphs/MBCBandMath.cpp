// The multiband crossover sections and level conversions, all in single precision.
#include "MBCBandMath.h"

#include "KXConversions.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace MBCBandMath {

namespace {

// Evaluates the crossover filters as complex numbers and converts console codes into dB values,
// indices and factors. BandSections names a run of sections for a band, and BandResponse
// multiplies SectionResponse over that run. Sections come in groups of four per crossover, the
// first two for the low-pass side and the last two for the high-pass side, with the slope type
// choosing the table. The functions keep no state, so they can be called in any order.
enum class eSection { LowPass1, HighPass1, LowPass2, HighPass2, Unity };

// The four sections of each crossover, by table: first-order, third-order and fourth-order slopes.
constexpr eSection kFirstOrder[4] = {eSection::LowPass1, eSection::Unity, eSection::HighPass1, eSection::Unity};
constexpr eSection kThirdOrder[4] = {eSection::LowPass1, eSection::LowPass2, eSection::HighPass1, eSection::HighPass2};
// At the crossover each of the two equal sections has magnitude 0.707, so both sides stand at 0.5,
// or -6 dB.
constexpr eSection kFourthOrder[4] = {eSection::LowPass2, eSection::LowPass2, eSection::HighPass2, eSection::HighPass2};

// Band 3 of the three-band layout has no sections.
constexpr sSectionRun kFourBand[4] = {{0, 2}, {2, 4}, {6, 4}, {10, 2}};
// Band 1 takes sections 2 to 5: the high-pass pair of crossover 0 and the low-pass pair of
// crossover 1. Band 2 is the top band here and needs just the high-pass pair 6 and 7.
constexpr sSectionRun kThreeBand[4] = {{0, 2}, {2, 4}, {6, 2}, {0, 0}};

constexpr float kTwoPi = 6.2831855f;
constexpr float kSqrt2 = 1.4142135f;

// 1 − 1/R truncated to six decimals, for the console's ratios 1, 1.025, 1.05 … 12, 16, 20.
constexpr float kRatioFactors[kRatioIndexMax + 1] = {
    0,         0.02439f,  0.047619f, 0.069767f, 0.090909f, 0.111111f, 0.130434f, 0.148936f, 0.166666f,
    0.2f,      0.230769f, 0.259259f, 0.285714f, 0.310344f, 0.333333f, 0.354838f, 0.375f,    0.393939f,
    0.411764f, 0.428571f, 0.444444f, 0.473684f, 0.5f,      0.523809f, 0.545454f, 0.565217f, 0.583333f,
    0.6f,      0.615384f, 0.642857f, 0.666666f, 0.6875f,   0.705882f, 0.722222f, 0.736842f, 0.75f,
    0.761904f, 0.772727f, 0.782608f, 0.791666f, 0.8f,      0.807692f, 0.818181f, 0.833333f, 0.846153f,
    0.857142f, 0.866666f, 0.875f,    0.888888f, 0.9f,      0.916666f, 0.9375f,   0.95f};

constexpr float kPotentialLevelDb = 18.0f;

// Offset-binary FX values step in 1/16 of their unit.
int Steps(UWORD Value)
{
    // Division truncates towards zero, so codes less than 16 away from 32768 on either side count
    // as step 0.
    return (int(Value) - 32768) / 16;
}

} // namespace

sSectionRun BandSections(bool ThreeBand, int BandIndex)
{
    if (BandIndex < 0 || BandIndex > 3)
        return {};
    return ThreeBand ? kThreeBand[BandIndex] : kFourBand[BandIndex];
}

float AngularFrequency(UWORD Code)
{
    return float(UWORDToFrequency(Code)) * kTwoPi;
}

// In 64 bits: the product outgrows 32 bits past 42500 columns.
UWORD ColumnCode(int Column, int Width)
{
    // Column 0 gives the first code, and column 150 of 300 the first code plus half the span.
    // Width must not be 0.
    return UWORD((qint64(Column) * kColumnCodeSpan) / Width + kFirstColumnCode);
}

tResponse SectionResponse(int Section, UWORD Type, float Omega, const float (&CrossoverOmega)[kCrossovers])
{
    const eSection* table = Type == kTypeFourthOrder  ? kFourthOrder
                            : Type == kTypeThirdOrder ? kThirdOrder
                                                      : kFirstOrder;
    // Section 6, for example, belongs to crossover 1 and is entry 2 of its table, a high-pass.
    const float wc = CrossoverOmega[Section / 4];
    // The damping matters only in the second-order sections: 1 for the third-order slope, √2 for
    // the fourth-order one.
    const float d = Type == kTypeFourthOrder ? kSqrt2 : 1.0f;
    const tResponse firstOrder(wc, Omega);
    const tResponse secondOrder(wc * wc - Omega * Omega, d * wc * Omega);
    switch (table[Section % 4]) {
    case eSection::LowPass1:
        return tResponse(wc, 0.0f) / firstOrder;
    case eSection::HighPass1:
        return tResponse(0.0f, Omega) / firstOrder;
    case eSection::LowPass2:
        return tResponse(wc * wc, 0.0f) / secondOrder;
    case eSection::HighPass2:
        return tResponse(-Omega * Omega, 0.0f) / secondOrder;
    case eSection::Unity:
        break;
    }
    // Unity fills the second place of a first-order pair, so the section runs are the same for
    // each slope.
    return tResponse(1.0f, 0.0f);
}

tResponse BandResponse(const sSectionRun& Run, UWORD Type, float Omega, const float (&CrossoverOmega)[kCrossovers])
{
    // An empty run has to be silent. An empty product of 1 would add a flat full-level signal to
    // the sum.
    if (Run.mCount == 0)
        return tResponse(0.0f, 0.0f);
    tResponse h = SectionResponse(Run.mFirst, Type, Omega, CrossoverOmega);
    for (int s = Run.mFirst + 1; s < Run.mFirst + Run.mCount; ++s)
        h *= SectionResponse(s, Type, Omega, CrossoverOmega);
    return h;
}

float MagnitudeDb(tResponse Value, float Floor)
{
    const float m = std::hypot(Value.real(), Value.imag());
    // Magnitudes of 0.00001 (-100 dB) or less give the caller's floor, which also avoids the
    // logarithm of 0.
    return m > 0.00001f ? 20.0f * std::log10(m) : Floor;
}

float BandGainDb(UWORD Value)
{
    // One step is half a dB: code 32960 is 12 steps, or 6 dB.
    return float(Steps(Value)) / 2.0f;
}

float ThresholdDb(UWORD Value)
{
    // Steps are whole dB, so code 32448 is -20. The cast keeps 8 bits, and only -128 to 127 come
    // through unchanged.
    return float(static_cast<qint8>(Steps(Value)));
}

int RatioIndex(UWORD Value)
{
    return std::clamp(Steps(Value), 0, kRatioIndexMax);
}

float PotentialFactor(int RatioIndex, float ThresholdDb)
{
    // The reduction a signal at 18 dB would get, limited to 18 dB. With factor 0.5 and a threshold
    // of -10 it is 0.5 · (-28) = -14 dB; a threshold of -30 would give -24 and is held at -18.
    const float p =
        std::max(kRatioFactors[std::clamp(RatioIndex, 0, kRatioIndexMax)] * (ThresholdDb - kPotentialLevelDb),
                 -kPotentialLevelDb);
    return DbToFactor(p);
}

float DbToFactor(float Db)
{
    return std::pow(10.0f, Db / 20.0f);
}

float LevelToY(tResponse Sum, float GainScale)
{
    // Y grows downwards: a sum at the top level lands on 0, and one 6 dB lower on 6 · GainScale.
    return (kGainAreaTopDb - MagnitudeDb(Sum, -140.0f)) * GainScale;
}

float ClampToGainArea(float Y, float GainAreaHeight)
{
    // The lower bound is applied last, so even a negative height gives 0.
    return std::max(std::min(Y, GainAreaHeight), 0.0f);
}

} // namespace MBCBandMath
