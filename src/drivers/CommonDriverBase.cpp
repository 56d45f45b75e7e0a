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

bool cCommonDriverBase::ParamMessage(UBYTE*)
{
    return false;
}

void cCommonDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    if (ParamMessage(message.GetData()))
        return;
    OtherCMNetMessage(message[ParamMsg::kTargetDest], message.GetData());
}

void cCommonDriverBase::OtherCMNetMessage(UBYTE dest, UBYTE* data)
{
    if (IsGlobalRefresh(dest, data[ParamMsg::kParam], true))
        Refresh(false);
}
