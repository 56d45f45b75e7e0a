/*
 * Builds a push and a pull transfer each for the current state, the scenes and the libraries,
 * hands all six to one show sync driver and passes on what they report as signals of this object.
 * Progress runs from a transfer through the slot of its kind into SetProgress, which also moves
 * the shared current progress. Files that a pull rejects are counted by kind and listed with their
 * reasons. That record is emptied whenever an operation is set or reset, so it describes the
 * latest operation alone.
 */
#include "SyncManager.h"

#include "FileSyncDrivers.h"
#include "LibraryManager.h"
#include "SceneManager.h"
#include "ShowSyncDriver.h"
#include "SystemDataLock.h"

cSyncManager::cSyncManager(cSceneManager* SceneManager, cLibraryManager* LibraryManager, QObject* parent)
    : QObject(parent)
{
    // Declared outside the locked block because the connections below still need the transfers
    // after the lock is released.
    cQtFileSyncDriver* nvPush = nullptr;
    cQtFileSyncDriver* nvPull = nullptr;
    cQtFileSyncDriver* scenePush = nullptr;
    cQtFileSyncDriver* scenePull = nullptr;
    cQtFileSyncDriver* libPush = nullptr;
    cQtFileSyncDriver* libPull = nullptr;
    {
        // Held while the drivers are constructed and released before the connections are made; the
        // destructor takes the same lock for the deletion.
        sSystemDataLock lock;
        nvPush = new cNVPushSyncDriver();
        nvPull = new cNVPullSyncDriver();
        scenePush = new cScenePushSyncDriver();
        scenePull = new cScenePullSyncDriver();
        libPush = new cLibraryPushSyncDriver();
        libPull = new cLibraryPullSyncDriver();
        mShowSyncDriver = new cQtShowSyncDriver(nvPush, nvPull, scenePush, scenePull, libPush, libPull);
    }
    for (cQtFileSyncDriver* nv : {nvPush, nvPull})
        connect(nv, &iQtProgress::progressChanged, this, &cSyncManager::SetNvProgress);
    for (cQtFileSyncDriver* scenes : {scenePush, scenePull})
        connect(scenes, &iQtProgress::progressChanged, this, &cSyncManager::SetSceneProgress);
    for (cQtFileSyncDriver* libs : {libPush, libPull})
        connect(libs, &iQtProgress::progressChanged, this, &cSyncManager::SetLibProgress);
    for (cQtFileSyncDriver* driver : {nvPush, nvPull, scenePush, scenePull, libPush, libPull})
        connect(driver, &iQtProgress::currentFileChanged, this, &cSyncManager::currentFileSlot);
    // The menu is refreshed after a failed pull as well as a completed one, so it does not depend
    // on how the pull ended.
    if (SceneManager) {
        connect(scenePull, &cQtFileSyncDriver::completeSignal, SceneManager,
                &cSceneManager::RefreshSceneMenuModelFromSceneArray);
        connect(scenePull, &cQtFileSyncDriver::failSignal, SceneManager,
                &cSceneManager::RefreshSceneMenuModelFromSceneArray);
    }
    if (LibraryManager) {
        connect(libPull, &cQtFileSyncDriver::completeSignal, LibraryManager,
                &cLibraryManager::RebuildUserLibModelsSlot);
        connect(libPull, &cQtFileSyncDriver::failSignal, LibraryManager, &cLibraryManager::RebuildUserLibModelsSlot);
    }
    connect(mShowSyncDriver, &cQtShowSyncDriver::isReadyChanged, this, &cSyncManager::isReadyChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isSyncingChanged, this, &cSyncManager::isSyncingChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isPullCompleteChanged, this, &cSyncManager::isPullCompleteChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isPushCompleteChanged, this, &cSyncManager::isPushCompleteChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::syncFailSignal, this, &cSyncManager::syncFailSignal);
    connect(mShowSyncDriver, &cQtShowSyncDriver::syncTimeOutSignal, this, &cSyncManager::syncTimeOutSignal);
    // Slots run in the order of their connection, so recallFailSignal goes out before the file is
    // recorded. The signal carries no reason; the text is kept by RecordFailure alone.
    connect(nvPull, &cQtFileSyncDriver::invalidFile, this, &cSyncManager::recallFailSignal);
    connect(nvPull, &cQtFileSyncDriver::invalidFile, this,
            [this](const QString& reason) { RecordFailure(FAILED_CURRENT_STATE, reason); });
    connect(libPull, &cQtFileSyncDriver::invalidFile, this,
            [this](const QString& reason) { RecordFailure(FAILED_LIBRARY, reason); });
    connect(scenePull, &cQtFileSyncDriver::invalidFile, this,
            [this](const QString& reason) { RecordFailure(FAILED_SCENE, reason); });
}

