// Writes the raster fixtures of the image provider tests into the folder given as the only argument:
// pixels whose expected grey is known, saved losslessly with their exact alpha.
#include <QColor>
#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

bool Save(const QDir& dir, const char* name, const QImage& image)
{
    if (image.save(dir.filePath(QLatin1String(name)), "PNG"))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", name);
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Cannot make %s\n", argv[1]);
        return 1;
    }
    // Not premultiplied, so the stored channels are exactly these.
    QImage pixels(3, 1, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgba(10, 20, 31, 200));
    pixels.setPixel(1, 0, qRgba(100, 150, 200, 255));
    pixels.setPixel(2, 0, qRgba(0, 0, 0, 0));
    QImage opaque(1, 1, QImage::Format_ARGB32);
    opaque.setPixel(0, 0, qRgba(90, 90, 90, 255));
    return Save(dir, "pixels.png", pixels) && Save(dir, "Desaturate.png", opaque) ? 0 : 1;
}
