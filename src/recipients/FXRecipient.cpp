// FX recipient: unit slots and words by unit, the FX globals, the factory rack, and the class tables.
#include "FXRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <cstring>

namespace {

// Stores FX unit words and globals in the record, and resolves program types to classes, names and
// slots through constant tables. Messages enter through ApplyParamMessage; the setter and getter
// share UnitOf and SlotInRange, which log and refuse bad indices before the record is touched.
// ResetToDefaults rebuilds the units from the factory table and the program definitions. Class
// lookup scans the table by program type, and the name lookup uses the resulting class as an
// index.
struct sClassOfProgram {
    UBYTE mProgType;
    eFXClassType mClass;
};

// clang-format off
constexpr sClassOfProgram kClassOfProgram[] = {
    {2, FXCT_REVERBS}, {3, FXCT_REVERBS}, {4, FXCT_REVERBS}, {5, FXCT_REVERBS},
    {21, FXCT_DELAYS}, {22, FXCT_DELAYS}, {23, FXCT_DELAYS},
    {6, FXCT_MODULATORS}, {7, FXCT_MODULATORS}, {8, FXCT_MODULATORS}, {9, FXCT_MODULATORS}, {12, FXCT_MODULATORS},
    {11, FXCT_GATED_VERB},
    {10, FXCT_SUB_HARMONICS},
    {13, FXCT_DE_ESSER},
    {17, FXCT_DYNAMIC_EQ},
    {18, FXCT_MULTI_BAND_COMP}, {19, FXCT_MULTI_BAND_COMP},
    {28, FXCT_SPACES_REVERB},
    {47, FXCT_ESSENTIAL_SPACES}, {49, FXCT_ESSENTIAL_SPACES},
    {29, FXCT_PLATE_REVERB},
    {48, FXCT_ESSENTIAL_PLATE}, {50, FXCT_ESSENTIAL_PLATE},
    {30, FXCT_VOCAL_TUNER},
    {40, FXCT_VOCAL_GRIDDER},
    {36, FXCT_VOCAL_SHIFTER},
    {35, FXCT_VOCAL_HARMONISER_2},
    {34, FXCT_VOCAL_HARMONISER_4},
    {37, FXCT_MIDI_HARMONISER},
    {42, FXCT_AMP_CAB_DISTORTION},
    {43, FXCT_SATURATOR},
    {46, FXCT_ESSENTIAL_SATURATOR},
    {45, FXCT_RHYTHM_DELAY},
    {0, FXCT_EMPTY_RACK}, {1, FXCT_EMPTY_RACK}, {25, FXCT_EMPTY_RACK}, {26, FXCT_EMPTY_RACK}, {27, FXCT_EMPTY_RACK},
    {31, FXCT_EMPTY_RACK}, {32, FXCT_EMPTY_RACK}, {33, FXCT_EMPTY_RACK}, {38, FXCT_EMPTY_RACK}, {39, FXCT_EMPTY_RACK},
    {41, FXCT_EMPTY_RACK}, {44, FXCT_EMPTY_RACK}, {51, FXCT_EMPTY_RACK},
};
// clang-format on
static_assert(std::size(kClassOfProgram) == 47);

// Indexed by class; null for a class without a name.
constexpr const char* kClassNames[] = {
    nullptr,
    "Reverbs",
    "Delays",
    "Modulators",
    "Gated Verb",
    "Sub Harmonics",
    "De-Esser",
    "Dynamic EQ",
    "Multi Band Comp",
    "Spaces Reverb",
    "Essential Spaces",
    "Plate Reverb",
    "Essential Plate",
    "Vocal Tuner",
    "Vocal Gridder",
    "Vocal Shifter",
    "Vocal Harmoniser 2",
    "Vocal Harmoniser 4",
    nullptr,
    "Amp+Cab Distortion",
    "Saturator",
    "Essential Saturator",
    "Rhythm Delay",
    "Empty Rack",
};
// Ties the table length to the last class value, so a class added at the end without a name entry
// fails to compile.
static_assert(std::size(kClassNames) == FXCT_EMPTY_RACK + 1);

// The factory rack.
struct sFactoryUnit {
    // Zero-based index into the record's units, so the rack below starts at the second unit.
    UBYTE mUnit;
    UBYTE mProgType;
    const char* mName;
};

constexpr sFactoryUnit kFactoryRack[] = {
    {1, 22, "Stereo Tap Kraft"}, {2, 6, "Flange Jangle"}, {3, 8, "ADT Classic"},  {4, 12, "Phaser Classic"},
    {5, 11, "Gated Big Pan"},    {6, 7, "Chorus Bright"}, {7, 9, "SymphonicVox"},
};

ULONG FXRange(ULONG minimum, ULONG maximum)
{
    // Packs both limits into one value, the minimum in the low 32 bits and the maximum above: the
    // delay time range is 5 | 2700 << 32. The shift binds tighter than the OR. ULONG must be wider
    // than 32 bits for this.
    return minimum | maximum << 32;
}

} // namespace

