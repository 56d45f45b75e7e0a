// Reset-mix-settings driver: the request is stored on the caller's thread and sent on the next tick.
#include "QtResetMixSettingsDriver.h"

#include "BoxInfo.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "SceneManagerResponder.h"

#include <QMutexLocker>

namespace {

// The ids of the console models; any other id is reduced to a default model.
bool IsConsoleModel(UBYTE boxID)
{
    return ReduceBoxID(boxID) == boxID;
}

} // namespace

cQtResetMixSettingsDriver::cQtResetMixSettingsDriver() : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    BuildParamMessage(mMessage, DEST_SCENEMANAGER, cSceneManagerResponder::kParamInitialise, 0, 0);
}

void cQtResetMixSettingsDriver::Reset(UBYTE Type, UBYTE BoxId)
{
    if (!IsConsoleModel(BoxId)) {
        LOG_ERROR("%s(%d,%d) invalid box id:%d", "Reset", Type, BoxId, BoxId);
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        mType = Type;
        mBoxID = BoxId;
        mPending = true;
    }
    RequestDeferredTick();
}

void cQtResetMixSettingsDriver::ActionTick()
{
    UBYTE type = 0;
    UBYTE boxID = 0;
    {
        QMutexLocker lock(&mMutex);
        if (!mPending)
            return;
        // Sent now: a later tick, whoever asks for it, must not reset the console a second time.
        mPending = false;
        type = mType;
        boxID = mBoxID;
    }
    mMessage.SetReserved(boxID);
    mMessage.Put(ParamMsg::kChannel, type);
    mMessage.Put(ParamMsg::kMix, 0);
    mMessage.Put(ParamMsg::kValueLo, 0);
    mMessage.Put(ParamMsg::kValueHi, 0);
    SendLocalMessage(mMessage, this);
}

#include "moc_QtResetMixSettingsDriver.cpp"
