// The warning check of the Qt Quick Test runners: the singleton "WarningCheck" (module "KXTest"), whose
// failOnWarnings() every test case calls in its init().
#pragma once

#include <QObject>

class QmlWarningCheck : public QObject
{
    Q_OBJECT

public:
    // Registers the singleton; every runner calls this once before its documents load.
    static void Register();

    // From here to the end of the running test function (of its current row), every warning fails it
    // but the one the tests allow (WarningAllowance.h).
    Q_INVOKABLE void failOnWarnings();
};
