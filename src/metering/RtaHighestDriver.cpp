// Highest-of-two meter.
#include "RtaHighestDriver.h"

#include "MeteringDriver.h"

// Follows two meters and keeps a copy of each one's last gain, announcing a change only when the
// larger of the two moves. The destroyed slots clear just the pointer, so no call reaches a dead
// driver.
cRtaHighestDriver::cRtaHighestDriver(QObject* parent, cMeteringDriver* first, cMeteringDriver* second)
    : QObject(parent), mFirstDriver(first), mSecondDriver(second)
{
    if (first) {
        connect(first, &cMeteringDriver::gainChanged, this, &cRtaHighestDriver::MeteringDriver1GainChanged);
        connect(first, &QObject::destroyed, this, &cRtaHighestDriver::MeteringDriver1Destroyed);
    }
    if (second) {
        connect(second, &cMeteringDriver::gainChanged, this, &cRtaHighestDriver::MeteringDriver2GainChanged);
        connect(second, &QObject::destroyed, this, &cRtaHighestDriver::MeteringDriver2Destroyed);
    }
}

cRtaHighestDriver::~cRtaHighestDriver() = default;

void cRtaHighestDriver::Take(int& gain, const cMeteringDriver* driver)
{
    // Compares the combined gain before and after the store: with gains -100 and -50, a rise of
    // the first to -60 leaves -50 as the maximum and emits nothing.
    const int before = this->gain();
    gain = driver ? driver->gain() : cMeteringDriver::kMinusInfinity;
    if (this->gain() != before)
        emit gainChanged();
}

void cRtaHighestDriver::MeteringDriver1GainChanged()
{
    Take(mFirstGain, mFirstDriver);
}

void cRtaHighestDriver::MeteringDriver2GainChanged()
{
    Take(mSecondGain, mSecondDriver);
}

void cRtaHighestDriver::MeteringDriver1Destroyed()
{
    mFirstDriver = nullptr;
}

void cRtaHighestDriver::MeteringDriver2Destroyed()
{
    mSecondDriver = nullptr;
}

#include "moc_RtaHighestDriver.cpp"
