// Factory preset tables. Names, library types, FX program types and format bytes are the console's;
// the data bytes are generated here, because the console's factory data is not available: each
// record carries the default data part of its library type (see BuildProcessingPreset and BuildFXPreset),
// an FX preset its program's defaults rather than the console's voicing of that preset.
#include "FactoryPresets.h"

#include "FXDefinitions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

struct sProcessingRow {
    const char* mName;
    eLibraryType mType;
};

// clang-format off
constexpr sProcessingRow kProcessingRows[] = {
    {"No Model", LIB_PREAMPMODEL}, // 0
    {"Tube Stage", LIB_PREAMPMODEL}, // 1
    {"Dual Threshold Expander", LIB_GATE}, // 2
    {"Ducker", LIB_GATE}, // 3
    {"Gate", LIB_GATE}, // 4
    {"Expander", LIB_GATE}, // 5
    {"Source Expander", LIB_GATE}, // 6
    {"Gate - Slow", LIB_GATE}, // 7
    {"Gate - Fast", LIB_GATE}, // 8
    {"Gate - Noise", LIB_GATE}, // 9
    {"Gate - Drum", LIB_GATE}, // 10
    {"Kick Drum 1", LIB_PEQ}, // 11
    {"Kick Drum 2", LIB_PEQ}, // 12
    {"Snare Drum 1", LIB_PEQ}, // 13
    {"Snare Drum 2", LIB_PEQ}, // 14
    {"Bass Acoustic", LIB_PEQ}, // 15
    {"Bass Electric 1", LIB_PEQ}, // 16
    {"Bass Electric 2", LIB_PEQ}, // 17
    {"Guitar Aco 1", LIB_PEQ}, // 18
    {"Guitar Aco 2", LIB_PEQ}, // 19
    {"Guitar Elec 1", LIB_PEQ}, // 20
    {"Guitar Elec 2", LIB_PEQ}, // 21
    {"Keyboard 1", LIB_PEQ}, // 22
    {"Keyboard 2", LIB_PEQ}, // 23
    {"Horn", LIB_PEQ}, // 24
    {"String 1", LIB_PEQ}, // 25
    {"String 2", LIB_PEQ}, // 26
    {"Stomp", LIB_PEQ}, // 27
    {"Vocal", LIB_PEQ}, // 28
    {"Vocal Male", LIB_PEQ}, // 29
    {"Vocal Female", LIB_PEQ}, // 30
    {"Vocal Choir", LIB_PEQ}, // 31
    {"Vocal Speech", LIB_PEQ}, // 32
    {"Constant-Q", LIB_GEQ}, // 33
    {"Proportional-Q", LIB_GEQ}, // 34
    {"Digi-GEQ", LIB_GEQ}, // 35
    {"Hybrid", LIB_GEQ}, // 36
    {"16T", LIB_COMP}, // 37
    {"16VU", LIB_COMP}, // 38
    {"Bus", LIB_COMP}, // 39
    {"Comp Peak", LIB_COMP}, // 40
    {"Comp RMS", LIB_COMP}, // 41
    {"Compstortion", LIB_COMP}, // 42
    {"Ducker", LIB_COMP}, // 43
    {"Mighty", LIB_COMP}, // 44
    {"Opto", LIB_COMP}, // 45
    {"VozOruvar", LIB_COMP}, // 46
    {"PeakLimiter76", LIB_COMP}, // 47
    {"Peak - Gentle", LIB_COMP}, // 48
    {"Peak - Heavy", LIB_COMP}, // 49
    {"Peak - Limit", LIB_COMP}, // 50
    {"Peak - Bass Guitar", LIB_COMP}, // 51
    {"RMS - Vocal", LIB_COMP}, // 52
    {"Vocal Speech", LIB_INPUTCHANNEL}, // 53
    {"Vocal Choir", LIB_INPUTCHANNEL}, // 54
    {"Vocal", LIB_INPUTCHANNEL}, // 55
    {"String", LIB_INPUTCHANNEL}, // 56
    {"Keys", LIB_INPUTCHANNEL}, // 57
    {"Horn", LIB_INPUTCHANNEL}, // 58
    {"Electric Guitar", LIB_INPUTCHANNEL}, // 59
    {"Acoustic Guitar", LIB_INPUTCHANNEL}, // 60
    {"Drum Tom", LIB_INPUTCHANNEL}, // 61
    {"Drum Snare", LIB_INPUTCHANNEL}, // 62
    {"Drum OverHead", LIB_INPUTCHANNEL}, // 63
    {"Drum Kick", LIB_INPUTCHANNEL}, // 64
    {"Drum HiHat", LIB_INPUTCHANNEL}, // 65
    {"Electric Bass", LIB_INPUTCHANNEL}, // 66
    {"Acoustic Bass", LIB_INPUTCHANNEL}, // 67
    {"DI Box +48v", LIB_INPUTCHANNEL}, // 68
    {"Line Level Input", LIB_INPUTCHANNEL}, // 69
    {"Microphone Input", LIB_INPUTCHANNEL}, // 70
    {"Allow All", LIB_USERPERMISSIONS}, // 71
    {"Block All", LIB_USERPERMISSIONS}, // 72
    {"Standard", LIB_USERPERMISSIONS}, // 73
    {"Basic", LIB_USERPERMISSIONS}, // 74
    {"Yuvvo", LIB_USERPERMISSIONS}, // 75
    {"Local", LIB_INPUTPATCH}, // 76
    {"Zline", LIB_INPUTPATCH}, // 77
    {"USB", LIB_INPUTPATCH}, // 78
    {"I/O Port", LIB_INPUTPATCH}, // 79
};

