// The fixed mapping between a channel's colour index and the RGB word the console stores.
#pragma once

#include "KXTypes.h"

class cNameAndColorHelper
{
public:
    // Indexes 0 to 7 are colours; 8 is "no colour", which the console keeps as a cleared on flag.
    static constexpr int kNoColour = 8;

    // A word that is no colour of the table reads as 7.
    static int GetColourIndex(ULONG rgb);
    // Compared as unsigned: every index above 7, negative ones too, gives the word of "no colour".
    static ULONG GetRGB(int colourIndex);
    static int GetNumberOfColours() { return kNoColour + 1; }
};
