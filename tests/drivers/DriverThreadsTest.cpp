// A driver between the real threads: a QML-side write on the GUI thread reaches the mirror through the
// system-call thread's tick, and a console change reaches a GUI-thread receiver by a queued call.
#include "ActionTickController.h"
#include "ActionTickParent.h"
#include "GateRecipient.h"
#include "ParamDriver.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr int kWaitMs = 10000;
constexpr UBYTE kThreadsParam = PARAM_GATE_ATTACK;
constexpr UBYTE kThreadsChannel = 4;

class NoHook : public cActionTickParent
{
public:
    void OnActionTick() override {}
};

// Lives on the GUI thread and takes the driver's change there, as a QML binding does.
class Receiver : public QObject
{
    Q_OBJECT

public:
    explicit Receiver(cParamDriver* driver) : mDriver(driver)
    {
        connect(driver, &iQtValueDriverInterface::valueChanged, this, &Receiver::OnValueChanged);
    }

    QThread* mReceivedOn = nullptr;
    UWORD mValue = 0;

signals:
    void Received();

private slots:
    void OnValueChanged()
    {
        mReceivedOn = QThread::currentThread();
        mValue = mDriver->value();
        emit Received();
    }

private:
    cParamDriver* mDriver;
};

} // namespace

class DriverThreadsTest : public ConsoleSystemFixture
{
protected:
    void TearDown() override
    {
        SetEventLoopRunning(false);
        ConsoleSystemFixture::TearDown();
    }
};

TEST_F(DriverThreadsTest, QmlWritesReachTheMirrorAndConsoleChangesReachTheGuiThread)
{
    std::unique_ptr<cParamDriver> driver;
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver = std::make_unique<cParamDriver>(kThreadsParam, DEST_GATE, kThreadsChannel, 0, kThreadsChannel, true,
                                                false, CMNET_OBJ_SCAN_ON_REQUEST);
    }
    // Connected first, so it has run before the receiver's queued call is posted.
    std::atomic<QThread*> emittedOn{nullptr};
    QObject::connect(
        driver.get(), &iQtValueDriverInterface::valueChanged, driver.get(),
        [&] { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
    Receiver receiver(driver.get());

    NoHook hook;
    cSyscallThread syscall;
    auto ticks = std::make_unique<cActionTickController>(&hook);
    SetEventLoopRunning(true);
    syscall.Start();
    ticks->Start();

    // GUI thread: the write is cached at once; the tick on the system-call thread sends it.
    driver->setValue(1234);
    EXPECT_EQ(driver->value(), 1234);
    QDeadlineTimer deadline(kWaitMs);
    while (mConsole->MirrorValue(DEST_GATE, kThreadsParam, kThreadsChannel) != 1234 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    EXPECT_EQ(mConsole->MirrorValue(DEST_GATE, kThreadsParam, kThreadsChannel), 1234u);
    ASSERT_FALSE(mLink->Sent().empty());

    // Console side: posted into the ring as the connection thread does.
    QSignalSpy received(&receiver, &Receiver::Received);
    const int before = received.count();
    PostMessageToSystem(SystemFixture::ParamMessage(DEST_GATE, kThreadsParam, kThreadsChannel, 0, 555));
    QDeadlineTimer changeDeadline(kWaitMs);
    while (receiver.mValue != 555 && !changeDeadline.hasExpired())
        received.wait(int(std::max<qint64>(1, changeDeadline.remainingTime())));
    EXPECT_EQ(receiver.mValue, 555);
    EXPECT_GT(received.count(), before);
    EXPECT_EQ(emittedOn.load(), &syscall) << "emitted where the change was made";
    EXPECT_EQ(receiver.mReceivedOn, QThread::currentThread());

    ticks.reset();
    syscall.Stop();
    const std::size_t sent = mLink->Sent().size();
    EXPECT_EQ(sent, 1u) << "the console's value was not echoed";
    QMutexLocker lock(&mSystem->DataLock());
    driver.reset();
}

#include "DriverThreadsTest.moc"
