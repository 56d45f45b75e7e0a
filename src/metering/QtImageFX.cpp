// Image URL builder: the grammar here is the one the colour-overlay provider reads back.
#include "QtImageFX.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <initializer_list>

namespace {

// Turns an image path plus a recolouring request into one line of text; the pixel work happens in
// the provider when QML loads that URL. The public methods differ in command name and field list,
// flatten a QColor into four integers where they take one, and end in BuildUrl, which alone writes
// the grammar. blurImage stands apart: it works on pixels at once and returns a pixmap. The only
// shared state is the singleton pointer, guarded by a mutex.
constexpr const char* kUrlPrefix = "image://MVImageFX/";

// Fields are written in base 10 as they stand; the provider judges their range.
QString BuildUrl(const char* command, const QString& inputImageUrl, std::initializer_list<int> fields)
{
    QString url = QLatin1String(kUrlPrefix) + QLatin1String(command) + QLatin1Char('(') +
                  cQtImageFX::NormalisePath(inputImageUrl);
    for (int field : fields)
        url += QLatin1Char(',') + QString::number(field, 10);
    url += QLatin1Char(')');
    return url;
}

// An invalid colour keeps an alpha of 255 in QColor; the URL carries it as four zeros.
struct sColorComponents {
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 0;
};

sColorComponents ComponentsOf(const QColor& color)
{
    // Without this test an invalid colour would go out as 0,0,0,255, opaque black. As four zeros
    // an overlay leaves plain grey and a tint makes the image fully transparent.
    if (!color.isValid())
        return {};
    return {color.red(), color.green(), color.blue(), color.alpha()};
}

QString BuildReplaceUrl(const char* command, const QString& inputImageUrl, const QColor& src, const QColor& dst)
{
    const sColorComponents s = ComponentsOf(src);
    const sColorComponents d = ComponentsOf(dst);
    return BuildUrl(command, inputImageUrl, {s.mRed, s.mGreen, s.mBlue, s.mAlpha, d.mRed, d.mGreen, d.mBlue, d.mAlpha});
}

} // namespace

cQtImageFX::~cQtImageFX() = default;

QObject* cQtImageFX::Instance(QQmlEngine*, QJSEngine*)
{
    static QMutex mutex;
    // A QPointer turns null when its object is destroyed, so the test below never sees a dangling
    // pointer after an engine has deleted the instance.
    static QPointer<cQtImageFX> instance;
    // Held until the return, so two threads cannot both find null and create two instances.
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new cQtImageFX();
    return instance;
}

QString cQtImageFX::NormalisePath(QString path)
{
    // The longer prefixes must go first. Removing ":/" first would turn "qrc:/img/a.svg" into
    // "qrcimg/a.svg", which the later steps could no longer repair.
    path.remove(QStringLiteral("qrc://"));
    path.remove(QStringLiteral("qrc:/"));
    path.remove(QStringLiteral(":/"));
    return path;
}

QString cQtImageFX::desaturate(const QString& inputImageUrl)
{
    return BuildUrl("Desaturate", inputImageUrl, {});
}

QString cQtImageFX::desaturateVector(const QString& inputImageUrl)
{
    // The Vector commands render an SVG at the requested size, so the QML side has to ask for a
    // positive width and height; otherwise the provider returns a null image.
    return BuildUrl("DesaturateVector", inputImageUrl, {});
}

QString cQtImageFX::colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha)
{
    // A component outside 0..255 is written as it is and makes the provider's colour invalid, so a
    // Red of 300 yields the plain grey image.
    return BuildUrl("OverlayFromRGBA", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorOverlay(const QString& inputImageUrl, const QColor& color)
{
    const sColorComponents c = ComponentsOf(color);
    return colorOverlay(inputImageUrl, c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha)
{
    return BuildUrl("OverlayFromRGBAVector", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, const QColor& color)
{
    const sColorComponents c = ComponentsOf(color);
    return colorOverlayVector(inputImageUrl, c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, const QColor& color, bool ForceOverlay)
{
    const sColorComponents c = ComponentsOf(color);
    // The last field selects the blend: 1 is overlay, 0 is screen. The overloads without it leave
    // the field out, which the provider reads as 0.
    return BuildUrl("OverlayFromRGBAVector", inputImageUrl,
                    {c.mRed, c.mGreen, c.mBlue, c.mAlpha, ForceOverlay ? 1 : 0});
}

QString cQtImageFX::color(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha)
{
    return BuildUrl("ColorFromRGBA", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::color(const QString& inputImageUrl, const QColor& color)
{
    const sColorComponents c = ComponentsOf(color);
    // The parameter hides the method of the same name, so the call needs "this->".
    return this->color(inputImageUrl, c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

QString cQtImageFX::colorVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha)
{
    return BuildUrl("ColorFromRGBAVector", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorVector(const QString& inputImageUrl, const QColor& color)
{
    const sColorComponents c = ComponentsOf(color);
    return colorVector(inputImageUrl, c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

QString cQtImageFX::colorReplace(const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor)
{
    return BuildReplaceUrl("ColorFrom_SrcDst", inputImageUrl, srcColor, dstColor);
}

QString cQtImageFX::colorReplaceVector(const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor)
{
    return BuildReplaceUrl("ColorFrom_SrcDstVector", inputImageUrl, srcColor, dstColor);
}

QPixmap cQtImageFX::blurImage(const QImage& inputImage)
{
    // Every pixel is read as one 32-bit alpha-first value, so other formats are converted first; the
    // conversion also gives this call its own copy.
    QImage image = inputImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // ARGB32 is not premultiplied, so full red is right at every alpha: 0x80336699 becomes
            // 0x80FF0000. Fully transparent pixels keep their stored value.
            if (alpha != 0)
                line[x] = qRgba(255, 0, 0, alpha);
        }
    }
    return QPixmap::fromImage(image);
}

#include "moc_QtImageFX.cpp"
