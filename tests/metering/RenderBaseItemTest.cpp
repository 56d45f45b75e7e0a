// The render base item without drawing: its repaint flags, painted with the change or at the show, the
// base geometry writer, the colour-texture layout, and the generated textures and shader stages in the
// resources.
#include "FaderMeterClipItem.h"
#include "GlobalUpdate.h"
#include "HistoryGraphItem.h"
#include "MeterClipItem.h"
#include "QSGRenderBaseItem.h"
#include "RTAGraphItem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

namespace {

// Two vertices per row of a 4-record capacity: writes as many as the item is wide, at most 4.
class BaseProbe : public cQSGRenderBaseItem
{
public:
    BaseProbe(unsigned long capacity) : cQSGRenderBaseItem(QStringLiteral(":/SolidColor"), capacity) {}
    using cQSGRenderBaseItem::UpdateGeometry;
    bool GeometryDirty() const { return mGeometryDirty; }
    bool UpdatePending() const { return mUpdatePending; }
    void Settle()
    {
        mGeometryDirty = false;
        mUpdatePending = false;
    }
    int mBuilds = 0;

protected:
    void BuildGeometry() override
    {
        ++mBuilds;
        for (mVertexCount = 0; mVertexCount < 4; ++mVertexCount) {
            sColorTextureVertex& v = mVertices[mVertexCount];
            v = {float(mVertexCount), 1.0f, 0.5f, 0.25f, 0, 0, 0, 0};
            v.SetColor(0x80402010u);
        }
    }
};

// An item of type T whose node is made without a window: the colour-texture ones draw in flat colour.
template <class T>
class NodeMaker : public T
{
public:
    NodeMaker()
    {
        if constexpr (std::is_base_of_v<cQSGRenderBaseItem, T>)
            this->mUseFlatColor = true;
        this->setSize(QSizeF(40, 120));
    }
    QSGNode* MakeNode() { return this->updatePaintNode(nullptr, nullptr); }
};

struct sGeometryShape {
    int mAttributeCount = 0;
    int mStride = 0;
    int mFirstTuple = 0;
    int mFirstType = 0;

    explicit sGeometryShape(const QSGGeometry& geometry)
        : mAttributeCount(geometry.attributeCount()), mStride(geometry.sizeOfVertex())
    {
        // A count out of reason means the set is gone: its attribute pointer is not followed.
        if (mAttributeCount < 1 || mAttributeCount > 4)
            return;
        mFirstTuple = geometry.attributes()[0].tupleSize;
        mFirstType = geometry.attributes()[0].type;
    }
    bool operator==(const sGeometryShape&) const = default;
};

// Makes an item of type T in memory of its own, takes its node, destroys the item and overwrites where it
// lay, as a later allocation would: answers the shape of the node's geometry before and after.
template <class T>
std::pair<sGeometryShape, sGeometryShape> ShapeBeforeAndAfterTheItemGoes()
{
    alignas(NodeMaker<T>) unsigned char place[sizeof(NodeMaker<T>)];
    auto* item = new (place) NodeMaker<T>();
    std::unique_ptr<QSGNode> node(item->MakeNode());
    const QSGGeometry& geometry = *static_cast<QSGGeometryNode*>(node.get())->geometry();
    const sGeometryShape before(geometry);
    item->~NodeMaker<T>();
    std::memset(place, 0xA5, sizeof(place));
    return {before, sGeometryShape(geometry)};
}

} // namespace

