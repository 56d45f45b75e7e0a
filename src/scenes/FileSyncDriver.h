// Base of the file transfers of a show sync: walks an index range, sends one request per index to the
// console's show manager, waits for its reply with a time-out, retries, skips and records a failure.
#pragma once

#include "CMNet2SystemBase.h"
#include "RvDriverBase.h"
#include "TickTimeout.h"

#include <QMutex>

enum eSyncMsgResult : int {
    MSG_RESULT_OK = 0,
    MSG_RESULT_SKIP = 1,
    MSG_RESULT_RETRY = 2,
    MSG_RESULT_OUT_OF_RANGE = -1,
    MSG_RESULT_CRC_ERROR = -2,
    MSG_RESULT_UNKNOWN_ERROR = -3,
};

class cFileSyncDriver : public cRvDriverBase
{
public:
    enum eFileSyncState : int {
        STATE_IDLE = 0,
        STATE_TIME_OUT = 1,
        STATE_FAIL = 2,
        STATE_ABORT = 3,
        STATE_COMPLETE = 4,
        STATE_SEND_REQUEST = 5,
        STATE_WAIT_REPLY = 6,
    };

    struct sRange {
        ULONG mIndex;
        ULONG mStartIndex;
        ULONG mLength;
        UWORD mRetryCount;
    };

    // Create and delete under the data lock.
    explicit cFileSyncDriver(UBYTE ReplyParam);
    ~cFileSyncDriver() override;

    void ActionTick() override;
    // Idle with no abort to carry out: nothing to tick.
    bool NeedsRegularTicks() const override { return mSyncState != STATE_IDLE || mAbortRequested; }
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cFileSyncDriver"; }
    virtual void Start();
    virtual void SetRange(ULONG Start, ULONG Length);
    sRange GetRange();
    bool IsBusy() const { return mSyncState != STATE_IDLE; }
    void Abort()
    {
        mAbortRequested = true;
        WakeActionTick();
    }
    int GetSyncState() const { return mSyncState; }

    static const char* ShowManagerResultText(UBYTE Result);

    // The user's right each item of a run needs, tested before each item leaves: a run whose right is
    // withdrawn stops there, failed and refused. -1 for none.
    void SetRight(int Permission) { mRight = Permission; }
    // The items of the last run transferred so far, and the items it holds.
    virtual ULONG DoneCount() const;
    virtual ULONG TotalCount() const;

    bool mFailed = false;
    bool mRefused = false;
    bool mTimedOut = false;
    const char* mFailReason = "";

protected:
    virtual int Reply(bool Success, ULONG Index, cCMNetMessage& Message);
    virtual int Request(ULONG Index, cCMNetMessage& Message);
    virtual void SyncFinished(int State) = 0;
    virtual UWORD GetRetryLimit() const { return 10; }
    // The request message: type 8, from and to the show manager, the parameter, zero elsewhere.
    void PrepareRequest(UBYTE RequestParam, uint32_t Length, bool LongFrame);
    ULONG StartIndex();

private:
    void SyncStateMachine();
    bool MayGoOn();
    int ReplyResult(cCMNetMessage& message);

    ULONG mIndex = 0;
    ULONG mStartIndex = 0;
    ULONG mLength = 0;
    UWORD mRetryCount = 0;
    int mSyncState = STATE_IDLE;
    int mDest;
    mutable QMutex mRangeMutex;
    UBYTE mReplyParam;
    cTickTimeout mTimeout;
    bool mAbortRequested = false;
    int mRight = -1;
};
