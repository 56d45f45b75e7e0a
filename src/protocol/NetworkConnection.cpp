// The network connection manager.
#include "NetworkConnection.h"

#include "ClientConnectionThreadController.h"
#include "ConsoleLog.h"
#include "LostCommsReceiverController.h"
#include "LostCommsSenderController.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace {

// Manages the single console connection and the two watch controllers that send keep-alives and
// notice silence. StartConnection claims the one slot and starts an attempt, whose finish slot
// either publishes the controller as mCurrentConnection or frees the slot. Senders reach that
// controller under mConnectionMutex, while mLostCommsMutex guards the watch controllers. A lost,
// dropped or deliberately ended link goes through the queued CallDisconnect to Disconnect, which
// tells the watches, deletes the controller and reports the end. Until InitialiseLostComms has
// run, the watch notifications do nothing.
QMutex gInstanceMutex;
QMutex gCreationMutex;
cNetworkConnection* gInstance = nullptr; // guarded by gCreationMutex
// Read without a lock by the senders; cleared before the instance goes away.
std::atomic<cNetworkConnection*> gPlainInstance{nullptr};

bool IsMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // False while no application object exists, so the instance can be neither created nor deleted
    // then.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

cNetworkConnection* cNetworkConnection::Instance()
{
    // DeleteInstance takes the two mutexes in this order too; reversing it in one place could
    // deadlock them.
    QMutexLocker instanceLock(&gInstanceMutex);
    QMutexLocker creationLock(&gCreationMutex);
    if (gInstance)
        return gInstance;
    // An existing instance is returned to any thread, but only the main thread may create one.
    // Other threads can get null.
    if (!IsMainThread()) {
        LOG_ERROR("Attempting to create instance on non-main thread");
        return nullptr;
    }
    gInstance = new cNetworkConnection();
    gPlainInstance.store(gInstance, std::memory_order_release);
    SetConsoleLink(gInstance);
    return gInstance;
}

void cNetworkConnection::DeleteInstance()
{
    if (!IsMainThread()) {
        LOG_ERROR("Attempting to delete instance on non-main thread");
        return;
    }
    QMutexLocker instanceLock(&gInstanceMutex);
    cNetworkConnection* instance = nullptr;
    {
        QMutexLocker creationLock(&gCreationMutex);
        if (!gInstance)
            return;
        // Cleared before the teardown starts, so later ExistingInstance calls find nothing.
        gPlainInstance.store(nullptr, std::memory_order_release);
        // A link that has meanwhile been set to another object is left alone.
        if (GetConsoleLink() == gInstance)
            SetConsoleLink(nullptr);
        gInstance->CloseClientConnection();
        instance = gInstance;
        gInstance = nullptr;
    }
    // gInstanceMutex is still held, so Instance() cannot build a successor until the old object is
    // gone.
    delete instance;
}

cNetworkConnection* cNetworkConnection::ExistingInstance()
{
    return gPlainInstance.load(std::memory_order_acquire);
}

cNetworkConnection::cNetworkConnection()
{
    qRegisterMetaType<UBYTE>("UBYTE");
    // Queued, so Disconnect runs from this object's event loop and not inside the emitter.
    // HandleLostComms emits while holding mConnectionMutex, which Disconnect takes itself.
    connect(this, &cNetworkConnection::CallDisconnect, this, &cNetworkConnection::Disconnect, Qt::QueuedConnection);
}

cNetworkConnection::~cNetworkConnection()
{
    // An attempt still running, or watch threads still up, would outlive their owner.
    delete mPendingConnection;
    mPendingConnection = nullptr;
    // Does nothing after DeleteInstance, which has already closed the connection. It must precede
    // the lock below, since Disconnect takes mConnectionMutex before mLostCommsMutex.
    CloseClientConnection();
    QMutexLocker lock(&mLostCommsMutex);
    delete mLostCommsReceiver;
    mLostCommsReceiver = nullptr;
    delete mLostCommsSender;
    mLostCommsSender = nullptr;
}

void cNetworkConnection::InitialiseLostComms()
{
    if (!IsMainThread()) {
        LOG_ERROR("Must be called on main thread");
        return;
    }
    QMutexLocker lock(&mLostCommsMutex);
    // Either controller being present refuses the call, so a restart needs UninitialiseLostComms
    // first.
    if (mLostCommsSender || mLostCommsReceiver) {
        LOG_ERROR("Inconsistent state");
        return;
    }
    mLostCommsSender = new cLostCommsSenderController();
    mLostCommsReceiver = new cLostCommsReceiverController();
    connect(mLostCommsReceiver, &cLostCommsReceiverController::UnitLowTTLWarning, this,
            &cNetworkConnection::UnitLowTTLWarning);
    connect(mLostCommsReceiver, &cLostCommsReceiverController::LostCommsLog, this, &cNetworkConnection::LostCommsLog);
}

