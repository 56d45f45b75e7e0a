// Colour index and RGB word, both ways.
#include "NameAndColorHelper.h"

#include <iterator>

namespace {

// A word's position in the table is its colour index, so reordering the rows changes the mapping
// in both directions.
constexpr ULONG kRGBByIndex[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00,
                                 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0xFFFFF0};
static_assert(std::size(kRGBByIndex) == cNameAndColorHelper::kNoColour + 1);
constexpr int kUnknownWordIndex = 7;

} // namespace

int cNameAndColorHelper::GetColourIndex(ULONG rgb)
{
    for (int i = 0; i < static_cast<int>(std::size(kRGBByIndex)); ++i) {
        if (kRGBByIndex[i] == rgb)
            return i;
    }
    return kUnknownWordIndex;
}

ULONG cNameAndColorHelper::GetRGB(int colourIndex)
{
    // As unsigned, -1 becomes a huge number, so one comparison covers both ends of the range.
    const unsigned index = static_cast<unsigned>(colourIndex);
    return index < kNoColour ? kRGBByIndex[index] : kRGBByIndex[kNoColour];
}
