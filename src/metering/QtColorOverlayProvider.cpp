// Colour-overlay image provider: reads the command and fields that ImageFX wrote and recolours the
// resource image accordingly.
#include "QtColorOverlayProvider.h"

#include "ConsoleLog.h"

#include <QPainter>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>
#include <QSvgRenderer>

namespace {

enum class eCommand { Desaturate, OverlayFromRGBA, ColorFromRGBA, ColorFromSrcDst };

struct sCommandName {
    const char* mName;
    eCommand mCommand;
    bool mVector;
};

constexpr sCommandName kCommands[] = {
    {"Desaturate", eCommand::Desaturate, false},
    {"DesaturateVector", eCommand::Desaturate, true},
    {"OverlayFromRGBA", eCommand::OverlayFromRGBA, false},
    {"OverlayFromRGBAVector", eCommand::OverlayFromRGBA, true},
    {"ColorFromRGBA", eCommand::ColorFromRGBA, false},
    {"ColorFromRGBAVector", eCommand::ColorFromRGBA, true},
    {"ColorFrom_SrcDst", eCommand::ColorFromSrcDst, false},
    {"ColorFrom_SrcDstVector", eCommand::ColorFromSrcDst, true},
};

// "<command>(<arguments>)": without "(" the whole id is both the command and the arguments; without a
// ")" after the "(" the arguments run to the end.
struct sRequest {
    QString mCommand;
    QString mArguments;
};

sRequest SplitId(const QString& id)
{
    const qsizetype open = id.indexOf(QLatin1Char('('));
    const qsizetype close = id.indexOf(QLatin1Char(')'));
    const qsizetype start = open < 0 ? 0 : open + 1;
    const qsizetype end = close >= start ? close : id.size();
    return {open < 0 ? id : id.left(open), id.mid(start, end - start)};
}

// Field i as QString::toInt reads it; not a number, out of int range or missing reads as 0.
int Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index].toInt(nullptr, 10) : 0;
}

// Valid only with all four components in 0..255.
QColor ColourFromFields(const QStringList& fields, int first)
{
    int components[4];
    for (int i = 0; i < 4; ++i) {
        components[i] = Field(fields, first + i);
        if (components[i] < 0 || components[i] > 255)
            return QColor();
    }
    return QColor(components[0], components[1], components[2], components[3]);
}

QString ResourceName(const QString& path)
{
    return QStringLiteral(":/") + path;
}

// A transparent ARGB32 image of exactly `size`; null when the size is not positive or too large.
QImage BlankImage(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    image.fill(0);
    return image;
}

// The whole document onto the whole of the painter's image; a missing or broken document draws nothing.
void RenderSvg(const QString& path, QPainter& painter, const QSize& size)
{
    QSvgRenderer renderer(ResourceName(path));
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
}

// The image with `color` laid over it as the vector overlay does; a null image stays null.
QImage Overlay(QImage image, const QColor& color, bool forceOverlay)
{
    if (image.isNull())
        return image;
    QPainter painter(&image);
    QtColorOverlayProvider::ColorizeImage(&painter, QPointF(0, 0), image, color, forceOverlay);
    painter.end();
    return image;
}

QImage OverlayVector(const QString& path, const QSize& requestedSize, const QColor& color, bool forceOverlay)
{
    QImage image = BlankImage(requestedSize);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    RenderSvg(path, painter, requestedSize);
    QtColorOverlayProvider::ColorizeImage(&painter, QPointF(0, 0), image, color, forceOverlay);
    painter.end();
    return image;
}

} // namespace

QtColorOverlayProvider::QtColorOverlayProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

