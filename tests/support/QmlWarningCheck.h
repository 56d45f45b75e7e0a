// The warning check of the Qt Quick Test runners: the singleton "WarningCheck" (module "KXTest"), whose
// failOnWarnings() every test case calls in its init(), and the watch over the rest of the run.
#pragma once

#include <QObject>

class QmlWarningCheck : public QObject
{
    Q_OBJECT

public:
    // Registers the singleton and starts the watch; every runner calls this once before its documents
    // load. From the first failOnWarnings() on, a warning fails the run wherever it is logged: in a test
    // function's body, its cleanup() or cleanupTestCase() it fails that function as failOnWarnings() does,
    // and outside every function (a window or the engine torn down after the last one) it fails the run;
    // so does one logged before the tests start. (A document's initTestCase, which comes before any init(),
    // is left to the test library: its warnings are printed.)
    static void Register();

    // The runner's exit code for the code quick_test_main_with_setup answered (the failed functions): one
    // more when a warning was logged outside every test function, which is then told once more at the end.
    static int ExitCode(int code);

    // From here to the end of the running test function (of its current row), every warning fails it
    // but the one the tests allow (WarningAllowance.h).
    Q_INVOKABLE void failOnWarnings();
};

// The runner's main: as QUICK_TEST_MAIN_WITH_SETUP, with the warnings of the whole run checked, the
// setup's own teardown included.
#define KX_QUICK_TEST_MAIN_WITH_SETUP(name, SetupClass)                                                             \
    int main(int argc, char** argv)                                                                                 \
    {                                                                                                               \
        int code = 0;                                                                                               \
        {                                                                                                           \
            SetupClass setup;                                                                                       \
            code = quick_test_main_with_setup(argc, argv, #name, nullptr, &setup);                                  \
        }                                                                                                           \
        return QmlWarningCheck::ExitCode(code);                                                                     \
    }
