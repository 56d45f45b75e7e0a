// Turns taps on a button into a delay time: the interval between two taps, in milliseconds, is written
// into a parameter driver when it lies within the timer's window.
#pragma once

#include "KXTypes.h"
#include "ParamDriver.h"
#include "TapClock.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QTimer;

class cQtTapTempoTimer : public QObject
{
    Q_OBJECT
    // Reads give 0; any write is a tap. The notify signal exists for QML and is never emitted.
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(cParamDriver* driver READ driver NOTIFY driverChanged)

public:
    // The driver is not owned and may be null. The timer is not started.
    cQtTapTempoTimer(cParamDriver* driver, UWORD minInterval, UWORD maxInterval);
    ~cQtTapTempoTimer() override;

    UWORD value() const { return 0; }
    void setValue(UWORD) { Tap(); }
    cParamDriver* driver() const { return mDriver; }

    // Drops a tap sequence in progress and takes the new driver and window.
    void SetDriver(cParamDriver* driver, UWORD minInterval, UWORD maxInterval);
    // Measures with another clock (not owned); null returns to the timer's own QTimer.
    void SetClock(iTapClock* clock);

public slots:
    void Tap();
    void TapTimerExpired() {}

signals:
    void valueChanged();
    void driverChanged();

private:
    QTimer* mTimer;
    std::unique_ptr<iTapClock> mTimerClock;
    iTapClock* mClock;
    QPointer<cParamDriver> mDriver;
    UWORD mMinInterval;
    UWORD mMaxInterval;
};
