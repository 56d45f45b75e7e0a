// Registration table of the filter dispatch.
#include "QtSceneFilterDriverDispatchBase.h"

#include <algorithm>

// Keeps a list of switches for each filter index, so several can show the same item. Switches add
// and remove themselves; the table holds plain pointers, so each must unregister before it goes.
cQtSceneFilterDriverDispatchBase::cQtSceneFilterDriverDispatchBase(QObject* parent) : QObject(parent) {}

cQtSceneFilterDriverDispatchBase::~cQtSceneFilterDriverDispatchBase() = default;

void cQtSceneFilterDriverDispatchBase::RegisterDriver(UWORD Index, cQtSceneFilterDriverBase* Driver)
{
    if (Index >= kNumFilterDrivers || Driver == nullptr)
        return;
    std::vector<cQtSceneFilterDriverBase*>& drivers = mDrivers[Index];
    // A switch registered twice would otherwise be set twice per load.
    if (std::find(drivers.begin(), drivers.end(), Driver) == drivers.end())
        drivers.push_back(Driver);
}

void cQtSceneFilterDriverDispatchBase::UnregisterDriver(UWORD Index, cQtSceneFilterDriverBase* Driver)
{
    if (Index >= kNumFilterDrivers)
        return;
    std::vector<cQtSceneFilterDriverBase*>& drivers = mDrivers[Index];
    // Removing a switch that is not listed changes nothing.
    drivers.erase(std::remove(drivers.begin(), drivers.end(), Driver), drivers.end());
}

#include "moc_QtSceneFilterDriverDispatchBase.cpp"
