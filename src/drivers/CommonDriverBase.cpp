// Common driver base: the global recall entry points and the refresh rule.
#include "CommonDriverBase.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

namespace {

// The global recall entry points, in registration order.
struct sGlobalEntrypoint {
    UBYTE mDest;
    UBYTE mParam;
};
constexpr sGlobalEntrypoint kGlobalEntrypoints[] = {
    {DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL},
    {DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL},
    {DEST_REGISTRY, PARAM_BASE_NV_UPDATE},
};

} // namespace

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
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    for (const sGlobalEntrypoint& entry : kGlobalEntrypoints) {
        if (add)
            system->AddToInformList(this, entry.mDest, entry.mParam, 0);
        else
            system->RemoveFromInformList(this, entry.mDest, entry.mParam, 0);
    }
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
    if (message.mType != MV_MT_PARAM)
        return;
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s Unexpected Length:%u", GetClassName(), message.GetLength());
        return;
    }
    if (ParamMessage(message.GetData()))
        return;
    OtherCMNetMessage(message[ParamMsg::kTargetDest], message.GetData());
}

void cCommonDriverBase::OtherCMNetMessage(UBYTE dest, UBYTE* data)
{
    const UBYTE param = data[ParamMsg::kParam];
    switch (dest) {
    case DEST_REGISTRY:
        if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_PASTE || param == PARAM_BASE_GANG ||
            param == PARAM_BASE_NV_UPDATE)
            Refresh(false);
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            Refresh(false);
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}
