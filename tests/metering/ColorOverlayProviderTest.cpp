// The colour-overlay provider: how it reads ids (commands, paths and fields, bad ones included), its
// pixels (plain and weighted grey, screen and overlay on opaque pixels, transparency kept), and real
// Image items loading its URLs from an engine that added it as the start-up does.
#include "LogCapture.h"
#include "MeteringQmlTypes.h"
#include "QtColorOverlayProvider.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const QString kUnknown = QStringLiteral("Unknown MVImageFX Command '%1'");

QImage Request(const QString& id, QSize requested = QSize())
{
    QtColorOverlayProvider provider;
    QSize size(-7, -7);
    const QPixmap pixmap = provider.requestPixmap(id, &size, requested);
    EXPECT_EQ(size, QSize(-7, -7)) << "the full size is not reported";
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Near(int a, int b)
{
    return std::abs(a - b) <= 1;
}

::testing::AssertionResult PixelNear(QRgb got, QRgb want)
{
    if (Near(qRed(got), qRed(want)) && Near(qGreen(got), qGreen(want)) && Near(qBlue(got), qBlue(want)) &&
        Near(qAlpha(got), qAlpha(want)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "got argb " << got << ", want " << want;
}

// Screen and overlay of an opaque grey g with an opaque colour channel c.
int Screen(int g, int c)
{
    return 255 - (255 - g) * (255 - c) / 255;
}
int Overlay(int g, int c)
{
    return 2 * g < 255 ? 2 * g * c / 255 : 255 - 2 * (255 - g) * (255 - c) / 255;
}

TEST(ColorOverlayProvider, IsAPixmapProviderWithoutFlags)
{
    QtColorOverlayProvider provider;
    EXPECT_EQ(provider.imageType(), QQuickImageProvider::Pixmap);
    EXPECT_EQ(provider.flags(), QQmlImageProviderBase::Flags());
}

// Fixture pixels.png: (A200 R10 G20 B31), (255, 100, 150, 200), transparent. "Desaturate" (resource
// alias, no extension) is one opaque pixel of grey 90.
TEST(ColorOverlayProvider, ReadsIdsAndLogsUnknownCommands)
{
    struct sCase {
        const char* mId;
        QSize mRequested;
        QSize mSize;          // null image when empty
        const char* mUnknown; // the command named in the error line, if any
    };
    const sCase cases[] = {
        {"Desaturate(pixels.png)", {}, {3, 1}, nullptr},
        {"Desaturate(pixels.png", {}, {3, 1}, nullptr}, // no ")": the path runs to the end
        {"Desaturate", {}, {1, 1}, nullptr},            // no "(": the whole id is the path too
        {"Desaturate()", {}, {}, nullptr},              // ":/" alone: nothing to load
        {"Desaturate(missing.png)", {}, {}, nullptr},   // a missing raster: null, no log line
        {"desaturate(x)", {}, {}, "desaturate"},        // compared case-sensitively
        {"Blur(x)", {}, {}, "Blur"},
        {"Desaturatex", {}, {}, "Desaturatex"}, // no "(" and not a command
        {"", {}, {}, ""},
        {"DesaturateVector(OverlayTestPattern)", {}, {}, nullptr},     // no requested size
        {"DesaturateVector(OverlayTestPattern)", {0, 5}, {}, nullptr}, // a non-positive size
        {"DesaturateVector(OverlayTestPattern)", {-4, 2}, {}, nullptr},
        {"DesaturateVector(OverlayTestPattern)", {8, 3}, {8, 3}, nullptr},
        {"OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)", {256, 70}, {256, 70}, nullptr},
        {"OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)", {}, {}, nullptr},
        {"OverlayFromRGBA(pixels.png,1,2,3,4)", {64, 64}, {3, 1}, nullptr}, // raster keeps its own size
        {"ColorFromRGBA(pixels.png,1,2,3,4)", {}, {3, 1}, nullptr},
        {"ColorFromRGBAVector(OverlayTestPattern,1,2,3,4)", {4, 2}, {4, 2}, nullptr},
        {"ColorFrom_SrcDst(pixels.png,1,2,3,4,5,6,7,8)", {}, {3, 1}, nullptr},
        {"ColorFrom_SrcDstVector(OverlayTestPattern,1)", {4, 2}, {4, 2}, nullptr},
        {"ColorFromRGBA(missing.png,1,2,3,4)", {}, {}, nullptr},
    };
    for (const sCase& c : cases) {
        LogCapture log;
        const QImage image = Request(QLatin1String(c.mId), c.mRequested);
        const QString what = QStringLiteral("%1 at %2x%3")
                                 .arg(QLatin1String(c.mId))
                                 .arg(c.mRequested.width())
                                 .arg(c.mRequested.height());
        if (c.mSize.isEmpty())
            EXPECT_TRUE(image.isNull()) << what.toStdString();
        else
            EXPECT_EQ(image.size(), c.mSize) << what.toStdString();
        if (c.mUnknown) {
            EXPECT_EQ(log.Count(kUnknown.arg(QLatin1String(c.mUnknown))), 1) << what.toStdString() << "\n"
                                                                             << log.Lines().join('\n').toStdString();
        } else {
            EXPECT_TRUE(log.Lines().isEmpty()) << what.toStdString() << "\n" << log.Lines().join('\n').toStdString();
        }
    }
}

TEST(ColorOverlayProvider, DesaturateIsThePlainAverageWithAlphaKept)
{
    const QImage image = Request(QStringLiteral("Desaturate(pixels.png)"));
    ASSERT_EQ(image.size(), QSize(3, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgba(20, 20, 20, 200)); // 61 / 3, truncated
    EXPECT_EQ(image.pixel(1, 0), qRgba(150, 150, 150, 255));
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
    EXPECT_EQ(Request(QStringLiteral("Desaturate")).pixel(0, 0), qRgba(90, 90, 90, 255));
}

TEST(ColorOverlayProvider, DesaturateVectorRendersAtTheRequestedSize)
{
    // OverlayTestPattern at 4 x 2: two columns of (100, 150, 200), one white, one transparent.
    const QImage image = Request(QStringLiteral("DesaturateVector(OverlayTestPattern)"), {4, 2});
    ASSERT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixel(0, 1), qRgba(150, 150, 150, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(3, 0)), 0);
}

// The grey of (100, 150, 200) is (1100 + 2400 + 1000) / 32 = 140; white stays 255.
TEST(ColorOverlayProvider, OverlayScreensOrOverlaysTheWeightedGreyAndKeepsTransparency)
{
    struct sCase {
        const char* mId;
        QRgb mColour; // the parsed colour; 0 (transparent black) for an invalid one
        bool mOverlay;
    };
    const sCase cases[] = {
        {"OverlayFromRGBAVector(OverlayTestPattern,223,223,0,255)", qRgb(223, 223, 0), false},
        {"OverlayFromRGBAVector(OverlayTestPattern,223,223,0,255,0)", qRgb(223, 223, 0), false},
        {"OverlayFromRGBAVector(OverlayTestPattern,223,223,0,255,2)", qRgb(223, 223, 0), false},
        {"OverlayFromRGBAVector(OverlayTestPattern,223,223,0,255,abc)", qRgb(223, 223, 0), false},
        {"OverlayFromRGBAVector(OverlayTestPattern,223,223,0,255,1)", qRgb(223, 223, 0), true},
        {"OverlayFromRGBAVector(OverlayTestPattern,40,90,200,255,1)", qRgb(40, 90, 200), true},
        {"OverlayFromRGBAVector(OverlayTestPattern,0,0,0,255)", qRgb(0, 0, 0), false},
        {"OverlayFromRGBAVector(OverlayTestPattern,x,0,0,255)", qRgb(0, 0, 0), false}, // not a number: 0
        {"OverlayFromRGBAVector(OverlayTestPattern,0,0,0,99999999999)", 0, false},     // too large: 0
        {"OverlayFromRGBAVector(OverlayTestPattern,256,0,0,255)", 0, false},
        {"OverlayFromRGBAVector(OverlayTestPattern,0,-1,0,255)", 0, false},
        {"OverlayFromRGBAVector(OverlayTestPattern,0,0,0,300,1)", 0, true},
    };
    for (const sCase& c : cases) {
        const QImage image = Request(QLatin1String(c.mId), {4, 2});
        ASSERT_EQ(image.size(), QSize(4, 2)) << c.mId;
        for (int grey : {140, 255}) {
            QRgb want = qRgb(grey, grey, grey);
            if (qAlpha(c.mColour) == 255) {
                auto blend = [&](int channel) { return c.mOverlay ? Overlay(grey, channel) : Screen(grey, channel); };
                want = qRgb(blend(qRed(c.mColour)), blend(qGreen(c.mColour)), blend(qBlue(c.mColour)));
            }
            const int x = grey == 140 ? 1 : 2;
            EXPECT_TRUE(PixelNear(image.pixel(x, 1), want)) << c.mId << " on grey " << grey;
        }
        EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0) << c.mId << ": a transparent part stays transparent";
    }
}

// The tint replaces red, green and blue by the colour's and scales the pixel's alpha by the colour's;
// an invalid colour returns the image in its own colours.
TEST(ColorOverlayProvider, ColorFromRGBATintsEveryPixelAndKeepsItsAlpha)
{
    struct sCase {
        const char* mId;
        QSize mRequested;
        std::vector<QRgb> mRow; // row 0, left to right
    };
    const sCase cases[] = {
        {"ColorFromRGBA(pixels.png,204,203,203,255)", {}, {qRgba(204, 203, 203, 200), qRgba(204, 203, 203, 255), 0}},
        {"ColorFromRGBA(pixels.png,0,26,33,128)", {}, {qRgba(0, 26, 33, 100), qRgba(0, 26, 33, 128), 0}},
        {"ColorFromRGBA(pixels.png,256,0,0,255)", {}, {qRgba(10, 20, 31, 200), qRgba(100, 150, 200, 255), 0}},
        {"ColorFromRGBAVector(OverlayTestPattern,255,72,176,255)",
         {4, 2},
         {qRgb(255, 72, 176), qRgb(255, 72, 176), qRgb(255, 72, 176), 0}},
        {"ColorFromRGBAVector(OverlayTestPattern,1,2,3,0)", {4, 2}, {0, 0, 0, 0}},
    };
    for (const sCase& c : cases) {
        const QImage image = Request(QLatin1String(c.mId), c.mRequested);
        ASSERT_EQ(image.width(), int(c.mRow.size())) << c.mId;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = c.mRow[x];
            if (qAlpha(want) == 0)
                EXPECT_EQ(qAlpha(image.pixel(x, 0)), 0) << c.mId << " x " << x;
            else
                EXPECT_TRUE(PixelNear(image.pixel(x, 0), want)) << c.mId << " x " << x; // the pixmap premultiplies
        }
    }
}

TEST(ColorOverlayProvider, ColorizeImageUsesQtsGreyWeightsOnAnOpaqueSource)
{
    QImage source(1, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(100, 150, 200));
    QImage target(2, 1, QImage::Format_ARGB32);
    target.fill(0);
    QPainter painter(&target);
    // An invalid colour paints nothing, so the grey shows as it is.
    QtColorOverlayProvider::ColorizeImage(&painter, QPointF(1, 0), source, QColor(), false);
    painter.end();
    EXPECT_EQ(target.pixel(1, 0), qRgba(140, 140, 140, 255));
    EXPECT_EQ(qAlpha(target.pixel(0, 0)), 0) << "drawn at the destination point only";
}

TEST(ColorOverlayProvider, MissingSvgGivesATransparentImageOfTheRequestedSize)
{
    for (const char* id : {"OverlayFromRGBAVector(NoSuchImage,223,223,0,255)", "DesaturateVector(NoSuchImage)"}) {
        const QImage image = Request(QLatin1String(id), {256, 70});
        ASSERT_EQ(image.size(), QSize(256, 70)) << id;
        bool allTransparent = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                allTransparent = allTransparent && qAlpha(image.pixel(x, y)) == 0;
        EXPECT_TRUE(allTransparent) << id;
    }
}

// The balance meter as the radial control asks for it: grey screened toward (223, 223, 0), so red and
// green rise together above blue, which keeps the grey; its transparent corners stay transparent.
TEST(ColorOverlayProvider, RadialBalanceMeterIsRecolouredAtItsSourceSize)
{
    const QImage plain = Request(QStringLiteral("DesaturateVector(RadialBalanceMeter)"), {256, 70});
    const QImage image = Request(QStringLiteral("OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"), {256, 70});
    ASSERT_EQ(image.size(), QSize(256, 70));
    int opaque = 0;
    int coloured = 0;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++transparent;
                EXPECT_EQ(qAlpha(plain.pixel(x, y)), 0) << x << "," << y;
            } else if (qAlpha(pixel) == 255) {
                ++opaque;
                EXPECT_TRUE(Near(qRed(pixel), qGreen(pixel)) && qRed(pixel) >= qBlue(pixel))
                    << x << "," << y << std::hex << " " << pixel;
                coloured += qRed(pixel) > qBlue(pixel) + 50 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(opaque, 1000);
    EXPECT_GT(coloured, 1000);
    EXPECT_GT(transparent, 1000);
    EXPECT_EQ(qAlpha(image.pixel(0, 69)), 0) << "a bottom corner outside the arc";
    if (const char* dir = std::getenv("KX_SAVE_IMAGES"))
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/RadialBalanceMeter-overlay.png"));
}

// Image items load the builder's URLs from an engine set up as the application's: ready for a served
// image, an error (and the provider's log line) for an unknown command.
TEST(ColorOverlayProvider, ImageItemsLoadTheBuildersUrlsThroughTheEngine)
{
    static const bool registered = (RegisterMeteringQmlTypes(), true);
    (void)registered;
    QQmlEngine engine;
    AddColorOverlayProvider(&engine);
    ASSERT_NE(engine.imageProvider(QStringLiteral("MVImageFX")), nullptr);

    struct sCase {
        const char* mSource;
        const char* mStatus;
        QSize mSize;
    };
    const sCase cases[] = {
        {"ImageFX.colorOverlayVector('qrc:/RadialBalanceMeter', 0xdf, 0xdf, 0x00)", "Ready", {256, 70}},
        {"ImageFX.colorOverlayVector('qrc:/RadialBalanceMeter', Qt.rgba(0, 0, 0, 1), true)", "Ready", {256, 70}},
        {"ImageFX.desaturateVector(':/RadialBalanceMeter')", "Ready", {256, 70}},
        {"'image://MVImageFX/Blur(RadialBalanceMeter)'", "Error", {}},
    };
    for (const sCase& c : cases) {
        LogCapture log;
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport MVImageFX 1.0\nImage {\n"
                                     "  sourceSize: Qt.size(256, 70)\n"
                                     "  property string statusName: ['Null', 'Ready', 'Loading', 'Error'][status]\n"
                                     "  source: ") +
                              c.mSource + "\n}",
                          QUrl(QStringLiteral("qrc:/ImageProbe.qml")));
        std::unique_ptr<QObject> image(component.create());
        ASSERT_NE(image, nullptr) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QString status = image->property("statusName").toString();
            return status == QLatin1String("Ready") || status == QLatin1String("Error");
        }));
        EXPECT_EQ(image->property("statusName").toString().toStdString(), c.mStatus) << c.mSource;
        if (!c.mSize.isEmpty()) {
            EXPECT_EQ(image->property("implicitWidth").toInt(), c.mSize.width()) << c.mSource;
            EXPECT_EQ(image->property("implicitHeight").toInt(), c.mSize.height()) << c.mSource;
            EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
        } else {
            EXPECT_EQ(log.Count(kUnknown.arg(QLatin1String("Blur"))), 1) << log.Lines().join('\n').toStdString();
        }
    }
}

} // namespace
