// Meter property proxy: change-only republishing of two gains and their maximum.
#include "MeterPropertyProxy.h"

#include "MeteringDriver.h"

#include <algorithm>

// Stores the gains pushed in through SetGains and notifies only for values that differ from the
// last ones, so a steady meter causes no binding updates. Any SetHighestEnabled call leaves the
// maximum at minus infinity until a side next changes while enabled.
cMeterPropertyProxy::cMeterPropertyProxy(bool highestEnabled) : QObject(nullptr), mHighestEnabled(highestEnabled) {}

cMeterPropertyProxy::~cMeterPropertyProxy() = default;

void cMeterPropertyProxy::SetGains(SWORD left, SWORD right)
{
    const bool leftChanged = left != mGainLeft;
    const bool rightChanged = right != mGainRight;
    // The left signal goes out before the right gain is stored, so a slot reading both sides here
    // still sees the old right one.
    if (leftChanged) {
        mGainLeft = left;
        emit gainLeftChanged();
    }
    if (rightChanged) {
        mGainRight = right;
        emit gainRightChanged();
    }
    if (!(leftChanged || rightChanged) || !mHighestEnabled)
        return;
    const SWORD highest = std::max(mGainLeft, mGainRight);
    if (highest != mGainHighest) {
        mGainHighest = highest;
        emit gainHighestChanged();
    }
}

void cMeterPropertyProxy::SetHighestEnabled(bool enabled)
{
    mHighestEnabled = enabled;
    if (mGainHighest != cMeteringDriver::kMinusInfinity) {
        mGainHighest = cMeteringDriver::kMinusInfinity;
        emit gainHighestChanged();
    }
}

#include "moc_MeterPropertyProxy.cpp"
