// Connection thread worker base.
#include "ConnectionThreadWorkerBase.h"

#include "TCPConnection.h"
#include "UDPConnection.h"

#include <QMutexLocker>

// Guards the connection objects that senders and the worker share. A send holds the mutex of its
// TCP or UDP object for the whole call, and DeleteConnections takes the same mutex before it
// closes and deletes, so a send meets either a live object or a null pointer. Reports of the end
// arrive through queued connections on the worker's own thread, which is why the flag in
// CallDisconnectedSlot needs no lock.
cConnectionThreadWorkerBase::cConnectionThreadWorkerBase(std::string host) : mHost(std::move(host))
{
    connect(this, &cConnectionThreadWorkerBase::CallDisconnectedSignal, this,
            &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
}

cConnectionThreadWorkerBase::~cConnectionThreadWorkerBase()
{
    // Does nothing if a derived destructor has already made this call, because the pointers are
    // null by then.
    DeleteConnections();
}

void cConnectionThreadWorkerBase::SendMessage(const cCMNetMessage& message)
{
    QMutexLocker lock(&mTCPMutex);
    if (mTCPConnection)
        mTCPConnection->SendMessage(message);
}

void cConnectionThreadWorkerBase::SendUDPMessage(const cCMNetMessage& message)
{
    QMutexLocker lock(&mUDPMutex);
    if (mUDPConnection)
        mUDPConnection->SendMessage(message);
}

void cConnectionThreadWorkerBase::SendUDPRawMessage(const UBYTE* buffer, int count)
{
    QMutexLocker lock(&mUDPMutex);
    if (mUDPConnection)
        mUDPConnection->SendRawMessage(buffer, count);
}

void cConnectionThreadWorkerBase::CallDisconnectedSlot()
{
    if (mDisconnectedSignalled)
        return;
    mDisconnectedSignalled = true;
    emit ConnectionThreadDisconnected();
}

void cConnectionThreadWorkerBase::DeleteConnections()
{
    const bool lost = GetLostComms();
    {
        QMutexLocker lock(&mTCPMutex);
        if (mTCPConnection) {
            mTCPConnection->CloseConnection(lost);
            delete mTCPConnection;
            mTCPConnection = nullptr;
        }
    }
    QMutexLocker lock(&mUDPMutex);
    if (mUDPConnection) {
        mUDPConnection->CloseConnection(lost);
        delete mUDPConnection;
        mUDPConnection = nullptr;
    }
}

#include "moc_ConnectionThreadWorkerBase.cpp"
