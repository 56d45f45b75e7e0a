// Destination 15 offline: a gate side-chain source change answered with its route.
#pragma once

#include "SideChainResponder.h"

class cGateResponder : public cSideChainResponder
{
public:
    cGateResponder();
};
