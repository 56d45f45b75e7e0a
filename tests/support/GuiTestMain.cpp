// Test entry point for tests of windows, QML documents and the application's start-up: a
// QGuiApplication for the whole run (offscreen under ctest).
#include "PrivateUserFolders.h"
#include "SanitizerSupport.h"

#include <QGuiApplication>
#ifdef KX_SANITIZE_BUILD
#include <QOffscreenSurface>
#include <QOpenGLContext>
#endif

#include <gtest/gtest.h>

namespace {

// Programs that draw with OpenGL (xcb) load the driver once here and keep it: Mesa unloads it whenever
// its last context goes, between one test's windows and the next, and what it allocated before then
// would read as leaked from an unknown module at exit.
void KeepOpenGLDriverLoaded()
{
#ifdef KX_SANITIZE_BUILD
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (context.create() && context.makeCurrent(&surface)) {
        kxtest::KeepLoadedModulesResident();
        context.doneCurrent();
    }
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    // Also when ctest lists the tests, which happens outside the tests' own environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kxtest::PrivateUserFolders folders;
    QGuiApplication app(argc, argv);
    // The application's organisation, as its settings store has one: without it every write of the store
    // reads as failed.
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    KeepOpenGLDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    kxtest::KeepLoadedModulesResident();
    return result;
}
