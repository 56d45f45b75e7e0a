// Whether the master fader drives the monitor listen level. Online it is a local preference; offline
// it is part of the edited console state, bits 4 and 5 of the mirror's master-fader word.
#pragma once

#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

#include <cstdint>

class cConnectionManager;

class cQtMonitorFaderModeDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool modeIsListenLevel READ modeIsListenLevel WRITE setModeIsListenLevel NOTIFY
                   modeIsListenLevelChanged)

public:
    // Bits 4 and 5 of the master-fader word hold the mode; 01 is listen level.
    static constexpr std::uint32_t kModeMask = 0x30;
    static constexpr std::uint32_t kListenLevel = 0x10;

    // On the GUI thread; subscribes under the data lock.
    explicit cQtMonitorFaderModeDriver(cConnectionManager* manager);

    bool modeIsListenLevel() const { return mModeIsListenLevel; }
    // Offline the mirror is written on the next tick; online the preference is stored at once.
    void setModeIsListenLevel(bool listenLevel);

    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void EvaluateModeSlot();

signals:
    void EvaluateModeSignal();
    void modeIsListenLevelChanged();

private:
    // Under the data lock; true when the console's mode changed.
    bool ReadConsoleMode();
    bool IsOffline() const;

    cConnectionManager* mManager;
    mutable QMutex mMutex;
    bool mConsoleMode = false;  // guarded by mMutex
    bool mPendingWrite = false; // guarded by mMutex
    bool mModeIsListenLevel = false;
};
