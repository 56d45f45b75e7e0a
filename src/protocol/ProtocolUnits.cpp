// Protocol unit table: both units live for the whole run; the current index is read atomically, and
// a change of it is told to the objects made for the previous unit.
#include "ProtocolUnits.h"

#include "ConsoleLog.h"
#include "IUnitChangeObserver.h"
#include "KXUnit1_6.h"
#include "KXUnit2_0.h"
#include "SystemDataLock.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

namespace {

std::atomic<int32_t> gCurrentUnit{PROTOCOL_UNIT_1_6};
constexpr uint64_t kMajorVersionOfUnit2_0 = 2;

// Built on first use, so a caller from another translation unit's static initialiser still finds it.
const std::array<IUnitInterface*, NUMBER_OF_PROTOCOL_UNITS>& UnitTable()
{
    static KXUnit1_6 unit1_6;
    static KXUnit2_0 unit2_0;
    static const std::array<IUnitInterface*, NUMBER_OF_PROTOCOL_UNITS> table = {&unit1_6, &unit2_0};
    return table;
}

[[maybe_unused]] const bool gUnitsCreated = (CreateProtocolUnits(), true);

int32_t UnitIndexForMajorVersion(uint64_t majorVersion)
{
    return majorVersion == kMajorVersionOfUnit2_0 ? PROTOCOL_UNIT_2_0 : PROTOCOL_UNIT_1_6;
}

// Thousands of meters register at start-up and leave one by one; the order of the calls does not matter.
struct sObservers {
    QMutex mMutex;
    std::vector<IUnitChangeObserver*> mList;
};

// Never destroyed: meters owned by static parents leave the list during the exit's static destruction.
sObservers& Observers()
{
    static sObservers* observers = new sObservers;
    return *observers;
}

} // namespace

void CreateProtocolUnits()
{
    UnitTable();
}

void SetCurrentUnit(int32_t index)
{
    if (index < 0 || index >= NUMBER_OF_PROTOCOL_UNITS) {
        LOG_ERROR("%s Invalid unit index:%d", "SetCurrentUnit", static_cast<int>(index));
        return;
    }
    // Under the data lock, so that no meter message is decoded half by the old unit and half by the new,
    // and no meter is made or released while its decoding is being replaced.
    sSystemDataLock lock;
    if (gCurrentUnit.exchange(index, std::memory_order_acq_rel) == index)
        return;
    IUnitInterface* unit = UnitTable()[index];
    sObservers& observers = Observers();
    QMutexLocker listLock(&observers.mMutex);
    for (IUnitChangeObserver* observer : observers.mList)
        observer->CurrentUnitChanged(unit);
}

void SetCurrentUnitForMajorVersion(uint64_t majorVersion)
{
    SetCurrentUnit(UnitIndexForMajorVersion(majorVersion));
}

IUnitInterface* GetUnitForMajorVersion(uint64_t majorVersion)
{
    return UnitTable()[UnitIndexForMajorVersion(majorVersion)];
}

IUnitInterface* GetCurrentUnit()
{
    return UnitTable()[gCurrentUnit.load(std::memory_order_acquire)];
}

void AddUnitChangeObserver(IUnitChangeObserver* observer)
{
    if (!observer)
        return;
    sObservers& observers = Observers();
    QMutexLocker lock(&observers.mMutex);
    observers.mList.push_back(observer);
}

void RemoveUnitChangeObserver(IUnitChangeObserver* observer)
{
    sObservers& observers = Observers();
    QMutexLocker lock(&observers.mMutex);
    auto& list = observers.mList;
    const auto found = std::find(list.rbegin(), list.rend(), observer);
    if (found == list.rend())
        return;
    *found = list.back();
    list.pop_back();
}
