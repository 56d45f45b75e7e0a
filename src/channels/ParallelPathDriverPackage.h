// The parallel (dry/wet) path of one channel's compressor: its in switch and its dry and wet levels, as
// raw values and as fader positions that stop at 0 dB.
#pragma once

#include "DriverHolderInterface.h"

#include <QObject>

class cDriverCleaner;
class cNonLinearCCDriver;
class cParamDriver;

Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cParallelPathDriverPackage : public QObject, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* parallelPathDriver READ parallelPathDriver NOTIFY parallelPathDriverChanged)
    Q_PROPERTY(cParamDriver* dryDriver READ dryDriver NOTIFY dryDriverChanged)
    Q_PROPERTY(cParamDriver* wetDriver READ wetDriver NOTIFY wetDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* dryCCDriver READ dryCCDriver NOTIFY dryCCDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* wetCCDriver READ wetCCDriver NOTIFY wetCCDriverChanged)

public:
    // The caller holds the data lock; binds at once.
    cParallelPathDriverPackage(cAudioChannel* Channel, QObject* Parent);
    // Takes the data lock while the drivers go.
    ~cParallelPathDriverPackage() override;

    // The owner only passes audio channels; the channel is not checked again here.
    void SetChannel(cAudioChannel* Channel) override;

    cParamDriver* parallelPathDriver() const { return mParallelPathDriver; }
    cParamDriver* dryDriver() const { return mDryDriver; }
    cParamDriver* wetDriver() const { return mWetDriver; }
    cNonLinearCCDriver* dryCCDriver() const { return mDryCCDriver; }
    cNonLinearCCDriver* wetCCDriver() const { return mWetCCDriver; }

signals:
    void parallelPathDriverChanged();
    void dryDriverChanged();
    void wetDriverChanged();
    void dryCCDriverChanged();
    void wetCCDriverChanged();

private:
    cParamDriver* mParallelPathDriver = nullptr;
    cParamDriver* mDryDriver = nullptr;
    cParamDriver* mWetDriver = nullptr;
    cNonLinearCCDriver* mDryCCDriver = nullptr;
    cNonLinearCCDriver* mWetCCDriver = nullptr;
    cDriverCleaner* mCleaner;
};
