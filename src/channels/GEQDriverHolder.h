// The 31-band graphic equaliser of one audio channel: type, in switch, band gains and the three GEQ
// meters; owns its drivers.
#pragma once

#include "CCDriver.h"
#include "DriverHolder.h"
#include "QQmlObjectListModel.h"

// Exposes a channel's graphic equaliser to QML as driver objects rather than plain values. Each
// property pairs a pointer with a change signal, and SetChannel is what fills or re-targets them.
// The pointers are null until a channel has been accepted, so bindings must cope with null.
class cMeteringDriver;
class cParamDriver;

// The properties point to types that are only forward declared above; the generated meta-object
// code needs their full definitions.
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cGEQDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* typeDriver READ typeDriver NOTIFY typeDriverChanged)
    Q_PROPERTY(cParamDriver* inDriver READ inDriver NOTIFY inDriverChanged)
    Q_PROPERTY(QQmlObjectListModel<cCCDriver>* bandGainDrivers READ bandGainDrivers NOTIFY bandGainDriversChanged)
    Q_PROPERTY(cMeteringDriver* geqLMeterDriver READ geqLMeterDriver NOTIFY geqLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* geqRMeterDriver READ geqRMeterDriver NOTIFY geqRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* geqHighestMeterDriver READ geqHighestMeterDriver NOTIFY geqHighestMeterDriverChanged)

public:
    enum eGEQType {
        GEQ_TYPE_CONST_Q = 0,
        GEQ_TYPE_NON_CONST_Q = 1,
        GEQ_TYPE_WYSIWYG = 2,
        GEQ_TYPE_HYBRID = 3,
        NUMBER_OF_GEQ_TYPES = 4,
    };
    // Registers the names with the meta-object system, so QML can use them once the class is
    // registered there.
    Q_ENUM(eGEQType)

    static constexpr int kBands = 31;
    // Band gain range: -12 dB to +12 dB in offset binary.
    static constexpr UWORD kBandGainMin = 0x7400;
    // The span of 0x1800 covers 24 dB, so one dB is 256 steps: 0x8000 is 0 dB and +6 dB is 0x8600.
    static constexpr UWORD kBandGainMax = 0x8C00;

    // The caller holds the data lock.
    cGEQDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    ~cGEQDriverHolder() override;

    void SetChannel(cAudioChannel* Channel) override;
    // Every band to 0 dB; only bands that differ are sent.
    Q_INVOKABLE void flatten();

    cParamDriver* typeDriver() const { return mTypeDriver; }
    cParamDriver* inDriver() const { return mInDriver; }
    QQmlObjectListModel<cCCDriver>* bandGainDrivers() const { return mBandGainDrivers; }
    cMeteringDriver* geqLMeterDriver() const { return mGeqLMeterDriver; }
    cMeteringDriver* geqRMeterDriver() const { return mGeqRMeterDriver; }
    cMeteringDriver* geqHighestMeterDriver() const { return mGeqHighestMeterDriver; }

signals:
    void typeDriverChanged();
    void inDriverChanged();
    void bandGainDriversChanged();
    void geqLMeterDriverChanged();
    void geqRMeterDriverChanged();
    void geqHighestMeterDriverChanged();

private:
    void UpdateMeterDrivers(cAudioChannel* Channel);

    cParamDriver* mTypeDriver = nullptr;
    cParamDriver* mInDriver = nullptr;
    // A child of the holder, but the drivers in it are not freed by that; the destructor deletes
    // them itself.
    QQmlObjectListModel<cCCDriver>* mBandGainDrivers = nullptr;
    // These three are replaced on re-binding, so do not keep a pointer past the change signal.
    cMeteringDriver* mGeqLMeterDriver = nullptr;
    cMeteringDriver* mGeqRMeterDriver = nullptr;
    cMeteringDriver* mGeqHighestMeterDriver = nullptr;
};