cFXRecipient::cFXRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cFXRecipient::~cFXRecipient() = default;

cNVData* cFXRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

sNVFXPreset* cFXRecipient::UnitOf(UWORD unit, const char* operation) const
{
    // The unit number arrives as a message's channel, which can go far beyond the 16 units.
    if (unit >= NVImage::kNumFXUnits) {
        LOG_ERROR("cFXRecipient::%s FX unit out of range:%d", operation, unit);
        return nullptr;
    }
    return &Record()->mData.mFXUnits[unit];
}

bool cFXRecipient::SlotInRange(UBYTE slot, const char* operation) const
{
    if (slot < NVImage::kNumFXParams)
        return true;
    LOG_ERROR("cFXRecipient::%s FX slot out of range:%d", operation, slot);
    return false;
}

void cFXRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cFXRecipient::IsParam32Bit(UBYTE param) const
{
    // Relies on the three globals having consecutive numbers, 16 to 18; a parameter inserted
    // between them would count as 32-bit too.
    return param >= PARAM_FX_GLOBAL_DELAY_TIME && param <= PARAM_FX_GLOBAL_SCALE;
}

bool cFXRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    sNVFXGlobals& globals = Record()->mData.mFXGlobals;
    switch (param) {
    case PARAM_FX_PARAM_VALUE:
    case PARAM_FX_UNIT_WORD_168:
    case PARAM_FX_UNIT_WORD_166: {
        sNVFXPreset* unit = UnitOf(channel, "SetNVValueForParam");
        if (!unit)
            return false;
        // Unit values are 16-bit; higher bits are dropped, and the limits from GetParamRange are
        // not applied here.
        const UWORD word = static_cast<UWORD>(value);
        if (param == PARAM_FX_PARAM_VALUE) {
            // Only the slot parameter uses mix as an index, so the two unit words accept any mix.
            if (!SlotInRange(mix, "SetNVValueForParam"))
                return false;
            unit->mParams[mix] = word;
        } else if (param == PARAM_FX_UNIT_WORD_168) {
            unit->mGainRangeParam13 = word;
        } else {
            unit->mGainRangeParam14 = word;
        }
        return true;
    }
    // The globals ignore channel and mix. Key and scale keep just the low 8 bits, without a check
    // against kMaxKey or kMaxScale.
    case PARAM_FX_GLOBAL_DELAY_TIME:
        globals.mDelayTime = static_cast<UWORD>(value);
        return true;
    case PARAM_FX_GLOBAL_KEY:
        globals.mKey = static_cast<UBYTE>(value);
        return true;
    case PARAM_FX_GLOBAL_SCALE:
        globals.mScale = static_cast<UBYTE>(value);
        return true;
    // Refused without a log line, unlike a bad unit or slot.
    default:
        return false;
    }
}

ULONG cFXRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const sNVFXGlobals& globals = Record()->mData.mFXGlobals;
    switch (param) {
    case PARAM_FX_PARAM_VALUE:
    case PARAM_FX_UNIT_WORD_168:
    case PARAM_FX_UNIT_WORD_166: {
        const sNVFXPreset* unit = UnitOf(channel, "GetNVValueForParam");
        if (!unit)
            return 0;
        // A slot out of range is logged and reads as 0, the same value an empty slot gives.
        if (param == PARAM_FX_PARAM_VALUE)
            return SlotInRange(mix, "GetNVValueForParam") ? unit->mParams[mix] : 0;
        return param == PARAM_FX_UNIT_WORD_168 ? unit->mGainRangeParam13 : unit->mGainRangeParam14;
    }
    case PARAM_FX_GLOBAL_DELAY_TIME:
        return globals.mDelayTime;
    case PARAM_FX_GLOBAL_KEY:
        return globals.mKey;
    case PARAM_FX_GLOBAL_SCALE:
        return globals.mScale;
    default:
        return 0;
    }
}

