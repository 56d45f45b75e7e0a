// Filter-bit driver base: the value, its lock and the refresh on recalls.
#include "QtSceneFilterDriverBase.h"

#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

// Keeps a switch's value under its own lock and turns recall messages into Refresh(), which
// derived classes supply. The constructor subscribes to the same table that EntrypointMessage
// later matches against.
cQtSceneFilterDriverBase::cQtSceneFilterDriverBase(UWORD Index)
    : iQtValueDriverInterface(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mIndex(Index)
{
    sSystemDataLock lock;
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
}

cQtSceneFilterDriverBase::~cQtSceneFilterDriverBase() = default;

UWORD cQtSceneFilterDriverBase::value() const
{
    QMutexLocker lock(&mValueLock);
    return mValue;
}

// Compares and stores in one locked step. Signalling is left to the caller, after the lock is
// released, because a valueChanged() handler may call value(), which takes the same non-recursive
// mutex.
bool cQtSceneFilterDriverBase::StoreValue(UWORD Value)
{
    QMutexLocker lock(&mValueLock);
    if (Value == mValue)
        return false;
    mValue = Value;
    return true;
}

void cQtSceneFilterDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints()) {
        if (message.At(ParamMsg::kTargetDest) == entry.mDest && message.At(ParamMsg::kParam) == entry.mParam) {
            Refresh();
            // One refresh per message is enough.
            return;
        }
    }
}

#include "moc_QtSceneFilterDriverBase.cpp"
