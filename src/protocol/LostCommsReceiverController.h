// Owns the time-to-live thread and starts it at construction; relays its warnings and trace lines.
#pragma once

#include "ThreadController.h"

#include <QString>

#include <atomic>

class cLostCommsReceiverWorker;

class cLostCommsReceiverController : public cThreadController
{
    Q_OBJECT

public:
    cLostCommsReceiverController();

    // Any thread: emits ReceivedMessageSignal unless one is still on its way to the worker.
    void MessageReceived();

    cLostCommsReceiverWorker* GetReceiverWorker() const { return mReceiverWorker; }

signals:
    void ReceivedMessageSignal();
    void NewUDPConnectionSignal();
    void ConnectionClosedSignal();
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

private:
    std::atomic<bool> mMessagePending{false};
    cLostCommsReceiverWorker* mReceiverWorker;
};
