// The main activity singleton.
#include "MainActivity.h"

#include "Application.h"
#include "ConsoleLog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMutexLocker>
#include <QUrl>

namespace {
QMutex gMainActivityMutex;
cMainActivity* gMainActivity = nullptr;
} // namespace

cMainActivity::cMainActivity() : QObject(nullptr) {}

cMainActivity::~cMainActivity()
{
    // Clearing the pointer under the lock lets a later Instance() make a new object instead of
    // returning a dead one.
    QMutexLocker lock(&gMainActivityMutex);
    if (gMainActivity == this)
        gMainActivity = nullptr;
}

cMainActivity* cMainActivity::Instance(QQmlEngine*, QJSEngine*)
{
    QMutexLocker lock(&gMainActivityMutex);
    if (!gMainActivity) {
        gMainActivity = new cMainActivity();
        // Queued, so the emit below only posts the call: eventLoopInitialize, which needs the
        // application object, runs from the event loop and not in here under the lock.
        connect(gMainActivity, &cMainActivity::waitForEventLoop, gMainActivity, &cMainActivity::eventLoopInitialize,
                Qt::QueuedConnection);
        emit gMainActivity->waitForEventLoop();
    }
    return gMainActivity;
}

QString cMainActivity::notificationMessage() const
{
    // The copy is taken under the lock, so a caller keeps a whole string whatever happens to the
    // member afterwards.
    QMutexLocker lock(&mMessageMutex);
    return mNotificationMessage;
}

void cMainActivity::eventLoopInitialize()
{
    connect(this, &cMainActivity::appMayTerminate, cApplication::Instance(), &cApplication::AppMayTerminateSlot);
}

void cMainActivity::openHelp(int X, int Y, int Width, int Height)
{
    // What the person asked for, not a fault.
    LOG_INFO("Opening help(%d,%d,%d,%d)", X, Y, Width, Height);
    // The path starts with "/../": from an executable in /x/bin the page is
    // /x/bin/../Resources/help/Connection_Help.html.
    const QUrl url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1String(kHelpPath));
    if (QDesktopServices::openUrl(url))
        return;
    // Without a browser the help button would seem to do nothing: say why.
    LOG_ERROR("Failed to open help from URL: %s", qPrintable(url.toString()));
    cApplication::ErrorMessage(QString::fromLatin1(kHelpFailedText), QString());
}

#include "moc_MainActivity.cpp"
