// Sends the screens' copy, paste and reset requests to destination 37, one at a time, and turns the
// answer into a success or failure signal.
#pragma once

#include "CopyPasteEnums.h"
#include "RvDriverBase.h"

#include <QObject>

#include <mutex>

class cCopyPasteResetDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    // Makes the kinds' namespace the related meta-object, so QML reads them through this type.
    Q_ENUMS(CopyPasteEnums::eCPRType)

public:
    // Callers hold the data lock: the driver subscribes to the three answers.
    cCopyPasteResetDriver();
    ~cCopyPasteResetDriver() override;

    Q_INVOKABLE void copy(UBYTE CopyType, UWORD Index);
    Q_INVOKABLE void paste(UBYTE PasteType, UWORD Index);
    Q_INVOKABLE void reset(UBYTE ResetType, UWORD Index);
    // False while a request waits for its answer.
    Q_INVOKABLE bool copyValid(UBYTE CopyType, UWORD CopyIndex);
    Q_INVOKABLE bool pasteValid(UBYTE PasteType, UWORD PasteIndex);
    Q_INVOKABLE bool resetValid(UBYTE ResetType, UWORD CopyIndex);

    // A new connection: a request the last one left unanswered no longer blocks, and the copy is gone.
    void ClearPendingRequest();

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

signals:
    void actionResponseSuccess();
    void actionResponseFailed();

private:
    void Request(UBYTE requestParam, UBYTE type, UWORD index);
    // The remembered copy when no request waits; logs and answers false while one does.
    bool ReadIdle(UBYTE& copiedType, UWORD& copiedIndex);

    std::mutex mMutex; // the four fields below; never held while the data lock is taken
    bool mPending = false;
    UBYTE mExpectedReply;
    UBYTE mCopiedType = CPR_TYPE_NULL;
    UWORD mCopiedIndex = 0;
};
