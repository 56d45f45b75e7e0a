// Metering driver: the lock-free hand-over from the metering protocol to the GUI tick.
#include "MeteringDriver.h"

#include "DummyParent.h"
#include "GlobalUpdate.h"
#include "IMeteringProtocolInterface.h"
#include "IProtocolFactory.h"
#include "ProtocolUnits.h"

namespace {

// Keeps the QML engine from taking ownership of drivers it reads through properties.
cDummyParent gMeteringDriverDummyParent(QStringLiteral("MeteringDriverDummyParent"));

} // namespace

cMeteringDriver::cMeteringDriver(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side)
    : QObject(&gMeteringDriverDummyParent)
{
    mProtocol = GetCurrentUnit()->GetProtocolFactory()->CreateMeteringProtocol();
    mProtocol->Initialise(this, source, channel, point, side);
    mGain.store(kMinusInfinity, std::memory_order_release);
    mChangeNotice.store(true, std::memory_order_release);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMeteringDriver::UpdateTimer);
}

cMeteringDriver::~cMeteringDriver()
{
    delete mProtocol;
    mProtocol = nullptr;
}

void cMeteringDriver::Reinitialise(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side)
{
    mProtocol->Reinitialise(source, channel, point, side);
}

void cMeteringDriver::SetMeteringSide(eMeteringSide side)
{
    mProtocol->SetMeteringSide(side);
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
