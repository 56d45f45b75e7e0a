// The thread that drains the message ring and runs every dispatch and scan tick.
#pragma once

#include <QThread>

#include <atomic>

class QWaitCondition;

class cSyscallThread : public QThread
{
public:
    // Creates the process-wide wake-up condition that every post signals.
    cSyscallThread();
    // Stops the thread, then removes the wake-up condition.
    ~cSyscallThread() override;

    // Starts once; a second call does nothing.
    void Start();
    // Switches message processing off and returns once the thread has left its loop. Messages still
    // in the ring stay unprocessed.
    void Stop();

protected:
    void run() override;

private:
    std::atomic<bool> mRunning{false};
    QWaitCondition* mWakeCondition;
};
