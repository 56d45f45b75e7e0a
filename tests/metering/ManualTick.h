// The meters' tick driven by the test alone. The process-wide 40 ms tick runs while anyone has news,
// whoever asked for it, an earlier test of the same process included; a test that let the event loop
// run could meet one of its ticks at any moment on a loaded machine. These tests hand the news over
// without the event loop's timers and tick by hand, from a resting tick.
#pragma once

#include "GlobalUpdate.h"

#include <QCoreApplication>

namespace ManualTick {

// Answers a request still waiting and stops the timer: no tick is left due.
inline void Rest()
{
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    for (int round = 0; round < 4 && tick->IsRunning(); ++round)
        tick->UpdateTimer();
}

// What was posted to this thread (a driver's news) arrives, and no timer runs meanwhile.
inline void DeliverPosted()
{
    QCoreApplication::sendPostedEvents();
}

inline void Tick()
{
    cGlobalUpdate::Instance()->UpdateTimer();
}

} // namespace ManualTick
