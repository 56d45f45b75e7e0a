// User-password hash.
#include "UserPasswordHash.h"

// Builds a space-padded block, then folds it in pairs. Trailing spaces therefore do not count
// within the 16 characters: "ab" and "ab " hash alike.
std::uint32_t HashUserPassword(const char* password)
{
    using namespace UserPasswordHash;
    unsigned char block[kBlockSize];
    std::size_t length = 0;
    // Null stops the loop at once, leaving all padding.
    for (; password && length < kBlockSize && password[length] != '\0'; ++length)
        block[length] = static_cast<unsigned char>(password[length]);
    for (std::size_t i = length; i < kBlockSize; ++i)
        block[i] = static_cast<unsigned char>(kPad);

    std::uint32_t hash = kOffsetBasis;
    for (std::size_t i = 0; i < kBlockSize; i += 2) {
        const std::uint32_t pair = block[i] | (std::uint32_t(block[i + 1]) << 8);
        hash = (hash ^ pair) * kPrime;
    }
    return hash;
}