QPixmap QtColorOverlayProvider::requestPixmap(const QString& id, QSize*, const QSize& requestedSize)
{
    const sRequest request = SplitId(id);
    const sCommandName* match = nullptr;
    for (const sCommandName& command : kCommands) {
        if (request.mCommand == QLatin1String(command.mName)) {
            match = &command;
            break;
        }
    }
    if (!match) {
        LOG_ERROR("Unknown MVImageFX Command '%s'", request.mCommand.toLatin1().constData());
        return {};
    }

    if (match->mCommand == eCommand::Desaturate) {
        QImage image = LoadSourceImage(request.mArguments, requestedSize, match->mVector);
        DesaturatePixels(image);
        return QPixmap::fromImage(image);
    }

    const QStringList fields = request.mArguments.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QString path = fields.value(0);
    switch (match->mCommand) {
    case eCommand::OverlayFromRGBA: {
        const QColor color = ColourFromFields(fields, 1);
        const bool forceOverlay = Field(fields, 5) == 1;
        if (match->mVector)
            return QPixmap::fromImage(OverlayVector(path, requestedSize, color, forceOverlay));
        // The raster form recolours the loaded image the same way.
        return QPixmap::fromImage(Overlay(LoadSourceImage(path, requestedSize, false), color, forceOverlay));
    }
    case eCommand::ColorFromRGBA: {
        QImage image = LoadSourceImage(path, requestedSize, match->mVector);
        TintPixels(image, ColourFromFields(fields, 1));
        return QPixmap::fromImage(image);
    }
    case eCommand::ColorFromSrcDst:
        // No screen asks for this; the image comes back in its own colours.
        return QPixmap::fromImage(LoadSourceImage(path, requestedSize, match->mVector));
    case eCommand::Desaturate:
        break;
    }
    return {};
}

QImage QtColorOverlayProvider::LoadSourceImage(const QString& path, const QSize& requestedSize, bool vector)
{
    if (vector) {
        QImage image = BlankImage(requestedSize);
        if (image.isNull())
            return image;
        QPainter painter(&image);
        RenderSvg(path, painter, requestedSize);
        painter.end();
        return image;
    }
    QImage image;
    image.load(ResourceName(path));
    return image.convertToFormat(QImage::Format_ARGB32);
}

void QtColorOverlayProvider::DesaturatePixels(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
}

void QtColorOverlayProvider::TintPixels(QImage& image, const QColor& color)
{
    if (image.isNull() || !color.isValid())
        return;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    const int alpha = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(red, green, blue, qAlpha(line[x]) * alpha / 255);
    }
}

void QtColorOverlayProvider::ColorizeImage(QPainter* painter, const QPointF& destination, const QImage& source,
                                           const QColor& color, bool forceOverlay)
{
    if (source.isNull())
        return;
    const bool hasAlpha = source.hasAlphaChannel();
    const QImage s = source.convertToFormat(hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QImage d(s.size(), s.format());
    d.setDevicePixelRatio(s.devicePixelRatio());

    // Qt's qGray weighting, on the stored (premultiplied) channels, so the grey never exceeds the alpha.
    for (int y = 0; y < s.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(s.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(d.scanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            const int grey = (11 * qRed(in[x]) + 16 * qGreen(in[x]) + 5 * qBlue(in[x])) / 32;
            out[x] = qRgba(grey, grey, grey, qAlpha(in[x]));
        }
    }

    QPainter blend(&d);
    blend.setCompositionMode(forceOverlay ? QPainter::CompositionMode_Overlay : QPainter::CompositionMode_Screen);
    // An invalid colour paints as transparent black, which leaves the grey unchanged.
    blend.fillRect(d.rect(), color.isValid() ? color : QColor(Qt::transparent));
    blend.end();

    if (hasAlpha) {
        QPainter mask(&d);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(0, 0, s);
        mask.end();
    }

    painter->drawImage(destination, d);
}

void AddColorOverlayProvider(QQmlEngine* engine)
{
    engine->addImageProvider(QLatin1String(QtColorOverlayProvider::kProviderName), new QtColorOverlayProvider());
}

#include "moc_QtColorOverlayProvider.cpp"
