// The process-wide table of protocol units and the one chosen for the connected console.
#pragma once

#include "IUnitInterface.h"

#include <cstdint>

enum eProtocolUnit : int32_t {
    PROTOCOL_UNIT_1_6 = 0,
    PROTOCOL_UNIT_2_0 = 1,
    NUMBER_OF_PROTOCOL_UNITS = 2,
};

// Builds both units; safe to call again. Also runs during static initialisation.
void CreateProtocolUnits();
// 0 selects the 1.6 unit, 1 the 2.0 unit; any other index is logged and changes nothing.
void SetCurrentUnit(int32_t index);
// Selects the unit that speaks a console of the given major version: the 2.0 unit for major version
// 2, the 1.6 unit for any other.
void SetCurrentUnitForMajorVersion(uint64_t majorVersion);
// Never null; the 1.6 unit until a console of another version is chosen.
IUnitInterface* GetCurrentUnit();
