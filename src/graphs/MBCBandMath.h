// The multiband compressor graph's maths without its objects: the crossover sections of each band,
// their responses, the console's band values in dB, and levels in the graph's pixels.
#pragma once

#include "KXTypes.h"

#include <complex>

namespace MBCBandMath {

using tResponse = std::complex<float>;

// Type values of the crossover parameter that select the section tables; any other value selects
// first-order slopes.
constexpr UWORD kTypeThirdOrder = 0x8010;
constexpr UWORD kTypeFourthOrder = 0x8020;
// The band-in switch's value when on.
constexpr UWORD kBandIn = 0x8010;
constexpr int kCrossovers = 3;
// The top of the graph's gain area, shared by the grid and the band curves.
constexpr float kGainAreaTopDb = 20.0f;
// Column counts beyond the 16-bit column counter are not drawn.
constexpr int kMaxColumns = 65535;
constexpr int kRatioIndexMax = 52;
// The graph's columns run over these frequency codes (about 10 Hz to 20 kHz).
constexpr int kFirstColumnCode = 6091;
constexpr int kColumnCodeSpan = 50530;

// The run of filter sections (0 to 11, four per crossover) that band BandIndex multiplies; none for a
// band the layout does not have.
struct sSectionRun {
    int mFirst = 0;
    int mCount = 0;
};
sSectionRun BandSections(bool ThreeBand, int BandIndex);

// The angular frequency of a frequency code, in single precision as the sections use it.
float AngularFrequency(UWORD Code);
// The frequency code of column Column of a graph Width columns wide.
UWORD ColumnCode(int Column, int Width);

// The response of section Section at Omega, with the crossovers' angular frequencies and the type value.
tResponse SectionResponse(int Section, UWORD Type, float Omega, const float (&CrossoverOmega)[kCrossovers]);
// The product of a run of sections; 0 for an empty run.
tResponse BandResponse(const sSectionRun& Run, UWORD Type, float Omega, const float (&CrossoverOmega)[kCrossovers]);

// 20·log10 of the magnitude, or Floor when the magnitude is 0.00001 or less.
float MagnitudeDb(tResponse Value, float Floor);

// The console's band values (offset-binary 16-bit FX parameters).
float BandGainDb(UWORD Value);
float ThresholdDb(UWORD Value);
// Limited to the 53 entries of the ratio table.
int RatioIndex(UWORD Value);
// The gain reduction the band's compressor gives a +18 dB level, as a linear factor, at most 18 dB.
float PotentialFactor(int RatioIndex, float ThresholdDb);
// A dB value as a linear factor.
float DbToFactor(float Db);

// y of a level in the gain area (20 dB at the top), and the same kept inside the gain area.
float LevelToY(tResponse Sum, float GainScale);
float ClampToGainArea(float Y, float GainAreaHeight);

} // namespace MBCBandMath
