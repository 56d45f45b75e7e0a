// A metering driver that also keeps its last 1000 readings, for the gain-reduction graphs.
#pragma once

#include "LatestDataHandOver.h"
#include "MeteringDriver.h"

#include <QList>

#include <array>
#include <mutex>

class cHistoryMeteringDriver : public cMeteringDriver
{
    Q_OBJECT

public:
    static constexpr int kHistoryLength = 1000;

    // As cMeteringDriver: the caller holds the data lock.
    cHistoryMeteringDriver(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side);

    // System-call thread: stores the reading in the history, then as cMeteringDriver does, then, while
    // anything listens to newData, hands the news over to the GUI thread, also for an unchanged reading.
    void SetGain(GAIN gain) override;

    // The readings held, oldest first, as depth below 0 dB over 30 dB clamped to 0..1; 0 to 1000 values.
    QList<double> GetNormalisedHistory() const;
    // The current reading on the same scale, not clamped.
    double GetNormalisedGain() const;

    // 0 dB gives 0, -15 dB 0.5, -30 dB 1.
    static double Normalise(GAIN gain) { return 1.0 - (gain / 256.0 + 30.0) / 30.0; }

signals:
    // Emitted on the GUI thread once new readings wait, one call for any number of them: a receiver
    // fetches what it needs and must not count readings by calls.
    void newData();

private:
    int mWritePosition = 0;
    bool mWrapped = false;
    mutable std::mutex mHistoryLock;
    std::array<GAIN, kHistoryLength> mHistory{};
    cLatestDataHandOver mGuiHandOver;
};
