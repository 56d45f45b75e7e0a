// A breakpoint table with its search: ascending 16-bit values, looked up by value to an index.
#pragma once

#include "KXTypes.h"

class cNonLinearLookup
{
public:
    // The table holds lastIndex + 1 usable entries and is not owned.
    constexpr cNonLinearLookup(const UWORD* breakpoints, UBYTE lastIndex)
        : mBreakpoints(breakpoints), mLastIndex(lastIndex)
    {
    }

    // The index of an exact hit, else of the first breakpoint above the value; the last index for
    // values at or above the last breakpoint.
    constexpr UBYTE GetIndex(UWORD value) const
    {
        if (mLastIndex == 0 || value >= mBreakpoints[mLastIndex])
            return mLastIndex;
        unsigned low = 0;
        unsigned high = mLastIndex;
        unsigned mid;
        do {
            mid = (low + high) / 2;
            if (mBreakpoints[mid] == value)
                return static_cast<UBYTE>(mid);
            if (mBreakpoints[mid] > value)
                high = mid;
            else
                low = mid + 1;
        } while (mid != low);
        return static_cast<UBYTE>(mid);
    }

    constexpr UBYTE GetLastIndex() const { return mLastIndex; }
    // Indexes past the last usable entry read the last one.
    constexpr UWORD GetBreakpoint(unsigned index) const
    {
        return mBreakpoints[index > mLastIndex ? mLastIndex : index];
    }

private:
    const UWORD* mBreakpoints;
    UBYTE mLastIndex;
};
