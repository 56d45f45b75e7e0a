// Display names of the routing types, and the routing types offered as sources.
#pragma once

#include "RoutingType.h"

#include <array>

struct sRoutingDispName {
    const char* mLong;
    const char* mShort;
    const char* mAbbreviation;
};

// The row of a routing type, or null (logged) above the last type.
const sRoutingDispName* RoutingDispName(eRoutingType type);
// The long and short names; the empty text for a type without a row.
const char* RoutingDispLongName(eRoutingType type);
const char* RoutingDispShortName(eRoutingType type);

// The routing types offered as inputs, in menu order.
const std::array<eRoutingType, 6>& SourceRoutingTypeList();
