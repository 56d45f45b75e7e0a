// Tap tempo timer: measures the time between taps and writes it into its driver.
#include "QtTapTempoTimer.h"

#include "ConsoleLog.h"

#include <QTimer>

namespace {

// The timer's own clock: its single-shot QTimer.
class cQTimerTapClock : public iTapClock
{
public:
    // Times the gap between taps with a countdown: each tap restarts a single-shot clock at the
    // upper limit, so the time gone is that limit minus what remains. The clock is reached through
    // an interface and by default wraps the object's own QTimer. A change of driver stops the
    // countdown, so the next tap starts a new measurement and writes nothing.
    explicit cQTimerTapClock(QTimer& timer) : mTimer(timer) {}

    void Start(int ms) override { mTimer.start(ms); }
    void Stop() override { mTimer.stop(); }
    bool IsRunning() const override { return mTimer.isActive(); }
    int RemainingMs() const override { return mTimer.remainingTime(); }

private:
    QTimer& mTimer;
};

} // namespace

cQtTapTempoTimer::cQtTapTempoTimer(cParamDriver* driver, UWORD minInterval, UWORD maxInterval)
    : QObject(nullptr), mTimer(new QTimer(this)), mTimerClock(std::make_unique<cQTimerTapClock>(*mTimer)),
      mClock(mTimerClock.get()), mDriver(driver), mMinInterval(minInterval), mMaxInterval(maxInterval)
{
    mTimer->setSingleShot(true);
    mTimer->setTimerType(Qt::PreciseTimer);
    connect(mTimer, &QTimer::timeout, this, &cQtTapTempoTimer::TapTimerExpired);
}

cQtTapTempoTimer::~cQtTapTempoTimer()
{
    // The clock holds a reference to the QTimer, so it goes first.
    mTimerClock.reset();
    delete mTimer;
}

void cQtTapTempoTimer::SetClock(iTapClock* clock)
{
    mClock->Stop();
    mClock = clock ? clock : mTimerClock.get();
}

void cQtTapTempoTimer::SetDriver(cParamDriver* driver, UWORD minInterval, UWORD maxInterval)
{
    mClock->Stop();
    if (driver != mDriver) {
        mDriver = driver;
        emit driverChanged();
    }
    mMinInterval = minInterval;
    mMaxInterval = maxInterval;
}

void cQtTapTempoTimer::Tap()
{
    // Once the countdown has run out the last tap is too old, and this one only starts a new
    // measurement.
    if (mClock->IsRunning()) {
        // With a window of 100 to 2000 ms and 1500 ms remaining, 500 ms have passed and 500 is
        // written.
        const int elapsed = int(mMaxInterval) - mClock->RemainingMs();
        if (elapsed >= int(mMinInterval) && elapsed <= int(mMaxInterval)) {
            // The QPointer turns null by itself when the driver is destroyed.
            if (mDriver)
                mDriver->setValue(static_cast<UWORD>(elapsed));
            else
                LOG_ERROR("mQtParamDriver == NULL");
        }
    }
    // Restarted after a rejected interval too: each tap begins the next measurement.
    mClock->Start(mMaxInterval);
}

#include "moc_QtTapTempoTimer.cpp"
