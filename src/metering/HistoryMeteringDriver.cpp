// History metering driver: a ring of the last 1000 readings behind a briefly held lock.
#include "HistoryMeteringDriver.h"

#include <QMetaMethod>

#include <algorithm>

// Each reading goes into the ring under mHistoryLock, then to the base class, and only then is
// news posted through mGuiHandOver, so a receiver of newData finds the reading already stored.
// Readers copy the ring under the same lock and scale the copy to 0..1 afterwards.
cHistoryMeteringDriver::cHistoryMeteringDriver(eMeterSource source, int channel, eMeterPoints point,
                                               eMeteringSide side)
    : cMeteringDriver(source, channel, point, side)
{
    connect(&mGuiHandOver, &cLatestDataHandOver::Due, this, &cHistoryMeteringDriver::newData);
}

void cHistoryMeteringDriver::SetGain(GAIN gain)
{
    {
        std::lock_guard<std::mutex> lock(mHistoryLock);
        mHistory[mWritePosition] = gain;
        mWritePosition = (mWritePosition + 1) % kHistoryLength;
        // The index returns to 0 only after slot 999 was filled; from then on every slot holds a
        // reading and mWritePosition points at the oldest.
        if (mWritePosition == 0)
            mWrapped = true;
    }
    cMeteringDriver::SetGain(gain);
    // Every strip has these meters; only a shown graph listens, and only then is the GUI thread woken.
    static const QMetaMethod newDataSignal = QMetaMethod::fromSignal(&cHistoryMeteringDriver::newData);
    if (isSignalConnected(newDataSignal))
        mGuiHandOver.Post();
}

QList<double> cHistoryMeteringDriver::GetNormalisedHistory() const
{
    std::array<GAIN, kHistoryLength> copy;
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(mHistoryLock);
        if (mWrapped) {
            // With mWritePosition at 3, slots 3 to 999 are copied first and slots 0 to 2 after
            // them.
            const auto split = mHistory.begin() + mWritePosition;
            std::copy(split, mHistory.end(), copy.begin());
            std::copy(mHistory.begin(), split, copy.begin() + (mHistory.end() - split));
            count = kHistoryLength;
        } else {
            std::copy(mHistory.begin(), mHistory.begin() + mWritePosition, copy.begin());
            count = mWritePosition;
        }
    }
    // Allocation and scaling come after the lock is released, so SetGain waits at most for the raw
    // copy.
    QList<double> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(std::clamp(Normalise(copy[i]), 0.0, 1.0));
    return result;
}

double cHistoryMeteringDriver::GetNormalisedGain() const
{
    return Normalise(static_cast<GAIN>(gain()));
}

#include "moc_HistoryMeteringDriver.cpp"
