// Little-endian words in a console message's bytes, as the recipients with data-carrying parameters
// read them: checked reads of the message (a word past its end is refused and reads as 0).
#pragma once

#include "CMNetMessage.h"

#include <cstddef>
#include <cstdint>

namespace MessageWords {

inline UWORD Word16(const cCMNetMessage& message, std::size_t at)
{
    return message.Word16At(static_cast<uint32_t>(at));
}

inline std::uint32_t Word32(const cCMNetMessage& message, std::size_t at)
{
    return message.Word32At(static_cast<uint32_t>(at));
}

} // namespace MessageWords
