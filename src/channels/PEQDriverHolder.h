// The four-band parametric EQ of one audio channel, with the channel's high-pass filter as a fifth
// band, behind the band interface; owns its drivers and the three PEQ meters.
#pragma once

#include "DriverHolderInterface.h"
#include "PEQDriverInterface.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"

#include <QStringList>

// Declares the object through which a graph and the QML screens work on the same EQ. The graph
// goes through the overridden band methods and the signals the private slots emit, in its own
// units; the screens also bind straight to the drivers, which carry raw console values. The lists,
// menus and width texts are CONSTANT properties because SetChannel keeps those objects and only
// re-targets the drivers inside. The HPF drivers and the meters have change signals because their
// pointers can be replaced.
class cAudioChannel;
class cChannelManager;
class cMenuModel;
class cMeteringDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("MeteringDriver.h")

class cPEQDriverHolder : public cPEQDriverInterface, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(bool in READ isIn WRITE setIn NOTIFY inChanged)
    Q_PROPERTY(cMenuModel* inTypeModel READ inTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* outTypeModel READ outTypeModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* gainDrivers READ gainDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* freqDrivers READ freqDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* widthDrivers READ widthDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* typeDrivers READ typeDrivers CONSTANT)
    Q_PROPERTY(cParamDriver* hpfFreqDriver READ hpfFreqDriver NOTIFY hpfFreqDriverChanged)
    Q_PROPERTY(cParamDriver* hpfInDriver READ hpfInDriver NOTIFY hpfInDriverChanged)
    Q_PROPERTY(bool hasHPF READ hasHPF NOTIFY hasHPFChanged)
    Q_PROPERTY(QStringList widthStrings READ widthStrings CONSTANT)
    Q_PROPERTY(cMeteringDriver* peqLMeterDriver READ peqLMeterDriver NOTIFY peqLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* peqRMeterDriver READ peqRMeterDriver NOTIFY peqRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* peqHighestMeterDriver READ peqHighestMeterDriver NOTIFY peqHighestMeterDriverChanged)

public:
    // One past the last PEQ band, and also the HPF's position in freqDrivers. In typeDrivers the
    // HPF is at position 2, so this constant cannot index that list.
    static constexpr uint kHPFBand = 4;

    // The caller holds the data lock. Without an audio channel the drivers bind to console index 0.
    cPEQDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while the drivers and meters go.
    ~cPEQDriverHolder() override;

    // Console band types <-> the graph's band types; an unknown type is logged and maps to 0.
    static UBYTE LocalTypeToQmlPEQType(UWORD LocalType);
    static UWORD QmlPEQTypeToLocalType(UBYTE QmlType);

    // Gives 0 for every band; PEQ levels are published through the three meter drivers.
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

    // Once construction is over, a null or non-audio channel changes nothing and the holder stays
    // on the channel it had.
    void SetChannel(cAudioChannel* Channel) override;

    // These limits are in raw driver values and are the same whichever band is asked for.
    Q_INVOKABLE int getGainMin(uint BandIndex) const;
    Q_INVOKABLE int getGainMax(uint BandIndex) const;
    Q_INVOKABLE int getSliderWidthValueMin(uint BandIndex) const;
    Q_INVOKABLE int getSliderWidthValueMax(uint BandIndex) const;
    // Null for the HPF band, which has no width driver.
    Q_INVOKABLE QObject* getSliderWidthDriver(uint BandIndex) const;
    Q_INVOKABLE int getHpfFreqMin() const;
    Q_INVOKABLE int getHpfFreqMax() const;
    // Every band to 0 dB, mid type, width "0.5" and its default frequency; the HPF stays as it is.
    Q_INVOKABLE void flat();

    bool isIn() const;
    void setIn(bool value);
    // Lists the types offered for band 0; outTypeModel does so for band 3.
    cMenuModel* inTypeModel() const { return mInTypeModel; }
    cMenuModel* outTypeModel() const { return mOutTypeModel; }
    QQmlObjectListModel<cParamDriver>* gainDrivers() const { return mGainDrivers; }
    // Five entries, the last being the same object as hpfFreqDriver.
    QQmlObjectListModel<cParamDriver>* freqDrivers() const { return mFreqDrivers; }
    QQmlObjectListModel<cParamDriver>* widthDrivers() const { return mWidthDrivers; }
    // Three entries: band 0, band 3 and the HPF type.
    QQmlObjectListModel<cParamDriver>* typeDrivers() const { return mTypeDrivers; }
    cParamDriver* hpfFreqDriver() const { return mHpfFreqDriver; }
    cParamDriver* hpfInDriver() const { return mHpfInDriver; }
    // Follows the bound channel and is true for inputs only; a false answer does not mean the HPF
    // drivers are null.
    bool hasHPF() const { return mHasHPF; }
    QStringList widthStrings() const { return mWidthStrings; }
    cMeteringDriver* peqLMeterDriver() const { return mPeqLMeterDriver; }
    cMeteringDriver* peqRMeterDriver() const { return mPeqRMeterDriver; }
    cMeteringDriver* peqHighestMeterDriver() const { return mPeqHighestMeterDriver; }

signals:
    void inChanged();
    void hpfFreqDriverChanged();
    void hpfInDriverChanged();
    void hasHPFChanged();
    void peqLMeterDriverChanged();
    void peqRMeterDriverChanged();
    void peqHighestMeterDriverChanged();

private slots:
    void privateInChanged();
    // This slot and the three after it identify the band through sender(), so they work only when
    // a driver's signal invokes them, not when called directly.
    void privateGainChanged();
    void privateFreqChanged();
    void privateWidthChanged();
    void privateTypeChanged();
    void privateHpfInChanged();

private:
    using tDriverList = QQmlObjectListModel<cParamDriver>;

    // Makes the list with new drivers for the parameters, or re-targets the drivers it has.
    tDriverList* BindList(tDriverList* list, const UBYTE* params, int count, UBYTE index);
    // Needs a channel that is not null; SetChannel checks before calling.
    void UpdateMeterDrivers(cAudioChannel* Channel);
    void UpdateTypeModels();
    static void SelectLocalType(cMenuModel* model, const cParamDriver* driver);

    // Switches the whole EQ and is exposed only as the in property.
    cParamDriver* mInDriver = nullptr;
    // Also held by mFreqDrivers, so code that deletes the list's drivers has to leave this one
    // out.
    cParamDriver* mHpfFreqDriver = nullptr;
    cParamDriver* mHpfInDriver = nullptr;
    bool mHasHPF = false;
    // Lets the first SetChannel bind to index 0 when there is no audio channel; cleared at the end
    // of the constructor.
    bool mConstructing = true;
    cMenuModel* mInTypeModel = nullptr;
    cMenuModel* mOutTypeModel = nullptr;
    // The four lists are made by the first SetChannel and kept until the end. They are children of
    // the holder, but their drivers are deleted explicitly in the destructor, under the data lock.
    tDriverList* mGainDrivers = nullptr;
    tDriverList* mFreqDrivers = nullptr;
    tDriverList* mWidthDrivers = nullptr;
    tDriverList* mTypeDrivers = nullptr;
    QStringList mWidthStrings;
    // The three meters stay null until a channel with PEQ meters is bound.
    cMeteringDriver* mPeqLMeterDriver = nullptr;
    cMeteringDriver* mPeqRMeterDriver = nullptr;
    cMeteringDriver* mPeqHighestMeterDriver = nullptr;
};
