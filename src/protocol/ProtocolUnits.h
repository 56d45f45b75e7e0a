// The process-wide table of protocol units and the one chosen for the connected console.
#pragma once

#include "IUnitInterface.h"

class IUnitChangeObserver;

#include <cstdint>

enum eProtocolUnit : int32_t {
    PROTOCOL_UNIT_1_6 = 0,
    PROTOCOL_UNIT_2_0 = 1,
    NUMBER_OF_PROTOCOL_UNITS = 2,
};

// Builds both units; safe to call again. Also runs during static initialisation.
void CreateProtocolUnits();
// 0 selects the 1.6 unit, 1 the 2.0 unit; any other index is logged and changes nothing. A change of
// unit is told to every observer, under the data lock, before this returns.
void SetCurrentUnit(int32_t index);
// Selects the unit that speaks a console of the given major version: the 2.0 unit for major version
// 2, the 1.6 unit for any other.
void SetCurrentUnitForMajorVersion(uint64_t majorVersion);
// The unit SetCurrentUnitForMajorVersion would select, left unselected; never null.
IUnitInterface* GetUnitForMajorVersion(uint64_t majorVersion);
// Never null; the 1.6 unit until a console of another version is chosen.
IUnitInterface* GetCurrentUnit();
// An object made for the current unit that must follow the session to another one (a meter's decoding);
// registering and removing are safe from any thread, removing one not registered changes nothing.
void AddUnitChangeObserver(IUnitChangeObserver* observer);
void RemoveUnitChangeObserver(IUnitChangeObserver* observer);
