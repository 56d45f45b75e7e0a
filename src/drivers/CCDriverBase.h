// A parameter driver with a position between 0 and 1, linear between a minimum and a maximum value.
#pragma once

#include "ParamDriverBase.h"

#include <atomic>

class cCCDriverBase : public cParamDriverBase
{
public:
    cCCDriverBase(UWORD min, UWORD max, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                  bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);

    const char* GetClassName() const override { return "cCCDriverBase"; }
    ULONG GetMin() const override { return mMin; }
    ULONG GetMax() const override { return mMax; }
    // A changed (or forced) value moves the position; a value outside the range keeps its cached
    // value but clamps the position.
    bool SetValue(UWORD value, bool force) override;

    // The value of a position, clamped to 0..1, halves rounded away from zero.
    UWORD GetValueForFloat(float position) const;
    float GetFloatValue() const { return mPosition.load(std::memory_order_acquire); }

protected:
    void StoreFloatValue(float position) { mPosition.store(position, std::memory_order_release); }

private:
    UWORD mMin;
    UWORD mMax;
    UWORD mRange;
    std::atomic<float> mPosition{0.0f};
};
