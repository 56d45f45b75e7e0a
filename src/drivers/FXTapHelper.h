// Which parameter slots of the tap-delay FX programs carry the delay in beats per minute and the tapped
// delay time, and the limits of a tap interval.
#pragma once

#include "FXDefinitions.h"
#include "KXTypes.h"

class cFXTapHelper
{
public:
    static constexpr UBYTE kNumFXUnits = 12;

    static bool IsTapDelayProgType(eMVFXProgType progType);
    // The first slot whose key is (paramType, subType); slot 0, logged, when the program has none.
    static UBYTE GetParameterIndex(eMVFXProgType progType, eMVFXParamType paramType, eMVFXParamSubType subType);
    // Slot 0 for an FX unit above 11 (logged) or a program without tap delay. The slot is the same for
    // every unit.
    static UWORD GetBpmDelayParameter(eMVFXProgType progType, UBYTE fxUnit, bool left);
    static UWORD GetTapDelayParameter(eMVFXProgType progType, UBYTE fxUnit, bool left);
    // Limits of a tap interval, in milliseconds.
    static UWORD GetTapTempoMin() { return kTapTempoMinMs; }
    static UWORD GetTapTempoMax() { return kTapTempoMaxMs; }

private:
    static constexpr UWORD kTapTempoMinMs = 5;
    static constexpr UWORD kTapTempoMaxMs = 2700;

    // The slot of the program's left or right parameter of the given type (indexed by program row).
    static UWORD TapProgramSlot(eMVFXProgType progType, UBYTE fxUnit, bool left, const std::uint32_t (&paramType)[2]);
};
