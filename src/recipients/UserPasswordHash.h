// The console family's user-password hash: the value a user record stores for a password.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UserPasswordHash {
constexpr std::size_t kBlockSize = 16; // characters taken; shorter passwords are padded with spaces
constexpr char kPad = ' ';
constexpr std::uint32_t kOffsetBasis = 0x811C9DC5u;
constexpr std::uint32_t kPrime = 0x01000193u;
} // namespace UserPasswordHash

// Reads 8-bit characters up to the first NUL, at most 16, pads the 16-byte block with spaces and folds
// it as eight 16-bit character pairs (first character in the low byte):
//     h = kOffsetBasis; for each pair p: h = (h ^ p) * kPrime (mod 2^32).
// Every other computation of the hash (the login screens' script) must give the same value. A null
// password hashes as the empty one. Whether this arithmetic agrees with the hashes a real console
// stores is unverified: no console's stored values have been compared with it.
std::uint32_t HashUserPassword(const char* password);
