// The global refresh tick, running while its users have news.
#include "GlobalUpdate.h"

#include <QThread>
#include <QTimer>

cGlobalUpdate* cGlobalUpdate::Instance()
{
    static cGlobalUpdate* const instance = new cGlobalUpdate();
    return instance;
}

cGlobalUpdate::cGlobalUpdate() : QObject(nullptr), mTimer(new QTimer(this))
{
    mTimer->setInterval(kUpdateIntervalMs);
    connect(mTimer, &QTimer::timeout, this, &cGlobalUpdate::UpdateTimer);
}

void cGlobalUpdate::Request()
{
    mRequested.store(true, std::memory_order_release);
    if (mRunning.exchange(true, std::memory_order_acq_rel))
        return;
    if (QThread::currentThread() == thread())
        mTimer->start();
    else
        QMetaObject::invokeMethod(this, &cGlobalUpdate::Start, Qt::QueuedConnection);
}

void cGlobalUpdate::Start()
{
    mTimer->start();
}

void cGlobalUpdate::UpdateTimer()
{
    if (mRequested.exchange(false, std::memory_order_acq_rel)) {
        emit Update();
        return;
    }
    mTimer->stop();
    mRunning.store(false, std::memory_order_release);
    // A request that came between the two steps above found the tick running and started nothing.
    if (mRequested.load(std::memory_order_acquire) && !mRunning.exchange(true, std::memory_order_acq_rel))
        mTimer->start();
}

#include "moc_GlobalUpdate.cpp"
