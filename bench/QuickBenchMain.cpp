// The main of the benchmarks that draw QML (see QuickBench.h).
#include "QuickBench.h"

#include "CMNet2System.h"
#include "CreateConsoleSystem.h"
#include "QmlTypes.h"

#include <QGuiApplication>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <memory>

QQmlEngine* gEngine = nullptr;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterQmlTypes();
    std::unique_ptr<cCMNet2System> system(CreateConsoleSystem());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    gEngine = &engine;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