cSyncManager::~cSyncManager()
{
    sSystemDataLock lock;
    delete mShowSyncDriver;
    // Cleared so that the null tests in the methods below hold once the driver is gone.
    mShowSyncDriver = nullptr;
}

bool cSyncManager::isReady() const
{
    return mShowSyncDriver && mShowSyncDriver->isReady();
}

bool cSyncManager::isSyncing() const
{
    return mShowSyncDriver && mShowSyncDriver->isSyncing();
}

bool cSyncManager::isPushComplete() const
{
    return mShowSyncDriver && mShowSyncDriver->isPushComplete();
}

bool cSyncManager::isPullComplete() const
{
    return mShowSyncDriver && mShowSyncDriver->isPullComplete();
}

// Names each kind once, however many of its files failed: two scenes and one current-state file
// give "Some: scene, current-state files failed to sync."
QString cSyncManager::failedFileSummary() const
{
    if (!mAnyFailure)
        return QString();
    // The order must follow eFailureKind, whose values index both this list and mFailureCounts.
    static const char* const kKinds[NUM_FAILURE_KINDS] = {"scene", "library", "current-state"};
    QStringList kinds;
    for (int kind = 0; kind < NUM_FAILURE_KINDS; ++kind)
        if (mFailureCounts[kind] > 0)
            kinds << QString::fromLatin1(kKinds[kind]);
    return QStringLiteral("Some: ") + kinds.join(QStringLiteral(", ")) + QStringLiteral(" files failed to sync.");
}

void cSyncManager::ClearFailures()
{
    for (int& count : mFailureCounts)
        count = 0;
    mFailureNumber = 0;
    mAnyFailure = false;
    mFailedFileDetails.clear();
}

// The numbering runs across the kinds: a scene rejected first is listed as "1. " and a library
// after it as "2. ", each followed by its reason.
void cSyncManager::RecordFailure(eFailureKind Kind, const QString& Reason)
{
    ++mFailureCounts[Kind];
    ++mFailureNumber;
    mAnyFailure = true;
    mFailedFileDetails << QString::number(mFailureNumber) + QStringLiteral(". ") + Reason;
}

// Failures and progress are cleared before the driver is told, so that nothing the new operation
// reports is wiped by the clean-up. The zeros go through SetProgress, so a bar already at 0 sends
// no signal.
void cSyncManager::setSyncOperation(bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex,
                                    UWORD Length)
{
    ClearFailures();
    SetSceneProgress(0);
    SetNvProgress(0);
    SetLibProgress(0);
    if (mShowSyncDriver)
        mShowSyncDriver->SetSyncOperation(bNV, bScenes, bLibs, bDirectionToHost, StartIndex, Length, true);
}

void cSyncManager::resetSyncOperation()
{
    // Only the failure record is cleared here; the progress values are left as they are.
    ClearFailures();
    if (mShowSyncDriver)
        mShowSyncDriver->ResetSyncOperation();
}

void cSyncManager::resetDeskRdy()
{
    ClearFailures();
    if (mShowSyncDriver)
        mShowSyncDriver->SetRemoteSyncReady(false);
}

// Unlike the progress slots, this one signals even when the name is the same as before.
void cSyncManager::currentFileSlot(QString currentFile)
{
    mCurrentFile = std::move(currentFile);
    emit currentFileChanged();
}

// Value and Changed must belong to the same kind. A repeated value ends here and leaves the
// current progress alone: after scenes 0.5 and current state 0.2, another 0.5 for the scenes keeps
// the current progress at 0.2.
void cSyncManager::SetProgress(float& Value, float Progress, void (cSyncManager::*Changed)())
{
    if (Value == Progress)
        return;
    // Stored before the signal, so that a slot reading the property gets the new value.
    Value = Progress;
    emit(this->*Changed)();
    SetCurrentProgress(Progress);
}

void cSyncManager::SetSceneProgress(float Progress)
{
    SetProgress(mSceneProgress, Progress, &cSyncManager::sceneProgressChanged);
}

void cSyncManager::SetNvProgress(float Progress)
{
    SetProgress(mNvProgress, Progress, &cSyncManager::nvProgressChanged);
}

void cSyncManager::SetLibProgress(float Progress)
{
    SetProgress(mLibProgress, Progress, &cSyncManager::libProgressChanged);
}

void cSyncManager::SetCurrentProgress(float Progress)
{
    if (mCurrentProgress == Progress)
        return;
    mCurrentProgress = Progress;
    emit currentProgressChanged();
}

#include "moc_SyncManager.cpp"
