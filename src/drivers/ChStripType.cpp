// Names of the strip types.
#include "ChStripType.h"

// Returns string literals, so the pointer needs no freeing and stays valid throughout; taking an
// int lets a raw byte outside the enumeration reach the default.
const char* ChStripTypeName(int type)
{
    switch (type) {
    case CH_STRIP_TYPE_EMPTY:
        return "CH_STRIP_TYPE_EMPTY";
    case CH_STRIP_TYPE_CHANNEL:
        return "CH_STRIP_TYPE_CHANNEL";
    case CH_STRIP_TYPE_DCA:
        return "CH_STRIP_TYPE_DCA";
    case CH_STRIP_TYPE_MIDI:
        return "CH_STRIP_TYPE_MIDI";
    case NUMBER_OF_CH_STRIP_TYPES:
        return "NUMBER_OF_CH_STRIP_TYPES";
    default:
        return "Unexpected CH_STRIP_TYPE";
    }
}