void cNetworkConnection::UninitialiseLostComms()
{
    if (!IsMainThread()) {
        LOG_ERROR("Must be called on main thread");
        return;
    }
    QMutexLocker lock(&mLostCommsMutex);
    // True when exactly one of the two exists. That is only logged; the deletes below accept null.
    if (!mLostCommsReceiver != !mLostCommsSender)
        LOG_ERROR("Inconsistent state: %s,  %s", mLostCommsReceiver ? "Reciever Present" : "Reciever Null",
                  mLostCommsSender ? "Sender Present" : "Sender Null");
    delete mLostCommsReceiver;
    mLostCommsReceiver = nullptr;
    delete mLostCommsSender;
    mLostCommsSender = nullptr;
}

bool cNetworkConnection::AcquireConnection()
{
    QMutexLocker lock(&mConnectionMutex);
    // The slot is taken from the start of an attempt, not from its success, so a second
    // StartConnection is refused while the first is still pending.
    if (mConnectionInUse) {
        LOG_ERROR("Connection is in use");
        return false;
    }
    mConnectionInUse = true;
    ++mNumberOfConnections;
    emit NumberOfConnectionsChanged(mNumberOfConnections);
    return true;
}

void cNetworkConnection::ReleaseConnection()
{
    // Callers hold mConnectionMutex and have a successful AcquireConnection to give back; an
    // unmatched call would wrap the unsigned count below 0.
    mConnectionInUse = false;
    --mNumberOfConnections;
    emit NumberOfConnectionsChanged(mNumberOfConnections);
}

