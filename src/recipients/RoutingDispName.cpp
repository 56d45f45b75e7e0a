// The routing-type display name table.
#include "RoutingDispName.h"

#include "ConsoleLog.h"

namespace {

// Finds display texts by using the routing type as a direct index into one constant table. The
// position of a row is therefore its meaning, and a new type needs its row at the matching place.
// Types without names hold empty texts instead of null, and the name functions give the same empty
// text for a type past the end.
constexpr sRoutingDispName kNone{"", "", ""};
// Texts used by several types are defined once: this one fills rows 1 and 26.
constexpr sRoutingDispName kLocal{"Local Socket", "Local", "Local"};
constexpr sRoutingDispName kZline{"Zline Socket", "Zline", "Zline"};
constexpr sRoutingDispName kUSB{"USB Port", "USB", "USB"};
constexpr sRoutingDispName kIOPort{"IO Port", "IO Port", "IOPort"};
constexpr sRoutingDispName kInsSend{"Insert Send", "InsSend", "InsSnd"};
constexpr sRoutingDispName kMixSend1{"Mix Send One", "MixSnd1", "MixSnd"};
constexpr sRoutingDispName kMixSend2{"Mix Send Two", "MixSnd2", "MixSnd"};
constexpr sRoutingDispName kMixSend3{"Mix Send Three", "MixSnd3", "MixSnd"};
constexpr sRoutingDispName kMixSend4{"Mix Send Four", "MixSnd4", "MixSnd"};
constexpr sRoutingDispName kInputDirect{"Input Direct", "IPDirect", "IPDrct"};
constexpr sRoutingDispName kFXUnit{"FX Unit", "FX Unit", "FXUnit"};
// Differs from kFXUnit only in the space in its abbreviation; used for rows 43 and 44.
constexpr sRoutingDispName kFXUnitSink{"FX Unit", "FX Unit", "FX Unit"};

// Rows 38 to 42 and 45 to 50 carry no names.
constexpr std::array<sRoutingDispName, ROUTING_LAST_TYPE + 1> kRows = {{
    {"Unassigned", "Unassigned", "N/A"},
    kLocal,
    kZline,
    kUSB,
    kIOPort,
    kInsSend,
    kInsSend,
    kMixSend1,
    kMixSend1,
    kMixSend2,
    kMixSend2,
    kMixSend3,
    kMixSend3,
    kMixSend4,
    kMixSend4,
    kInputDirect,
    kInputDirect,
    {"Left PAFL", "L.PAFL", "L.PAFL"},
    {"Right PAFL", "R.PAFL", "R.PAFL"},
    {"Signal Generator", "SigGen", "SigGen"},
    {"Talkback", "Talk", "Talk"},
    {"Mixer Mix", "M.Mix", "M.Mix"},
    kFXUnit,
    kFXUnit,
    kFXUnit,
    kFXUnit,
    kLocal,
    {"PQ Socket", "PQ", "PQ"},
    kZline,
    kUSB,
    kIOPort,
    {"Mix Source", "Mix Src", "MixSrc"},
    {"Ch Source", "Ch Src", "ChSrc"},
    {"Ch Insert Rtn", "ChInsRtn", "InsRtn"},
    {"Gate SC Left", "GateSCL", "GateSC"},
    {"Gate SC Right", "GateSCR", "GateSC"},
    {"Comp SC Left", "CompSCL", "CompSC"},
    {"Comp SC Right", "CompSCR", "CompSC"},
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
    kFXUnitSink,
    kFXUnitSink,
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
}};

// The order here is the order callers see, with the unassigned choice first.
constexpr std::array<eRoutingType, 6> kSourceTypes = {ROUTING_UNASSIGNED, ROUTING_SRC_LOCAL,  ROUTING_SRC_ZLINE,
                                                      ROUTING_SRC_USB,    ROUTING_SRC_IOPORT, ROUTING_SIGNAL_GENERATOR};

} // namespace

const sRoutingDispName* RoutingDispName(eRoutingType type)
{
    // The last type still has a row, so only values above it are refused; an enum variable can
    // hold such a value after a cast.
    if (type > ROUTING_LAST_TYPE) {
        LOG_ERROR("%s Unexpected Type", "RoutingDispName");
        return nullptr;
    }
    // Points into the constant table, so it stays valid for the whole run and the caller must not
    // free it.
    return &kRows[type];
}

const char* RoutingDispLongName(eRoutingType type)
{
    const sRoutingDispName* row = RoutingDispName(type);
    return row ? row->mLong : "";
}

const char* RoutingDispShortName(eRoutingType type)
{
    const sRoutingDispName* row = RoutingDispName(type);
    return row ? row->mShort : "";
}

const std::array<eRoutingType, 6>& SourceRoutingTypeList()
{
    return kSourceTypes;
}
