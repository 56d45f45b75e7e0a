// Test entry point for tests of windows, QML documents and the application's start-up: a
// QGuiApplication for the whole run (offscreen under ctest).
#include "SanitizerSupport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Also when ctest lists the tests, which happens outside the tests' own environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    kxtest::KeepLoadedModulesResident();
    return result;
}
