// Destination 23: the 16 FX units (program, name, parameter slots, two unit words) and the FX globals
// (delay time, key, scale); the FX class of each program type.
#pragma once

#include "CMNetRecipient.h"
#include "FXDefinitions.h"

#include <cstddef>

class cNVData;
struct sNVFXPreset;

enum eFXParam : UBYTE {
    PARAM_FX_PARAM_VALUE = 12, // channel: unit, mix: slot
    PARAM_FX_UNIT_WORD_168 = 13,
    PARAM_FX_UNIT_WORD_166 = 14,
    PARAM_FX_GLOBAL_DELAY_TIME = 16, // 32-bit, no channel
    PARAM_FX_GLOBAL_KEY = 17,        // 32-bit, no channel
    PARAM_FX_GLOBAL_SCALE = 18,      // 32-bit, no channel
};

// FX class of a program type; 18 has no display name.
enum eFXClassType : UBYTE {
    FXCT_REVERBS = 1,
    FXCT_DELAYS = 2,
    FXCT_MODULATORS = 3,
    FXCT_GATED_VERB = 4,
    FXCT_SUB_HARMONICS = 5,
    FXCT_DE_ESSER = 6,
    FXCT_DYNAMIC_EQ = 7,
    FXCT_MULTI_BAND_COMP = 8,
    FXCT_SPACES_REVERB = 9,
    FXCT_ESSENTIAL_SPACES = 10,
    FXCT_PLATE_REVERB = 11,
    FXCT_ESSENTIAL_PLATE = 12,
    FXCT_VOCAL_TUNER = 13,
    FXCT_VOCAL_GRIDDER = 14,
    FXCT_VOCAL_SHIFTER = 15,
    FXCT_VOCAL_HARMONISER_2 = 16,
    FXCT_VOCAL_HARMONISER_4 = 17,
    FXCT_MIDI_HARMONISER = 18,
    FXCT_AMP_CAB_DISTORTION = 19,
    FXCT_SATURATOR = 20,
    FXCT_ESSENTIAL_SATURATOR = 21,
    FXCT_RHYTHM_DELAY = 22,
    FXCT_EMPTY_RACK = 23,
};

class cFXRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 22;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kUnitNameLength = 18;

    // Ranges given to the drivers.
    static constexpr UWORD kUnitWordMin = 0x2600, kUnitWordMax = 0x8000;
    static constexpr UWORD kDelayTimeMin = 5, kDelayTimeMax = 2700;
    static constexpr UBYTE kMaxKey = 11;
    static constexpr UBYTE kMaxScale = 2;
    static constexpr UWORD kDefaultDelayTime = 500;

    explicit cFXRecipient(cNVData* record);
    ~cFXRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cFXRecipient"; }
    // The factory rack: units 1 to 7 with their programs and names, the rest empty.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;
    bool IsParam32Bit(UBYTE param) const override;

    // A type without a class is logged and gives the empty rack.
    static eFXClassType FXClassTypeFromProgType(eMVFXProgType progType);
    // Display name of the program type's class; null for a class without one.
    static const char* FXClassNameFromProgType(eMVFXProgType progType);
    // The first slot of the program that holds the parameter type; 0 (logged) when none does.
    static UBYTE GetParameterIndexFromProgType(eMVFXProgType progType, eMVFXParamType paramType);
    // Copies at most 18 characters; the rest of the name field is cleared.
    static void SetFXUnitName(sNVFXPreset& unit, const char* name);

private:
    // Null, after a log line, for a unit or slot beyond the rack.
    sNVFXPreset* UnitOf(UWORD unit, const char* operation) const;
    bool SlotInRange(UBYTE slot, const char* operation) const;
    cNVData* Record() const;
};
