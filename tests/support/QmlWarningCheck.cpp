// The warning check of the Qt Quick Test runners.
#include "QmlWarningCheck.h"

#include "WarningAllowance.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// The handlers a message passes. The watch stands below the test library's handler from the start, so
// that it sees what is logged before the test library logs and after it stops (a document torn down after
// its last test), and above it from a test's first check on, where the test library takes every message
// and passes none down. A message that comes back to the watch through the test library's handler (when
// that has stopped logging) goes to the handler that was there before the run.
QtMessageHandler gBefore = nullptr;
QtMessageHandler gUnderAbove = nullptr;
thread_local bool gInWatch = false;

QMutex gLostMutex;
QStringList gLost;

// The test library fails the warnings of a test function from a check armed in it until the end of its
// body: a test's cleanup() and cleanupTestCase(), which no init() runs before, are left out. Armed again
// before each warning, the check reaches them too; a warning the test expects (ignoreWarning) is still
// taken first.
void Arm()
{
    QTest::failOnWarning(WarningAllowance::EveryOtherWarning());
}

// Lines Qt's engine logs when it is torn down with rows still being made, in whatever order its last sweep
// takes the rows' views, models and documents: the run's own end, after every test, not the application's.
bool EngineTeardownLine(const QString& message)
{
    static const char* const kLines[] = {"DelegateModel::cancel: index out range",
                                         "QQmlContext: Cannot set context object on invalid context.",
                                         "QQmlComponent: Cannot create a component in an invalid context"};
    for (const char* line : kLines) {
        if (message.startsWith(QLatin1String(line)))
            return !QTest::currentTestFunction();
    }
    return false;
}

void KeepForTheEnd(const QString& message)
{
    if (EngineTeardownLine(message))
        return;
    QMutexLocker lock(&gLostMutex);
    gLost << message;
}

// A warning in a test function is failed there by the test library; one outside every function, or from
// another thread (whose function the test library may have moved on from), is kept for the run's end.
void Watch(QtMsgType type, const QString& message)
{
    if (type != QtWarningMsg || WarningAllowance::IsAllowed(type, message))
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread() && QTest::currentTestFunction()) {
        Arm();
        return;
    }
    KeepForTheEnd(message);
}

void Below(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!gInWatch) {
        gInWatch = true;
        // Below the test library's handler while it logs nothing comes here: this is before or after
        // its log, where no test function runs.
        if (type == QtWarningMsg && !WarningAllowance::IsAllowed(type, message))
            KeepForTheEnd(message);
        gInWatch = false;
    }
    if (gBefore)
        gBefore(type, context, message);
}

void Above(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (gInWatch) {
        if (gBefore)
            gBefore(type, context, message);
        return;
    }
    gInWatch = true;
    Watch(type, message);
    if (gUnderAbove)
        gUnderAbove(type, context, message);
    gInWatch = false;
}

// Puts the watch above whatever handler is on top now (the test library's, once it logs).
void RaiseWatch()
{
    const QtMessageHandler top = qInstallMessageHandler(Above);
    if (top != Above)
        gUnderAbove = top;
}

} // namespace

void QmlWarningCheck::Register()
{
    qmlRegisterSingletonType<QmlWarningCheck>("KXTest", 1, 0, "WarningCheck",
                                              [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlWarningCheck; });
    static bool installed = false;
    if (!installed) {
        installed = true;
        gBefore = qInstallMessageHandler(Below);
    }
}

void QmlWarningCheck::failOnWarnings()
{
    RaiseWatch();
    Arm();
}

int QmlWarningCheck::ExitCode(int code)
{
    QMutexLocker lock(&gLostMutex);
    if (gLost.isEmpty())
        return code;
    std::fprintf(stdout, "FAIL!  : %d warning(s) logged outside the test functions' checks, the first: %s\n",
                 int(gLost.size()), qPrintable(gLost.first()));
    std::fflush(stdout);
    return code + 1;
}