bool cNetworkConnection::StartConnection(const std::string& host)
{
    if (!AcquireConnection())
        return false;
    auto* controller = new cClientConnectionThreadController(host);
    connect(controller, &cClientConnectionThreadController::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    connect(controller, &cClientConnectionThreadController::FinishedAttemptingConnection, this,
            &cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot);
    // Set before Start, because the finish slot compares its sender with this pointer.
    mPendingConnection = controller;
    mPendingAbandoned = false;
    controller->Start();
    return true;
}

void cNetworkConnection::AbandonPendingConnection()
{
    // Only marks the attempt, which runs to its end; the finish slot then closes it, even if it
    // connected.
    if (mPendingConnection)
        mPendingAbandoned = true;
}

void cNetworkConnection::RequestDisconnect()
{
    emit CallDisconnect();
}

void cNetworkConnection::SendTCPMessage(const cCMNetMessage& message)
{
    // The lock is held through the send so that Disconnect cannot delete the controller meanwhile.
    // With no established connection, the message is dropped.
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendMessage(message);
}

void cNetworkConnection::SendUDPMessage(const cCMNetMessage& message)
{
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendUDPMessage(message);
}

void cNetworkConnection::SendUDPKeepAlive(const UBYTE* buffer, int count)
{
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendUDPRawMessage(buffer, count);
}

void cNetworkConnection::NotifyNewUDPConnection()
{
    QMutexLocker lock(&mLostCommsMutex);
    if (mLostCommsSender)
        emit mLostCommsSender->NewUDPConnectionSignal();
    if (mLostCommsReceiver)
        emit mLostCommsReceiver->NewUDPConnectionSignal();
}

void cNetworkConnection::NotifyMessageReceived()
{
    QMutexLocker lock(&mLostCommsMutex);
    if (mLostCommsReceiver)
        mLostCommsReceiver->MessageReceived();
}

void cNetworkConnection::HandleLostComms()
{
    QMutexLocker lock(&mConnectionMutex);
    // The link may have been closed before the watch ran out; then there is nothing to report.
    if (!mCurrentConnection)
        return;
    mCurrentConnection->SetLostComms(true);
    emit LostCommsSignal();
    // This runs on the watch's thread, so the teardown is left to the queued Disconnect.
    emit CallDisconnect();
}

std::string cNetworkConnection::GetConnectedHostName()
{
    QMutexLocker lock(&mConnectionMutex);
    return mCurrentConnection ? mCurrentConnection->GetHostName() : std::string();
}

UBYTE cNetworkConnection::GetNumberOfConnections()
{
    QMutexLocker lock(&mConnectionMutex);
    return mNumberOfConnections;
}

cLostCommsSenderController* cNetworkConnection::GetLostCommsSender()
{
    QMutexLocker lock(&mLostCommsMutex);
    return mLostCommsSender;
}

cLostCommsReceiverController* cNetworkConnection::GetLostCommsReceiver()
{
    QMutexLocker lock(&mLostCommsMutex);
    return mLostCommsReceiver;
}

void cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot()
{
    auto* controller = qobject_cast<cClientConnectionThreadController*>(sender());
    // A mismatch is only logged; the sender is still handled below as the finished attempt.
    if (controller != mPendingConnection)
        LOG_ERROR("Unexpected sender 0x%llx, mPendingConnectionThread = 0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<quintptr>(controller)),
                  static_cast<unsigned long long>(reinterpret_cast<quintptr>(mPendingConnection)));
    mPendingConnection = nullptr;
    if (!controller) {
        LOG_ERROR("Client Thread finished attempting connection NULL sender");
        return;
    }
    disconnect(controller, &cClientConnectionThreadController::FinishedAttemptingConnection, this,
               &cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot);

    if (mPendingAbandoned) {
        // Kept, it would hold the only connection slot with nobody to release it.
        mPendingAbandoned = false;
        LOG_INFO("Connection attempt to %s ended after it was abandoned, closing it", controller->GetHostName().c_str());
        {
            QMutexLocker lock(&mConnectionMutex);
            ReleaseConnection();
        }
        delete controller;
        return;
    }

    if (controller->IsConnected()) {
        {
            QMutexLocker lock(&mConnectionMutex);
            mCurrentConnection = controller;
        }
        // Emitted after the lock is released, so a slot can send at once through the new
        // connection. The slot claimed by AcquireConnection stays taken until the connection
        // closes.
        emit SocketConnected(true);
        return;
    }
    {
        QMutexLocker lock(&mConnectionMutex);
        ReleaseConnection();
    }
    delete controller;
    // The connection slot is already free here, so a handler may start another attempt directly.
    emit SocketConnected(false);
}

void cNetworkConnection::ConnectionThreadHasDisconnected()
{
    // An attempt that has not been published is left to the finish slot.
    if (!mCurrentConnection)
        return;
    // Keeps a repeated signal from queuing a second Disconnect for this controller.
    disconnect(mCurrentConnection, &cClientConnectionThreadController::ConnectionThreadDisconnected, this,
               &cNetworkConnection::ConnectionThreadHasDisconnected);
    emit CallDisconnect();
}

void cNetworkConnection::Disconnect()
{
    QMutexLocker lock(&mConnectionMutex);
    {
        // Nested inside mConnectionMutex; code that took the two in the opposite order could
        // deadlock with this. The watches are told even when no connection is left.
        QMutexLocker lostComms(&mLostCommsMutex);
        if (mLostCommsReceiver)
            emit mLostCommsReceiver->ConnectionClosedSignal();
        if (mLostCommsSender)
            emit mLostCommsSender->ConnectionClosedSignal();
    }
    if (!mCurrentConnection)
        return;
    // Copied now, since the signal below needs them after the controller is deleted.
    const QString host = QString::fromUtf8(mCurrentConnection->GetHostName().c_str());
    const bool errorOccurred = mCurrentConnection->GetErrorOccurred();
    const int socketError = mCurrentConnection->GetSocketError();
    ReleaseConnection();
    cClientConnectionThreadController* controller = mCurrentConnection;
    mCurrentConnection = nullptr;
    delete controller;
    // Released before the signal, so a handler can call StartConnection, which takes this mutex.
    lock.unlock();
    emit ConnectionDisconnected(host, errorOccurred, socketError);
}

void cNetworkConnection::CloseClientConnection()
{
    QMutexLocker lock(&mConnectionMutex);
    if (!mCurrentConnection)
        return;
    // Unlike Disconnect, this closes without ConnectionDisconnected and without telling the
    // watches; only the change of count is signalled.
    ReleaseConnection();
    delete mCurrentConnection;
    mCurrentConnection = nullptr;
}

void SendUDPMessageToConsole(cCMNetMessage& message)
{
    // Uses the existing instance only, so sending never creates one; without it the message is
    // dropped.
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        network->SendUDPMessage(message);
}

#include "moc_NetworkConnection.cpp"
