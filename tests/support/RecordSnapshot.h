// The bytes of a whole state record, to compare what an operation left untouched.
#pragma once

#include "NVData.h"

#include <vector>

inline std::vector<UBYTE> Snapshot(const sNVData& data)
{
    const auto* bytes = reinterpret_cast<const UBYTE*>(&data);
    return std::vector<UBYTE>(bytes, bytes + sizeof data);
}
