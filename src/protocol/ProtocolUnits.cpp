// Protocol unit table: both units live for the whole run; the current index is read atomically.
#include "ProtocolUnits.h"

#include "ConsoleLog.h"
#include "KXUnit1_6.h"
#include "KXUnit2_0.h"

#include <array>
#include <atomic>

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
    gCurrentUnit.store(index, std::memory_order_release);
}

void SetCurrentUnitForMajorVersion(uint64_t majorVersion)
{
    SetCurrentUnit(majorVersion == kMajorVersionOfUnit2_0 ? PROTOCOL_UNIT_2_0 : PROTOCOL_UNIT_1_6);
}

IUnitInterface* GetCurrentUnit()
{
    return UnitTable()[gCurrentUnit.load(std::memory_order_acquire)];
}
