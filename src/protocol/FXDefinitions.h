// The constant FX tables: each program's parameter slots, each FX parameter's name and raw range, and
// the generic parameter types whose ranges the dynamics recipients use.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

// Program type of an FX unit: the console's DSP program number.
enum eMVFXProgType : std::uint32_t {
    MVFX_PROG_EMPTY_RACK = 0,
    MVFX_PROG_BYPASS = 1,
    MVFX_PROG_BB_DELAY = 21,
    MVFX_PROG_STEREO_DELAY = 22,
    MVFX_PROG_VOCAL_TUNER = 30,
    MVFX_PROG_HARMONISER_4 = 34,
    MVFX_PROG_HARMONISER_2 = 35,
    MVFX_PROG_VOCAL_GRIDDER = 40,
};

// Row of the FX parameter definitions.
enum eMVFXParamType : std::uint32_t {
    MVFX_PARAM_NULL = 0,
};

// Index of the sub-parameter names: tells two copies of one parameter in a program apart.
enum eMVFXParamSubType : std::uint32_t {
    MVFX_SUBPARAM_NONE = 0,
};

// How the driver layer formats a parameter's raw value.
enum eMVFXParamFormat : std::uint32_t {
    IFX_PF_RAW = 0,
    IFX_PF_LINEAR_OFFSET = 4, // 0x8000 + 16 x n
    IFX_PF_LINEAR_OFFSET_1DP = 5,
    IFX_PF_LINEAR_OFFSET_TIME_MS = 6,
    IFX_PF_FORMAT_11 = 11,
    IFX_PF_MV_TIME_S = 15,
    IFX_PF_FREQUENCY = 18,
    IFX_PF_FREQUENCY_L20HZ_OFF = 20,
    IFX_PF_FORMAT_23 = 23,
    IFX_PF_GAIN_M40DB_OFF = 24,
    IFX_PF_GAIN_M40DB_OFF_REVERSED = 25,
    IFX_PF_FORMAT_27 = 27,
};

// Generic parameter type of the parameter-type table.
using eParamType = UBYTE;

namespace FXDefs {
constexpr std::size_t kNumProgTypes = 52;
constexpr std::size_t kNumParamTypes = 557;
constexpr std::size_t kNumNamedParamTypes = 550; // rows 550 to 556 are empty
constexpr std::size_t kNumSubParamTypes = 62;
constexpr std::size_t kNumSlots = 72;
constexpr std::size_t kNumParamTypeRows = 153;
constexpr std::size_t kProgNameSize = 19;  // at most 18 characters and the terminator
constexpr std::size_t kParamNameSize = 16; // at most 15 characters and the terminator
} // namespace FXDefs

// One parameter slot of a program (16 bytes).
struct sMVFXParamSlot {
    std::uint32_t mParamType; // eMVFXParamType; 0: empty slot
    std::uint32_t mSubType;   // eMVFXParamSubType; 0: none
    std::uint32_t mKind;
    std::uint32_t mValue; // the program's default raw value (GetFXProgramSlotDefault)
};

// One program (1200 bytes); valid when mProgType equals its index.
struct sMVFXProgramDefinition {
    std::uint32_t mProgType;
    char mName[FXDefs::kProgNameSize];
    UBYTE mDelayFlags[10];
    UBYTE mSpare1[3];
    std::uint32_t mPitchSetting;
    UBYTE mPitchBytes[7];
    UBYTE mSpare2;
    sMVFXParamSlot mSlots[FXDefs::kNumSlots];
};

// One FX parameter (28 bytes); valid when mParamType equals its index.
struct sMVFXParamDefinition {
    std::uint32_t mParamType;
    char mName[FXDefs::kParamNameSize];
    UWORD mMin;
    UWORD mMax;
    std::uint32_t mDisplayType; // eMVFXParamFormat
};

// One generic parameter type (12 bytes).
struct sParamTypeDefinition {
    UWORD mMin;
    UWORD mMax;
    UWORD mDefault;
    UBYTE mFormat[2];
    UBYTE mFlags[4];
};

static_assert(sizeof(sMVFXParamSlot) == 16);
static_assert(sizeof(sMVFXProgramDefinition) == 1200);
static_assert(sizeof(sMVFXParamDefinition) == 28);
static_assert(sizeof(sParamTypeDefinition) == 12);

// The record of a valid program type; the "Empty Rack" record for any other.
const sMVFXProgramDefinition& GetFXProgramDefinition(std::uint32_t progType);
// The row of a valid parameter type; the "Null" row for any other.
const sMVFXParamDefinition& GetFXParamDefinition(std::uint32_t paramType);
// A slot of GetFXProgramDefinition(progType); all zero for a slot above 71.
sMVFXParamSlot GetFXProgramParamSlot(std::uint32_t progType, std::uint32_t slot);
// The value a slot holds before anyone voices the program (the slot's mValue): its parameter's default,
// within the parameter's range, or the program's own where slots sharing a parameter keep an order;
// 0 for an empty slot.
UWORD GetFXProgramSlotDefault(std::uint32_t progType, std::uint32_t slot);
// The first slot whose parameter type and sub-type both match.
bool FindFXParamSlot(std::uint32_t progType, std::uint32_t paramType, std::uint32_t subType, UBYTE& slot);
// A sub-parameter name: empty for an unnamed entry, null beyond the named ones.
const char* GetFXSubParamName(std::uint32_t subType);
// The sub-type's name when the slot has one, else its parameter's name.
const char* GetFXParamSlotDisplayName(std::uint32_t progType, std::uint32_t slot);

// Range of a generic parameter type; a type beyond the table reads as type 0 (logged).
UWORD GetParamTypeMin(eParamType type);
UWORD GetParamTypeMax(eParamType type);
