// The filter in the side chain of a gate or compressor as one band of the band interface; the two
// subclasses only name which block's filter they bind.
#pragma once

#include "DriverHolderInterface.h"
#include "PEQDriverInterface.h"
#include "RegistryDest.h"

// Keeps three parameter drivers whose parameter ids and destination are fixed at construction,
// while SetChannel changes the channel they address. QML can take the drivers themselves through
// the properties, and code that knows only the band interface uses the overrides; both routes end
// at the same drivers. The two subclasses add no state, so what a holder filters depends on the
// ids its creator passes in.
class cAudioChannel;
class cChannelManager;
class cMenuModel;
class cParamDriver;

// The properties use pointers to classes that are only forward-declared here; the generated
// meta-object code gets the full definitions this way.
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cSCDriverHolder : public cPEQDriverInterface, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* scTypeDriver READ scTypeDriver NOTIFY scTypeDriverChanged)
    Q_PROPERTY(cParamDriver* scFreqDriver READ scFreqDriver NOTIFY scFreqDriverChanged)
    Q_PROPERTY(cParamDriver* scInDriver READ scInDriver NOTIFY scInDriverChanged)
    Q_PROPERTY(cMenuModel* slopeModel READ slopeModel CONSTANT)
    Q_PROPERTY(bool hasSC READ hasSC NOTIFY hasSCChanged)

public:
    // The caller holds the data lock.
    cSCDriverHolder(UBYTE FreqParam, UBYTE TypeParam, UBYTE InParam, eRegistryDest Dest, cAudioChannel* Channel,
                    cChannelManager* ChannelManager, QObject* Parent);
    ~cSCDriverHolder() override;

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

    // The constructor calls this too, and virtual dispatch stops at this class there, so an
    // override in a subclass would not run for the first binding.
    void SetChannel(cAudioChannel* Channel) override;
    // Connected through a pointer to a virtual member, so an override in a subclass is what runs
    // when the driver changes.
    virtual void privateFreqChanged();
    virtual void privateTypeChanged();

    Q_INVOKABLE int getScFreqMin() const;
    Q_INVOKABLE int getScFreqMax() const;

    cParamDriver* scTypeDriver() const { return mScTypeDriver; }
    cParamDriver* scFreqDriver() const { return mScFreqDriver; }
    cParamDriver* scInDriver() const { return mScInDriver; }
    // This holder offers no slope choices.
    cMenuModel* slopeModel() const { return nullptr; }
    // Constant, so nothing in this class emits hasSCChanged.
    bool hasSC() const { return false; }

signals:
    void scTypeDriverChanged();
    void scFreqDriverChanged();
    void scInDriverChanged();
    void hasSCChanged();

private:
    void privateInChanged();

    // Const because a holder stays with one block for life; re-binding changes the channel index
    // alone.
    const UBYTE mFreqParam;
    const UBYTE mTypeParam;
    const UBYTE mInParam;
    const eRegistryDest mDest;
    // Null until SetChannel has accepted a channel, which is why the band getters and setters test
    // the drivers before use.
    cParamDriver* mScTypeDriver = nullptr;
    cParamDriver* mScFreqDriver = nullptr;
    cParamDriver* mScInDriver = nullptr;
};

// Its ids and DEST_GATE come from cSelectedAudioChannelDriverHolder; the type itself does not
// enforce them.
class cSCGateDriverHolder : public cSCDriverHolder
{
    Q_OBJECT

public:
    using cSCDriverHolder::cSCDriverHolder;
};

// Differs from the gate's class by type only, and is created with the compressor's ids and
// DEST_COMP.
class cSCCompDriverHolder : public cSCDriverHolder
{
    Q_OBJECT

public:
    using cSCDriverHolder::cSCDriverHolder;
};
