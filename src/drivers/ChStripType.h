// What a surface strip shows: the type byte of a strip announcement and of a layer strip entry.
#pragma once

#include "KXTypes.h"

enum CH_STRIP_TYPE : UBYTE {
    CH_STRIP_TYPE_EMPTY = 0,
    CH_STRIP_TYPE_CHANNEL = 1,
    CH_STRIP_TYPE_DCA = 2,
    CH_STRIP_TYPE_MIDI = 3,
    NUMBER_OF_CH_STRIP_TYPES = 4,
};

// The enumerator's name; "Unexpected CH_STRIP_TYPE" for any other value.
const char* ChStripTypeName(int type);
