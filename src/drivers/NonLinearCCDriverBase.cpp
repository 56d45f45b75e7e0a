// Non-linear float driver: positions move by table index, values snap to breakpoints.
#include "NonLinearCCDriverBase.h"

#include "ConsoleLog.h"
#include "NonLinearLookup.h"

#include <algorithm>
#include <cmath>

// The table index links the two scales: a position is rounded to an index whose breakpoint becomes
// the value, and a value is searched in the table and its index divided by the span becomes the
// position. Without a table an error is logged, the span stays 0 and incoming values leave the
// position alone.
cNonLinearCCDriverBase::cNonLinearCCDriverBase(const cNonLinearLookup* lookup, UBYTE param, eRegistryDest dest,
                                               UBYTE channel, UBYTE mix, UBYTE extraChannel, bool channelSpecific,
                                               bool filterMix, eCMNetObjectScanStyle style)
    : cParamDriverBase(param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style), mLookup(lookup)
{
    if (!mLookup) {
        LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - No lookup table", GetClassName(), channel, mix, param, dest);
        return;
    }
    mLastIndex = mLookup->GetLastIndex();
    mIndexSpan = static_cast<UWORD>(mLastIndex - mFirstIndex);
}

UWORD cNonLinearCCDriverBase::GetIndexForFloat(float position) const
{
    // NaN would pass through clamp unchanged and leave lround without a usable result, so it
    // counts as 0.
    const double x = std::isnan(position) ? 0.0 : std::clamp(static_cast<double>(position), 0.0, 1.0);
    // With a span of 255, position 0.5 gives 127.5 and so index 128.
    return static_cast<UWORD>(std::lround(x * mIndexSpan) + mFirstIndex);
}

UWORD cNonLinearCCDriverBase::GetBreakpointForFloat(float position) const
{
    return mLookup ? mLookup->GetBreakpoint(GetIndexForFloat(position) % 256) : 0;
}

bool cNonLinearCCDriverBase::SetFloatValue(float position)
{
    // Calls the parent's SetValue by name, because this class's version would replace the caller's
    // position with the breakpoint's.
    return cParamDriverBase::SetValue(GetBreakpointForFloat(position), false);
}

bool cNonLinearCCDriverBase::SetValue(UWORD value, bool force)
{
    const bool changed = cParamDriverBase::SetValue(value, force);
    if (changed && mLookup) {
        // A value between breakpoints takes the upper one: in a table of 0, 100, 200 the value 150
        // gives index 2 and position 1.0.
        const UWORD index = std::clamp<UWORD>(mLookup->GetIndex(value), mFirstIndex, mLastIndex);
        StoreFloatValue(mIndexSpan == 0 ? 0.0f
                                        : static_cast<float>(index - mFirstIndex) / static_cast<float>(mIndexSpan));
    }
    return changed;
}
