// Little-endian words in a console message's bytes, as the recipients with data-carrying parameters
// read them.
#pragma once

#include "CMNetMessage.h"

#include <cstddef>
#include <cstdint>

namespace MessageWords {

inline UWORD Word16(const cCMNetMessage& message, std::size_t at)
{
    return static_cast<UWORD>(message[at] | (message[at + 1] << 8));
}

inline std::uint32_t Word32(const cCMNetMessage& message, std::size_t at)
{
    return std::uint32_t(message[at]) | std::uint32_t(message[at + 1]) << 8 | std::uint32_t(message[at + 2]) << 16 |
           std::uint32_t(message[at + 3]) << 24;
}

} // namespace MessageWords
