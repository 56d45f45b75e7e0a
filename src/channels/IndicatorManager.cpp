// The indicator manager.
#include "IndicatorManager.h"

#include "CMNet2SystemBase.h"
#include "MeteringDriver.h"
#include "QtPaflSoftKeyLedDriver.h"
#include "RtaMeterDriver.h"

#include <utility>

namespace {
using namespace AppDomain::Metering;

// Nulls the member and announces it before the object goes, so that no binding reads a dead driver.
template <class T> void Retire(T*& member, cIndicatorManager* manager, void (cIndicatorManager::*changed)())
{
    T* object = member;
    member = nullptr;
    emit(manager->*changed)();
    delete object;
}
} // namespace

cIndicatorManager::cIndicatorManager(QObject* flashTimer, QObject* parent)
    : QObject(parent), mGlobalFlashTimer(flashTimer)
{
    if (mGlobalFlashTimer)
        mGlobalFlashTimer->setParent(this);
    // The drivers subscribe to the console mirror.
    LockSystemData();
    mRtaPEQMeterDriver = new cRtaPEQMeterDriver;
    mRtaSTDMeterDriver = new cRtaSTDMeterDriver;
    mRtaGEQMeterDriver = new cRtaGEQMeterDriver;
    mPaflSoftKeyLedDriver = new cQtPaflSoftKeyLedDriver(0, kPaflChannels, mGlobalFlashTimer);
    mLeftPAFLMeterDriver = new cMeteringDriver(METER_SOURCE_PAFL, 0, METER_POINT_PAFL, METERING_SIDE_LEFT);
    mRightPAFLMeterDriver = new cMeteringDriver(METER_SOURCE_PAFL, 0, METER_POINT_PAFL, METERING_SIDE_RIGHT);
    UnlockSystemData();
}

cIndicatorManager::~cIndicatorManager()
{
    LockSystemData();
    Retire(mPaflSoftKeyLedDriver, this, &cIndicatorManager::paflSoftKeyLedDriverChanged);
    Retire(mLeftPAFLMeterDriver, this, &cIndicatorManager::leftPAFLMeterDriverChanged);
    Retire(mRightPAFLMeterDriver, this, &cIndicatorManager::rightPAFLMeterDriverChanged);
    // The analyser graphs drop these through their guarded pointers.
    delete std::exchange(mRtaPEQMeterDriver, nullptr);
    delete std::exchange(mRtaSTDMeterDriver, nullptr);
    delete std::exchange(mRtaGEQMeterDriver, nullptr);
    UnlockSystemData();
}

#include "moc_IndicatorManager.cpp"
