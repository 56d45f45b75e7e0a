// Qt Quick Test runner for the driver QML tests: registers the driver types and a test singleton
// ("TestConsole", module "KXTest") that makes drivers on an in-process console system, drives it and
// holds a units helper.
#include "BreakpointTables.h"
#include "CCDriver.h"
#include "DriverQmlTypes.h"
#include "InProcessConsoleSystem.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "UnitsHelper.h"

#include <QMutexLocker>
#include <QObject>
#include <QtQml>
#include <QtQuickTest>

#include <memory>
#include <vector>

namespace {

// Every driver sits on the gate (a real recipient over the record), channel-specific, scanned on request.
constexpr UBYTE kDest = DEST_GATE;

class QmlTestConsole : public QObject
{
    Q_OBJECT
    // Stands in for the connection interface's units helper.
    Q_PROPERTY(cUnitsHelper* unitsHelper READ unitsHelper CONSTANT)

public:
    QmlTestConsole() : mConsole(std::make_unique<InProcessConsoleSystem>()) {}
    ~QmlTestConsole() override
    {
        QMutexLocker lock(&mConsole->System()->DataLock());
        mDrivers.clear();
    }

    Q_INVOKABLE cParamDriver* paramDriver(int param, int channel)
    {
        return Make<cParamDriver>(UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0), UBYTE(channel), true,
                                  false, CMNET_OBJ_SCAN_ON_REQUEST);
    }
    Q_INVOKABLE cCCDriver* ccDriver(int min, int max, int param, int channel)
    {
        return Make<cCCDriver>(UWORD(min), UWORD(max), UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0),
                               UBYTE(channel), true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    }
    Q_INVOKABLE cNonLinearCCDriver* faderDriver(int param, int channel)
    {
        return Make<cNonLinearCCDriver>(&gFaderLaw, UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0),
                                        UBYTE(channel), true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    }
    Q_INVOKABLE void sendFromConsole(int param, int channel, int value)
    {
        mConsole->SendFromConsole(kDest, UBYTE(param), UBYTE(channel), 0, UWORD(value));
    }
    Q_INVOKABLE void runTicks() { mConsole->RunTicks(); }
    Q_INVOKABLE int mirrorValue(int param, int channel) const
    {
        return int(mConsole->MirrorValue(kDest, UBYTE(param), UWORD(channel)));
    }
    Q_INVOKABLE int sentCount() { return int(mConsole->Link().Sent().size()); }
    cUnitsHelper* unitsHelper() { return &mUnitsHelper; }

private:
    // Made on the GUI thread under the data lock, as holders do; kept until the console goes.
    template <class T, class... Args> T* Make(Args... args)
    {
        QMutexLocker lock(&mConsole->System()->DataLock());
        T* driver = new T(args...);
        mDrivers.emplace_back(driver);
        return driver;
    }

    std::unique_ptr<InProcessConsoleSystem> mConsole;
    cUnitsHelper mUnitsHelper;
    std::vector<std::unique_ptr<QObject>> mDrivers;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        RegisterDriverQmlTypes();
        mConsole = new QmlTestConsole;
        qmlRegisterSingletonInstance("KXTest", 1, 0, "TestConsole", mConsole);
    }
    void cleanupTestCase() { delete mConsole; }

private:
    QmlTestConsole* mConsole = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qml_driver_tests, Setup)

#include "QmlDriverTests.moc"
