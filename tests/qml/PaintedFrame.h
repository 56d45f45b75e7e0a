// The window's picture once it shows a finished frame: the main window no longer counts as being resized
// and every canvas that shows has painted. Canvases paint only once the scene graph has made them
// available, frames after the first; a canvas that has not painted after a while is named in `unpainted`
// and the picture is taken anyway.
#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

class QQuickWindow;

// Runs the event loop until the picture is taken; `size` (when valid) is the content size to wait for.
// False when the window cannot be grabbed or no frame came within a minute.
bool GrabPaintedFrame(QQuickWindow* window, const QSize& size, QImage& image, QStringList& unpainted);
