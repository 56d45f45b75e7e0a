// The reply to the console's time request (a long frame of type 26): the computer's clock for the console.
#pragma once

#include <cstddef>

namespace TimeReply {
constexpr std::size_t kUtcSeconds = 0; // seconds since 1970-01-01 00:00:00 UTC, low 32 bits, little-endian
constexpr std::size_t kUtcOffset = 4;  // the local offset from UTC in seconds, signed 32-bit, little-endian
constexpr std::size_t kLength = 8;
} // namespace TimeReply
