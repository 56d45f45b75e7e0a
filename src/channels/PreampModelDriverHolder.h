// The tube-stage (valve) preamp model of an input channel: mode, in switch, tube type, drive and trim,
// its two meters, and the texts of the tube-stage panel.
#pragma once

#include "DriverHolder.h"
#include "KXTypes.h"

#include <QStringList>

class cCCDriver;
class cMeteringDriver;
class cParamDriver;

Q_MOC_INCLUDE("CCDriver.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cPreampModelDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(
        cCCDriver* tubeStageValveDriveDriver READ tubeStageValveDriveDriver NOTIFY tubeStageValveDriveDriverChanged)
    Q_PROPERTY(cCCDriver* tubeStageValveTrimDriver READ tubeStageValveTrimDriver NOTIFY tubeStageValveTrimDriverChanged)
    Q_PROPERTY(
        cParamDriver* tubeStageValveTypeDriver READ tubeStageValveTypeDriver NOTIFY tubeStageValveTypeDriverChanged)
    Q_PROPERTY(cParamDriver* tubeStageValveInDriver READ tubeStageValveInDriver NOTIFY tubeStageValveInDriverChanged)
    Q_PROPERTY(cParamDriver* modeDriver READ modeDriver NOTIFY modeDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterLDriver READ meterLDriver NOTIFY meterLDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterRDriver READ meterRDriver NOTIFY meterRDriverChanged)
    Q_PROPERTY(QStringList tubeStageTypeStrings READ tubeStageTypeStrings CONSTANT)
    Q_PROPERTY(QString tubeStageTypeString READ tubeStageTypeString NOTIFY tubeStageTypeStringChanged)
    Q_PROPERTY(QString fineAdjString READ fineAdjString NOTIFY fineAdjStringChanged)
    Q_PROPERTY(bool showTubeStageValve READ showTubeStageValve NOTIFY showTubeStageValveChanged)
    Q_PROPERTY(int tubeStageTypeStringCount READ tubeStageTypeStringCount CONSTANT)

public:
    // Mode values.
    static constexpr UWORD kModeOff = 0;
    static constexpr UWORD kModeDualStageValve = 1;
    static constexpr UWORD kModeTubeStage = 2;
    // Trim range: -24 dB to +12 dB in offset binary.
    static constexpr UWORD kTrimMin = 0x6800;
    static constexpr UWORD kTrimMax = 0x8C00;

    // The caller holds the data lock; binds at once.
    cPreampModelDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while each member is announced empty and deleted.
    ~cPreampModelDriverHolder() override;

    // Ignores channels that cannot have a preamp model (all but inputs). The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;

    cCCDriver* tubeStageValveDriveDriver() const { return mTubeStageValveDriveDriver; }
    cCCDriver* tubeStageValveTrimDriver() const { return mTubeStageValveTrimDriver; }
    cParamDriver* tubeStageValveTypeDriver() const { return mTubeStageValveTypeDriver; }
    cParamDriver* tubeStageValveInDriver() const { return mTubeStageValveInDriver; }
    cParamDriver* modeDriver() const { return mModeDriver; }
    cMeteringDriver* meterLDriver() const { return mMeterLDriver; }
    cMeteringDriver* meterRDriver() const { return mMeterRDriver; }
    QStringList tubeStageTypeStrings() const { return mTubeStageTypeStrings; }
    // "" for a type outside the table or without a type driver.
    QString tubeStageTypeString() const;
    QString fineAdjString() const;
    bool showTubeStageValve() const;
    int tubeStageTypeStringCount() const { return int(mTubeStageTypeStrings.size()); }

signals:
    void tubeStageValveDriveDriverChanged();
    void tubeStageValveTrimDriverChanged();
    void tubeStageValveTypeDriverChanged();
    void tubeStageValveInDriverChanged();
    void modeDriverChanged();
    void meterLDriverChanged();
    void meterRDriverChanged();
    void tubeStageTypeStringChanged();
    void fineAdjStringChanged();
    void showTubeStageValveChanged();

private:
    cCCDriver* mTubeStageValveDriveDriver = nullptr;
    cCCDriver* mTubeStageValveTrimDriver = nullptr;
    cParamDriver* mTubeStageValveTypeDriver = nullptr;
    cParamDriver* mTubeStageValveInDriver = nullptr;
    cParamDriver* mModeDriver = nullptr;
    cMeteringDriver* mMeterLDriver = nullptr;
    cMeteringDriver* mMeterRDriver = nullptr;
    QStringList mTubeStageTypeStrings;
    QStringList mFineAdjStrings;
};
