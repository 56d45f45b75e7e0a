// The multiband compressor program of one FX unit: crossovers, per-band gain, threshold, ratio and in
// switch, the type, and its meters; tells the multiband graph when to recompute its bands or its curve.
#pragma once

#include "DriverHolder.h"
#include "KXTypes.h"
#include "QQmlObjectListModel.h"

class cDriverCleaner;
class cMeteringDriver;
class cParamDriver;

Q_MOC_INCLUDE("MeteringDriver.h")

class cMBCDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* thresholdMeterDrivers READ thresholdMeterDrivers NOTIFY
                   thresholdMeterDriversChanged)
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* gainMeterDrivers READ gainMeterDrivers NOTIFY
                   gainMeterDriversChanged)
    Q_PROPERTY(cMeteringDriver* leftMeterDriver READ leftMeterDriver NOTIFY leftMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightMeterDriver READ rightMeterDriver NOTIFY rightMeterDriverChanged)
    // Read from the connected console's version on every access.
    Q_PROPERTY(bool isLinkRelAvailable READ isLinkRelAvailable CONSTANT)

public:
    static constexpr int kCrossovers = 3;
    static constexpr int kBands = 4;

    // The caller holds the data lock. The strip is an FX or DUV send or return.
    cMBCDriverHolder(cAudioChannel* FxStrip, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while drivers and meters go.
    ~cMBCDriverHolder() override;

    // Re-binds every driver and meter in place to the strip's FX unit; a null strip is ignored.
    void SetChannel(cAudioChannel* FxStrip) override;

    // Null, logged, for an index out of range.
    cParamDriver* GetFreqDriver(UWORD Index) const;
    cParamDriver* GetGainDriver(UWORD Index) const;
    cParamDriver* GetThresholdDriver(UWORD Index) const;
    cParamDriver* GetRatioDriver(UWORD Index) const;
    cParamDriver* GetInDriver(UWORD Index) const;
    cParamDriver* GetTypeDriver() const { return mType; }

    QQmlObjectListModel<cMeteringDriver>* thresholdMeterDrivers() const { return mThresholdMeterDrivers; }
    QQmlObjectListModel<cMeteringDriver>* gainMeterDrivers() const { return mGainMeterDrivers; }
    cMeteringDriver* leftMeterDriver() const { return mLeftMeterDriver; }
    cMeteringDriver* rightMeterDriver() const { return mRightMeterDriver; }
    // Consoles at 1.4.0 and 1.4.1 lack the linked release.
    bool isLinkRelAvailable() const;

signals:
    void thresholdMeterDriversChanged();
    void gainMeterDriversChanged();
    void leftMeterDriverChanged();
    void rightMeterDriverChanged();
    // The compressor curve must be recomputed.
    void SPlaneUpdateSignal();
    // The band layout must be recomputed; connected directly so it runs before a queued curve update.
    void BandUpdateSignal();

private:
    // Binds a group of drivers on consecutive program slots; a driver made here gets its connections.
    template <std::size_t N> void BindGroup(cParamDriver* (&group)[N], UBYTE unit, UBYTE firstSlot, bool updatesBands);
    // The meters' own gain changes are announced through the holder.
    void BindMeters(cAudioChannel* FxStrip);
    cParamDriver* BandDriver(cParamDriver* const (&group)[kBands], UWORD Index, const char* accessor) const;

    cDriverCleaner* mCleaner;
    cParamDriver* mFreq[kCrossovers] = {};
    cParamDriver* mGain[kBands] = {};
    cParamDriver* mThreshold[kBands] = {};
    cParamDriver* mRatio[kBands] = {};
    cParamDriver* mIn[kBands] = {};
    cParamDriver* mType = nullptr;
    QQmlObjectListModel<cMeteringDriver>* mThresholdMeterDrivers = nullptr;
    QQmlObjectListModel<cMeteringDriver>* mGainMeterDrivers = nullptr;
    cMeteringDriver* mLeftMeterDriver = nullptr;
    cMeteringDriver* mRightMeterDriver = nullptr;
};
