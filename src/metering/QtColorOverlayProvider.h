// The image provider "MVImageFX": serves the URLs that ImageFX writes, recolouring resource images
// on request.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

class QPainter;
class QPointF;
class QQmlEngine;

class QtColorOverlayProvider : public QQuickImageProvider
{
    Q_OBJECT

public:
    // The name under which the engine serves it, "image://MVImageFX/...".
    static constexpr const char* kProviderName = "MVImageFX";

    QtColorOverlayProvider();

    // Nothing is cached: every request loads and processes the resource again. `size` is left as it is.
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // ":/" + path, in 32-bit ARGB: an SVG rendered at exactly the requested size (null when that size is
    // not positive), a raster image at its own size.
    static QImage LoadSourceImage(const QString& path, const QSize& requestedSize, bool vector);
    // Each pixel's red, green and blue become their plain average; alpha is kept.
    static void DesaturatePixels(QImage& image);
    // Each pixel takes the colour's red, green and blue; its alpha is scaled by the colour's alpha (kept
    // for an opaque colour). An invalid colour leaves the image as it is.
    static void TintPixels(QImage& image, const QColor& color);
    // Draws `source` in weighted grey, screened (or overlaid) toward `color` and masked by the source's
    // alpha, with `painter` at `destination`. An invalid colour leaves the grey as it is.
    static void ColorizeImage(QPainter* painter, const QPointF& destination, const QImage& source, const QColor& color,
                              bool forceOverlay);
};

// Adds one new provider to the engine under kProviderName; the engine owns it from then on. The
// application and the QML test runners add it through this one call.
void AddColorOverlayProvider(QQmlEngine* engine);
