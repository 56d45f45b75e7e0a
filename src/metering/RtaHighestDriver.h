// The louder of two meters as one gain. A driver that goes keeps its last gain in the comparison.
#pragma once

#include <QObject>

#include <algorithm>

class cMeteringDriver;

class cRtaHighestDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int gain READ gain NOTIFY gainChanged)

public:
    // Neither driver is owned; their current gains are not read until they change.
    cRtaHighestDriver(QObject* parent, cMeteringDriver* first, cMeteringDriver* second);
    ~cRtaHighestDriver() override;

    int gain() const { return std::max(mFirstGain, mSecondGain); }

public slots:
    void MeteringDriver1GainChanged();
    void MeteringDriver2GainChanged();
    void MeteringDriver1Destroyed();
    void MeteringDriver2Destroyed();

signals:
    void gainChanged();

private:
    void Take(int& gain, const cMeteringDriver* driver);

    cMeteringDriver* mFirstDriver;
    cMeteringDriver* mSecondDriver;
    int mFirstGain = -32767;
    int mSecondGain = -32767;
};
