// State-update notice.
#include "NVUpdateMessage.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "RegistryDest.h"

// Fills the caller's message with the notice that the live state record has changed, setting type
// and length before the bytes are put in.
void BuildNVUpdateMessage(cCMNetMessage& message, ULONG updateType)
{
    message.mType = MV_MT_PARAM;
    message.SetLength(ParamMsg::kLength);
    message.SetLongFrame(false);
    message.Put(ParamMsg::kSourceDest, DEST_REGISTRY);
    message.Put(ParamMsg::kTargetDest, DEST_REGISTRY);
    message.Put(ParamMsg::kParam, PARAM_BASE_NV_UPDATE);
    // Lowest byte first: update type 2 puts 2, 0, 0, 0 into bytes 3 to 6.
    for (std::size_t i = 0; i < 4; ++i)
        message.Put(ParamMsg::kValue32 + i, static_cast<UBYTE>(updateType >> (8 * i)));
}
