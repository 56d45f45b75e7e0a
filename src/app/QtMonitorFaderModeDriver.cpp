// Monitor fader mode driver: the mode from the preference or the mirror, whichever the connection uses.
#include "QtMonitorFaderModeDriver.h"

#include "CMNet2SystemBase.h"
#include "ConnectionManager.h"
#include "ConsoleLog.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "PersistentLocalSettings.h"

#include <QMutexLocker>

namespace {

// Points into the live mirror itself, so a write through it changes the console state. It is null
// while there is no live record, and both callers test for that.
std::uint32_t* MasterFaderWord()
{
    cNVData* live = LiveRecord();
    return live ? &live->mData.mSceneStatus.mStatus : nullptr;
}

} // namespace

cQtMonitorFaderModeDriver::cQtMonitorFaderModeDriver(cConnectionManager* manager)
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mManager(manager)
{
    // EntrypointMessage emits this signal on the system-call thread. The automatic connection then
    // queues the slot to the GUI thread, where this object lives.
    connect(this, &cQtMonitorFaderModeDriver::EvaluateModeSignal, this, &cQtMonitorFaderModeDriver::EvaluateModeSlot);
    if (mManager)
        connect(mManager, &cConnectionManager::offlineModeChanged, this, &cQtMonitorFaderModeDriver::EvaluateModeSlot);
    connect(cPersistentLocalSettings::Instance()->masterFaderListenMode(), &cPersistentSetting::valueChanged, this,
            &cQtMonitorFaderModeDriver::EvaluateModeSlot);

    LockSystemData();
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    ReadConsoleMode();
    UnlockSystemData();
    // This emit is on the GUI thread, so the slot runs at once and takes up the preference, or
    // offline the mode just read.
    emit EvaluateModeSignal();
}

bool cQtMonitorFaderModeDriver::IsOffline() const
{
    return mManager && mManager->offlineMode();
}

bool cQtMonitorFaderModeDriver::ReadConsoleMode()
{
    const std::uint32_t* word = MasterFaderWord();
    // Both bits are compared, not just bit 4: 0x15 masks to 0x10 and is listen level, while 0x35
    // masks to 0x30 and is not. A missing mirror counts as false.
    const bool mode = word && (*word & kModeMask) == kListenLevel;
    QMutexLocker lock(&mMutex);
    const bool changed = mode != mConsoleMode;
    mConsoleMode = mode;
    return changed;
}

void cQtMonitorFaderModeDriver::EvaluateModeSlot()
{
    bool mode = false;
    if (IsOffline()) {
        QMutexLocker lock(&mMutex);
        mode = mConsoleMode;
    } else {
        mode = cPersistentLocalSettings::Instance()->masterFaderListenMode()->value();
    }
    // Several sources lead here, including the preference change that setModeIsListenLevel causes
    // itself, so an unchanged mode must not notify again.
    if (mode == mModeIsListenLevel)
        return;
    mModeIsListenLevel = mode;
    emit modeIsListenLevelChanged();
}

void cQtMonitorFaderModeDriver::setModeIsListenLevel(bool listenLevel)
{
    const bool offline = IsOffline();
    {
        // The lock's scope ends before the preference is stored and the signal goes out. QMutex is
        // not recursive, so a listener that came back into this class with it held could block for
        // ever.
        QMutexLocker lock(&mMutex);
        if (listenLevel == mModeIsListenLevel)
            return;
        mModeIsListenLevel = listenLevel;
        mConsoleMode = listenLevel;
        mPendingWrite = offline;
    }
    if (offline)
        RequestDeferredTick();
    else
        cPersistentLocalSettings::Instance()->masterFaderListenMode()->setValue(listenLevel);
    emit modeIsListenLevelChanged();
}

void cQtMonitorFaderModeDriver::ActionTick()
{
    bool mode = false;
    {
        QMutexLocker lock(&mMutex);
        if (!mPendingWrite)
            return;
        mode = mConsoleMode;
    }
    // Only the two mode bits change: 0x25 becomes 0x15 for listen level and 0x05 otherwise.
    // Without a mirror nothing is written.
    if (std::uint32_t* word = MasterFaderWord())
        *word = (*word & ~kModeMask) | (mode ? kListenLevel : 0);
}

void cQtMonitorFaderModeDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    bool refresh = false;
    switch (dest) {
    case DEST_SCENEMANAGER:
        refresh = param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL;
        break;
    case DEST_REGISTRY:
        refresh = param == PARAM_BASE_NV_UPDATE;
        break;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
    // ReadConsoleMode runs only for a recall or an update, and the GUI thread is woken only if the
    // mode differs from the last one read.
    if (refresh && ReadConsoleMode())
        emit EvaluateModeSignal();
}

#include "moc_QtMonitorFaderModeDriver.cpp"
