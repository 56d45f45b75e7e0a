// The main of the Qt Quick benchmarks.
#include "QuickBenchMain.h"

#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "QmlTypes.h"

#include <QGuiApplication>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <memory>

// Builds the application, the console system and the engine in that order, so they are destroyed
// in reverse; unrecognised arguments return 1 before engine is assigned.
int RunQuickBenchmarks(int argc, char* argv[], QQmlEngine*& engine,
                       const std::function<void(QQmlEngine&, cCMNet2System&)>& ready)
{
    // Must precede QGuiApplication, which picks its platform plugin on construction; a non-empty
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterQmlTypes();
    std::unique_ptr<cCMNet2System> system(CreateConsoleSystem());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QQmlEngine quickEngine;
    quickEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine = &quickEngine;
    if (ready)
        ready(quickEngine, *system);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // quickEngine is a local, so the caller's pointer would dangle after the return.
    engine = nullptr;
    return 0;
}
