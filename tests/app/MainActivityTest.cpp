// The main activity and the QML registrations: the help page's URL (captured through the platform's URL
// handler, no browser), the singleton from QML, its deferred hook to the application object, and the
// types QML may create.
#include "MainActivity.h"

#include "Application.h"
#include "LogCapture.h"
#include "PrivateNetwork.h"
#include "QmlTypes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

class UrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { mUrls << url; }

public:
    QList<QUrl> mUrls;
};

QString ExpectedHelpPage()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources/help/Connection_Help.html");
}

} // namespace

TEST(MainActivity, OpenHelpHandsTheLocalHelpPageToTheUrlHandler)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    LogCapture log;
    cMainActivity::Instance()->openHelp(10, 20, 300, 400);
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_EQ(catcher.mUrls.size(), 1);
    EXPECT_TRUE(catcher.mUrls.first().isLocalFile());
    EXPECT_EQ(QDir::cleanPath(catcher.mUrls.first().toLocalFile()), ExpectedHelpPage());
    EXPECT_EQ(log.Texts(), QStringList{"Opening help(10,20,300,400)"});
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().first().contains(QStringLiteral("INFO: Opening help"))) << "a request, not a fault";
    delete cMainActivity::Instance();
}

// No browser to start: the user is told in one line of the main window's alert, and the log says which
// page could not be opened.
TEST(MainActivity, OpenHelpWithoutABrowserTellsTheUserAndLogsIt)
{
    REQUIRE_PRIVATE_NETWORK(); // the alert goes through the application object
    QSignalSpy alerts(cApplication::Instance(), &cApplication::errorMessage);
    UrlCatcher catcher;
    // A handler that cannot take the URL makes the open fail without reaching any browser.
    QDesktopServices::setUrlHandler("file", &catcher, "NoSuchSlot");
    LogCapture log;
    cMainActivity::Instance()->openHelp(0, 0, 1, 1);
    QDesktopServices::unsetUrlHandler("file");

    const QStringList failures = log.Texts().filter("Failed to open help from URL:");
    ASSERT_EQ(failures.size(), 1) << log.Texts().join('\n').toStdString();
    EXPECT_TRUE(failures.first().contains("Connection_Help.html"));
    EXPECT_TRUE(catcher.mUrls.isEmpty());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).at(0).toString(), "The help could not be opened: no web browser could be started.");
    EXPECT_EQ(alerts.at(0).at(1).toString(), "");
    delete cMainActivity::Instance();
    cApplication::ReleaseInstance();
}

TEST(QmlTypes, SingletonBoxInfoAndHelpViewAreReachableFromQml)
{
    REQUIRE_PRIVATE_NETWORK(); // the main activity's hook creates the application object
    RegisterQmlTypes();
    auto engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(engine.get());
    component.setData(R"(
        import QtQuick
        import MainActivitySingleton 1.0
        import VODaz 1.0
        import IOSWebView 1.0
        Item {
            property var first: MainActivity
            property var second: MainActivity
            property string wifi: MainActivity.wifiNetworkName
            property string notification: MainActivity.notificationMessage
            property bool paused: MainActivity.appPaused
            property int deskC3: BoxInfo.BOXID_DESK_C3
            property var box: BoxInfo {}
            IOSWebView {}
        }
    )",
                      QUrl("qrc:/tst_registrations.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();

    auto* activity = qvariant_cast<QObject*>(root->property("first"));
    EXPECT_EQ(activity, cMainActivity::Instance());
    EXPECT_EQ(qvariant_cast<QObject*>(root->property("second")), activity);
    EXPECT_EQ(root->property("wifi").toString(), "");
    EXPECT_EQ(root->property("notification").toString(), "");
    EXPECT_EQ(root->property("paused"), QVariant(false));
    EXPECT_EQ(root->property("deskC3").toInt(), 13);
    EXPECT_NE(qvariant_cast<QObject*>(root->property("box")), nullptr);

    // The hook to the application object is made on the first pass of the event loop.
    LogCapture log;
    emit cMainActivity::Instance()->appMayTerminate();
    EXPECT_TRUE(log.Texts().isEmpty());
    QCoreApplication::processEvents();
    log.Clear();
    emit cMainActivity::Instance()->appMayTerminate();
    EXPECT_TRUE(log.Contains("AppDestroyed Called before connectionInterface exists"));

    // The engine owns the singleton.
    QPointer<QObject> owned(activity);
    root.reset();
    engine.reset();
    EXPECT_TRUE(owned.isNull());
    cApplication::ReleaseInstance();
}

#include "MainActivityTest.moc"
