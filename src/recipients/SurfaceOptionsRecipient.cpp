// Surface options recipient: a pass-through to the surface-options drivers.
#include "SurfaceOptionsRecipient.h"

#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "NVData.h"

// Forwards each full-length parameter message to Inform and drops the rest silently.
// EntrypointMessage takes the message apart and asks SetNVValueForParam, whose result decides
// whether the message is told on.
cSurfaceOptionsRecipient::cSurfaceOptionsRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cSurfaceOptionsRecipient::~cSurfaceOptionsRecipient() = default;

void cSurfaceOptionsRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const ULONG value = message.Word16At(ParamMsg::kValueLo);
    // The setter always accepts, so at present no value or param stops the message here.
    if (SetNVValueForParam(value, message.At(ParamMsg::kChannel), message.At(ParamMsg::kMix),
                           message.At(ParamMsg::kParam), nullptr))
        cRecipientBase::Inform(message, source);
}

bool cSurfaceOptionsRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}
