// The faster animation clock of the walks.
#include "PacedAnimationDriver.h"

#include <QTimerEvent>

namespace {
// The wall-clock time between two steps of the clock.
constexpr int kTickMs = 4;
} // namespace

cPacedAnimationDriver::cPacedAnimationDriver(double pace, QObject* parent)
    : QAnimationDriver(parent), mPace(pace)
{
    install();
    mKeepAlive.setStartValue(0.0);
    mKeepAlive.setEndValue(1.0);
    mKeepAlive.setDuration(1000);
    // Loops without end, so the animation doesn't finish by itself and keep-alive lasts until the
    // destructor stops it.
    mKeepAlive.setLoopCount(-1);
    mKeepAlive.start();
}

cPacedAnimationDriver::~cPacedAnimationDriver()
{
    mKeepAlive.stop();
    uninstall();
}

qint64 cPacedAnimationDriver::elapsed() const
{
    // Scales wall time by the pace: at pace 5, 200 ms on the clock reads as 1000 ms. After stop()
    // the clock is invalid and this reads 0.
    return mClock.isValid() ? qint64(mClock.elapsed() * mPace) : 0;
}

void cPacedAnimationDriver::start()
{
    mClock.start();
    mTick.start(kTickMs, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void cPacedAnimationDriver::stop()
{
    mTick.stop();
    mClock.invalidate();
    QAnimationDriver::stop();
}

void cPacedAnimationDriver::timerEvent(QTimerEvent* event)
{
    // Only this object's own tick steps the animations; other timer events go to the base class.
    if (event->timerId() == mTick.timerId())
        advance();
    else
        QAnimationDriver::timerEvent(event);
}
