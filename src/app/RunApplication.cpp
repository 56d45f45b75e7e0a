// Start-up and shutdown of the application.
#include "RunApplication.h"

#include "Application.h"
#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "DataFolderLock.h"
#include "FileIO.h"
#include "IdleIncubationController.h"
#include "LocalSettingsFormat.h"
#include "NetworkConnection.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"
#include "SignalQuit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using LocalSettingsFormat::kApplicationName;
using LocalSettingsFormat::kOrganisationName;
using LocalSettingsFormat::kVersionText;
constexpr const char* kMainDocument = "qrc:/main.qml";
constexpr const char* kSecondCopyDocument = "qrc:/AlreadyRunning.qml";

std::atomic<qint64> gBootTime{0};

const char* PrefixFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug: ";
    case QtWarningMsg:
        return "Warning: ";
    case QtCriticalMsg:
        return "Critical: ";
    case QtInfoMsg:
        return "Info: ";
    case QtFatalMsg:
        return "Fatal: ";
    }
    return nullptr;
}

QQmlApplicationEngine* NewEngine()
{
    auto* engine = new QQmlApplicationEngine();
    // Where the QML modules are packed; Qt 6.4 does not look there by itself.
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

// A copy started while another runs on the same data folder (or where that cannot be told) says so and
// ends, having touched nothing: its recovery of interrupted saves alone would take the running copy's saves
// from under it.
int EndSecondCopy(const cDataFolderLock& Lock, cDataFolderLock::eResult Result, const QString& ApplicationName)
{
    std::fprintf(stderr, "%s\n", Lock.Refusal(Result, ApplicationName).toLocal8Bit().constData());
    std::fflush(stderr);
    // Where no window can be seen, the line is all the person gets.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return kSecondCopyExitCode;
    // The window takes the application's look; registering makes nothing yet, it only names the types.
    RegisterQmlTypes();
    const std::unique_ptr<QQmlApplicationEngine> engine(NewEngine());
    // Where no copy can be seen holding the lock, the window names the file the person may remove; where
    // the holder's lock file cannot be used, it names what is in the way.
    if (Result == cDataFolderLock::eResult::CannotTell)
        engine->setInitialProperties({{QStringLiteral("lockFile"), Lock.FilePath()}});
    else
        engine->setInitialProperties({{QStringLiteral("inTheWay"), Lock.Obstacle(ApplicationName)}});
    engine->load(QUrl(QString::fromUtf8(kSecondCopyDocument)));
    if (!engine->rootObjects().isEmpty())
        QCoreApplication::exec();
    return kSecondCopyExitCode;
}

} // namespace

void PrepareProcess()
{
    qputenv("QT_ANDROID_ENABLE_WORKAROUND_TO_DISABLE_PREDICTIVE_TEXT", "1");
    if (qgetenv("QSG_RENDERER_DEBUG") == "render")
        qInstallMessageHandler(DebugMessageHandler);
    gBootTime.store(QDateTime::currentMSecsSinceEpoch());
}

qint64 BootTime()
{
    return gBootTime.load();
}

void DebugMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const char* prefix = PrefixFor(type);
    if (!prefix)
        return;
    const QByteArray text = message.toLocal8Bit();
    std::fputs(prefix, stdout);
    std::fputs(text.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (type == QtFatalMsg)
        std::abort();
}

int RunApplication()
{
    // From here to the return a stop from outside only quits the event loop (at once, or as soon as it
    // runs), so the ordered shutdown always completes.
    cSignalQuit quitOnSignal;

    const QString applicationName = QString::fromUtf8(kApplicationName);
    QCoreApplication::setOrganizationName(QString::fromUtf8(kOrganisationName));
    QCoreApplication::setApplicationName(QStringLiteral("%1 %2").arg(applicationName, QString::fromUtf8(kVersionText)));

    // Before the settings store, the scratch folder or the data folder is read or changed (the names above
    // only name them). Held to the end of the shutdown.
    cDataFolderLock dataFolderLock(cFileIO::WritableAppDataPath());
    const cDataFolderLock::eResult locked = dataFolderLock.Take();
    if (locked == cDataFolderLock::eResult::HeldByAnother || locked == cDataFolderLock::eResult::CannotTell)
        return EndSecondCopy(dataFolderLock, locked, applicationName);

    RegisterQmlTypes();
    cCMNet2System* system = CreateConsoleSystem();
    cNetworkConnection::Instance()->InitialiseLostComms();

    cApplication* application = cApplication::Instance();
    application->mApplicationName = applicationName;
    application->StartSyscallThread();
    application->StartActionTick();

    QQmlApplicationEngine* engine = NewEngine();
    // Before anything is made: asynchronous making happens in the window's idle time, and ahead of need
    // whenever the window is not answering the person.
    auto idleIncubation = std::make_unique<cIdleIncubationController>(engine);
    AddColorOverlayProvider(engine);
    engine->load(QUrl(QString::fromUtf8(kMainDocument)));
    qDebug() << "Booted in:" << QDateTime::currentMSecsSinceEpoch() - BootTime() << "ms";
    // Running on the held folder alone: the person learns once, in the window, which file is in the way.
    const QString obstacle = dataFolderLock.Obstacle(applicationName);
    if (!obstacle.isEmpty())
        QTimer::singleShot(0, application, [obstacle, applicationName] {
            cApplication::ErrorMessage(QStringLiteral("Lock File"),
                                       QStringLiteral("%1 This copy keeps every other copy of %2 off this computer's "
                                                      "shows all the same while it runs.")
                                           .arg(obstacle, applicationName));
        });
    // Running without a data folder: told once, here, and not again at every save of the current show.
    const QString unmade = dataFolderLock.Unmade(applicationName);
    if (!unmade.isEmpty())
        QTimer::singleShot(0, application,
                           [unmade] { cApplication::ErrorMessage(QStringLiteral("Data Folder"), unmade); });

    SetEventLoopRunning(true);
    const int result = QCoreApplication::exec();
    SetEventLoopRunning(false);

    // The window goes before the engine, and then whatever its parts let go as they went: content a
    // loader or a view lets go is deleted later, and content still being made in turns that waited for an
    // engine already gone named the engine's freed memory ("There are still "1" items in the process of
    // being created at engine destruction") and wrote to it when it finally went, in the next application
    // of the process (each test makes its own). Each pass deletes what the one before let go; content
    // nests far less deep than this.
    constexpr int kDeletionPasses = 16;
    const QList<QObject*> roots = engine->rootObjects();
    for (QObject* root : roots)
        delete root;
    for (int pass = 0; pass < kDeletionPasses; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete engine;
    idleIncubation.reset();
    cApplication::ReleaseInstance();
    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    delete system;
    dataFolderLock.Release();
    qDebug() << "App finished";
    return result;
}
