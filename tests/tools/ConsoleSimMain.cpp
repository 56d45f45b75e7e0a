// The console simulator: plays one console of the family on this machine, so that the application's
// online screens can be looked at in a real window and a session tried by hand. It listens on the
// address given (127.0.0.1 by default; the unit chooser's "Other..." row connects to it) and, on a veth
// peer's address, answers LAN discovery too. Run it only inside a private network namespace.
#include "ConsoleSimOptions.h"
#include "ConsoleSimulator.h"
#include "SimulatedConsole.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitCannotListen = 1;

int Refuse(const QString& reason)
{
    std::fprintf(stderr, "kx_console_sim: %s\n", qPrintable(reason));
    return kExitBadInput;
}

bool ReadScript(const QString& path, QStringList& lines, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ConsoleSimOptions options;
    QString error;
    if (!ParseConsoleSimOptions(app.arguments().mid(1), options, error))
        return Refuse(error + QStringLiteral(" (--help lists the options)"));
    if (options.mHelp) {
        std::fputs(qPrintable(ConsoleSimUsage()), stdout);
        return 0;
    }
    QStringList script;
    if (!options.mScriptPath.isEmpty() && !ReadScript(options.mScriptPath, script, error))
        return Refuse(error);

    SimulatedConsole console;
    if (error = console.Build(options); !error.isEmpty())
        return Refuse(error);
    ConsoleSimulator simulator(console, options.mAddress);
    if (error = simulator.Start(); !error.isEmpty()) {
        std::fprintf(stderr, "kx_console_sim: %s\n", qPrintable(error));
        return kExitCannotListen;
    }
    QObject::connect(&simulator, &ConsoleSimulator::QuitRequested, &app, &QCoreApplication::quit);
    simulator.ReadStandardInput();
    if (!script.isEmpty())
        simulator.RunScript(script);
    return app.exec();
}
