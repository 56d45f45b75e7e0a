// Linear float driver: value and position kept in step.
#include "CCDriverBase.h"

#include <algorithm>
#include <cmath>

// Converts between positions and values on a straight line from minimum to maximum.
// GetValueForFloat goes one way; SetValue goes the other, storing a position only when the
// parameter base reports a change. A maximum below the minimum gives a range of 0, which yields
// the minimum or position 0.
cCCDriverBase::cCCDriverBase(UWORD min, UWORD max, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                             UBYTE extraChannel, bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
    : cParamDriverBase(param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style), mMin(min),
      mMax(max), mRange(max >= min ? static_cast<UWORD>(max - min) : 0)
{
}

UWORD cCCDriverBase::GetValueForFloat(float position) const
{
    // NaN is caught first, because std::clamp would let it through to lround. For a range of 10 to
    // 20, position 0.25 gives 2.5, rounded to 3, so the value is 13.
    const double x = std::isnan(position) ? 0.0 : std::clamp(static_cast<double>(position), 0.0, 1.0);
    return static_cast<UWORD>(std::lround(x * mRange) + mMin);
}

bool cCCDriverBase::SetValue(UWORD value, bool force)
{
    const bool changed = cParamDriverBase::SetValue(value, force);
    if (changed) {
        // std::clamp is undefined when its upper bound is below its lower one, hence the std::max.
        const UWORD clamped = std::clamp(value, mMin, std::max(mMin, mMax));
        StoreFloatValue(mRange == 0 ? 0.0f : static_cast<float>(clamped - mMin) / static_cast<float>(mRange));
    }
    return changed;
}
