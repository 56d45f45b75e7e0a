// The measuring clock of the tap tempo timer: a single-shot countdown that can be asked how much time
// is left. The timer counts down on a QTimer; tests put a clock they advance by hand in its place.
#pragma once

class iTapClock
{
public:
    virtual ~iTapClock() = default;

    // (Re)starts the countdown from ms.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    // True until the countdown has run out or been stopped.
    virtual bool IsRunning() const = 0;
    // Milliseconds left of a running countdown.
    virtual int RemainingMs() const = 0;
};
