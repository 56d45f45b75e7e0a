// Start-up and shutdown of the application.
#include "RunApplication.h"

#include "Application.h"
#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "LocalSettingsFormat.h"
#include "NetworkConnection.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"
#include "SignalQuit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

using LocalSettingsFormat::kApplicationName;
using LocalSettingsFormat::kOrganisationName;
using LocalSettingsFormat::kVersionText;
constexpr const char* kMainDocument = "qrc:/main.qml";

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

    RegisterQmlTypes();
    cCMNet2System* system = CreateConsoleSystem();
    cNetworkConnection::Instance()->InitialiseLostComms();

    cApplication* application = cApplication::Instance();
    application->mApplicationName = applicationName;
    application->StartSyscallThread();
    application->StartActionTick();

    auto* engine = new QQmlApplicationEngine();
    // Where the QML modules are packed; Qt 6.4 does not look there by itself.
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    AddColorOverlayProvider(engine);
    engine->load(QUrl(QString::fromUtf8(kMainDocument)));
    qDebug() << "Booted in:" << QDateTime::currentMSecsSinceEpoch() - BootTime() << "ms";

    SetEventLoopRunning(true);
    const int result = QCoreApplication::exec();
    SetEventLoopRunning(false);

    delete engine;
    cApplication::ReleaseInstance();
    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    delete system;
    qDebug() << "App finished";
    return result;
}
