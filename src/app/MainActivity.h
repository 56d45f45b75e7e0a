// The QML singleton "MainActivity": the platform's activity as the screens see it, and the help page.
#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

class cMainActivity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString wifiNetworkName READ wifiNetworkName NOTIFY wifiNetworkNameChanged)
    Q_PROPERTY(QString notificationMessage READ notificationMessage NOTIFY notificationMessageChanged)
    // A desktop window is never sent to the background, so this stays false; screens that refresh on
    // resume still bind to it.
    Q_PROPERTY(bool appPaused READ appPaused NOTIFY appPausedChanged)

public:
    // The singleton provider: created on first use; eventLoopInitialize runs on the first pass of the
    // event loop.
    static cMainActivity* Instance(QQmlEngine* engine = nullptr, QJSEngine* scriptEngine = nullptr);
    ~cMainActivity() override;

    QString wifiNetworkName() const { return mWifiNetworkName; }
    QString notificationMessage() const;
    bool appPaused() const { return false; }

    // Opens the connection help page beside the executable; the area is only logged. When no browser takes
    // the page, the main window's alert says so.
    Q_INVOKABLE void openHelp(int X, int Y, int Width, int Height);
    Q_INVOKABLE void closeHelp() {}

    // The help page's path relative to the executable's folder.
    static constexpr const char* kHelpPath = "/../Resources/help/Connection_Help.html";
    // What the user is told when no browser could show the help page.
    static constexpr const char* kHelpFailedText = "The help could not be opened: no web browser could be started.";

signals:
    void appMayTerminate();
    void waitForEventLoop();
    void wifiNetworkNameChanged();
    void notificationMessageChanged();
    void appPausedChanged();

public slots:
    void eventLoopInitialize();

private:
    cMainActivity();

    QString mWifiNetworkName;
    mutable QMutex mMessageMutex;
    QString mNotificationMessage;
};
