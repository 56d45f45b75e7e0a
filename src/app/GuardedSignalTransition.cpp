// Guarded signal transition: the signal must match first, then the guard decides.
#include "GuardedSignalTransition.h"

bool cGuardedSignalTransition::eventTest(QEvent* event)
{
    if (!QSignalTransition::eventTest(event))
        return false;
    return !mGuard || mGuard();
}

#include "moc_GuardedSignalTransition.cpp"
