// The application's copy of the 48 AMM channel assignments: sends the owner's assignments and removals
// at the tick and reports every change, from the owner, the console or a recall.
#pragma once

#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

#include <array>
#include <vector>

class cQtAmmAssignDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    static constexpr int kNumAmmChannels = 48;
    static constexpr UBYTE kNoInput = 255;

    // Callers hold the data lock: the driver subscribes and reads the mirror.
    cQtAmmAssignDriver();
    ~cQtAmmAssignDriver() override;

    // GUI thread: queued until the next tick; AMM channels from 48 up are refused.
    void Assign(UBYTE AmmChannel, UBYTE InputChannel);
    void Unassign(UBYTE AmmChannel);
    // Copies the 48 assignments (255 = none) under the data lock.
    void GetAssignments(UBYTE* Out);

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

signals:
    void AssignSignal(int AmmChannel, int InputChannel);
    void UnassignSignal(int AmmChannel);
    // The assignments or the count may all have changed: read them again.
    void ResetSignal(int AmmCount);

private:
    struct sRequest {
        UBYTE mAmmChannel;
        UBYTE mInput; // kNoInput: remove
    };

    void QueueRequest(UBYTE ammChannel, UBYTE input);
    static UBYTE MirrorValue(int ammChannel);
    static UBYTE MirrorCount();
    // Copies the mirror into the driver's copy; true when an assignment changed. The count is not stored.
    bool RefreshAssignments();
    // A refresh that reports only what changed.
    void RefreshAndReportChanges();
    void OtherCMNetMessage(UBYTE dest, const UBYTE* data);

    std::array<UBYTE, kNumAmmChannels> mAssignments{};
    UBYTE mAmmCount = 0;
    QMutex mRequestMutex;
    std::vector<sRequest> mRequests;
    std::vector<sRequest> mTaken; // system-call thread only; swapped with mRequests at the tick
};