ULONG cFXRecipient::GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const
{
    switch (param) {
    // Slot parameters give a plain 0 here, not a packed pair of limits.
    case PARAM_FX_PARAM_VALUE:
        return 0;
    case PARAM_FX_UNIT_WORD_168:
    case PARAM_FX_UNIT_WORD_166:
        return FXRange(kUnitWordMin, kUnitWordMax);
    case PARAM_FX_GLOBAL_DELAY_TIME:
        return FXRange(kDelayTimeMin, kDelayTimeMax);
    case PARAM_FX_GLOBAL_KEY:
        return FXRange(0, kMaxKey);
    case PARAM_FX_GLOBAL_SCALE:
        return FXRange(0, kMaxScale);
    default:
        return cCMNetRecipient::GetParamRange(param, mix, channel);
    }
}

void cFXRecipient::ResetToDefaults()
{
    sNVData& data = Record()->mData;
    // Clears every unit first, so unit 0 and units 8 to 15 end up empty, with program type 0, and
    // no old name or unit word survives in units 1 to 7.
    std::memset(data.mFXUnits, 0, sizeof data.mFXUnits);
    for (const sFactoryUnit& factory : kFactoryRack) {
        sNVFXPreset& unit = data.mFXUnits[factory.mUnit];
        unit.mProgType = factory.mProgType;
        SetFXUnitName(unit, factory.mName);
        // Fills all slots from the program's own defaults, so a factory unit never starts with
        // values from its former program.
        for (std::size_t slot = 0; slot < NVImage::kNumFXParams; ++slot)
            unit.mParams[slot] = GetFXProgramSlotDefault(factory.mProgType, static_cast<std::uint32_t>(slot));
    }
    data.mFXGlobals.mDelayTime = kDefaultDelayTime;
    data.mFXGlobals.mKey = 0;
    data.mFXGlobals.mScale = 0;
}

eFXClassType cFXRecipient::FXClassTypeFromProgType(eMVFXProgType progType)
{
    // A linear search, so the table's order is free; were a program type listed twice, the first
    // entry would win.
    for (const sClassOfProgram& entry : kClassOfProgram) {
        if (entry.mProgType == progType)
            return entry.mClass;
    }
    LOG_ERROR("Unknown ProgType:%d, returning FXCT_EMPTY_RACK", static_cast<int>(progType));
    return FXCT_EMPTY_RACK;
}

const char* cFXRecipient::FXClassNameFromProgType(eMVFXProgType progType)
{
    // The index stays inside the table because an unknown type falls back to the empty rack, the
    // last entry. Type 47 gives class 10, "Essential Spaces"; type 37 gives class 18, whose entry
    // is null, so callers must check the result.
    return kClassNames[FXClassTypeFromProgType(progType)];
}

UBYTE cFXRecipient::GetParameterIndexFromProgType(eMVFXProgType progType, eMVFXParamType paramType)
{
    const sMVFXProgramDefinition& program = GetFXProgramDefinition(progType);
    for (std::size_t slot = 0; slot < FXDefs::kNumSlots; ++slot) {
        // The scan stops at the first match, so a type held by several slots gives the lowest one.
        if (program.mSlots[slot].mParamType == paramType)
            return static_cast<UBYTE>(slot);
    }
    LOG_ERROR("Param %d doesn't exist for ProgType %d", static_cast<int>(paramType), static_cast<int>(progType));
    // The same value as a match in slot 0; only the log line tells them apart.
    return 0;
}

void cFXRecipient::SetFXUnitName(sNVFXPreset& unit, const char* name)
{
    // Cleared first so that no tail of a longer old name remains. A name of 18 characters or more
    // gets no terminator from strncpy, so readers should limit the length they read; "Stereo Tap
    // Kraft", with 16, is padded with zeros.
    std::memset(unit.mName, 0, sizeof unit.mName);
    std::strncpy(reinterpret_cast<char*>(unit.mName), name, kUnitNameLength);
}
