// Idle cost of the running console system, unconnected, as the application starts it (the system, the
// lost-communication watch, the system-call thread, the action tick and LAN discovery): action ticks,
// thread wake-ups and CPU per second, against a bare 20 ms timer thread measured in the same run (the
// action tick alone). LAN discovery broadcasts: run it inside a private network namespace.
#include "Application.h"
#include "CMNet2System.h"
#include "CMNetObject.h"
#include "CreateConsoleSystem.h"
#include "NetworkConnection.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWindowMs = 4000;
constexpr int kTickMs = 20;

// Voluntary context switches of every thread of the process, by thread: each is one sleep that ended
// in a wake-up (the involuntary ones are the scheduler's preemptions, which a loaded machine adds).
std::map<int, long> SwitchesByThread()
{
    std::map<int, long> switches;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(entry.path() / "status");
        std::string key;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:") {
                status >> switches[std::stoi(entry.path().filename().string())];
                break;
            }
        }
    }
    return switches;
}

std::string ThreadName(int tid)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct sIdleFigures {
    double mWakeUpsPerSecond = 0;
    double mCpuPercent = 0;
};

// Runs the event loop for the window and measures the whole process; prints each waking thread.
sIdleFigures MeasureIdle(const char* label)
{
    const std::map<int, long> before = SwitchesByThread();
    const double cpuBefore = CpuSeconds();
    const Clock::time_point start = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(kWindowMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuBefore;

    long total = 0;
    for (const auto& [tid, count] : SwitchesByThread()) {
        const auto it = before.find(tid);
        const long delta = count - (it == before.end() ? 0 : it->second);
        total += delta;
        if (delta > 0)
            std::fprintf(stderr, "%s: thread %d (%s) %.1f wake-ups/s\n", label, tid, ThreadName(tid).c_str(),
                         double(delta) / seconds);
    }
    return sIdleFigures{double(total) / seconds, 100.0 * cpu / seconds};
}

// The bare tick: a 20 ms precise timer on a thread of its own.
class cBareTick : public QObject
{
public:
    void Start() { mTimerId = startTimer(kTickMs, Qt::PreciseTimer); }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == mTimerId)
            ++mTicks;
    }

private:
    int mTimerId = 0;
    long mTicks = 0;
};

class cTickProbe : public cCMNetObject
{
public:
    cTickProbe() : cCMNetObject(CMNET_OBJ_SCAN_ON_TICK) {}
    void ActionTick() override { mTicks.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<long> mTicks{0};
};

sIdleFigures MeasureBareTick()
{
    QThread thread;
    auto* tick = new cBareTick();
    tick->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, tick, &cBareTick::Start);
    QObject::connect(&thread, &QThread::finished, tick, &QObject::deleteLater);
    thread.start();
    const sIdleFigures figures = MeasureIdle("bare tick");
    thread.quit();
    thread.wait();
    return figures;
}

} // namespace

static void BM_IdleConsoleSystem(benchmark::State& state)
{
    const sIdleFigures bare = MeasureBareTick();
    sIdleFigures idle;
    double ticksPerSecond = 0;
    for (auto _ : state) {
        cCMNet2System* system = CreateConsoleSystem();
        cNetworkConnection::Instance()->InitialiseLostComms();
        cApplication* application = cApplication::Instance();
        application->StartSyscallThread();
        application->StartActionTick();
        SetEventLoopRunning(true);
        {
            cTickProbe probe;
            // Threads started, first ticks and discovery's first round out of the way.
            QEventLoop settle;
            QTimer::singleShot(500, &settle, &QEventLoop::quit);
            settle.exec();
            const long ticksBefore = probe.mTicks.load();
            const Clock::time_point start = Clock::now();
            idle = MeasureIdle("console system");
            ticksPerSecond = double(probe.mTicks.load() - ticksBefore) /
                             std::chrono::duration<double>(Clock::now() - start).count();
        }
        SetEventLoopRunning(false);
        cApplication::ReleaseInstance();
        cNetworkConnection::Instance()->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        delete system;
    }
    state.counters["ticks_per_s"] = ticksPerSecond;
    state.counters["wakeups_per_s"] = idle.mWakeUpsPerSecond;
    state.counters["cpu_pct"] = idle.mCpuPercent;
    state.counters["bare_tick_wakeups_per_s"] = bare.mWakeUpsPerSecond;
    state.counters["x_bare_tick"] = bare.mWakeUpsPerSecond > 0 ? idle.mWakeUpsPerSecond / bare.mWakeUpsPerSecond : 0;
}
BENCHMARK(BM_IdleConsoleSystem)->Iterations(1)->Unit(benchmark::kMillisecond);
