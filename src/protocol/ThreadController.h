// Owns one background thread and starts its worker there; destroying it ends the thread and the worker.
#pragma once

#include <QObject>
#include <QThread>

class cThreadWorker;

class cThreadController : public QObject
{
    Q_OBJECT

public:
    explicit cThreadController(QThread::Priority priority = QThread::InheritPriority);
    // Returns once the thread has ended and the worker has been destroyed on it.
    ~cThreadController() override;

    // Moves the worker to the thread, runs its InitOnThread there first and deletes it with the thread.
    void StartWorker(cThreadWorker* worker);
    void Start();

    QThread& GetThread() { return mThread; }
    QThread::Priority GetPriority() const { return mPriority; }
    cThreadWorker* GetWorker() const { return mWorker; }

protected:
    QThread mThread;
    QThread::Priority mPriority;
    cThreadWorker* mWorker = nullptr;

private:
    bool mWorkerHandedOver = false;
};
