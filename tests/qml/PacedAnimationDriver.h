// An animation clock that runs a set number of times faster than the wall clock, so that a walk which
// waits for every flick, timer and transition it set going to end waits a fraction of the time: each
// runs through the same steps in the same order, only sooner.
#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QVariantAnimation>

class cPacedAnimationDriver : public QAnimationDriver
{
public:
    explicit cPacedAnimationDriver(double pace, QObject* parent = nullptr);
    ~cPacedAnimationDriver() override;

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    double mPace;
    QElapsedTimer mClock;
    QBasicTimer mTick;
    // Kept running while the clock is installed: with nothing but timers running Qt counts them on a
    // wall-clock timer of its own, and going over to it from this clock would hold every timer back
    // until the wall clock caught up with the time this clock had run ahead.
    QVariantAnimation mKeepAlive;
};
