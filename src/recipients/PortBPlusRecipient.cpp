// Port-B recipient: card presence, card type and PQ flag of the slot, and its maps.
#include "PortBPlusRecipient.h"

#include "CMNetMessage.h"
#include "PortConfigFormat.h"
#include "PortTypeNames.h"
#include "RoutingRecipient.h"
#include "SocketMapperObject.h"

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
    mapper.UpdatePortBMaps(message.GetData() + kPayload, message.GetLength() - kPayload, message[kCardPresent] != 0,
                           message[kCardType], message[kCardByte], message[kPortBPQFlag] != 0);
}
