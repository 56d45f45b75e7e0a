// A countdown in ticks for the sync state machines: a time-out in milliseconds becomes a tick count.
#pragma once

#include "KXTypes.h"

class cTickTimeout
{
public:
    cTickTimeout(ULONG Ticks, ULONG PeriodMs) : mTickPeriodMs(PeriodMs), mRemaining(Ticks), mReload(Ticks) {}

    // True when the countdown had already run out, or runs out with this tick.
    bool Tick()
    {
        if (mRemaining == 0)
            return true;
        return --mRemaining == 0;
    }
    void Restart(ULONG Ticks) { mRemaining = mReload = Ticks; }
    void RestartMs(ULONG Milliseconds) { Restart(TicksForMs(Milliseconds)); }
    void Reset() { mRemaining = mReload; }
    ULONG TicksForMs(ULONG Milliseconds) const { return mTickPeriodMs ? Milliseconds / mTickPeriodMs : 0; }
    ULONG Remaining() const { return mRemaining; }

private:
    ULONG mTickPeriodMs;
    ULONG mRemaining;
    ULONG mReload;
};
