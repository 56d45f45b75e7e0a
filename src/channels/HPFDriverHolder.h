// The selected channel's high-pass filter as one band of the band interface, with its slope choices.
#pragma once

#include "DriverHolderInterface.h"
#include "PEQDriverInterface.h"

// Joins two roles in one object: a band interface that graphs can read and write, and a holder
// that can be moved between channels. The band interface comes first among the bases because moc
// requires the QObject-derived base to lead. Since there is just one band, the implementation
// ignores the band index, and callers may pass whatever they have. QML reaches the drivers, the
// slope menu and the hasHPF flag through properties.
class cAudioChannel;
class cChannelManager;
class cMenuModel;
class cParamDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cHPFDriverHolder : public cPEQDriverInterface, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* hpfTypeDriver READ hpfTypeDriver NOTIFY hpfTypeDriverChanged)
    Q_PROPERTY(cParamDriver* hpfFreqDriver READ hpfFreqDriver NOTIFY hpfFreqDriverChanged)
    Q_PROPERTY(cParamDriver* hpfInDriver READ hpfInDriver NOTIFY hpfInDriverChanged)
    Q_PROPERTY(cMenuModel* slopeModel READ slopeModel CONSTANT)
    Q_PROPERTY(bool hasHPF READ hasHPF NOTIFY hasHPFChanged)

public:
    // The caller holds the data lock.
    cHPFDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    ~cHPFDriverHolder() override;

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
    // Connected by member pointer, so an override in a derived class is the one that runs when the
    // driver's value changes. privateInChanged is not virtual and cannot be replaced this way.
    virtual void privateFreqChanged();
    virtual void privateTypeChanged();

    Q_INVOKABLE int getHpfFreqMin() const;
    Q_INVOKABLE int getHpfFreqMax() const;

    cParamDriver* hpfTypeDriver() const { return mHpfTypeDriver; }
    cParamDriver* hpfFreqDriver() const { return mHpfFreqDriver; }
    cParamDriver* hpfInDriver() const { return mHpfInDriver; }
    // The property is CONSTANT because the model is created once in the constructor; a channel
    // change moves only its current index.
    cMenuModel* slopeModel() const { return mSlopeModel; }
    bool hasHPF() const { return mHasHPF; }

signals:
    void hpfTypeDriverChanged();
    void hpfFreqDriverChanged();
    void hpfInDriverChanged();
    void hasHPFChanged();

private:
    void privateInChanged();
    void SelectSlope();

    // The three drivers are null together until a channel of a type up to MAIN_LR has been bound,
    // which is why the band methods test them before use.
    cParamDriver* mHpfTypeDriver = nullptr;
    cParamDriver* mHpfFreqDriver = nullptr;
    cParamDriver* mHpfInDriver = nullptr;
    cMenuModel* mSlopeModel = nullptr;
    bool mHasHPF = false;
};
