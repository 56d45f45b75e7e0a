// Runs one show sync with the console: asks for permission, announces a push or a pull, runs the file
// transfers of the chosen parts in turn, announces the end and waits for the console's acknowledgement.
// The chosen parts become a list of states; each finished step moves to the next entry.
#pragma once

#include "RvDriverBase.h"
#include "TickTimeout.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>

class cFileSyncDriver;
class cQtFileSyncDriver;

struct sSyncOperation {
    bool bActive = false;
    bool bNV = false;
    bool bScenes = false;
    bool bLibs = false;
    bool bDirectionToHost = false;
    UWORD StartIndex = 0;
    UWORD Length = 0;
};

class cShowSyncDriver : public cRvDriverBase
{
public:
    enum eShowSyncState : int {
        STATE_IDLE = 0,
        STATE_REQUEST_SYNC = 1,
        STATE_TIME_OUT = 2,
        STATE_FAIL = 3,
        STATE_ABORT = 4,
        STATE_FINISHED = 5,
        STATE_START = 6,
        STATE_SCENES_PREPARE = 7,
        STATE_NV_SYNC = 8,
        STATE_SCENES_SYNC = 9,
        STATE_LIBS_PREPARE = 10,
        STATE_LIBS_SYNC = 11,
        STATE_WAIT_FILE_SYNC = 12,
        STATE_END_SYNC = 13,
        STATE_WAIT_END_ACK = 14,
    };

    // Takes the six transfers (state push, state pull, scene push, scene pull, library push, library
    // pull) and deletes them with itself. Create and delete under the data lock.
    cShowSyncDriver(cFileSyncDriver* NVPush, cFileSyncDriver* NVPull, cFileSyncDriver* ScenePush,
                    cFileSyncDriver* ScenePull, cFileSyncDriver* LibPush, cFileSyncDriver* LibPull);
    ~cShowSyncDriver() override;

    void ActionTick() override;
    // Idle with no operation asked for: nothing to tick.
    bool NeedsRegularTicks() const override;
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cShowSyncDriver"; }
    virtual void SetSyncState(int State) { mSyncState = State; }
    virtual void SyncFailed(const char*) {}

    // From the GUI thread.
    void SetSyncOperation(bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex, UWORD Length,
                          bool Active);
    void ResetSyncOperation();
    void SetRemoteSyncReady(bool Ready);
    bool IsRemoteSyncReady();
    sSyncOperation GetSyncOperation();

    int GetSyncState() const { return mSyncState; }
    // The transfer of the scenes from the console, whose rejected files the screens list.
    cFileSyncDriver* ScenePullDriver() const { return mScenePull; }
    const QList<int>& Transitions() const { return mTransitions; }

protected:
    void NextTransition();
    void SyncCommonStateMachine(const sSyncOperation& Operation);
    void StopSync();

private:
    void BuildTransitions();
    // Clears the operation, its steps and the console's readiness; the caller holds the mutex.
    void ClearOperation();
    void SendParam(UBYTE Param);
    // Sends a message of the transfer once the user's right for it is tested: refused, nothing goes,
    // the person is told what the console holds now and the sync fails. False when refused.
    bool SendGranted(UBYTE Param, bool Push);
    void Refuse(bool Push);
    void StartFileSync(cFileSyncDriver* Driver, bool bSetRange, ULONG Start, ULONG Length);
    QByteArray RefusalText(bool Push) const;
    // How many items of a transfer went in this run, -1 for one not started in it.
    int SentInRun(const cFileSyncDriver* Driver) const;

    mutable QRecursiveMutex mMutex;
    int mSyncState = STATE_IDLE;
    sSyncOperation mOperation;
    UWORD mSyncStateIndex = 0;
    bool mRemoteSyncReady = false;
    cFileSyncDriver* mNVPush;
    cFileSyncDriver* mNVPull;
    cFileSyncDriver* mScenePush;
    cFileSyncDriver* mScenePull;
    cFileSyncDriver* mLibPush;
    cFileSyncDriver* mLibPull;
    cFileSyncDriver* mCurrentDriver = nullptr;
    cTickTimeout mTimeout;
    QList<int> mTransitions;
    // What this run has done to the console so far: the transfers started, and whether the console was
    // told that scenes or libraries follow, on which it deletes its own.
    QList<const cFileSyncDriver*> mStartedInRun;
    bool mScenesCleared = false;
    bool mLibsCleared = false;
    // The last refusal told, kept while the screens read it.
    QByteArray mRefusal;
};

// The screens' face of the show sync: four flags that change on the GUI thread only, and its ends.
class cQtShowSyncDriver : public QObject, public cShowSyncDriver
{
    Q_OBJECT
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(bool isPullComplete READ isPullComplete NOTIFY isPullCompleteChanged)
    Q_PROPERTY(bool isPushComplete READ isPushComplete NOTIFY isPushCompleteChanged)

public:
    cQtShowSyncDriver(cQtFileSyncDriver* NVPush, cQtFileSyncDriver* NVPull, cQtFileSyncDriver* ScenePush,
                      cQtFileSyncDriver* ScenePull, cQtFileSyncDriver* LibPush, cQtFileSyncDriver* LibPull);

    void SetSyncState(int State) override;
    void SyncFailed(const char* Reason) override;

    bool isReady() const { return mIsReady; }
    bool isSyncing() const { return mIsSyncing; }
    bool isPullComplete() const { return mIsPullComplete; }
    bool isPushComplete() const { return mIsPushComplete; }

public slots:
    // bDirectionToHost: the direction of the operation when the state was set.
    void RefreshPropertiesForState(int StateAsInt, bool bDirectionToHost);

signals:
    void stateChanged(int StateAsInt, bool bDirectionToHost);
    void isReadyChanged();
    void isSyncingChanged();
    void isPullCompleteChanged();
    void isPushCompleteChanged();
    void syncFailSignal(QString Reason);
    void syncTimeOutSignal();
    void syncAbortedSignal();

private:
    bool mIsReady = false;
    bool mIsSyncing = false;
    bool mIsPullComplete = false;
    bool mIsPushComplete = false;
};
