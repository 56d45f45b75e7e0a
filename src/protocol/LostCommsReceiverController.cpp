// Time-to-live thread controller.
#include "LostCommsReceiverController.h"

#include "LostCommsReceiverWorker.h"

// Creates the worker that watches the console's time-to-live and wires it both ways: message,
// new-connection and closed signals go to it, warnings and log lines come back. The worker shares
// mMessagePending with this object, and StartWorker comes last so that the connections exist
// before the worker is started.
cLostCommsReceiverController::cLostCommsReceiverController()
    : cThreadController(QThread::LowestPriority), mReceiverWorker(new cLostCommsReceiverWorker(&mMessagePending))
{
    mWorker = mReceiverWorker;
    connect(this, &cLostCommsReceiverController::ReceivedMessageSignal, mReceiverWorker,
            &cLostCommsReceiverWorker::ReceivedMessageSlot);
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, mReceiverWorker,
            &cLostCommsReceiverWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, mReceiverWorker,
            &cLostCommsReceiverWorker::ConnectionClosedSlot);
    connect(mReceiverWorker, &cLostCommsReceiverWorker::UnitLowTTLWarning, this,
            &cLostCommsReceiverController::UnitLowTTLWarning);
    connect(mReceiverWorker, &cLostCommsReceiverWorker::LostCommsLog, this,
            &cLostCommsReceiverController::LostCommsLog);
    StartWorker(mReceiverWorker);
}

void cLostCommsReceiverController::MessageReceived()
{
    // Only the caller that turns the flag from false to true emits. The worker clears it on
    // entering its slot, so a later message queues a new call.
    if (!mMessagePending.exchange(true, std::memory_order_acq_rel))
        emit ReceivedMessageSignal();
}

#include "moc_LostCommsReceiverController.cpp"
