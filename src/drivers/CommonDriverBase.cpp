// Common driver base: the global recall entry points and the refresh rule.
#include "CommonDriverBase.h"

#include "CMNet2SystemBase.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"

cCommonDriverBase::cCommonDriverBase(eCMNetObjectScanStyle style) : cRvDriverBase(style)
{
    SubscribeGlobal(true);
}

cCommonDriverBase::~cCommonDriverBase()
{
    SubscribeGlobal(false);
}

void cCommonDriverBase::SubscribeGlobal(bool add)
{
    SubscribeGlobalRecall(this, add);
}

void cCommonDriverBase::AddGlobalEntrypoints()
{
    SubscribeGlobal(true);
}

void cCommonDriverBase::RemoveGlobalEntrypoints()
{
    SubscribeGlobal(false);
}

void cCommonDriverBase::Resync()
{
    Refresh(false);
}

bool cCommonDriverBase::ParamMessage(const UBYTE*)
{
    return false;
}

void cCommonDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    // The drivers' own readers take the 7 bytes of a parameter message and no more.
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr || ParamMessage(data))
        return;
    OtherCMNetMessage(data[ParamMsg::kTargetDest], data);
}

void cCommonDriverBase::OtherCMNetMessage(UBYTE dest, const UBYTE* data)
{
    if (IsGlobalRefresh(dest, data[ParamMsg::kParam], true))
        Refresh(false);
}
