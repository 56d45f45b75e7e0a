// Metering driver: the lock-free hand-over from the metering protocol to the GUI tick, and the protocol
// that follows the session's unit.
#include "MeteringDriver.h"

#include "DummyParent.h"
#include "GlobalUpdate.h"
#include "IMeteringProtocolInterface.h"
#include "IProtocolFactory.h"
#include "IUnitInterface.h"
#include "ProtocolUnits.h"
#include "SystemDataLock.h"

namespace {

// Keeps the QML engine from taking ownership of drivers it reads through properties.
cDummyParent gMeteringDriverDummyParent(QStringLiteral("MeteringDriverDummyParent"));

} // namespace

cMeteringDriver::cMeteringDriver(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side)
    : QObject(&gMeteringDriverDummyParent), mSource(source), mChannel(channel), mPoint(point), mSide(side)
{
    {
        // The unit read and the registration are one step for a unit change on another thread.
        sSystemDataLock lock;
        BindProtocol(GetCurrentUnit());
        AddUnitChangeObserver(this);
    }
    mGain.store(kMinusInfinity, std::memory_order_release);
    mChangeNotice.store(true, std::memory_order_release);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMeteringDriver::UpdateTimer);
}

cMeteringDriver::~cMeteringDriver()
{
    sSystemDataLock lock;
    RemoveUnitChangeObserver(this);
    delete mProtocol;
    mProtocol = nullptr;
}

// A side the session's version lacks (a DUV pitch meter's raw byte in a 1.6 session) leaves the protocol
// unsubscribed: the meter reads nothing there, as a point the version does not carry reads nothing.
void cMeteringDriver::BindProtocol(IUnitInterface* unit)
{
    mUnit = unit;
    mProtocol = unit->GetProtocolFactory()->CreateMeteringProtocol();
    mSubscribed = !mProtocol->LacksSide(mSide);
    if (mSubscribed)
        mProtocol->Initialise(this, mSource, mChannel, mPoint, mSide);
}

void cMeteringDriver::Rebind(IUnitInterface* unit)
{
    delete mProtocol;
    mProtocol = nullptr;
    BindProtocol(unit);
    SetGain(kMinusInfinity);
}

void cMeteringDriver::CurrentUnitChanged(IUnitInterface* unit)
{
    if (unit != mUnit)
        Rebind(unit);
}

void cMeteringDriver::Reinitialise(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side)
{
    mSource = source;
    mChannel = channel;
    mPoint = point;
    mSide = side;
    if (mSubscribed && !mProtocol->LacksSide(side))
        mProtocol->Reinitialise(source, channel, point, side);
    else
        Rebind(mUnit);
}

void cMeteringDriver::SetMeteringSide(eMeteringSide side)
{
    // The lock keeps the protocol from being replaced under the call.
    sSystemDataLock lock;
    mSide = side;
    if (mSubscribed && !mProtocol->LacksSide(side))
        mProtocol->SetMeteringSide(side);
    else
        Rebind(mUnit);
}

void cMeteringDriver::UpdateTimer()
{
    if (!mChangeNotice.exchange(true, std::memory_order_acq_rel))
        emit gainChanged();
}

void cMeteringDriver::SetGain(GAIN gain)
{
    const GAIN previous = mGain.exchange(gain, std::memory_order_acq_rel);
    if (previous != gain) {
        mChangeNotice.store(false, std::memory_order_release);
        cGlobalUpdate::Instance()->Request();
    }
}

#include "moc_MeteringDriver.cpp"
