// Expansion-port recipient base: the configuration message's length check, the mapper update, the
// forward to the router and the announcement.
#include "IOPortRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "PortConfigFormat.h"
#include "RegistryDest.h"
#include "SocketMapperObject.h"

cIOPortRecipient::cIOPortRecipient(cNVData* record, std::size_t params, UBYTE routerParam)
    : cCMNetRecipient(record, params, kChannels)
{
    // The base constructor must have run first, as it receives the parameter count for the map
    // indexed here. ForwardMessage later uses this entry to reach the router.
    mForwardMap[kParamConfig].push_back({DEST_ROUTER, routerParam});
}

void cIOPortRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message))
        return;
    if (parsed.mParam != kParamConfig) {
        LOG_ERROR("%s Unhandled Param:%d", "EntrypointMessage", parsed.mParam);
        return;
    }
    // A short configuration would have the mapper read past the message: nothing of it is used.
    if (message.GetLength() < PortConfigMsg::kLength) {
        LOG_ERROR("%s::%s Port configuration too short:%u bytes, expected %u", GetClassName(), "EntrypointMessage",
                  message.GetLength(), PortConfigMsg::kLength);
        return;
    }
    // Without a mapper the message is still forwarded and announced. With one, the maps are
    // updated first, so whatever the router does on receipt finds the new maps.
    if (cSocketMapperObject* mapper = GetSystemSocketMapper())
        UpdateMaps(*mapper, message);
    ForwardMessage(kParamConfig, message, source);
    Inform(message, source);
}

// Refuses every parameter, because a configuration is handled as a whole message in
// EntrypointMessage and has no single value to store.
bool cIOPortRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE param, const void*)
{
    LOG_ERROR("%s %s Unhandled Param:%d", GetClassName(), "SetNVValueForParam", param);
    return false;
}

ULONG cIOPortRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}

const char* cIOPortRecipient::PortTypeName(UBYTE) const
{
    LOG_ERROR("%s Override me!", "PortTypeName");
    return "";
}

// This default leaves the mapper unchanged and does not stop the caller, which goes on to forward
// and announce the message.
void cIOPortRecipient::UpdateMaps(cSocketMapperObject&, const cCMNetMessage&)
{
    LOG_ERROR("%s Override me!", "UpdateMaps");
}
