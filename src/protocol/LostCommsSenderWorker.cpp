// Keep-alive sender.
#include "LostCommsSenderWorker.h"

#include "ConsoleLog.h"
#include "NetworkConnection.h"

#include <QTimer>

// Sends a one-byte keep-alive to the console at each timer tick while a connection is active. The
// two connection slots switch mActive and the timer together, and both accept a timer that
// InitOnThread has not created yet.
void cLostCommsSenderWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    mTimer->setInterval(NetworkFormat::kLostCommsPeriodMs);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    // A connection announced before the timer existed has only set mActive, so its start is made
    // up here.
    if (mActive)
        mTimer->start();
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
    if (mTimer)
        mTimer->start();
}

void cLostCommsSenderWorker::ConnectionClosedSlot()
{
    mActive = false;
    if (mTimer)
        mTimer->stop();
}

#include "moc_LostCommsSenderWorker.cpp"
