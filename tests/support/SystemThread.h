// Runs test work as the system-call thread runs ticks and console deliveries: on a thread of its own,
// under the data lock. What it emits for objects of the calling thread is queued to that thread's
// event loop, as in the application.
#pragma once

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <functional>
#include <thread>

inline void RunOnSystemThread(QRecursiveMutex& dataLock, const std::function<void()>& work)
{
    std::thread thread([&] {
        QMutexLocker lock(&dataLock);
        work();
    });
    thread.join();
}
