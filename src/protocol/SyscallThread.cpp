// System-call thread: drain, then sleep until the next post.
#include "SyscallThread.h"

#include "CMNet2SystemBase.h"

#include <QWaitCondition>

// Runs the message loop on its own thread, sleeping between passes on a condition that this object
// creates and publishes. Stop must finish before the condition is withdrawn and deleted, since the
// loop may be waiting on it.
cSyscallThread::cSyscallThread() : QThread(nullptr), mWakeCondition(new QWaitCondition)
{
    SetSyscallWaitCondition(mWakeCondition);
}

cSyscallThread::~cSyscallThread()
{
    Stop();
    if (GetSyscallWaitCondition() == mWakeCondition)
        SetSyscallWaitCondition(nullptr);
    delete mWakeCondition;
}

void cSyscallThread::Start()
{
    if (mRunning.exchange(true))
        return;
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    mRunning.store(false, std::memory_order_release);
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->SetProcessMessages(false);
    // Comes after clearing the flag, so the woken thread sees it and leaves the loop.
    WakeSyscallThread();
    wait();
}

void cSyscallThread::run()
{
    while (mRunning.load(std::memory_order_acquire)) {
        if (cCMNet2SystemBase* system = GetCMNet2System())
            system->ProcessMessageBuffer();
        WaitForSyscallWake(mRunning);
    }
}
