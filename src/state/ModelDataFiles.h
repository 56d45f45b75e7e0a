// The model data files: each console model's default state image, generated at build time into the
// application resources.
#pragma once

#include "BoxInfo.h"
#include "KXTypes.h"

namespace ModelData {

struct sModelDataFile {
    const char* mName;
    UBYTE mBoxID;
};

// In the order the start-up registers them as default scenes.
constexpr sModelDataFile kFiles[] = {
    {"KXPR.DAT", BOXID_DESK_C4},
    {"KXP1.DAT", BOXID_DESK_C1},
    {"KXP2.DAT", BOXID_DESK_C2},
    {"KXP3.DAT", BOXID_DESK_C3},
};

// The file the live record starts from.
constexpr const char* kStartRecordFile = "KXP3.DAT";

// Byte 512 of every model data file (the record byte before sentinel 1).
constexpr UBYTE kConfigByte = 0xFF;

} // namespace ModelData