struct sFXRow {
    const char* mName;
    UBYTE mProgType; // eMVFXProgType
    UBYTE mFormatA;
    UBYTE mFormatB;
};

constexpr sFXRow kFXRows[] = {
    {"DUV Ess HallSpaces", 49, 6, 3}, // 0
    {"DUV Ess RoomSpaces", 47, 6, 3}, // 1
    {"DUV Ess Plate", 48, 6, 3}, // 2
    {"DUV Ess VocalPlate", 50, 6, 3}, // 3
    {"DUV Ess Saturator", 46, 6, 3}, // 4
    {"ADT 2Trk Vox", 8, 2, 0}, // 5
    {"ADT Choral Dly", 8, 2, 0}, // 6
    {"ADT Classic", 8, 2, 0}, // 7
    {"ADT EkoChorus", 8, 2, 0}, // 8
    {"Arena 1", 2, 1, 0}, // 9
    {"Arena 2", 2, 1, 0}, // 10
    {"Chamber Large", 2, 1, 0}, // 11
    {"Chamber Mid", 2, 1, 0}, // 12
    {"Chamber Small", 2, 1, 0}, // 13
    {"Chorus Bright", 7, 2, 0}, // 14
    {"Chorus Classic", 7, 2, 0}, // 15
    {"Chorus Deep", 7, 2, 0}, // 16
    {"EMT + Echo", 4, 2, 0}, // 17
    {"EMT 250", 4, 2, 0}, // 18
    {"EMT HF Vocal", 4, 2, 0}, // 19
    {"EMT Large", 4, 2, 0}, // 20
    {"EMT Live", 4, 2, 0}, // 21
    {"Empty Rack", 0, 2, 0}, // 22
    {"Flange Classic", 6, 2, 0}, // 23
    {"Flange Hard", 6, 2, 0}, // 24
    {"Flange Jangle", 6, 2, 0}, // 25
    {"Flange Space", 6, 2, 0}, // 26
    {"Hall 480", 2, 1, 0}, // 27
    {"Hall 481 Live", 2, 1, 0}, // 28
    {"Hall 482 Live", 2, 1, 0}, // 29
    {"Hall Wendrik", 2, 1, 0}, // 30
    {"Hall Brass", 2, 1, 0}, // 31
    {"Hall Bright", 2, 1, 0}, // 32
    {"Hall Choral HF", 2, 1, 0}, // 33
    {"Hall Drums", 2, 1, 0}, // 34
    {"Hall Echo", 2, 1, 0}, // 35
    {"Hall Large", 2, 1, 0}, // 36
    {"Hall Massive", 2, 1, 0}, // 37
    {"Hall Natural Small", 2, 1, 0}, // 38
    {"Hall Small Vocal", 2, 1, 0}, // 39
    {"Hall Small/Stage", 2, 1, 0}, // 40
    {"Hall Strings", 2, 1, 0}, // 41
    {"Hall Wide Large", 2, 1, 0}, // 42
    {"Hall Wide Small", 2, 1, 0}, // 43
    {"Overheads", 5, 2, 0}, // 44
    {"Plate Big Echo", 2, 1, 0}, // 45
    {"Plate Bright", 2, 1, 0}, // 46
    {"Plate Gold Dly'd", 2, 1, 0}, // 47
    {"Plate Gold US", 2, 1, 0}, // 48
    {"Plate Keys Wendrik", 2, 1, 0}, // 49
    {"Plate Perc", 2, 1, 0}, // 50
    {"Plate Small Space", 2, 1, 0}, // 51
    {"Plate Snare", 2, 1, 0}, // 52
    {"Plate Vocal", 2, 1, 0}, // 53
    {"Plate Vocal F", 2, 1, 0}, // 54
    {"Room KickBox", 5, 2, 0}, // 55
    {"Room Large", 5, 2, 0}, // 56
    {"Room Live Drums", 5, 2, 0}, // 57
    {"Room PianoBar", 5, 2, 0}, // 58
    {"Room Small", 5, 2, 0}, // 59
    {"Room Speech", 5, 2, 0}, // 60
    {"Slap Reverse", 11, 2, 0}, // 61
    {"Slap Verb", 5, 2, 0}, // 62
    {"SymphonicVox", 9, 2, 0}, // 63
    {"SymphonyStrngs", 9, 2, 0}, // 64
    {"BEWARE Infra", 10, 2, 0}, // 65
    {"Lost Fundamental", 10, 2, 0}, // 66
    {"Gate Echo", 11, 2, 0}, // 67
    {"Gate RevPan", 11, 2, 0}, // 68
    {"Gate Short", 11, 2, 0}, // 69
    {"Gated Big Pan", 11, 2, 0}, // 70
    {"Gated Drum Big", 11, 2, 0}, // 71
    {"Gated Drums Sml", 11, 2, 0}, // 72
    {"Gated Kick", 11, 2, 0}, // 73
    {"Gated Rev", 11, 2, 0}, // 74
    {"Gated Snare", 11, 2, 0}, // 75
    {"Gated Vocal", 11, 2, 0}, // 76
    {"Phaser Classic", 12, 2, 0}, // 77
    {"Phaser Manual", 12, 2, 0}, // 78
    {"Phaser Spatial", 12, 2, 0}, // 79
    {"DeEsser Hard", 13, 2, 0}, // 80
    {"DeEsser Female", 13, 2, 0}, // 81
    {"DeEsser Male", 13, 2, 0}, // 82
    {"DeEsser Medium", 13, 2, 0}, // 83
    {"Bass Fix", 17, 3, 0}, // 84
    {"DynEQFlat", 17, 3, 0}, // 85
    {"Guitar Fix", 17, 3, 0}, // 86
    {"Kick Help", 17, 3, 0}, // 87
    {"Off Mic Boost", 17, 3, 0}, // 88
    {"Vocal Fix", 17, 3, 0}, // 89
    {"Guitar Cntrl", 19, 3, 0}, // 90
    {"Honky Bass", 19, 3, 0}, // 91
    {"IEM Help", 19, 3, 0}, // 92
    {"Mix Tighten", 19, 3, 0}, // 93
    {"Multi3Flat", 19, 3, 0}, // 94
    {"IEM Glue", 18, 3, 0}, // 95
    {"Keys Helper", 18, 3, 0}, // 96
    {"Kit Destress", 18, 3, 0}, // 97
    {"Voc Fix it", 18, 3, 0}, // 98
    {"Vocal", 18, 3, 0}, // 99
    {"Multi4Flat", 18, 3, 0}, // 100
    {"Echo Evolving", 23, 2, 0}, // 101
    {"Echo Slapback", 23, 2, 0}, // 102
    {"BBD Lofi Stutter", 21, 2, 0}, // 103
    {"BBD Vocal", 21, 2, 0}, // 104
    {"BBD Long Delay", 21, 2, 0}, // 105
    {"BBD Thick Guitar", 21, 2, 0}, // 106
    {"Stereo Tap Vocal", 22, 2, 0}, // 107
    {"Stereo Tap Kraft", 22, 2, 0}, // 108
    {"Stereo Tap Slap", 22, 2, 0}, // 109
    {"Stereo Tap Wide", 22, 2, 0}, // 110
    {"Stereo Tap Shimmer", 22, 2, 0}, // 111
    {"Echo Wall", 22, 2, 0}, // 112
    {"Stereo Tap Long", 22, 2, 0}, // 113
    {"Stereo Tap Basic", 22, 2, 0}, // 114
    {"Pemvile Gold", 2, 4, 0}, // 115
    {"AmpCab Drums", 42, 4, 0}, // 116
    {"AmpCab Heavy Gtr", 42, 4, 0}, // 117
    {"AmpCab Light Gtr", 42, 4, 0}, // 118
    {"AmpCab Percussion", 42, 4, 0}, // 119
    {"AmpCab Shout Vox", 42, 4, 0}, // 120
    {"Dual Harmony Above", 35, 4, 0}, // 121
    {"Dual Harmony Below", 35, 4, 0}, // 122
    {"Dual Thicken", 35, 4, 0}, // 123
    {"Dual Thirds", 35, 4, 0}, // 124
    {"Gridder Fast", 40, 4, 0}, // 125
    {"Gridder Soft", 40, 4, 0}, // 126
    {"Plate AcGuitar", 29, 4, 0}, // 127
    {"Plate Big Kit", 29, 4, 0}, // 128
    {"Plate Brass", 29, 4, 0}, // 129
    {"Plate Dark Glue", 29, 4, 0}, // 130
    {"Plate Dark Strings", 29, 4, 0}, // 131
    {"Plate Dark Vox", 29, 4, 0}, // 132
    {"Plate Drum Chrome", 29, 4, 0}, // 133
    {"Plate Drums", 29, 4, 0}, // 134
    {"Plate Echo", 29, 4, 0}, // 135
    {"Plate Gold", 29, 4, 0}, // 136
    {"Plate Percussion", 29, 4, 0}, // 137
    {"Plate Snare Chrome", 29, 4, 0}, // 138
    {"Plate Tight Amb", 29, 4, 0}, // 139
    {"Plate Vocal Plate", 29, 4, 0}, // 140
    {"Plate Vox Grit", 29, 4, 0}, // 141
    {"Plate Vox Intimate", 29, 4, 0}, // 142
    {"Saturator Bass", 43, 4, 0}, // 143
    {"Saturator Bus", 43, 4, 0}, // 144
    {"Saturator Drums", 43, 4, 0}, // 145
    {"Saturator Vocals", 43, 4, 0}, // 146
    {"Saturator Perc", 43, 4, 0}, // 147
    {"Shifter 12Down 5Up", 36, 4, 0}, // 148
    {"Shifter 5Down 3Up", 36, 4, 0}, // 149
    {"Shifter Doubler 1", 36, 4, 0}, // 150
    {"Shifter Doubler 2", 36, 4, 0}, // 151
    {"Shifter Older", 36, 4, 0}, // 152
    {"Shifter Younger", 36, 4, 0}, // 153
    {"Tuner Chromatic", 30, 4, 0}, // 154
    {"Tuner Fast", 30, 4, 0}, // 155
    {"Tuner Soft", 30, 4, 0}, // 156
    {"Quad Thicken", 34, 4, 0}, // 157
    {"Quad Full Harmony", 34, 4, 0}, // 158
    {"480 Large", 28, 6, 3}, // 159
    {"480 Medium", 28, 6, 3}, // 160
    {"Brass Hall", 28, 6, 3}, // 161
    {"Cathedral", 28, 6, 3}, // 162
    {"Choral HF Hall", 28, 6, 3}, // 163
    {"Drum Hall", 28, 6, 3}, // 164
    {"Large Bright Hall", 28, 6, 3}, // 165
    {"Large Drum Room", 28, 6, 3}, // 166
    {"Medium Bright Hall", 28, 6, 3}, // 167
    {"Medium Club", 28, 6, 3}, // 168
    {"Medium Dark Hall", 28, 6, 3}, // 169
    {"Medium Dense Hall", 28, 6, 3}, // 170
    {"Musical Theatre", 28, 6, 3}, // 171
    {"Perc Room", 28, 6, 3}, // 172
    {"Piano Hall", 28, 6, 3}, // 173
    {"Piano Room", 28, 6, 3}, // 174
    {"Room Mic", 28, 6, 3}, // 175
    {"Small Bright Hall", 28, 6, 3}, // 176
    {"Small Club", 28, 6, 3}, // 177
    {"Small Dark Hall", 28, 6, 3}, // 178
    {"Small Dense Hall", 28, 6, 3}, // 179
    {"Small Natural Hall", 28, 6, 3}, // 180
    {"Small Wide Hall", 28, 6, 3}, // 181
    {"Strings", 28, 6, 3}, // 182
    {"Vox Bright Hall", 28, 6, 3}, // 183
    {"Vox Intimate", 28, 6, 3}, // 184
    {"Vox Small Hall", 28, 6, 3}, // 185
    {"Vox Small Theatre", 28, 6, 3}, // 186
    {"Warm Room", 28, 6, 3}, // 187
    {"Plate Vox Large", 29, 4, 0}, // 188
    {"AmpCab Bass", 42, 4, 0}, // 189
    {"Wood Room", 28, 6, 3}, // 190
    {"Wood Hall", 28, 6, 3}, // 191
    {"Vintage Hall", 28, 6, 3}, // 192
    {"Small Church", 28, 6, 3}, // 193
    {"Bright Chamber", 28, 6, 3}, // 194
    {"Vox Studio", 28, 6, 3}, // 195
    {"Large Dark Hall", 28, 6, 3}, // 196
    {"Large Natural Hall", 28, 6, 3}, // 197
};
// clang-format on

