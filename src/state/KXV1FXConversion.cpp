// Earlier FX units: the program renumbering and the parameter map of each program that survived.
#include "KXV1FXConversion.h"

#include "KXV1ImageLayout.h"
#include "LittleEndian.h"

#include <cstring>

namespace {

constexpr std::uint64_t FXBit(unsigned index)
{
    return std::uint64_t(1) << index;
}

constexpr std::uint64_t Range(unsigned first, unsigned last)
{
    std::uint64_t bits = 0;
    for (unsigned i = first; i <= last; ++i)
        bits |= FXBit(i);
    return bits;
}

// Current index of a taken earlier parameter index.
using IndexMap = unsigned (*)(unsigned earlierIndex);
// Value stored at a current index.
using ValueMap = UWORD (*)(unsigned currentIndex, UWORD earlierValue);

unsigned SameIndex(unsigned index)
{
    return index;
}

UWORD SameValue(unsigned, UWORD value)
{
    return value;
}

// The plate's two parameters 14 and 15 changed places.
unsigned PlateIndex(unsigned index)
{
    return index == 14 ? 15 : index == 15 ? 14 : index;
}

// The de-esser's earlier parameter 7 is the current parameter 9.
constexpr unsigned kDeEsserEarlierIndex = 7;
constexpr unsigned kDeEsserCurrentIndex = 9;
constexpr int kOffsetBinaryZero = 32768;
constexpr int kDeEsserScale = 16;

unsigned DeEsserIndex(unsigned index)
{
    return index == kDeEsserEarlierIndex ? kDeEsserCurrentIndex : index;
}

// Offset binary in 1/16 steps becomes a plain signed 16-bit value (rounded toward zero).
UWORD DeEsserValue(unsigned currentIndex, UWORD value)
{
    if (currentIndex != kDeEsserCurrentIndex)
        return value;
    return static_cast<UWORD>((int(value) - kOffsetBinaryZero) / kDeEsserScale);
}

struct sProgramMap {
    UBYTE mEarlierType;
    UBYTE mCurrentType;
    std::uint64_t mTaken; // bit i: earlier parameter i is kept
    IndexMap mIndex = SameIndex;
    ValueMap mValue = SameValue;
};

// Earlier program types missing here (6, 10, 11, 15, 17 to 20, 22 to 27, 31 to 33, 37 and above)
// have no current counterpart.
constexpr sProgramMap kProgramMaps[] = {
    {0, 0, 0},                                              // Empty Rack
    {1, 1, 0},                                              // Bypass
    {2, 2, Range(0, 23), PlateIndex},                       // Plate
    {3, 3, Range(0, 23)},                                   // Hall
    {4, 4, Range(0, 23)},                                   // EMT
    {5, 5, Range(0, 23)},                                   // Room
    {7, 6, Range(0, 5) | FXBit(11) | FXBit(12)},            // Flanger
    {8, 7, Range(0, 5) | FXBit(8) | FXBit(9) | FXBit(11)},  // Chorus
    {9, 8, Range(2, 8)},                                    // Doubler
    {12, 9, Range(2, 5) | FXBit(8) | FXBit(9) | FXBit(11)}, // Chorus
    {13, 10, Range(0, 4)},                                  // Sub Harmonic Synth
    {14, 11, Range(0, 8)},                                  // GatedVerb
    {16, 12, Range(0, 2) | Range(7, 9) | Range(12, 19)},    // Phaser
    {21, 13, Range(0, 7), DeEsserIndex, DeEsserValue},      // DeEsser
    {28, 17, Range(0, 34)},                                 // Dynamic EQ4
    {29, 18, Range(0, 35)},                                 // MultiBand Comp 4
    {30, 19, Range(0, 35)},                                 // MultiBand Comp 3
    {34, 21, Range(0, 17)},                                 // BBDelay
    {35, 22, Range(0, 14)},                                 // Stereo Delay
    {36, 23, Range(0, 7)},                                  // Echo
};

const sProgramMap* FindProgramMap(UBYTE earlierType)
{
    for (const sProgramMap& map : kProgramMaps) {
        if (map.mEarlierType == earlierType)
            return &map;
    }
    return nullptr;
}

} // namespace

void ConvertFXPresetFromV1(sNVFXPreset& unit, const UBYTE* earlierUnit)
{
    unit.mHead[0] = earlierUnit[NVImageV1::kFXUnitByteOffset];
    unit.mHead[1] = 0;
    const sProgramMap* map = FindProgramMap(earlierUnit[NVImageV1::kFXTypeOffset]);
    if (map == nullptr)
        return;
    unit.mProgType = map->mCurrentType;
    std::strncpy(reinterpret_cast<char*>(unit.mName),
                 reinterpret_cast<const char*>(earlierUnit + NVImageV1::kFXNameOffset), NVImageV1::kFXNameSize - 1);
    unit.mName[NVImageV1::kFXNameSize - 1] = 0;
    std::memset(unit.mParams, 0, sizeof unit.mParams);
    for (unsigned i = 0; i < NVImageV1::kNumFXParams; ++i) {
        if ((map->mTaken & FXBit(i)) == 0)
            continue;
        const unsigned target = map->mIndex(i);
        unit.mParams[target] = map->mValue(target, ReadLE16(earlierUnit + NVImageV1::kFXParamsOffset + 2 * i));
    }
}

void DeserialiseV1FXUnit(const UBYTE* earlierUnit, sNVFXPreset& unit)
{
    unit.mHead[0] = earlierUnit[NVImageV1::kFXUnitByteOffset];
    unit.mProgType = earlierUnit[NVImageV1::kFXTypeOffset];
    ConvertFXPresetFromV1(unit, earlierUnit);
    unit.mHead[1] = 0;
    std::memcpy(unit.mName, earlierUnit + NVImageV1::kFXNameOffset, NVImageV1::kFXNameSize);
    unit.mGainRangeParam14 = ReadLE16(earlierUnit + NVImageV1::kFXWord14Offset);
    unit.mGainRangeParam13 = ReadLE16(earlierUnit + NVImageV1::kFXWord13Offset);
}
