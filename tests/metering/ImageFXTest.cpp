// The image URL builder: the grammar the provider reads back, path normalisation, the colour fields of
// valid and invalid colours, the singleton's life across engines and the red silhouette of blurImage.
#include "MeteringQmlTypes.h"
#include "QtImageFX.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The singleton's registration, once for the whole program.
void RegisterOnce()
{
    // The comma expression calls the registration and then yields true, so the static's one-time
    // initialisation is what keeps later calls from registering again.
    static const bool registered = (RegisterMeteringQmlTypes(), true);
    (void)registered;
}

// Asks Instance anew on each call instead of keeping a reference, because an engine that used the
// singleton deletes it when it goes. Use the result at once and do not hold it across the end of
// an engine.
cQtImageFX& ImageFX()
{
    return *static_cast<cQtImageFX*>(cQtImageFX::Instance(nullptr, nullptr));
}

// One row of the URL table. The builder is a callable, so each row picks its own overload and
// argument types, and nothing runs while the table is initialised: the singleton is first needed
// when the test calls mBuild.
struct sUrlCase {
    const char* mName;
    std::function<QString(cQtImageFX&)> mBuild;
    const char* mUrl;
};

// Stands above the table with the colour below; the rows' lambdas use both directly, without a
// capture.
const QString kMeter = QStringLiteral("qrc:/RadialBalanceMeter");
// 223 is 0xdf, so the rows with integers and those with this colour must give the same URL.
const QColor kYellowish(223, 223, 0);

// Fields follow the path in the order red, green, blue, alpha. An alpha left out is written as
// 255, and the force flag adds a fifth field, 1 or 0, only when it is passed. Integers go out as
// they are, even -1 or 300; the provider judges the range when it reads them. An invalid colour
// gives the same fields as transparent black. In paths the prefix is cut out wherever it stands,
// so "a:/b" becomes "ab", while "QRC:x" stays whole.
const sUrlCase kUrlCases[] = {
    {"vector overlay, alpha defaulted", [](cQtImageFX& fx) { return fx.colorOverlayVector(kMeter, 0xdf, 0xdf, 0x00); },
     "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"},
    {"vector overlay of a colour", [](cQtImageFX& fx) { return fx.colorOverlayVector(kMeter, kYellowish); },
     "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"},
    {"forced overlay", [](cQtImageFX& fx) { return fx.colorOverlayVector(kMeter, kYellowish, true); },
     "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255,1)"},
    {"overlay not forced", [](cQtImageFX& fx) { return fx.colorOverlayVector(kMeter, kYellowish, false); },
     "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255,0)"},
    {"raster overlay", [](cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral(":/a.png"), 1, 2, 3, 4); },
     "image://MVImageFX/OverlayFromRGBA(a.png,1,2,3,4)"},
    {"raster overlay of a colour",
     [](cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral("a"), QColor(1, 2, 3, 4)); },
     "image://MVImageFX/OverlayFromRGBA(a,1,2,3,4)"},
    {"colour", [](cQtImageFX& fx) { return fx.color(QStringLiteral("a"), 5, 6, 7); },
     "image://MVImageFX/ColorFromRGBA(a,5,6,7,255)"},
    {"colour of a colour", [](cQtImageFX& fx) { return fx.color(QStringLiteral("a"), QColor(5, 6, 7, 8)); },
     "image://MVImageFX/ColorFromRGBA(a,5,6,7,8)"},
    {"vector colour", [](cQtImageFX& fx) { return fx.colorVector(QStringLiteral("a"), QColor(Qt::white)); },
     "image://MVImageFX/ColorFromRGBAVector(a,255,255,255,255)"},
    {"vector colour of integers", [](cQtImageFX& fx) { return fx.colorVector(QStringLiteral("a"), 1, 2, 3, 4); },
     "image://MVImageFX/ColorFromRGBAVector(a,1,2,3,4)"},
    {"replace writes nine fields",
     [](cQtImageFX& fx) { return fx.colorReplace(QStringLiteral("a"), QColor(1, 2, 3, 4), QColor(5, 6, 7, 8)); },
     "image://MVImageFX/ColorFrom_SrcDst(a,1,2,3,4,5,6,7,8)"},
    {"vector replace", [](cQtImageFX& fx) { return fx.colorReplaceVector(QStringLiteral("a"), QColor(), Qt::red); },
     "image://MVImageFX/ColorFrom_SrcDstVector(a,0,0,0,0,255,0,0,255)"},
    {"an invalid colour is four zeros", [](cQtImageFX& fx) { return fx.colorOverlayVector(kMeter, QColor()); },
     "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,0,0,0,0)"},
    {"integers unchecked", [](cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral("a"), -1, 300, 0, 255); },
     "image://MVImageFX/OverlayFromRGBA(a,-1,300,0,255)"},
    {"an HSV colour as red, green, blue",
     [](cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral("a"), QColor::fromHsv(0, 255, 255)); },
     "image://MVImageFX/OverlayFromRGBA(a,255,0,0,255)"},
    {"desaturate of a resource path", [](cQtImageFX& fx) { return fx.desaturate(QStringLiteral(":/x")); },
     "image://MVImageFX/Desaturate(x)"},
    {"desaturate of a qrc URL", [](cQtImageFX& fx) { return fx.desaturate(QStringLiteral("qrc:/x")); },
     "image://MVImageFX/Desaturate(x)"},
    {"desaturate of a bare path", [](cQtImageFX& fx) { return fx.desaturate(QStringLiteral("x")); },
     "image://MVImageFX/Desaturate(x)"},
    {"three slashes keep one", [](cQtImageFX& fx) { return fx.desaturate(QStringLiteral("qrc:///x")); },
     "image://MVImageFX/Desaturate(/x)"},
    {"colon and slash go anywhere", [](cQtImageFX& fx) { return fx.desaturate(QStringLiteral("a:/b")); },
     "image://MVImageFX/Desaturate(ab)"},
    {"removal is case-sensitive", [](cQtImageFX& fx) { return fx.desaturateVector(QStringLiteral("QRC:x")); },
     "image://MVImageFX/DesaturateVector(QRC:x)"},
};

