// Time-to-live watch of the console connection.
#include "LostCommsReceiverWorker.h"

#include "ConsoleLog.h"
#include "NetworkConnection.h"
#include "NetworkFormat.h"

#include <QTimer>

using NetworkFormat::kFullTimeToLive;
using NetworkFormat::kLowTimeToLive;

cLostCommsReceiverWorker::cLostCommsReceiverWorker(std::atomic<bool>* messagePending) : mMessagePending(messagePending)
{
}

void cLostCommsReceiverWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    mTimer->setInterval(NetworkFormat::kLostCommsPeriodMs);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    if (mTimeToLive != 0)
        mTimer->start();
}

void cLostCommsReceiverWorker::TimerFired()
{
    if (mTimeToLive == 0)
        return;
    if (mTimeToLive == kFullTimeToLive) {
        mTimeToLive = kFullTimeToLive - 1;
    } else {
        emit LostCommsLog(QStringLiteral("TTL Log - mTimeToLive:%1").arg(mTimeToLive));
        --mTimeToLive;
        if (!mLowWarning && mTimeToLive <= kLowTimeToLive) {
            emit LostCommsLog(QStringLiteral("TTL Log - Warning mTimeToLive:%1").arg(mTimeToLive));
            mLowWarning = true;
            emit UnitLowTTLWarning(true);
        }
    }
    EndWarningIfRecovered();
    if (mTimeToLive == 0) {
        if (mTimer)
            mTimer->stop();
        emit LostCommsLog(QStringLiteral("TTL Log - Lost Comms mTimeToLive:%1").arg(0));
        LogLostComms();
        if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
            network->HandleLostComms();
    }
}

void cLostCommsReceiverWorker::ReceivedMessageSlot()
{
    if (mMessagePending)
        mMessagePending->store(false, std::memory_order_release);
    if (mTimeToLive == 0)
        return;
    mTimeToLive = kFullTimeToLive;
    // The console is heard again: the warning ends now. Left to the next tick, it would outlast any
    // console that talks more often than once a period, since every message puts that tick off.
    EndWarningIfRecovered();
    // The count's seconds run from the latest message. Ticks of their own, at the period of the
    // console's keep-alives, would let a keep-alive just before one tick and the next just after the
    // following tick leave a whole tick without one: a warning although none was missing.
    if (mTimer)
        mTimer->start();
}

void cLostCommsReceiverWorker::NewUDPConnectionSlot()
{
    if (mTimeToLive != 0) {
        LOG_ERROR("Lost Comms Receiver Unit Already in Use");
        return;
    }
    mTimeToLive = kFullTimeToLive;
    if (mTimer)
        mTimer->start();
}

void cLostCommsReceiverWorker::ConnectionClosedSlot()
{
    mTimeToLive = 0;
    if (mTimer)
        mTimer->stop();
}

void cLostCommsReceiverWorker::EndWarningIfRecovered()
{
    if (!mLowWarning || mTimeToLive <= kLowTimeToLive)
        return;
    emit LostCommsLog(QStringLiteral("TTL Log - Recovered mTimeToLive:%1").arg(mTimeToLive));
    mLowWarning = false;
    emit UnitLowTTLWarning(false);
}

void cLostCommsReceiverWorker::LogLostComms()
{
    std::string host;
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        host = network->GetConnectedHostName();
    LOG_SILENT("Communication lost to unit - %s", host.c_str());
}

#include "moc_LostCommsReceiverWorker.cpp"
