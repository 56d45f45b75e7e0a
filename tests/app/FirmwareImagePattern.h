// The bytes of the generated firmware images the update tests send: no period a block boundary could
// hide, and the same for the generator and the checks.
#pragma once

#include <cstdint>

inline std::uint8_t FirmwareImageByte(std::uint64_t offset)
{
    const std::uint32_t mixed = static_cast<std::uint32_t>(offset) * 2654435761u;
    return static_cast<std::uint8_t>((mixed >> 24) ^ (offset >> 16));
}
