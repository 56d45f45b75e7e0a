// Runs of the real application for the window tests, and the item look-ups and clicks they act with.
#include "RunningApplication.h"

#include "RunApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace RunningApplication {

QQuickWindow* MainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            return quick;
    }
    return nullptr;
}

QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* Find(QQuickWindow* window, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    if (auto* item = window->findChild<QQuickItem*>(wanted))
        return item;
    return FindItem(window->contentItem(), wanted);
}

void Click(QQuickWindow* window, QQuickItem* item)
{
    if (!item) {
        ADD_FAILURE() << "no such item";
        return;
    }
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

int RunAndAct(const std::function<bool(QQuickWindow*)>& act)
{
    QTimer::singleShot(0, [&] {
        QQuickWindow* window = MainWindow();
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            ADD_FAILURE() << "no main window";
            QCoreApplication::exit(9);
            return;
        }
        if (!act(window))
            QCoreApplication::exit(7);
    });
    return RunApplication();
}

} // namespace RunningApplication
