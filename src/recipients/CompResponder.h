// Destination 19 offline: a compressor side-chain source change answered with its route.
#pragma once

#include "SideChainResponder.h"

class cCompResponder : public cSideChainResponder
{
public:
    cCompResponder();
};
