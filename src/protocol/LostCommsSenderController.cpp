// Keep-alive thread controller.
#include "LostCommsSenderController.h"

#include "LostCommsSenderWorker.h"

// Creates the keep-alive worker and forwards this object's new-connection and closed signals to
// it. StartWorker comes last, so both connections exist before the worker is started.
cLostCommsSenderController::cLostCommsSenderController()
    : cThreadController(QThread::HighPriority), mSenderWorker(new cLostCommsSenderWorker())
{
    mWorker = mSenderWorker;
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, mSenderWorker,
            &cLostCommsSenderWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, mSenderWorker,
            &cLostCommsSenderWorker::ConnectionClosedSlot);
    StartWorker(mSenderWorker);
}

#include "moc_LostCommsSenderController.cpp"
