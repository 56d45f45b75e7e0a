// The QML-visible reading of one console meter point: written by its metering protocol on the
// system-call thread, announced to QML at most once per global update tick, and decoded in the protocol
// version of the session, whichever version was current when the meter was made.
#pragma once

#include "IMeteringDriver.h"
#include "IUnitChangeObserver.h"
#include "KXTypes.h"
#include "MeteringTypes.h"

#include <QObject>

#include <atomic>

class IMeteringProtocolInterface;

class cMeteringDriver : public QObject, public IMeteringDriver, private IUnitChangeObserver
{
    Q_OBJECT
    Q_PROPERTY(int gain READ gain NOTIFY gainChanged)

public:
    using eMeterSource = AppDomain::Metering::eMeterSource;
    using eMeterPoints = AppDomain::Metering::eMeterPoints;
    using eMeteringSide = AppDomain::Metering::eMeteringSide;

    static constexpr GAIN kMinusInfinity = -32767;

    // The caller holds the data lock; the driver is parented to "MeteringDriverDummyParent" and its
    // creator owns it.
    cMeteringDriver(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side);
    // The caller holds the data lock: the protocol drops its subscriptions here.
    ~cMeteringDriver() override;

    int gain() const { return mGain.load(std::memory_order_acquire); }

    // Moves the protocol to another meter point; the reading stays until that point's first message.
    // The caller holds the data lock.
    void Reinitialise(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side) override;
    // Safe from any thread.
    virtual void SetMeteringSide(eMeteringSide side);
    // The point the meter reads, as last bound; the caller holds the data lock.
    eMeterSource GetSource() const { return mSource; }
    int GetChannel() const { return mChannel; }
    eMeterPoints GetPoint() const { return mPoint; }
    eMeteringSide GetSide() const { return mSide; }

public slots:
    // The global tick: emits gainChanged when a changed reading has not been announced yet.
    virtual void UpdateTimer();

public:
    // System-call thread: one atomic exchange and at most one release store, nothing else.
    void SetGain(GAIN gain) override;

signals:
    void gainChanged();

private:
    // Another protocol version lays its meter words out elsewhere: the point is bound afresh in the new
    // version's protocol, and the old session's reading is dropped.
    void CurrentUnitChanged(IUnitInterface* unit) override;
    void BindProtocol(IUnitInterface* unit);
    // The protocol made afresh in the unit's version: the reading is dropped.
    void Rebind(IUnitInterface* unit);

    std::atomic<GAIN> mGain{kMinusInfinity};
    // Clear while a changed reading waits for the next tick.
    std::atomic<bool> mChangeNotice{true};
    IMeteringProtocolInterface* mProtocol = nullptr;
    // Whether the protocol subscribed to the point: not for a side the unit's version lacks.
    bool mSubscribed = false;
    // The unit the protocol was made by, and the point it was last told to read; all under the data lock.
    IUnitInterface* mUnit = nullptr;
    eMeterSource mSource;
    int mChannel;
    eMeterPoints mPoint;
    eMeteringSide mSide;
};