TEST(ImageFX, BuildsTheUrlGrammar)
{
    for (const sUrlCase& c : kUrlCases)
        EXPECT_EQ(c.mBuild(ImageFX()).toStdString(), c.mUrl) << c.mName;
}

TEST(ImageFX, QmlReachesTheSingletonAndItsOverloads)
{
    // Has to come before the component is created, since the import of MVImageFX in its text
    // resolves against this registration.
    RegisterOnce();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Covers what the C++ table cannot: QML choosing an overload from script values. Three numbers
    // leave alpha to its default, Qt.rgba passes a colour, and the strings 'red' and 'blue' must
    // be converted to colours.
    component.setData(
        "import QtQml\nimport MVImageFX 1.0\nQtObject {\n"
        "  property string ints: ImageFX.colorOverlayVector('qrc:/RadialBalanceMeter', 0xdf, 0xdf, 0x00)\n"
        "  property string forced: ImageFX.colorOverlayVector(':/m', Qt.rgba(0, 0, 1, 1), true)\n"
        "  property string replaced: ImageFX.colorReplace('m', 'red', 'blue')\n"
        "}",
        QUrl(QStringLiteral("qrc:/ImageFXProbe.qml")));
    std::unique_ptr<QObject> object(component.create());
    // Stops here on a QML error, as the lines below use the object; the error string then names
    // the failing import or expression.
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("ints").toString(),
              QStringLiteral("image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"));
    // Qt.rgba takes parts from 0 to 1, so (0, 0, 1, 1) becomes 0,0,255,255, and the true adds the
    // last 1.
    EXPECT_EQ(object->property("forced").toString(),
              QStringLiteral("image://MVImageFX/OverlayFromRGBAVector(m,0,0,255,255,1)"));
    EXPECT_EQ(object->property("replaced").toString(),
              QStringLiteral("image://MVImageFX/ColorFrom_SrcDst(m,255,0,0,255,0,0,255,255)"));
}

