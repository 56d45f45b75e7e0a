// A second thread that takes and releases a lock in a loop, noting its longest wait: what a construction
// holding the global data lock would stall the system-call thread for.
#pragma once

#include <QRecursiveMutex>

#include <atomic>
#include <chrono>
#include <thread>

class LockProbe
{
public:
    explicit LockProbe(QRecursiveMutex& lock)
        : mThread([this, &lock] {
              while (!mStop.load()) {
                  const auto start = std::chrono::steady_clock::now();
                  lock.lock();
                  const auto waited = std::chrono::steady_clock::now() - start;
                  lock.unlock();
                  const double ms = std::chrono::duration<double, std::milli>(waited).count();
                  double longest = mLongestMs.load();
                  while (ms > longest && !mLongestMs.compare_exchange_weak(longest, ms)) {
                  }
                  std::this_thread::yield();
              }
          })
    {
    }
    ~LockProbe()
    {
        mStop = true;
        mThread.join();
    }
    double LongestMs() const { return mLongestMs.load(); }

private:
    std::atomic<bool> mStop{false};
    std::atomic<double> mLongestMs{0};
    std::thread mThread;
};
