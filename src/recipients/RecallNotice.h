// The update notice a recall passes to every destination's NVUpdated: byte 2 the update kind,
// bytes 3 to 6 the 32-bit update type.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"

#include <cstddef>

namespace RecallNotice {

constexpr std::size_t kKindByte = 2;
constexpr std::size_t kTypeByte = 3;
constexpr std::size_t kLength = 7;

// Update kinds: the step of an update a notice comes at. Recipients take their comparison copies at
// kinds 0 and 2 and repair what they derive from the record at kind 1.
constexpr UBYTE kKindPowerOn = 0;
constexpr UBYTE kKindRepair = 1;
constexpr UBYTE kKindDone = 2;

// Update types.
constexpr ULONG kTypePowerOn = 0;
constexpr ULONG kTypeShow = 1;
constexpr ULONG kTypeScene = 2;
constexpr ULONG kTypeMixerConfig = 3;

// The kind of a notice; none (-1) for one too short to carry it.
inline int Kind(const cCMNetMessage& notice)
{
    return notice.GetLength() > kKindByte ? notice.At(kKindByte) : -1;
}

// The update type; 0 for a notice too short to carry it.
inline ULONG Type(const cCMNetMessage& notice)
{
    if (notice.GetLength() < kLength)
        return 0;
    return notice.Word32At(kTypeByte);
}

} // namespace RecallNotice
