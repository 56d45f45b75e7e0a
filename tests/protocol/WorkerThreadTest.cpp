// Worker threads: the worker starts on its own thread, works there, and dies with the controller.
#include "ActionTickController.h"
#include "ThreadController.h"
#include "ThreadWorker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Outlives the worker, so the test can look at what happened after the controller is gone.
struct WorkerTrace {
    std::atomic<QThread*> initThread{nullptr};
    std::atomic<QThread*> timerThread{nullptr};
    std::atomic<QThread*> workerDeletedOn{nullptr};
    std::atomic<QThread*> timerDeletedOn{nullptr};
};

class TimerWorker : public cThreadWorker
{
    Q_OBJECT

public:
    explicit TimerWorker(WorkerTrace& trace) : mTrace(trace) {}
    ~TimerWorker() override { mTrace.workerDeletedOn = QThread::currentThread(); }

    void InitOnThread() override
    {
        mTrace.initThread = QThread::currentThread();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            mTrace.timerThread = QThread::currentThread();
            emit Fired();
        });
        // No context object: the worker is already half gone when its children are deleted.
        connect(timer, &QObject::destroyed, [&trace = mTrace] { trace.timerDeletedOn = QThread::currentThread(); });
        timer->start(5);
    }

signals:
    void Fired();

private:
    WorkerTrace& mTrace;
};

// Brings a worker-thread signal to the main thread, where a QSignalSpy may safely count it.
class Relay : public QObject
{
    Q_OBJECT

signals:
    void Seen();
};

} // namespace

TEST(WorkerThread, WorkerRunsOnItsThreadAndIsDeletedWithItBeforeTheControllerReturns)
{
    WorkerTrace trace;
    auto controller = std::make_unique<cThreadController>();
    auto* worker = new TimerWorker(trace);
    Relay relay;
    QObject::connect(worker, &TimerWorker::Fired, &relay, &Relay::Seen, Qt::QueuedConnection);
    QSignalSpy fired(&relay, &Relay::Seen);

    controller->StartWorker(worker);
    ASSERT_TRUE(fired.wait(10000));

    QThread* thread = &controller->GetThread();
    EXPECT_NE(thread, QThread::currentThread());
    EXPECT_EQ(trace.initThread.load(), thread);
    EXPECT_EQ(trace.timerThread.load(), thread);

    controller.reset();
    EXPECT_EQ(trace.workerDeletedOn.load(), thread);
    EXPECT_EQ(trace.timerDeletedOn.load(), thread);
}

TEST(WorkerThread, AControllerNeverStartedStillDeletesItsWorker)
{
    WorkerTrace trace;
    {
        struct Owning : cThreadController {
            explicit Owning(cThreadWorker* worker) { mWorker = worker; }
        } controller(new TimerWorker(trace));
    }
    EXPECT_EQ(trace.workerDeletedOn.load(), QThread::currentThread());
    EXPECT_EQ(trace.initThread.load(), nullptr);
}

TEST(WorkerThread, ThreadsStartWithTheControllersPriority)
{
    struct Idle : cThreadController {
        Idle() { mWorker = new cThreadWorker; }
    };
    std::unique_ptr<cThreadController> controllers[] = {std::make_unique<Idle>(),
                                                        std::make_unique<cActionTickController>(nullptr)};
    const QThread::Priority expected[] = {QThread::InheritPriority, QThread::HighPriority};
    for (int i = 0; i < 2; ++i) {
        controllers[i]->Start();
        EXPECT_EQ(controllers[i]->GetPriority(), expected[i]);
        EXPECT_EQ(controllers[i]->GetThread().priority(), expected[i]);
    }
    for (auto& controller : controllers) {
        controller.reset();
    }
}

#include "WorkerThreadTest.moc"
