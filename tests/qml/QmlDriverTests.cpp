// Qt Quick Test runner for the driver QML tests: registers the driver types and the test singleton
// "TestConsole" and the warning check "WarningCheck" (module "KXTest").
#include "DriverQmlTypes.h"
#include "QmlTestConsole.h"
#include "QmlWarningCheck.h"

#include <QObject>
#include <quicktest.h>

namespace {

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        RegisterDriverQmlTypes();
        mConsole = QmlTestConsole::Register();
        QmlWarningCheck::Register();
    }
    void cleanupTestCase() { delete mConsole; }

private:
    QmlTestConsole* mConsole = nullptr;
};

} // namespace

KX_QUICK_TEST_MAIN_WITH_SETUP(qml_driver_tests, Setup)

#include "QmlDriverTests.moc"
