// What an object made for one protocol version implements to follow the session to another version.
#pragma once

class IUnitInterface;

class IUnitChangeObserver
{
public:
    virtual ~IUnitChangeObserver() = default;

    // The current unit became `unit`; called under the data lock, on the thread that chose it.
    virtual void CurrentUnitChanged(IUnitInterface* unit) = 0;
};
