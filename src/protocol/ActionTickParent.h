// The object whose hook runs at the start of every action-tick timer event, on the tick thread.
#pragma once

class cActionTickParent
{
public:
    virtual ~cActionTickParent() = default;
    // Must return at once: the tick's timing depends on it.
    virtual void OnActionTick() = 0;
};
