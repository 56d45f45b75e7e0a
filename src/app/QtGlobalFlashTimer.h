// The two blink phases that every flashing indicator shares, so that all of them blink together.
#pragma once

#include <QObject>

class QTimer;

class cQtGlobalFlashTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shortFlashOn READ shortFlashOn NOTIFY shortFlashOnChanged)
    Q_PROPERTY(bool longFlashOn READ longFlashOn NOTIFY longFlashOnChanged)

public:
    // The steps of one 1000 ms cycle.
    enum eGlobalFlashState : int {
        FLASH_STATE_BOTH_ON = 0,   // 150 ms
        FLASH_STATE_SHORT_OFF = 1, // 600 ms
        FLASH_STATE_BOTH_OFF = 2,  // 250 ms
        FLASH_STATE_COUNT = 3,
    };

    explicit cQtGlobalFlashTimer(QObject* parent = nullptr);

    bool shortFlashOn() const { return mShortFlashOn; }
    bool longFlashOn() const { return mLongFlashOn; }

    // Enters a step and times the next one.
    void SetFlashState(eGlobalFlashState state);

signals:
    void shortFlashOnChanged();
    void longFlashOnChanged();

public slots:
    void FlashTimerExpired();

private:
    QTimer* mTimer;
    int mFlashState = FLASH_STATE_BOTH_ON;
    bool mShortFlashOn = true;
    bool mLongFlashOn = true;
};
