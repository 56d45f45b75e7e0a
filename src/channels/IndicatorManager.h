// The objects behind the indicators many screens share: the flash phases every blinking LED follows,
// the console's PAFL and soft-key LED states, and the two meters of the PAFL bus.
#pragma once

#include <QObject>

class cMeteringDriver;
class cQtPaflSoftKeyLedDriver;
class cRtaGEQMeterDriver;
class cRtaPEQMeterDriver;
class cRtaSTDMeterDriver;

Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("QtPaflSoftKeyLedDriver.h")

class cIndicatorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* globalFlashTimer READ globalFlashTimer CONSTANT)
    Q_PROPERTY(
        cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver READ paflSoftKeyLedDriver NOTIFY paflSoftKeyLedDriverChanged)
    Q_PROPERTY(cMeteringDriver* leftPAFLMeterDriver READ leftPAFLMeterDriver NOTIFY leftPAFLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightPAFLMeterDriver READ rightPAFLMeterDriver NOTIFY rightPAFLMeterDriverChanged)

public:
    // The PAFL bit field covers console channels 0 to 121.
    static constexpr int kPaflChannels = 122;

    // flashTimer is the application's global flash timer (shortFlashOn and longFlashOn with their
    // notify signals); the manager adopts it as its child. Takes the global data lock.
    explicit cIndicatorManager(QObject* flashTimer, QObject* parent = nullptr);
    // Takes the global data lock; every driver reads null to its bindings before it goes.
    ~cIndicatorManager() override;

    QObject* globalFlashTimer() const { return mGlobalFlashTimer; }
    cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver() const { return mPaflSoftKeyLedDriver; }
    cMeteringDriver* leftPAFLMeterDriver() const { return mLeftPAFLMeterDriver; }
    cMeteringDriver* rightPAFLMeterDriver() const { return mRightPAFLMeterDriver; }
    // The analyser drivers the analyser graphs draw; not QML properties.
    cRtaPEQMeterDriver* rtaPEQMeterDriver() const { return mRtaPEQMeterDriver; }
    cRtaSTDMeterDriver* rtaSTDMeterDriver() const { return mRtaSTDMeterDriver; }
    cRtaGEQMeterDriver* rtaGEQMeterDriver() const { return mRtaGEQMeterDriver; }

signals:
    void leftPAFLMeterDriverChanged();
    void rightPAFLMeterDriverChanged();
    void paflSoftKeyLedDriverChanged();

private:
    QObject* mGlobalFlashTimer;
    cQtPaflSoftKeyLedDriver* mPaflSoftKeyLedDriver = nullptr;
    cMeteringDriver* mLeftPAFLMeterDriver = nullptr;
    cMeteringDriver* mRightPAFLMeterDriver = nullptr;
    cRtaPEQMeterDriver* mRtaPEQMeterDriver = nullptr;
    cRtaSTDMeterDriver* mRtaSTDMeterDriver = nullptr;
    cRtaGEQMeterDriver* mRtaGEQMeterDriver = nullptr;
};
