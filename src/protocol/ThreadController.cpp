// Worker-thread controller.
#include "ThreadController.h"

#include "ConsoleLog.h"
#include "ThreadWorker.h"

// Runs a worker on a thread owned by the controller, tying the worker's start and deletion to the
// thread's signals. Destruction ends the event loop and waits for the thread before touching the
// worker pointer.
cThreadController::cThreadController(QThread::Priority priority) : mPriority(priority) {}

cThreadController::~cThreadController()
{
    mThread.quit();
    mThread.wait();
    // A worker that never reached its thread has nobody else to delete it.
    if (!mWorkerHandedOver)
        delete mWorker;
}

void cThreadController::StartWorker(cThreadWorker* worker)
{
    if (!worker) {
        LOG_ERROR("%s No worker", "StartWorker");
        return;
    }
    // Qt moves only an object without a parent, and only from the thread it currently belongs to.
    worker->moveToThread(&mThread);
    connect(&mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(&mThread, &QThread::finished, worker, &QObject::deleteLater);
    if (worker == mWorker)
        mWorkerHandedOver = true;
    mThread.start(mPriority);
}

void cThreadController::Start()
{
    StartWorker(mWorker);
}

#include "moc_ThreadController.cpp"
