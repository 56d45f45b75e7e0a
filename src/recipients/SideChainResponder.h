// Offline answer to a change of a dynamics block's side-chain source: the route the console would report.
#pragma once

#include "DestinationResponder.h"

class cSideChainResponder : public cDestinationResponder
{
public:
    // sourceParam: the destination's side-chain source parameter; sinkType: the routing type of its sink.
    cSideChainResponder(UBYTE destination, UBYTE sourceParam, UBYTE sinkType);

    void EntrypointMessage(cCMNetMessage& message) override;

private:
    UBYTE mSourceParam;
};
