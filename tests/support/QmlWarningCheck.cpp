// The warning check of the Qt Quick Test runners.
#include "QmlWarningCheck.h"

#include "WarningAllowance.h"

#include <QQmlEngine>
#include <QTest>

void QmlWarningCheck::Register()
{
    qmlRegisterSingletonType<QmlWarningCheck>("KXTest", 1, 0, "WarningCheck",
                                              [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlWarningCheck; });
}

void QmlWarningCheck::failOnWarnings()
{
    QTest::failOnWarning(WarningAllowance::EveryOtherWarning());
}
