// Global recall-filter item driver.
#include "QtGlobalFilterDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "SceneFilterRecipient.h"
#include "SystemDataLock.h"

// Keeps one recall-filter item in step between the screen and the scene filter. A screen write
// goes through setValue, which stores it and asks for a tick, and ActionTick sends whatever value
// is stored by then. The item's own messages lead to Refresh, which stores without asking for a
// tick, so a value read back is not sent again.
cQtGlobalFilterDriver::cQtGlobalFilterDriver(UWORD Index) : cQtSceneFilterDriverBase(Index)
{
    BuildParamMessage(mMessage, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0);
    sSystemDataLock lock;
    AddEntrypoint(DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, Index);
    Refresh();
}

cQtGlobalFilterDriver::~cQtGlobalFilterDriver() = default;

bool cQtGlobalFilterDriver::SetValue(UWORD Value)
{
    const bool changed = StoreValue(Value);
    if (changed)
        emit valueChanged();
    return changed;
}

void cQtGlobalFilterDriver::setValue(UWORD Value)
{
    if (SetValue(Value))
        RequestDeferredTick();
}

void cQtGlobalFilterDriver::Refresh()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    const cRecipientBase* filter = system ? system->GetRecipient(DEST_SCENEFILTER) : nullptr;
    if (!filter)
        return;
    const ULONG value = filter->GetNVValueForParam(mIndex, 0, PARAM_SCENEFILTER_GLOBAL_ITEM, nullptr);
    SetValue(static_cast<UWORD>(value & 0xFFFF));
}

void cQtGlobalFilterDriver::ActionTick()
{
    // The item number travels in the low value byte and its setting in the high one: item 5 set to
    // 1 puts 5 low and 1 high.
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(mIndex & 0xFF));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value() & 0xFF));
    SendLocalMessage(mMessage, this);
}

void cQtGlobalFilterDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The parameter byte is read below, so a message ending before it is dropped.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;
    switch (message.At(ParamMsg::kTargetDest)) {
    case DEST_SCENEFILTER:
        if (message.At(ParamMsg::kParam) == PARAM_SCENEFILTER_GLOBAL_ITEM)
            Refresh();
        return;
    case DEST_REGISTRY:
    case DEST_SCENEMANAGER:
        cQtSceneFilterDriverBase::EntrypointMessage(message);
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", message.At(ParamMsg::kTargetDest));
        return;
    }
}

#include "moc_QtGlobalFilterDriver.cpp"
