// Port-B recipient: card presence, card type and PQ flag of the slot, and its maps.
#include "PortBPlusRecipient.h"

#include "CMNetMessage.h"
#include "PortConfigFormat.h"
#include "PortTypeNames.h"
#include "RoutingRecipient.h"
#include "SocketMapperObject.h"

// Fits the common port handling to the port-B slot by supplying its configuration parameter and
// card names and by passing the maps on with the state of the card.
cPortBPlusRecipient::cPortBPlusRecipient(cNVData* record) : cIOPortRecipient(record, kParams, PARAM_ROUTER_PORTB_CONFIG)
{
}

const char* cPortBPlusRecipient::PortTypeName(UBYTE cardType) const
{
    return PortBCardTypeName(cardType);
}

void cPortBPlusRecipient::UpdateMaps(cSocketMapperObject& mapper, const cCMNetMessage& message)
{
    using namespace PortConfigMsg;
    const uint32_t mapsLength = message.GetLength() - kPayload;
    const UBYTE* maps = message.BytesAt(kPayload, mapsLength);
    // Without map bytes the card's presence and type are not passed on either.
    if (maps == nullptr)
        return;
    // Presence and PQ flag count as set for any value but 0; type and card byte go on unchanged.
    mapper.UpdatePortBMaps(maps, mapsLength, message.At(kCardPresent) != 0, message.At(kCardType),
                           message.At(kCardByte), message.At(kPortBPQFlag) != 0);
}
