// Loads a QML document whose root is a window and waits until the window is shown: how the render
// tests that draw a whole document with the real scene graph begin.
#pragma once

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// A fresh engine that finds the application's QML modules, in `engine`; the document's window once it
// is exposed, or null when the document did not load into exactly one window or never showed.
inline QQuickWindow* LoadShownQmlWindow(std::unique_ptr<QQmlApplicationEngine>& engine, const QByteArray& document)
{
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->loadData(document);
    if (engine->rootObjects().size() != 1)
        return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}
