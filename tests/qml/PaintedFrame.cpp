// The picture of a finished frame.
#include "PaintedFrame.h"

#include <QEventLoop>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSharedPointer>
#include <QTimer>

namespace {

constexpr int kCanvasWaitMs = 10000;
constexpr int kFrameWaitMs = 60000;

// Drawn at all: visible, not fully transparent, with an area.
bool Shows(const QQuickItem* item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (i->opacity() <= 0)
            return false;
    }
    return true;
}

// A canvas makes its context when it first paints, and paints only once the scene graph has made it
// available; so a canvas without a context has not painted yet.
bool HasPainted(const QQuickItem* canvas)
{
    const QJSValue context = canvas->property("context").value<QJSValue>();
    return canvas->property("available").toBool() && !context.isNull() && !context.isUndefined();
}

// The canvases under an item that show and have not painted, named by the object names above them.
void FindUnpainted(const QQuickItem* item, QStringList& names)
{
    if (item->inherits("QQuickCanvasItem") && Shows(item) && !HasPainted(item)) {
        QStringList path;
        for (const QQuickItem* i = item; i; i = i->parentItem()) {
            if (!i->objectName().isEmpty())
                path.prepend(i->objectName());
        }
        names << (path.isEmpty() ? QStringLiteral("(unnamed canvas)") : path.join(QLatin1Char('/')));
    }
    for (const QQuickItem* child : item->childItems())
        FindUnpainted(child, names);
}

} // namespace

bool GrabPaintedFrame(QQuickWindow* window, const QSize& size, QImage& image, QStringList& unpainted)
{
    QEventLoop loop;
    bool grabbing = false;
    bool waitedTooLong = false;
    bool taken = false;
    QTimer canvasDeadline;
    canvasDeadline.setSingleShot(true);
    canvasDeadline.setInterval(kCanvasWaitMs);
    QObject::connect(&canvasDeadline, &QTimer::timeout, &loop, [&] {
        waitedTooLong = true;
        window->update();
    });
    QTimer frameDeadline;
    frameDeadline.setSingleShot(true);
    QObject::connect(&frameDeadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // After a frame drawn at the full size once every canvas that shows has painted into it: a canvas
    // paints while the frame is prepared, so the frame that follows its paint shows it.
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (grabbing || (size.isValid() && window->contentItem()->size() != QSizeF(size)))
            return;
        // The main window hides some canvases for a moment after each resize; the next frames show them.
        // (A frame asked for by update(): requestUpdate() alone draws one that reports no swap.)
        if (window->property("isResizing").toBool()) {
            window->update();
            return;
        }
        unpainted.clear();
        FindUnpainted(window->contentItem(), unpainted);
        if (!unpainted.isEmpty() && !waitedTooLong) {
            if (!canvasDeadline.isActive())
                canvasDeadline.start();
            return;
        }
        grabbing = true;
        QSharedPointer<QQuickItemGrabResult> grab = window->contentItem()->grabToImage();
        if (!grab) {
            loop.quit();
            return;
        }
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, &loop, [&, grab] {
            image = grab->image();
            taken = true;
            loop.quit();
        });
    });
    frameDeadline.start(kFrameWaitMs);
    window->update();
    window->requestUpdate();
    loop.exec();
    return taken;
}
