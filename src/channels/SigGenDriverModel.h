// The signal-generator setup page's model: signal type, frequency, level and mute drivers, the meter
// and the signal-type menu with each type's icon name.
#pragma once

#include "KXTypes.h"

#include <QObject>

class cMenuModel;
class cMeteringDriver;
class cParamDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cSigGenDriverModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* signalTypeDriver READ signalTypeDriver NOTIFY signalTypeDriverChanged)
    Q_PROPERTY(cParamDriver* freqDriver READ freqDriver NOTIFY freqDriverChanged)
    Q_PROPERTY(cParamDriver* levelDriver READ levelDriver NOTIFY levelDriverChanged)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver NOTIFY muteDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterDriver READ meterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(cMenuModel* signalTypeMenuModel READ signalTypeMenuModel CONSTANT)
    Q_PROPERTY(UWORD freqMin READ freqMin CONSTANT)
    Q_PROPERTY(UWORD freqMax READ freqMax CONSTANT)
    Q_PROPERTY(UWORD levelMin READ levelMin CONSTANT)
    Q_PROPERTY(UWORD levelMax READ levelMax CONSTANT)

public:
    static constexpr UWORD kFreqMin = 10699;  // 20 Hz
    static constexpr UWORD kFreqMax = 56622;  // 20 kHz
    static constexpr UWORD kLevelMin = 0x3800; // -72 dB
    static constexpr UWORD kLevelMax = 0x9200; // +18 dB

    // Takes the data lock around the drivers it makes.
    explicit cSigGenDriverModel(QObject* parent = nullptr);
    ~cSigGenDriverModel() override;

    cParamDriver* signalTypeDriver() const { return mSignalTypeDriver; }
    cParamDriver* freqDriver() const { return mFreqDriver; }
    cParamDriver* levelDriver() const { return mLevelDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    cMeteringDriver* meterDriver() const { return mMeterDriver; }
    cMenuModel* signalTypeMenuModel() const { return mSignalTypeMenuModel; }
    UWORD freqMin() const { return kFreqMin; }
    UWORD freqMax() const { return kFreqMax; }
    UWORD levelMin() const { return kLevelMin; }
    UWORD levelMax() const { return kLevelMax; }

public slots:
    // The menu shows the console's signal type; a type without an item leaves the selection alone.
    void UpdateSelectedSigTypeSlot();

signals:
    void signalTypeDriverChanged();
    void freqDriverChanged();
    void levelDriverChanged();
    void muteDriverChanged();
    void meterDriverChanged();

private:
    cMenuModel* mSignalTypeMenuModel;
    cParamDriver* mSignalTypeDriver = nullptr;
    cParamDriver* mFreqDriver = nullptr;
    cParamDriver* mLevelDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    cMeteringDriver* mMeterDriver = nullptr;
};
