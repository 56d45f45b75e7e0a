// Omni-port recipient: the link type and PQ flag of the port, and its maps.
#include "OmniPortManagerRecipient.h"

#include "CMNetMessage.h"
#include "PortConfigFormat.h"
#include "PortTypeNames.h"
#include "RoutingRecipient.h"
#include "SocketMapperObject.h"

// Fits the common port handling to the omni port by supplying its configuration parameter, its
// type names and its way of updating the socket maps.
cOmniPortManagerRecipient::cOmniPortManagerRecipient(cNVData* record)
    : cIOPortRecipient(record, kParams, PARAM_ROUTER_OMNIPORT_CONFIG)
{
}

const char* cOmniPortManagerRecipient::PortTypeName(UBYTE portType) const
{
    return OmniPortTypeName(portType);
}

void cOmniPortManagerRecipient::UpdateMaps(cSocketMapperObject& mapper, const cCMNetMessage& message)
{
    using namespace PortConfigMsg;
    // The maps are everything from kPayload to the end of the message.
    const uint32_t mapsLength = message.GetLength() - kPayload;
    const UBYTE* maps = message.BytesAt(kPayload, mapsLength);
    // With no bytes to read, the mapper keeps its maps.
    if (maps == nullptr)
        return;
    mapper.UpdateOmniPortMaps(maps, mapsLength, message.At(kOmniPortType), message.At(kOmniPQFlag) != 0);
}
