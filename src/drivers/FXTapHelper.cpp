// FX tap helper: the parameter keys of the two tap-delay programs.
#include "FXTapHelper.h"

#include "ConsoleLog.h"

namespace {

// Indexed by program row (21, 22) and then left, right.
constexpr std::uint32_t kBpmParamType[2] = {123, 137};
constexpr std::uint32_t kTapParamType[2] = {115, 128};
// The program row comes first, then the side: the right side of row 1 is 53.
constexpr std::uint32_t kSubType[2][2] = {{50, 51}, {52, 53}};

} // namespace

bool cFXTapHelper::IsTapDelayProgType(eMVFXProgType progType)
{
    return progType == MVFX_PROG_BB_DELAY || progType == MVFX_PROG_STEREO_DELAY;
}

UBYTE cFXTapHelper::GetParameterIndex(eMVFXProgType progType, eMVFXParamType paramType, eMVFXParamSubType subType)
{
    UBYTE slot = 0;
    if (FindFXParamSlot(progType, paramType, subType, slot))
        return slot;
    LOG_ERROR("%s ProgramType:%d ParameterType:%d ParameterSubType:%d", "GetParameterIndex", int(progType),
              int(paramType), int(subType));
    // Zero is also a possible slot number, so only the log tells a failed lookup from a match.
    return 0;
}

// Taking the table as a reference to exactly two elements makes a table of another size fail to
// compile.
UWORD cFXTapHelper::TapProgramSlot(eMVFXProgType progType, UBYTE fxUnit, bool left, const std::uint32_t (&paramType)[2])
{
    // The unit is only range-checked; the slot depends on program and side.
    if (fxUnit >= kNumFXUnits) {
        LOG_ERROR("FXUnit %d is not valid", fxUnit);
        return 0;
    }
    // Must come before the row choice, which puts every program other than MVFX_PROG_BB_DELAY in
    // row 1.
    if (!IsTapDelayProgType(progType))
        return 0;
    const int row = progType == MVFX_PROG_BB_DELAY ? 0 : 1;
    return GetParameterIndex(progType, static_cast<eMVFXParamType>(paramType[row]),
                             static_cast<eMVFXParamSubType>(kSubType[row][left ? 0 : 1]));
}

UWORD cFXTapHelper::GetBpmDelayParameter(eMVFXProgType progType, UBYTE fxUnit, bool left)
{
    // For MVFX_PROG_STEREO_DELAY and the right side this looks up type 137 with subtype 53.
    return TapProgramSlot(progType, fxUnit, left, kBpmParamType);
}

UWORD cFXTapHelper::GetTapDelayParameter(eMVFXProgType progType, UBYTE fxUnit, bool left)
{
    return TapProgramSlot(progType, fxUnit, left, kTapParamType);
}
