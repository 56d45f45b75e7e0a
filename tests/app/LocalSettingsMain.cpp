// Entry point of the local-settings tests: a GUI application on two offscreen screens (or on the X
// server of a drawing test), with the settings store and the application data under a fresh temporary
// home, set before the application exists because the store's paths are fixed on first use.
#include "LocalSettingsFixture.h"
#include "PrivateUserFolders.h"

#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const kxtest::PrivateUserFolders home;

    // A program that draws on a real X server keeps its platform; the others get the two screens.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
        const QString screens = home.FilePath(QStringLiteral("screens.json"));
        QFile config(screens);
        if (!config.open(QIODevice::WriteOnly))
            return 2;
        config.write(LocalSettingsFixture::ScreensJson());
        config.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.toLocal8Bit());
    }

    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(LocalSettingsFixture::kOrganisation);
    QCoreApplication::setApplicationName(LocalSettingsFixture::kCurrentStore);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