// The render thread draws the last frame's nodes while the GUI thread deletes items (a page or a strip
// that goes), and frees the nodes only at the next synchronisation: nothing a node draws with may lie in
// the item. A geometry keeps a reference to its attribute set; one kept in the item crashed the renderer
// once the item's memory was reused.
TEST(RenderBaseItem, EveryMeterItemsNodeOutlivesItsItem)
{
    struct sCase {
        const char* mName;
        std::function<std::pair<sGeometryShape, sGeometryShape>()> mWalk;
        int mAttributes;
        int mStride;
    };
    const sCase cases[] = {
        {"meter clip", ShapeBeforeAndAfterTheItemGoes<cMeterClipItem>, 1, 8},
        {"analyser", ShapeBeforeAndAfterTheItemGoes<cRTAGraphItemSTD>, 3, 20},
        {"analyser over the GEQ", ShapeBeforeAndAfterTheItemGoes<cRTAGraphItemGEQ>, 3, 20},
        {"analyser over the PEQ", ShapeBeforeAndAfterTheItemGoes<cRTAGraphItemPEQ>, 3, 20},
        {"fader meter clip", ShapeBeforeAndAfterTheItemGoes<cFaderMeterClipItem>, 2, 12},
        {"history graph", ShapeBeforeAndAfterTheItemGoes<cHistoryGraphItem>, 1, 8},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const auto [before, after] = c.mWalk();
        EXPECT_EQ(before.mAttributeCount, c.mAttributes);
        EXPECT_EQ(before.mStride, c.mStride);
        EXPECT_EQ(after.mAttributeCount, before.mAttributeCount) << "the attribute set went with the item";
        EXPECT_EQ(after.mStride, before.mStride);
        EXPECT_TRUE(after == before);
    }
}

// A change is painted in the frame of the change: a reading that the tick announces in the tick's frame,
// not a tick later beside the items the same reading moved at once.
TEST(RenderBaseItem, RepaintsInTheFrameOfTheChangeAndOnlyWhileVisible)
{
    BaseProbe item(0);
    EXPECT_TRUE(item.GeometryDirty());
    EXPECT_FALSE(item.UpdatePending()) << "a new item paints when it joins a window, not at a tick";
    EXPECT_EQ(item.color(), QColor(QStringLiteral("white")));

    item.setVisible(false);
    item.Settle();
    QSignalSpy colour(&item, &cQSGRenderBaseItem::colorChanged);
    item.setColor(QColor(QStringLiteral("white")));
    EXPECT_EQ(colour.count(), 0);
    EXPECT_FALSE(item.UpdatePending()) << "the same colour asks for nothing";
    item.setColor(QColor(QStringLiteral("red")));
    EXPECT_EQ(colour.count(), 1);
    EXPECT_TRUE(item.UpdatePending()) << "a hidden item keeps the change for its show";
    EXPECT_FALSE(item.GeometryDirty()) << "a colour leaves the geometry";
    cGlobalUpdate::Instance()->UpdateTimer();
    EXPECT_TRUE(item.UpdatePending()) << "a tick paints no hidden item";
    item.setVisible(true);
    EXPECT_TRUE(item.GeometryDirty()) << "turning visible rebuilds";
    EXPECT_FALSE(item.UpdatePending()) << "painted in the frame that shows it";

    struct sCase {
        const char* mName;
        void (*mChange)(BaseProbe&);
    };
    const sCase cases[] = {
        {"width", [](BaseProbe& i) { i.setWidth(i.width() + 1); }},
        {"height", [](BaseProbe& i) { i.setHeight(i.height() + 1); }},
        {"width hook", [](BaseProbe& i) { i.SetWidthDirty(); }},
    };
    for (const sCase& c : cases) {
        item.setVisible(false);
        item.Settle();
        c.mChange(item);
        EXPECT_TRUE(item.GeometryDirty()) << c.mName;
        EXPECT_TRUE(item.UpdatePending()) << c.mName << " while hidden";
        item.setVisible(true);
        item.Settle();
        c.mChange(item);
        EXPECT_TRUE(item.GeometryDirty()) << c.mName;
        EXPECT_FALSE(item.UpdatePending()) << c.mName << " painted at once while visible";
    }
}

