// The model's default state, built by the project itself: the reference record a system starts from.
#pragma once

#include "KXTypes.h"

#include <cstdint>
#include <memory>

class cNVData;

// A zeroed record with its sentinels and header, every recipient's own defaults (through a scratch
// system for the box id), then the factory defaults of the box id and variant. The record is returned
// as reading its own serialised image gives it: valid, with that image kept.
std::unique_ptr<cNVData> BuildReferenceRecord(UBYTE boxID, std::uint32_t variant = 0);
