// Preloaded into the started program by the started-application bench (LD_PRELOAD): how long the program's
// GUI thread left an event posted to it waiting, measured inside the program, so that a window-system
// ping's answer time (which also counts the display server's work behind a swap) can be told apart from
// the GUI thread's own holds.
//
// Once installed it writes READY to the file KX_GUI_PROBE_OUT names, then idles until the bench sends
// SIGUSR1; from then a thread of its own posts an event to the GUI thread as soon as the one before was
// delivered (after a millisecond), and times each from its post to its delivery.
// For every such wait it also takes how much CPU the GUI thread spent in it (a thread that computes,
// against one that waits or is not given a core) and how much of it the GUI thread spent blocked while the
// render thread took a frame's synchronisation (from the window's afterAnimating, the GUI thread's last act
// before it blocks, to afterSynchronizing on the render thread, which releases it). SIGUSR2 ends the watch
// and appends one line to the file KX_GUI_PROBE_OUT names:
//
//   PROBE <n> <longest wait> <GUI CPU in it> <sync wait in it> <longest wait less its sync wait>
//         <most GUI CPU in one wait> <frames synchronised> <longest sync wait> <waits timed>
//         <when the longest wait began, on the monotonic clock>
//
// preceded by a line for every wait longer than a frame:
//
//   WAIT <n> <when it began, on the monotonic clock> <wait> <GUI CPU in it> <sync wait in it>
//
// (ms, tab-separated; n counts the watches from 1).
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

double NowMs(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec at{};
    clock_gettime(clock, &at);
    return double(at.tv_sec) * 1000.0 + double(at.tv_nsec) / 1e6;
}

// A frame at 60 Hz.
constexpr double kFrameMs = 1000.0 / 60;

struct sInterval {
    double mFrom = 0;
    double mTo = 0;
};

double Overlap(const sInterval& a, double from, double to)
{
    return std::max(0.0, std::min(a.mTo, to) - std::max(a.mFrom, from));
}

class cProbe
{
public:
    static cProbe& Instance()
    {
        static cProbe probe;
        return probe;
    }

    // On the GUI thread, as the application is made.
    void Install()
    {
        pthread_getcpuclockid(pthread_self(), &mGuiClock);
        if (pipe(mWake) != 0)
            return;
        struct sigaction action {
        };
        action.sa_handler = [](int signal) {
            const char byte = signal == SIGUSR1 ? '+' : '-';
            [[maybe_unused]] const ssize_t written = write(Instance().mWake[1], &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, nullptr);
        sigaction(SIGUSR2, &action, nullptr);
        std::thread([this] { Run(); }).detach();
        // The bench signals only a program that has the probe: a signal would end one without it.
        if (const char* path = std::getenv("KX_GUI_PROBE_OUT")) {
            if (FILE* out = std::fopen(path, "a")) {
                std::fprintf(out, "READY\n");
                std::fclose(out);
            }
        }
    }

private:
    void Run()
    {
        bool active = false;
        for (;;) {
            pollfd wake{mWake[0], POLLIN, 0};
            if (poll(&wake, 1, active ? 1 : -1) > 0) {
                char byte = 0;
                if (read(mWake[0], &byte, 1) == 1) {
                    if (byte == '+' && !active) {
                        Begin();
                        active = true;
                    } else if (byte == '-' && active) {
                        active = false;
                        Report();
                    }
                }
                continue;
            }
            if (active)
                Time();
        }
    }

    void Begin()
    {
        {
            std::lock_guard lock(mMutex);
            mSyncWaits.clear();
            mSyncFrom = -1;
        }
        mLongest = mLongestCpu = mLongestSync = mLongestOwn = mMostCpu = 0;
        mWaits = 0;
        mOverFrame.clear();
        // The windows are watched from the GUI thread, where they live.
        QMetaObject::invokeMethod(
            qApp, [this] { WatchWindows(); }, Qt::QueuedConnection);
    }

    void WatchWindows()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (!quick || mWatched.count(quick))
                continue;
            mWatched.insert(quick);
            QObject::connect(
                quick, &QQuickWindow::afterAnimating, qApp,
                [this] {
                    std::lock_guard lock(mMutex);
                    mSyncFrom = NowMs();
                },
                Qt::DirectConnection);
            QObject::connect(
                quick, &QQuickWindow::afterSynchronizing, qApp,
                [this] {
                    std::lock_guard lock(mMutex);
                    if (mSyncFrom >= 0)
                        mSyncWaits.push_back({mSyncFrom, NowMs()});
                    mSyncFrom = -1;
                },
                Qt::DirectConnection);
        }
    }

    // One event posted to the GUI thread, timed to its delivery.
    void Time()
    {
        std::unique_lock lock(mMutex);
        mDelivered = false;
        const double cpuFrom = NowMs(mGuiClock);
        const double from = NowMs();
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                std::lock_guard delivered(mMutex);
                mDelivered = true;
                mAnswered.notify_one();
            },
            Qt::QueuedConnection);
        mAnswered.wait(lock, [this] { return mDelivered; });
        const double to = NowMs();
        const double cpu = NowMs(mGuiClock) - cpuFrom;
        double sync = 0;
        for (const sInterval& wait : mSyncWaits)
            sync += Overlap(wait, from, to);
        lock.unlock();
        const double waited = to - from;
        ++mWaits;
        if (waited > mLongest) {
            mLongest = waited;
            mLongestCpu = cpu;
            mLongestSync = sync;
            mLongestAt = from;
        }
        if (waited > kFrameMs)
            mOverFrame.push_back({from, waited, cpu, sync});
        mLongestOwn = std::max(mLongestOwn, waited - sync);
        mMostCpu = std::max(mMostCpu, cpu);
    }

    void Report()
    {
        double longestSync = 0;
        std::size_t frames = 0;
        {
            std::lock_guard lock(mMutex);
            frames = mSyncWaits.size();
            for (const sInterval& wait : mSyncWaits)
                longestSync = std::max(longestSync, wait.mTo - wait.mFrom);
        }
        const char* path = std::getenv("KX_GUI_PROBE_OUT");
        if (!path)
            return;
        if (FILE* out = std::fopen(path, "a")) {
            for (const sWait& wait : mOverFrame)
                std::fprintf(out, "WAIT\t%d\t%.3f\t%.1f\t%.1f\t%.1f\n", mReports + 1, wait.mFrom, wait.mWaited,
                             wait.mCpu, wait.mSync);
            std::fprintf(out, "PROBE\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%zu\t%.1f\t%ld\t%.3f\n", ++mReports, mLongest,
                         mLongestCpu, mLongestSync, mLongestOwn, mMostCpu, frames, longestSync, mWaits, mLongestAt);
            std::fclose(out);
        }
    }

    clockid_t mGuiClock = CLOCK_MONOTONIC;
    int mWake[2] = {-1, -1};
    std::mutex mMutex;
    std::condition_variable mAnswered;
    bool mDelivered = false;
    std::vector<sInterval> mSyncWaits;
    double mSyncFrom = -1;
    std::set<QObject*> mWatched;
    double mLongest = 0;
    double mLongestCpu = 0;
    double mLongestSync = 0;
    double mLongestOwn = 0;
    double mLongestAt = 0;
    double mMostCpu = 0;
    long mWaits = 0;
    struct sWait {
        double mFrom, mWaited, mCpu, mSync;
    };
    std::vector<sWait> mOverFrame;
    int mReports = 0;
};

void InstallProbe()
{
    cProbe::Instance().Install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