TEST(ImageFX, OneInstanceAtATimeAndANewOneAfterAnEngineDeletedIt)
{
    RegisterOnce();
    QObject* first = cQtImageFX::Instance(nullptr, nullptr);
    EXPECT_EQ(cQtImageFX::Instance(nullptr, nullptr), first);
    // Without a parent, the object's life is left to the engine that takes it up below.
    EXPECT_EQ(first->parent(), nullptr);

    // Declared outside the block so that it outlives the engine. A QPointer turns null when its
    // object is destroyed, which lets the test see the deletion without touching the dead object.
    QPointer<QObject> owned;
    {
        // The order of these locals matters: they are destroyed in reverse, the QML object first
        // and the engine last, and the singleton goes with the engine.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport MVImageFX 1.0\nQtObject { property var fx: ImageFX }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        owned = object->property("fx").value<QObject*>();
        // QML gets the very object that C++ callers already hold, not a second one made for the
        // engine.
        EXPECT_EQ(owned, first);
    }
    // The engine owned and deleted it; the next caller must not get the dead object.
    EXPECT_TRUE(owned.isNull());
    // Not compared with first, which dangles by now: a new object may well be placed at the same
    // address.
    QObject* next = cQtImageFX::Instance(nullptr, nullptr);
    ASSERT_NE(next, nullptr);
    // A call that returns text shows that the new object works, beyond being non-null.
    EXPECT_FALSE(static_cast<cQtImageFX*>(next)->desaturate(QStringLiteral("x")).isEmpty());
}

TEST(ImageFX, BlurImageIsTheRedShapeWithTheImagesOwnAlpha)
{
    struct sCase {
        const char* mName;
        QImage::Format mFormat;
        QRgb mIn;
        QRgb mOut;
    };
    // Only the input's alpha reaches the output; its colour does not matter, so even opaque blue
    // turns red. The RGB888 row has no alpha to keep and counts as opaque, 255.
    const sCase cases[] = {
        // Not reddened; a pixmap keeps no colour under alpha 0.
        {"transparent stays transparent", QImage::Format_ARGB32, qRgba(12, 34, 56, 0), qRgba(0, 0, 0, 0)},
        {"half alpha, any colour", QImage::Format_ARGB32, qRgba(10, 200, 30, 128), qRgba(255, 0, 0, 128)},
        {"opaque", QImage::Format_ARGB32, qRgba(0, 0, 255, 255), qRgba(255, 0, 0, 255)},
        {"premultiplied input", QImage::Format_ARGB32_Premultiplied, qRgba(64, 0, 0, 128), qRgba(255, 0, 0, 128)},
        {"no alpha channel", QImage::Format_RGB888, qRgb(1, 2, 3), qRgba(255, 0, 0, 255)},
    };
    for (const sCase& c : cases) {
        // Two pixels wide, so that the check of the second one also shows that the work goes on
        // past the first. Both are set because a new QImage holds uninitialised data.
        QImage input(2, 1, c.mFormat);
        input.setPixel(0, 0, c.mIn);
        input.setPixel(1, 0, c.mIn);
        // copy() gives the reference its own pixels. A plain assignment would share them with the
        // input, and a write into the shared data would then show in both and go unnoticed.
        const QImage before = input.copy();
        // A pixmap may hold its colours premultiplied. The conversion brings back plain values, so
        // red under alpha 128 reads as 255 again and can be compared exactly.
        const QImage out = ImageFX().blurImage(input).toImage().convertToFormat(QImage::Format_ARGB32);
        // The size must hold before pixel(1, 0) is read, as that position has to lie inside the
        // image.
        ASSERT_EQ(out.size(), QSize(2, 1)) << c.mName;
        EXPECT_EQ(out.pixel(1, 0), c.mOut) << c.mName << std::hex << " got " << out.pixel(1, 0);
        EXPECT_EQ(input, before) << c.mName << ": the caller's image changed";
    }
}

TEST(ImageFX, BlurImageOfANullImageIsANullPixmap)
{
    // A null image has no pixels to work on; the result must be null too, not an empty picture of
    // some size.
    EXPECT_TRUE(ImageFX().blurImage(QImage()).isNull());
}

} // namespace
