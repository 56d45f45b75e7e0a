// Client connection thread controller.
#include "ClientConnectionThreadController.h"

#include "ClientConnectionThreadWorker.h"

// Gives the owner's thread a handle on one connection attempt: it creates the worker for the host,
// passes sends and state queries straight through to it, and repeats its two signals as its own.
// The forwarded calls run on the caller's thread, not on the worker's, so they depend on the
// worker guarding its connection objects and keeping its state flags atomic. The worker pointer is
// set here once and used afterwards without a null check.
cClientConnectionThreadController::cClientConnectionThreadController(const std::string& host)
    : cConnectionThreadControllerBase(QThread::LowPriority), mClientWorker(new cClientConnectionThreadWorker(host))
{
    // Both pointers name one object, so replacing one alone would split the base class from the
    // forwarding calls.
    mWorker = mClientWorker;
    connect(mClientWorker, &cClientConnectionThreadWorker::FinishedAttemptingConnection, this,
            &cClientConnectionThreadController::FinishedAttemptingConnection);
    connect(mClientWorker, &cClientConnectionThreadWorker::ConnectionThreadDisconnected, this,
            &cClientConnectionThreadController::ConnectionThreadDisconnected);
}

void cClientConnectionThreadController::SendMessage(const cCMNetMessage& message)
{
    mClientWorker->SendMessage(message);
}

void cClientConnectionThreadController::SendUDPMessage(const cCMNetMessage& message)
{
    mClientWorker->SendUDPMessage(message);
}

void cClientConnectionThreadController::SendUDPRawMessage(const UBYTE* buffer, int count)
{
    mClientWorker->SendUDPRawMessage(buffer, count);
}

std::string cClientConnectionThreadController::GetHostName() const
{
    return mClientWorker->GetHostName();
}

bool cClientConnectionThreadController::IsConnected() const
{
    return mClientWorker->IsConnected();
}

void cClientConnectionThreadController::SetLostComms(bool lost)
{
    mClientWorker->SetLostComms(lost);
}

bool cClientConnectionThreadController::GetErrorOccurred() const
{
    return mClientWorker->GetErrorOccurred();
}

int cClientConnectionThreadController::GetSocketError() const
{
    return mClientWorker->GetSocketError();
}

#include "moc_ClientConnectionThreadController.cpp"
