// Byte layout of the long parameter message (type 8) that carries one text parameter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TextMsg {
constexpr std::size_t kSourceDest = 0;
constexpr std::size_t kTargetDest = 1;
constexpr std::size_t kParam = 2;
constexpr std::size_t kMix = 3;
constexpr std::size_t kChannel = 4; // low byte of the channel
// Bytes 5 and 6 are 0.
constexpr std::size_t kText = 7; // the text, zero-padded to the text length, then one zero byte
constexpr std::uint32_t Length(std::uint8_t textLength)
{
    return static_cast<std::uint32_t>(kText) + textLength + 1u;
}
} // namespace TextMsg
