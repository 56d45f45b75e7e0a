// The main activity singleton.
#include "MainActivity.h"

#include "Application.h"
#include "ConsoleLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QMutexLocker>
#include <QUrl>

namespace {
QMutex gInstanceMutex;
cMainActivity* gInstance = nullptr;
} // namespace

cMainActivity::cMainActivity() : QObject(nullptr) {}

cMainActivity::~cMainActivity()
{
    QMutexLocker lock(&gInstanceMutex);
    if (gInstance == this)
        gInstance = nullptr;
}

cMainActivity* cMainActivity::Instance(QQmlEngine*, QJSEngine*)
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance) {
        gInstance = new cMainActivity();
        connect(gInstance, &cMainActivity::waitForEventLoop, gInstance, &cMainActivity::eventLoopInitialize,
                Qt::QueuedConnection);
        emit gInstance->waitForEventLoop();
    }
    return gInstance;
}

QString cMainActivity::notificationMessage() const
{
    QMutexLocker lock(&mMessageMutex);
    return mNotificationMessage;
}

void cMainActivity::eventLoopInitialize()
{
    connect(this, &cMainActivity::appMayTerminate, cApplication::Instance(), &cApplication::AppMayTerminateSlot);
}

void cMainActivity::openHelp(int X, int Y, int Width, int Height)
{
    LOG_ERROR("Opening help(%d,%d,%d,%d)", X, Y, Width, Height);
    const QUrl url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1String(kHelpPath));
    if (!QDesktopServices::openUrl(url))
        qDebug() << "Failed to open help from URL:" << url;
}
