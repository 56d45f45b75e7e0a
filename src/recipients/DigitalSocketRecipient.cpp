// Digital-socket recipient: the pair flag, checked against the socket mapper and the record.
#include "DigitalSocketRecipient.h"

#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RoutingType.h"
#include "SocketMapperObject.h"

// Keeps one flag bit equal across both sockets of a stereo pair in the record. A message is
// parsed, rounded down to its even socket, checked with the socket mapper, written to both entries
// and then passed to Inform. Each failed check drops the message silently, before anything is
// written.
cDigitalSocketRecipient::cDigitalSocketRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cDigitalSocketRecipient::~cDigitalSocketRecipient() = default;

cNVData* cDigitalSocketRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cDigitalSocketRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message) || parsed.mParam != PARAM_DIGITAL_SOCKET_FLAG)
        return;
    // Either socket of a pair may be named: 6 and 7 both give 6.
    const UBYTE socket = parsed.mChannel & ~1u;
    const auto type = static_cast<eRoutingType>(parsed.mMix);
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    if (!mapper || !mapper->SourceSocketIsValid(type, socket) || !mapper->SourceSocketIsDigital(type, socket))
        return;
    UBYTE* even = Record()->GetDigitalSocketEntry(type, socket);
    UBYTE* odd = Record()->GetDigitalSocketEntry(type, socket + 1u);
    // Both entries are needed before either is written, so a pair is never half updated.
    if (!even || !odd)
        return;
    // Any non-zero value counts as set, and the masking below preserves the other bits of each
    // entry.
    const UBYTE flag = parsed.mValue != 0 ? kFlagBit : 0;
    *even = static_cast<UBYTE>((*even & ~kFlagBit) | flag);
    *odd = static_cast<UBYTE>((*odd & ~kFlagBit) | flag);
    // Subscribers get the message as it came, so its channel may still name the odd socket.
    Inform(message, source);
}

ULONG cDigitalSocketRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    if (param != PARAM_DIGITAL_SOCKET_FLAG)
        return 0;
    const UBYTE* entry = Record()->GetDigitalSocketEntry(mix, channel);
    return entry ? (*entry & kFlagBit) : 0;
}
