// Soft-key recall driver: presses queued on the GUI thread, sent one message each on the tick.
#include "QtSoftKeyRecallDriver.h"

#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "SoftKeyRecipient.h"

#include <QMutexLocker>

namespace {

constexpr std::size_t kPressByte = ParamMsg::kValueHi;
constexpr std::size_t kPressReserve = 8; // a press and its release, several times over, between ticks

} // namespace

cQtSoftKeyRecallDriver::cQtSoftKeyRecallDriver(UBYTE Index, eCMNetObjectScanStyle ScanStyle)
    : QObject(nullptr), cRvDriverBase(ScanStyle), mIndex(Index)
{
    BuildParamMessage(mMessage, DEST_SOFTKEY, PARAM_SOFTKEY_PRESS, Index, 0);
    mMessage.Put(kPressByte, 1);
    mPresses.reserve(kPressReserve);
    mSending.reserve(kPressReserve);
}

cQtSoftKeyRecallDriver::~cQtSoftKeyRecallDriver() = default;

void cQtSoftKeyRecallDriver::setValue(UWORD Value)
{
    {
        QMutexLocker lock(&mMutex);
        mPresses.push_back(Value != 0 ? 1 : 0);
        mDirty = true;
    }
    RequestDeferredTick();
}

void cQtSoftKeyRecallDriver::ActionTick()
{
    if (GetScanStyle() == CMNET_OBJ_SCAN_NONE)
        return;
    mSending.clear();
    {
        QMutexLocker lock(&mMutex);
        if (!mDirty)
            return;
        mDirty = false;
        mSending.swap(mPresses);
    }
    for (UBYTE pressed : mSending) {
        mMessage.Put(kPressByte, pressed);
        SendLocalMessage(mMessage, this);
    }
    mSending.clear();
}

#include "moc_QtSoftKeyRecallDriver.cpp"
