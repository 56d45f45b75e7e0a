// Analyser data: one analyser message through a driver's message entry (the system-call thread's whole
// share), the hand-over of bursts of messages from a sender thread to the driver's own thread, and one
// point computation of a 61-band graph, with heap allocations counted per operation (the target for all
// is zero once the arrays exist).
#include "AllocationCounter.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "HeapCounter.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RTAGraphItem.h"
#include "RtaMeterDriver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct RtaSetup {
    RtaSetup()
    {
        system = new cCMNet2System(new cNVData(), new cBoxInfo());
        SetCMNet2System(system);
        LockSystemData();
        driver = std::make_unique<cRtaPEQMeterDriver>();
        UnlockSystemData();
        message = cCMNetMessage(cRtaMeterDriver::kMessageLength, MV_MT_METER_C);
        for (uint32_t i = 0; i < message.GetLength(); ++i)
            message.Put(i, UBYTE(i * 7));
    }
    ~RtaSetup()
    {
        LockSystemData();
        driver.reset();
        UnlockSystemData();
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
    std::unique_ptr<cRtaMeterDriver> driver;
    cCMNetMessage message;
};

void Report(benchmark::State& state, long allocations)
{
    state.counters["allocs_per_op"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

// The copy under the band lock. Run on the driver's own thread, the hand-over runs directly rather than
// queued, so the GUI copy is timed with it; anything posted is drained outside the timing.
static void BM_RtaEntrypointMessage(benchmark::State& state)
{
    RtaSetup setup;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        setup.driver->EntrypointMessage(setup.message);
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Report(state, allocations);
}
BENCHMARK(BM_RtaEntrypointMessage);

namespace {

// Stands in for the system-call thread: sends a burst of analyser messages to the driver, under the data
// lock as dispatch does, each time it is asked to.
class cBurstSender
{
public:
    cBurstSender(cRtaMeterDriver& driver, cCMNetMessage& message) : mDriver(driver), mMessage(message)
    {
        mThread = std::thread([this] { Run(); });
    }
    ~cBurstSender()
    {
        {
            std::lock_guard lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    // Returns once the burst was sent; meanwhile the driver's thread is busy waiting here.
    void Send(int messages)
    {
        std::unique_lock lock(mMutex);
        mToSend = messages;
        mWake.notify_all();
        mWake.wait(lock, [this] { return mToSend == 0; });
    }

private:
    void Run()
    {
        std::unique_lock lock(mMutex);
        while (true) {
            mWake.wait(lock, [this] { return mStop || mToSend > 0; });
            if (mStop)
                return;
            for (int i = 0; i < mToSend; ++i) {
                LockSystemData();
                mDriver.EntrypointMessage(mMessage);
                UnlockSystemData();
            }
            mToSend = 0;
            mWake.notify_all();
        }
    }

    cRtaMeterDriver& mDriver;
    cCMNetMessage& mMessage;
    std::mutex mMutex;
    std::condition_variable mWake;
    int mToSend = 0;
    bool mStop = false;
    std::thread mThread;
};

} // namespace

// The real hand-over: a sender thread delivers a burst of messages while the driver's (GUI) thread is
// busy, then the GUI thread runs its events. Every heap allocation of the process (Qt's included) is
// counted per message; the GUI copies made per burst show how many hand-overs the burst cost. A burst
// of 1 is an idle GUI thread that takes each message as it comes.
static void BM_RtaCrossThreadHandOver(benchmark::State& state)
{
    RtaSetup setup;
    const int burst = int(state.range(0));
    long copies = 0;
    QObject::connect(setup.driver.get(), &cRtaMeterDriver::GuiGainsUpdated, [&copies] { ++copies; });
    cBurstSender sender(*setup.driver, setup.message);
    sender.Send(burst); // the event queue's first growth is not the hand-over's
    QCoreApplication::processEvents();
    copies = 0;
    const long before = HeapCounter::Totals().mCalls;
    for (auto _ : state) {
        sender.Send(burst);
        QCoreApplication::processEvents();
    }
    const double messages = double(state.iterations()) * burst;
    state.counters["allocs_per_msg"] = benchmark::Counter(double(HeapCounter::Totals().mCalls - before) / messages);
    state.counters["gui_copies_per_burst"] = benchmark::Counter(double(copies) / double(state.iterations()));
    state.SetItemsProcessed(int64_t(messages));
}
BENCHMARK(BM_RtaCrossThreadHandOver)->Arg(1)->Arg(64);

// One computation of the 61 points of the parametric-EQ graph from the driver's GUI copies.
static void BM_RtaBuildGeometry61Bands(benchmark::State& state)
{
    RtaSetup setup;
    setup.driver->EntrypointMessage(setup.message);
    QCoreApplication::processEvents();
    cRTAGraphItemPEQ item;
    item.setWidth(1000);
    item.setHeight(300);
    item.setMeterDriver(setup.driver.get());
    item.BuildGeometry(); // sizes the arrays
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        item.BuildGeometry();
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_RtaBuildGeometry61Bands);
