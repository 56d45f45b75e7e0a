// Sends the keep-alive to the console once a second while a connection with a known UDP port exists.
#pragma once

#include "KXTypes.h"
#include "NetworkFormat.h"
#include "ThreadWorker.h"

class QTimer;

class cLostCommsSenderWorker : public cThreadWorker
{
    Q_OBJECT

public:
    bool IsActive() const { return mActive; }

public slots:
    void InitOnThread() override;
    void TimerFired();
    void NewUDPConnectionSlot();
    void ConnectionClosedSlot();

private:
    bool mActive = false;
    // Runs only while active: unconnected, the thread sleeps.
    QTimer* mTimer = nullptr;
    UBYTE mKeepAliveType = NetworkFormat::kKeepAliveType;
};