static_assert(std::size(kProcessingRows) == 80);
static_assert(FactoryPresetRecord::kFXParamsOffset == offsetof(sNVFXPreset, mParams));
static_assert(FactoryPresetRecord::kFXParamsOffset + FactoryPresetRecord::kFXParamBytes == sizeof(uLibrary));
static_assert(std::size(kFXRows) == 198);

constexpr UWORD kFXCentre = 0x8000; // offset-binary centre of an FX parameter
constexpr std::uint32_t kAllRights = 0xFFFFFFFFu;
constexpr char kNoRightsSet[] = "Block All";

// Input-patch presets: every input from the socket of the same number of one socket type.
struct sPatchRow {
    const char* mName;
    UBYTE mSocketType; // eRoutingType of a source
};
constexpr sPatchRow kPatchRows[] = {{"Local", 1}, {"Zline", 2}, {"USB", 3}, {"I/O Port", 4}};

void WriteType(sLibrary& record, eLibraryType type)
{
    record.mHeader.mFields.mType = type;
}

// Processing presets: a neutral channel (every field 0, no preamp entry) for the channel and block
// types; the permission sets allow everything except "Block All"; the input patches route input i
// from socket i of the type their name gives.
sLibrary BuildProcessingPreset(const sProcessingRow& row)
{
    sLibrary record{};
    WriteType(record, row.mType);
    std::strncpy(reinterpret_cast<char*>(record.mHeader.mBytes + LibImage::kNameOffset), row.mName,
                 FactoryPresetRecord::kNameSize - 1);
    if (row.mType == LIB_USERPERMISSIONS) {
        const std::uint32_t rights = std::strcmp(row.mName, kNoRightsSet) == 0 ? 0 : kAllRights;
        std::fill(std::begin(record.mData.mPermissions), std::end(record.mData.mPermissions), rights);
    } else if (row.mType == LIB_INPUTPATCH) {
        for (const sPatchRow& patch : kPatchRows) {
            if (std::strcmp(patch.mName, row.mName) != 0)
                continue;
            for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
                record.mData.mInputPatch[i] = sNVRouting{static_cast<UWORD>(i), patch.mSocketType, 0};
        }
    }
    return record;
}

