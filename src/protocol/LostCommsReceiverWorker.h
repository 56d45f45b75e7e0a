// Counts the console's time-to-live down once a second from the latest message, back to full on every
// message received; warns when it runs low, ends the warning as soon as the console is heard again and
// reports the connection lost at 0.
#pragma once

#include "KXTypes.h"
#include "ThreadWorker.h"

#include <QString>

class QTimer;

#include <atomic>

class cLostCommsReceiverWorker : public cThreadWorker
{
    Q_OBJECT

public:
    // The flag is set by the sender of ReceivedMessageSignal and cleared here, so that a burst of
    // messages costs one queued call.
    explicit cLostCommsReceiverWorker(std::atomic<bool>* messagePending = nullptr);

    // Read on the worker's thread only.
    UBYTE GetTimeToLive() const { return mTimeToLive; }
    bool IsLowWarning() const { return mLowWarning; }

signals:
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

public slots:
    void InitOnThread() override;
    void TimerFired();
    void ReceivedMessageSlot();
    void NewUDPConnectionSlot();
    void ConnectionClosedSlot();

private:
    // A warning in force whose count is back above the warning level ends, with its trace line.
    void EndWarningIfRecovered();
    void LogLostComms();

    std::atomic<bool>* mMessagePending;
    UBYTE mTimeToLive = 0;
    bool mLowWarning = false;
    // Runs only while watching (time-to-live above 0): unconnected, the thread sleeps.
    QTimer* mTimer = nullptr;
};
