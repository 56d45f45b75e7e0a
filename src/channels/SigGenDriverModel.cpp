// Signal generator model: four monitor-destination drivers, the generator's meter and its type menu.
#include "SigGenDriverModel.h"

#include "MenuModel.h"
#include "MeteringDriver.h"
#include "MonitorRecipient.h"
#include "ParamDriver.h"
#include "SystemDataLock.h"

using namespace AppDomain::Metering;

namespace {

// The driver gets no parent, so the model's destructor has to delete it. Callers hold the data
// lock.
cParamDriver* NewMonitorDriver(UBYTE param)
{
    return new cParamDriver(param, DEST_MONITOR, 0, 0, 255, false, false, CMNET_OBJ_SCAN_ON_REQUEST);
}

// The member is null before the signal goes out, so a binding that reads the property again gets
// null and lets go of the driver before it is deleted.
template <class T> void TakeAnnounceDelete(cSigGenDriverModel* model, T*& member, void (cSigGenDriverModel::*notify)())
{
    T* object = member;
    member = nullptr;
    emit(model->*notify)();
    delete object;
}

} // namespace

cSigGenDriverModel::cSigGenDriverModel(QObject* parent)
    : QObject(parent),
      mSignalTypeMenuModel(new cMenuModel(
          QStringLiteral("SignalTypeModel"),
          {{QStringLiteral("Sine"), QStringLiteral("SigGenIconSine"), 0, 0},
           {QStringLiteral("White Noise"), QStringLiteral("SigGenIconWhiteNoise"), 0, 1},
           {QStringLiteral("Pink Noise"), QStringLiteral("SigGenIconPinkNoise"), 0, 2},
           {QStringLiteral("Band-pass Noise"), QStringLiteral("SigGenIconBandPassNoise"), 0, 3}},
          this))
{
    // Sine is the selection until the driver reports a value that the menu lists.
    mSignalTypeMenuModel->setCurrentIndex(0);
    {
        // The lock covers only the making of the drivers; it is released before the signals run
        // other code.
        sSystemDataLock lock;
        mSignalTypeDriver = NewMonitorDriver(PARAM_MONITOR_SIGGEN_TYPE);
        connect(mSignalTypeDriver, &cParamDriver::valueChanged, this, &cSigGenDriverModel::UpdateSelectedSigTypeSlot);
        mFreqDriver = NewMonitorDriver(PARAM_MONITOR_SIGGEN_FREQ);
        mLevelDriver = NewMonitorDriver(PARAM_MONITOR_SIGGEN_LEVEL);
        mMuteDriver = NewMonitorDriver(PARAM_MONITOR_SIGGEN_MUTE);
        mMeterDriver =
            new cMeteringDriver(METER_SOURCE_SIGNAL_GENERATOR, 0, METER_POINT_SIGNAL_GENERATOR, METERING_SIDE_LEFT);
    }
    emit signalTypeDriverChanged();
    emit freqDriverChanged();
    emit muteDriverChanged();
    emit meterDriverChanged();
    // A value the driver already had before the connection was made raised no signal here, so it
    // is read once by hand.
    UpdateSelectedSigTypeSlot();
}

cSigGenDriverModel::~cSigGenDriverModel()
{
    sSystemDataLock lock;
    TakeAnnounceDelete(this, mSignalTypeDriver, &cSigGenDriverModel::signalTypeDriverChanged);
    TakeAnnounceDelete(this, mFreqDriver, &cSigGenDriverModel::freqDriverChanged);
    TakeAnnounceDelete(this, mLevelDriver, &cSigGenDriverModel::levelDriverChanged);
    TakeAnnounceDelete(this, mMuteDriver, &cSigGenDriverModel::muteDriverChanged);
    TakeAnnounceDelete(this, mMeterDriver, &cSigGenDriverModel::meterDriverChanged);
}

// The item is found by its value: a driver value of 2 selects Pink Noise.
void cSigGenDriverModel::UpdateSelectedSigTypeSlot()
{
    // The driver is null once the destructor has begun to take it down.
    if (!mSignalTypeDriver)
        return;
    const int index = mSignalTypeMenuModel->indexForValue(mSignalTypeDriver->value());
    if (index >= 0)
        mSignalTypeMenuModel->setCurrentIndex(index);
}

#include "moc_SigGenDriverModel.cpp"
