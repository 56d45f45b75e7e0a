// One destination's row of the parameter filter sent to the console: bit p % 8 of byte p / 8 asks
// for parameter p.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <initializer_list>

namespace ParamFilterRow {

constexpr std::size_t kRowBytes = 32;

// Sets the bits of the parameters that fall inside the row's length; the others are left as they are.
inline void SetParams(UBYTE* row, std::size_t length, std::initializer_list<UBYTE> params)
{
    for (UBYTE param : params) {
        if (param / 8u < length)
            row[param / 8u] = UBYTE(row[param / 8u] | (1u << (param % 8u)));
    }
}

} // namespace ParamFilterRow
