// Names of the omni-port types and the port-B card types.
#include "PortTypeNames.h"

#include <array>

namespace {

// Turns a raw type byte into display text: omni types index a table whose size bounds the lookup,
// while the sparse card codes go through a switch, so an unknown byte still gives a printable
// name.
constexpr std::array<const char*, 7> kOmniPortTypeNames = {"Not Connected", "vTRUNK", "ORBX",    "hexaPORT",
                                                           "vTRUNK",        "ORBX",   "hexaPORT"};

} // namespace

const char* OmniPortTypeName(UBYTE portType)
{
    return portType < kOmniPortTypeNames.size() ? kOmniPortTypeNames[portType] : "Unexpected";
}

const char* PortBCardTypeName(UBYTE cardType)
{
    switch (cardType) {
    case 0x20:
        return "Dante";
    case 0x21:
        return "Waves";
    case 0x28:
        return "Zline";
    case 0x2A:
        return "MADI";
    default:
        return "Not Connected";
    }
}
