// The model's default state, built by the project itself: the reference record a system starts from.
#pragma once

#include "KXTypes.h"

#include <cstdint>
#include <memory>

class cNVData;

// A zeroed record with its sentinels and header, every recipient's own defaults (through a scratch
// system for the box id), then the factory defaults of the box id and variant. The record is returned
// as reading its own serialised image gives it: valid, with that image kept. Building the scratch
// system costs what a system costs (its scene slots among it) for the duration of the call; the
// process-wide channel layout table is left as the built record's configuration makes it, so call it
// before the system runs or under its data lock.
std::unique_ptr<cNVData> BuildReferenceRecord(UBYTE boxID, std::uint32_t variant = 0);
