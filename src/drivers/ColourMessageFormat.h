// Byte layout of the long parameter message (type 8) that carries one channel colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ColourMsg {
constexpr std::size_t kSourceDest = 0;
constexpr std::size_t kTargetDest = 1;
constexpr std::size_t kParam = 2;
constexpr std::size_t kMix = 3;     // the kind of channel
constexpr std::size_t kChannel = 4; // bytes 5 and 6 are 0
constexpr std::size_t kRGB = 7;     // 32-bit RGB word, little-endian
constexpr std::size_t kOnFlag = 11; // 1 unless the channel has no colour; bytes 12 to 14 are 0
constexpr std::uint32_t kLength = 15;
} // namespace ColourMsg
