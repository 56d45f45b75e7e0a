// The high-pass and low-pass filters of the automatic mic mixer's side chain as bands 0 and 1 of the
// band interface. They are settings of the whole AMM, so re-binding shows the same two frequencies.
#pragma once

#include "DriverHolderInterface.h"
#include "PEQDriverInterface.h"

class cAudioChannel;
class cChannelManager;
class cParamDriver;

Q_MOC_INCLUDE("ParamDriver.h")

class cAMMSideChainDriverHolder : public cPEQDriverInterface, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* hpfFreqDriver READ hpfFreqDriver NOTIFY hpfFreqDriverChanged)
    Q_PROPERTY(cParamDriver* lpfFreqDriver READ lpfFreqDriver NOTIFY lpfFreqDriverChanged)

public:
    // The caller holds the data lock.
    cAMMSideChainDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while the drivers go.
    ~cAMMSideChainDriverHolder() override;

    GAIN GetBandMeter(uint BandIndex) override;
    GAIN GetBandGain(uint BandIndex) override;
    UWORD GetBandFreq(uint BandIndex) override;
    UWORD GetBandWidth(uint BandIndex) override;
    Q_INVOKABLE UWORD getFreqMin(uint BandIndex) override;
    Q_INVOKABLE UWORD getFreqMax(uint BandIndex) override;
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

    void SetBandMeter(uint BandIndex, GAIN Meter) override;
    void SetBandGain(uint BandIndex, GAIN Gain) override;
    void SetBandFreq(uint BandIndex, UWORD Freq) override;
    void SetBandWidth(uint BandIndex, UWORD Width) override;
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void SetBandType(uint BandIndex, UBYTE Type) override;
    void SetBandBypassed(uint BandIndex, bool Bypass) override;

    void SetChannel(cAudioChannel* Channel) override;

    cParamDriver* hpfFreqDriver() const { return mHpfFreqDriver; }
    cParamDriver* lpfFreqDriver() const { return mLpfFreqDriver; }

signals:
    void hpfFreqDriverChanged();
    void lpfFreqDriverChanged();

private slots:
    void privateHpfFreqChanged();
    void privateLpfFreqChanged();

private:
    // The band's driver, null for a band other than 0 and 1.
    cParamDriver* BandDriver(uint BandIndex) const;

    cParamDriver* mHpfFreqDriver = nullptr;
    cParamDriver* mLpfFreqDriver = nullptr;
};
