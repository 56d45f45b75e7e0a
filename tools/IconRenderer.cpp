// Build-time renderer of the project's vector icons: draws each SVG given at the pixel size its root
// element declares into a PNG with an alpha channel, named after the SVG, in the output folder.
// Usage: kx_icons FONT OUTPUT_FOLDER SVG...; FONT is the typeface the icons' captions name, loaded from
// its file so that the result does not depend on the fonts of the building machine.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: kx_icons FONT OUTPUT_FOLDER SVG...\n");
        return 2;
    }
    if (QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1])) < 0) {
        std::fprintf(stderr, "kx_icons: cannot load the font %s\n", argv[1]);
        return 1;
    }
    const QDir outputDir(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "kx_icons: cannot create %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const QString input = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(input);
        const QSize size = renderer.defaultSize();
        if (!renderer.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "kx_icons: %s is not a drawable SVG\n", argv[i]);
            return 1;
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
        painter.end();
        const QString output = outputDir.filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".png"));
        if (!image.convertToFormat(QImage::Format_ARGB32).save(output, "PNG")) {
            std::fprintf(stderr, "kx_icons: cannot write %s\n", qPrintable(output));
            return 1;
        }
    }
    return 0;
}
