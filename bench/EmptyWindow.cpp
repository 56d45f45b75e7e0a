// The yardstick of the start-up comparison: the smallest Qt Quick window of the same Qt, which prints
// "First frame" once its first frame is out and then waits to be ended.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 640; height: 480; visible: true }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &application,
        [] {
            std::fputs("First frame\n", stderr);
            std::fflush(stderr);
        },
        Qt::SingleShotConnection);
    return application.exec();
}