// FX presets: every slot of the program at the program's default (empty slots 0), so presets of one
// program are alike; both gain-range words at the centre; the bytes after them 0.
sLibrary BuildFXPreset(const sFXRow& row)
{
    sLibrary record{};
    WriteType(record, LIB_FX);
    sNVFXPreset& unit = record.mData.mFX;
    unit.mHead[0] = row.mFormatA;
    unit.mHead[1] = row.mFormatB;
    unit.mProgType = row.mProgType;
    std::strncpy(reinterpret_cast<char*>(unit.mName), row.mName, sizeof unit.mName - 1);
    for (std::size_t slot = 0; slot < FXDefs::kNumSlots; ++slot)
        unit.mParams[slot] = GetFXProgramSlotDefault(row.mProgType, static_cast<std::uint32_t>(slot));
    unit.mGainRangeParam13 = kFXCentre;
    unit.mGainRangeParam14 = kFXCentre;
    return record;
}

template <std::size_t N, class Row, class Builder>
std::array<sLibrary, N> BuildTable(const Row (&rows)[N], Builder build)
{
    std::array<sLibrary, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = build(rows[i]);
    return table;
}

const std::array<sLibrary, std::size(kProcessingRows)>& ProcessingTable()
{
    static const auto table = BuildTable(kProcessingRows, BuildProcessingPreset);
    return table;
}

const std::array<sLibrary, std::size(kFXRows)>& FXTable()
{
    static const auto table = BuildTable(kFXRows, BuildFXPreset);
    return table;
}

} // namespace

std::size_t GetFactoryProcessingPresetCount()
{
    return std::size(kProcessingRows);
}

const sLibrary* GetFactoryProcessingPreset(std::size_t index)
{
    return index < GetFactoryProcessingPresetCount() ? &ProcessingTable()[index] : nullptr;
}

std::size_t GetFactoryFXPresetCount()
{
    return std::size(kFXRows);
}

const uLibrary* GetFactoryFXPreset(std::size_t index)
{
    return index < GetFactoryFXPresetCount() ? &FXTable()[index].mData : nullptr;
}

const uLibrary* FindFactoryFXPreset(const char* name)
{
    for (std::size_t i = 0; i < std::size(kFXRows); ++i) {
        if (name && std::strcmp(kFXRows[i].mName, name) == 0)
            return GetFactoryFXPreset(i);
    }
    return nullptr;
}