TEST(RenderBaseItem, BaseGeometryCopiesTheBuiltRecords)
{
    QSGGeometry geometry(cQSGRenderBaseItem::ColorTextureAttributes(), 3);
    BaseProbe none(0);
    none.setSize(QSizeF(10, 10));
    none.UpdateGeometry(&geometry);
    EXPECT_EQ(geometry.vertexCount(), 3) << "without a vertex array the geometry is left alone";
    EXPECT_EQ(none.mBuilds, 0);

    BaseProbe item(4);
    item.UpdateGeometry(&geometry);
    EXPECT_EQ(geometry.vertexCount(), 0) << "an empty item gets no vertices";
    EXPECT_TRUE(item.GeometryDirty());
    item.setSize(QSizeF(10, 10));
    item.UpdateGeometry(&geometry);
    ASSERT_EQ(geometry.vertexCount(), 4);
    EXPECT_FALSE(item.GeometryDirty());
    const auto* bytes = static_cast<const unsigned char*>(geometry.vertexData());
    const unsigned char colour[] = {0x10, 0x20, 0x40, 0x80};
    EXPECT_EQ(std::memcmp(bytes + 3 * 20 + 16, colour, 4), 0) << "colour bytes lowest first, after 4 floats";
    float x;
    std::memcpy(&x, bytes + 3 * 20, sizeof x);
    EXPECT_EQ(x, 3.0f);
}

TEST(RenderBaseItem, ColourTextureLayoutIsThreeAttributesInTwentyBytes)
{
    const QSGGeometry::AttributeSet& set = cQSGRenderBaseItem::ColorTextureAttributes();
    EXPECT_EQ(&set, &cQSGRenderBaseItem::ColorTextureAttributes()) << "built once and shared";
    ASSERT_EQ(set.count, 3);
    EXPECT_EQ(set.stride, 20);
    struct sCase {
        int mTuple;
        int mType;
    };
    const sCase expected[] = {{2, QSGGeometry::FloatType}, {2, QSGGeometry::FloatType}, {4, QSGGeometry::UnsignedByteType}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.attributes[i].position, i);
        EXPECT_EQ(set.attributes[i].tupleSize, expected[i].mTuple);
        EXPECT_EQ(set.attributes[i].type, expected[i].mType);
    }
}

TEST(MeterResources, GeneratedTexturesAndShaderStages)
{
    // PNG colour type at byte 25 of the file: 2 is RGB, 6 RGBA; the bit depth at byte 24.
    struct sCase {
        const char* mName;
        int mColourType;
    };
    for (const sCase& c : {sCase{":/SolidColor", 2}, sCase{":/RTABarGradient", 6}}) {
        SCOPED_TRACE(c.mName);
        QFile file(QString::fromLatin1(c.mName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        ASSERT_GT(png.size(), 26);
        EXPECT_EQ(png.mid(1, 3), QByteArray("PNG"));
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], c.mColourType);
    }

    const QImage solid(QStringLiteral(":/SolidColor"));
    ASSERT_EQ(solid.size(), QSize(64, 64));
    EXPECT_FALSE(solid.hasAlphaChannel());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(solid.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;

    const QImage gradient(QStringLiteral(":/RTABarGradient"));
    ASSERT_EQ(gradient.size(), QSize(64, 64));
    // Named columns of the ramp in the top-left quarter; white elsewhere; opaque everywhere.
    struct sColumn {
        int mX;
        int mGrey;
    };
    for (const sColumn& c : {sColumn{0, 168}, sColumn{15, 242}, sColumn{29, 185}, sColumn{30, 191}, sColumn{31, 207}})
        for (int y : {0, 17, 31})
            EXPECT_EQ(gradient.pixel(c.mX, y), qRgba(c.mGrey, c.mGrey, c.mGrey, 255)) << c.mX << "," << y;
    for (int x = 1; x < 15; ++x)
        EXPECT_GT(qRed(gradient.pixel(x, 5)), qRed(gradient.pixel(x - 1, 5))) << "rising at " << x;
    for (int x = 16; x < 30; ++x)
        EXPECT_LT(qRed(gradient.pixel(x, 5)), qRed(gradient.pixel(x - 1, 5))) << "falling at " << x;
    for (auto [x, y] : {std::pair{32, 0}, {0, 32}, {63, 63}, {40, 10}})
        EXPECT_EQ(gradient.pixel(x, y), qRgba(255, 255, 255, 255)) << x << "," << y;

    for (const char* stage : {":/ColorTextureVert", ":/ColorTextureFrag"}) {
        QFile file(QString::fromLatin1(stage));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << stage;
        EXPECT_GT(file.size(), 0) << stage;
    }
}
