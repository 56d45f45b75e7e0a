// The process-wide application object.
#include "Application.h"

#include "ActionTickController.h"
#include "ConnectionInterface.h"
#include "ConnectionInterfaceBase.h"
#include "ConsoleLog.h"
#include "DiscoveryFormat.h"
#include "DummyMeterSourceDriver.h"
#include "MacFileSharer.h"
#include "MultiUnitFinder.h"
#include "ShowManager.h"
#include "SyscallThread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostInfo>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {
// Holds the single application object, which creates and owns the system-call thread, the unit
// finder, the action tick and the offline meter source. Instance() creates it on first use under a
// mutex and ReleaseInstance() takes it down. Errors from any caller leave through its errorMessage
// signal, and the end of the Qt application triggers the archive of the offline state.
std::atomic<cApplication*> gApplication{nullptr};
QMutex gApplicationMutex;

const QString kSearchText = QString::fromLatin1(DiscoveryFormat::kConsoleSearchText);
} // namespace

// Runs inside Instance() with the mutex held and the pointer still null, so nothing called from
// here may use Instance() or ErrorMessage(): the mutex is not recursive and would block for good.
cApplication::cApplication() : QObject(nullptr)
{
    mSyscallThread = new cSyscallThread();

    mUnitFinder = new cMultiUnitFinder(this);
    SetMultiUnitFinder(mUnitFinder);
    mUnitFinder->AddFinder(kSearchText);

    mActionTickController = new cActionTickController(this);
    mDummyMeterSource = new cDummyMeterSourceDriver(this);

    // Without a Qt application object at this point the slot stays unconnected and no archive is
    // made at quit.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &cApplication::AppMayTerminateSlot);

    qDebug().noquote().nospace() << "deviceName() -> " << QHostInfo::localHostName();
}

cApplication::~cApplication()
{
    delete mDummyMeterSource;
    mDummyMeterSource = nullptr;
    delete mActionTickController;
    mActionTickController = nullptr;
    delete mSyscallThread;
    mSyscallThread = nullptr;
    // The unit finder goes with the QObject children.
}

cApplication* cApplication::Instance()
{
    if (cApplication* app = gApplication.load())
        return app;
    QMutexLocker lock(&gApplicationMutex);
    // Tested again under the lock, because another thread may have created the object since the
    // first, lock-free test.
    if (!gApplication.load())
        gApplication.store(new cApplication());
    return gApplication.load();
}

void cApplication::ReleaseInstance()
{
    cApplication* app = nullptr;
    {
        QMutexLocker lock(&gApplicationMutex);
        app = gApplication.exchange(nullptr);
    }
    // Deleted after the lock is released, so that code run by the destructors can take the mutex;
    // a second call finds null and deletes nothing.
    delete app;
}

void cApplication::StartSyscallThread()
{
    if (mSyscallThread)
        mSyscallThread->Start();
}

void cApplication::StartActionTick()
{
    if (mActionTickController)
        mActionTickController->Start();
}

void cApplication::SetOfflineMetering(bool active)
{
    if (mDummyMeterSource)
        mDummyMeterSource->SetActive(active);
}

void cApplication::ShareFolderAsZip(const QString& Folder, const QString& Name, QQuickItem* Anchor)
{
    const QString error = cMacFileSharer::ZipAndShare(Folder, Name, Anchor);
    if (!error.isEmpty())
        ErrorMessage(QStringLiteral("Share Show"), error);
}

void cApplication::ErrorMessage(const QString& title, const QString& text)
{
    LOG_ERROR("%s(%s,%s)", "ErrorMessage", title.toLatin1().constData(), text.toLatin1().constData());
    // Instance() creates the object if there is none, so the GUI thread must have done so before
    // other threads report errors.
    emit Instance()->errorMessage(title, text);
}

void cApplication::RefreshUnitFinder()
{
    // No finder means discovery is not running, and a refresh must not start it.
    if (mUnitFinder->FinderCount(kSearchText) == 0)
        return;
    mUnitFinder->RemoveAll();
    mUnitFinder->AddFinder(kSearchText);
}

void cApplication::AppMayTerminateSlot()
{
    cConnectionInterfaceBase* connectionInterface = cConnectionInterfaceBase::Instance();
    if (!connectionInterface) {
        LOG_ERROR("AppDestroyed Called before connectionInterface exists");
        return;
    }
    // Only the offline state is archived; with a session running there is nothing to do here.
    if (!connectionInterface->IsOfflineWithoutSync())
        return;
    auto* withShows = qobject_cast<cConnectionInterface*>(connectionInterface);
    if (!withShows || !withShows->showManager()) {
        LOG_ERROR("%s archive of the offline state skipped: no show manager", "AppMayTerminateSlot");
        return;
    }
    withShows->showManager()->archiveCurrentState();
}

#include "moc_Application.cpp"
