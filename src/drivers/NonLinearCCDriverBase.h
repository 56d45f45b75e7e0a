// A parameter driver whose position between 0 and 1 is linear in the index of a breakpoint table.
#pragma once

#include "ParamDriverBase.h"

#include <atomic>

class cNonLinearLookup;

class cNonLinearCCDriverBase : public cParamDriverBase
{
public:
    // The table is shared and not owned; it must outlive the driver. Its whole range is used.
    cNonLinearCCDriverBase(const cNonLinearLookup* lookup, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                           UBYTE extraChannel, bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);

    const char* GetClassName() const override { return "cNonLinearCCDriverBase"; }
    // A changed (or forced) value moves the position to its index in the table.
    bool SetValue(UWORD value, bool force) override;

    // The table index of a position, clamped to 0..1, halves rounded away from zero.
    UWORD GetIndexForFloat(float position) const;
    // Snaps the value to the breakpoint of a position; the position itself is left to the caller.
    bool SetFloatValue(float position);
    float GetFloatValue() const { return mPosition.load(std::memory_order_acquire); }
    const cNonLinearLookup* GetLookup() const { return mLookup; }

protected:
    void StoreFloatValue(float position) { mPosition.store(position, std::memory_order_release); }
    UWORD GetBreakpointForFloat(float position) const;

private:
    const cNonLinearLookup* mLookup;
    UWORD mFirstIndex = 0;
    UWORD mLastIndex = 0;
    UWORD mIndexSpan = 0;
    std::atomic<float> mPosition{0.0f};
};
