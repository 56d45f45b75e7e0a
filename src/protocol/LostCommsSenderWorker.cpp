// Keep-alive sender.
#include "LostCommsSenderWorker.h"

#include "ConsoleLog.h"
#include "NetworkConnection.h"

#include <QTimer>

void cLostCommsSenderWorker::InitOnThread()
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    timer->start(NetworkFormat::kLostCommsPeriodMs);
}

void cLostCommsSenderWorker::TimerFired()
{
    if (!mActive)
        return;
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        network->SendUDPKeepAlive(&mKeepAliveType, 1);
}

void cLostCommsSenderWorker::NewUDPConnectionSlot()
{
    if (mActive) {
        LOG_ERROR("Lost Comms Sender already active");
        return;
    }
    mActive = true;
}

void cLostCommsSenderWorker::ConnectionClosedSlot()
{
    mActive = false;
}
