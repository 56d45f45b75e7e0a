// The wait for a drawn frame of the Qt Quick Test runners.
#include "QmlFrame.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

void QmlFrame::Register()
{
    qmlRegisterSingletonType<QmlFrame>("KXTest", 1, 0, "Frame",
                                       [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlFrame; });
}

bool QmlFrame::drawn(QQuickItem* item, int timeout)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window) {
        qWarning("Frame.drawn: %s is in no window, so no frame of it can be drawn",
                 item ? qPrintable(item->objectName()) : "no item");
        return false;
    }
    // Counted from the render thread too, where a threaded render loop tells the frame.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    if (swapped.wait(timeout) || !swapped.isEmpty())
        return true;
    qWarning("Frame.drawn: the frame asked of %s's window did not come within %d ms", qPrintable(item->objectName()),
             timeout);
    return false;
}
