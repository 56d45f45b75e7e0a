// The four-band dynamic equaliser program of one FX unit: its slot drivers, a static gain per band for
// the response graph, and the band and level meters, all through the band interface.
#pragma once

#include "PEQDriverInterface.h"
#include "QQmlObjectListModel.h"

class cAudioChannel;
class cChannelManager;
class cDriverCleaner;
class cMeteringDriver;
class cParamDriver;

Q_MOC_INCLUDE("MeteringDriver.h")

class cDynEQDriverHolder : public cPEQDriverInterface
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* gainMeterDrivers READ gainMeterDrivers NOTIFY
                   gainMeterDriversChanged)
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* thresholdMeterDrivers READ thresholdMeterDrivers NOTIFY
                   thresholdMeterDriversChanged)
    Q_PROPERTY(cMeteringDriver* leftMeterDriver READ leftMeterDriver NOTIFY leftMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightMeterDriver READ rightMeterDriver NOTIFY rightMeterDriverChanged)

public:
    static constexpr int kBands = 4;
    // Band gains are limited to +-15 dB.
    static constexpr float kGainLimitDb = 15.0f;

    // The caller holds the data lock; the channel manager is not kept.
    cDynEQDriverHolder(cAudioChannel* FxStrip, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while drivers and meters go.
    ~cDynEQDriverHolder() override;

    // Re-binds every driver and meter in place to the strip's FX unit; a null strip is ignored. The
    // caller holds the data lock.
    virtual void SetChannel(cAudioChannel* FxStrip);

    // The static gain of a band (1/256 dB) from its threshold, above/below mode and ratio index.
    static GAIN BandGain(UWORD Threshold, UWORD AboveBelow, UWORD RatioIndex);

    GAIN GetBandMeter(uint BandIndex) override;
    GAIN GetBandGain(uint BandIndex) override;
    UWORD GetBandFreq(uint BandIndex) override;
    UWORD GetBandWidth(uint BandIndex) override;
    UWORD getFreqMin(uint BandIndex) override;
    UWORD getFreqMax(uint BandIndex) override;
    UBYTE GetType(unsigned int BandIndex) const override;
    bool GetBandBypassed(uint BandIndex) override;
    bool GetFullyBypassed() override;
    int GetScaleTextCount() override;
    float GetScaleTextFreq(uint Index) override;
    QString GetScaleText(uint Index) override;
    int GetScaleLineCount() override;
    int GetScaleLineGain(uint Index) override;
    int GetGainRangeMin() override;
    int GetGainRangeMax() override;
    double GetFreqRangeMin() override;
    double GetFreqRangeMax() override;

    QQmlObjectListModel<cMeteringDriver>* gainMeterDrivers() const { return mGainMeterDrivers; }
    QQmlObjectListModel<cMeteringDriver>* thresholdMeterDrivers() const { return mThresholdMeterDrivers; }
    cMeteringDriver* leftMeterDriver() const { return mLeftMeterDriver; }
    cMeteringDriver* rightMeterDriver() const { return mRightMeterDriver; }

public slots:
    void SetBandMeter(uint, GAIN) override {}
    void SetBandGain(uint, GAIN) override {}
    void SetBandFreq(uint BandIndex, UWORD Freq) override;
    void SetBandWidth(uint, UWORD) override {}
    void SetBandFreqRange(uint, UWORD, UWORD) override {}
    void SetBandType(uint, UBYTE) override {}
    void SetBandBypassed(uint, bool) override {}

    void BandMeterChangedSlot(UBYTE Band);
    void ThresholdMeterChangedSlot(UBYTE) {}
    void BandGainChangedSlot(UBYTE Band) { UpdateBandGain(Band); }
    void BandFreqChangedSlot(UBYTE Band);
    void BandWidthChangedSlot(UBYTE Band);
    void BandThreshChangedSlot(UBYTE Band) { UpdateBandGain(Band); }
    void BandAboveBelowChangedSlot(UBYTE Band) { UpdateBandGain(Band); }
    void BandInOutChangedSlot(UBYTE Band);
    void BypassAllChangedSlot();
    void LeftMeterDriverChangedSlot() { emit leftMeterDriverChanged(); }
    void RightMeterDriverChangedSlot() { emit rightMeterDriverChanged(); }

signals:
    void gainMeterDriversChanged();
    void thresholdMeterDriversChanged();
    void leftMeterDriverChanged();
    void rightMeterDriverChanged();

private:
    using tBandSlot = void (cDynEQDriverHolder::*)(UBYTE);
    void BindBandGroup(cParamDriver* (&group)[kBands], UBYTE unit, UBYTE firstSlot, tBandSlot handler);
    void BindMeterList(QQmlObjectListModel<cMeteringDriver>*& list, cAudioChannel* FxStrip, int firstPoint,
                       tBandSlot handler);
    void BindMeter(cMeteringDriver*& member, cAudioChannel* FxStrip, int point, void (cDynEQDriverHolder::*handler)());
    void UpdateBandGain(UBYTE Band);
    // A slot of the program as the program may take it (see FxBinding::ProgramSlotValue).
    static UWORD Read(uint Slot, const cParamDriver* Driver);
    // The width parameter's signed FX value.
    int BandWidthValue(uint BandIndex) const;

    cDriverCleaner* mCleaner;
    cParamDriver* mWidth[kBands] = {};
    cParamDriver* mFreq[kBands] = {};
    cParamDriver* mGain[kBands] = {};
    cParamDriver* mThreshold[kBands] = {};
    cParamDriver* mAboveBelow[kBands] = {};
    cParamDriver* mIn[kBands] = {};
    cParamDriver* mBypassAll = nullptr;
    QQmlObjectListModel<cMeteringDriver>* mGainMeterDrivers = nullptr;
    QQmlObjectListModel<cMeteringDriver>* mThresholdMeterDrivers = nullptr;
    cMeteringDriver* mLeftMeterDriver = nullptr;
    cMeteringDriver* mRightMeterDriver = nullptr;
    GAIN mBandGains[kBands] = {};
};
