// The global flash cycle.
#include "QtGlobalFlashTimer.h"

#include "ConsoleLog.h"

#include <QTimer>

namespace {
// The three steps add up to 150 + 600 + 250 = 1000 ms. The short flash is lit for the first 150
// ms, the long one for 150 + 600 = 750 ms.
constexpr int kBothOnMs = 150;
constexpr int kShortOffMs = 600;
constexpr int kBothOffMs = 250;
constexpr int kInvalidStateMs = 1000;
} // namespace

cQtGlobalFlashTimer::cQtGlobalFlashTimer(QObject* parent) : QObject(parent), mTimer(new QTimer(this))
{
    mTimer->setTimerType(Qt::CoarseTimer);
    // The steps differ in length, so each one starts the timer again with its own time; a step
    // that did not would end the blinking.
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &cQtGlobalFlashTimer::FlashTimerExpired);
    emit shortFlashOnChanged();
    emit longFlashOnChanged();
    mTimer->start(kBothOnMs);
}

void cQtGlobalFlashTimer::FlashTimerExpired()
{
    // Wraps after the last step: (2 + 1) % 3 = 0, both on again.
    SetFlashState(static_cast<eGlobalFlashState>((mFlashState + 1) % FLASH_STATE_COUNT));
}

void cQtGlobalFlashTimer::SetFlashState(eGlobalFlashState state)
{
    mFlashState = state;
    switch (state) {
    case FLASH_STATE_BOTH_ON:
        // Announced every cycle, even when already on, so late bindings catch up.
        mShortFlashOn = true;
        mLongFlashOn = true;
        emit shortFlashOnChanged();
        emit longFlashOnChanged();
        mTimer->start(kBothOnMs);
        break;
    case FLASH_STATE_SHORT_OFF:
        mShortFlashOn = false;
        emit shortFlashOnChanged();
        mTimer->start(kShortOffMs);
        break;
    case FLASH_STATE_BOTH_OFF:
        mLongFlashOn = false;
        emit longFlashOnChanged();
        mTimer->start(kBothOffMs);
        break;
    default:
        LOG_ERROR("INVALID FLASH STATE (%d)", static_cast<int>(state));
        // Keeps the cycle alive: after a state of 5, the next timeout gives (5 + 1) % 3 = 0.
        mTimer->start(kInvalidStateMs);
        break;
    }
}

#include "moc_QtGlobalFlashTimer.cpp"
