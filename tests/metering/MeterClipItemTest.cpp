// The meter clip items without drawing: the clip rule, the rounded outline and the fader item's
// knob parts as written into their geometry, and their property rules.
#include "FaderMeterClipItem.h"
#include "LogCapture.h"
#include "MeterClipGeometry.h"
#include "MeterClipItem.h"

#include <gtest/gtest.h>

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Opens the paint step and the geometry writer to the test.
class ClipProbe : public cMeterClipItem
{
public:
    using cMeterClipItem::UpdateGeometry;
    using cMeterClipItem::updatePaintNode;
    // Reads the base class's flag, which UpdateGeometry clears after writing vertices for an item
    // that has a size.
    bool GeometryDirty() const { return mGeometryDirty; }
};

// Lets a test call the paint step directly, with no window or render thread behind it.
class FaderProbe : public cFaderMeterClipItem
{
public:
    using cFaderMeterClipItem::updatePaintNode;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct sPoint {
    float x;
    float y;
};

// Copies the vertices out in strip order. The geometry must use the plain Point2D layout; coloured
// vertices have another stride and would be misread.
std::vector<sPoint> Points(const QSGGeometry& geometry)
{
    std::vector<sPoint> points;
    const auto* v = geometry.vertexDataAsPoint2D();
    for (int i = 0; i < geometry.vertexCount(); ++i)
        points.push_back({v[i].x, v[i].y});
    return points;
}

} // namespace

// The clip height is the share of the range above the level, times the item height, held within 0
// and that height. For half way: (4608 + 1536) / 12288 = 0.5, so 50 of 100. An empty range leaves
// nothing to divide by, so a level below it clips everything and a level at or above it nothing.
TEST(MeterClipRule, ClipHeightFromTheLevel)
{
    struct sCase {
        const char* mName;
        int mCurrent;
        int mMin;
        int mMax;
        float mClip; // for a height of 100
    };
    const sCase cases[] = {
        {"at the top", 4608, -7680, 4608, 0},
        {"above the top", 6000, -7680, 4608, 0},
        {"at the bottom", -7680, -7680, 4608, 100},
        {"below the bottom", -32767, -7680, 4608, 100},
        {"half way", -1536, -7680, 4608, 50},
        {"empty range, below", -10, 0, 0, 100},
        {"empty range, at", 0, 0, 0, 0},
        {"empty range, above", 10, 0, 0, 0},
    };
    for (const sCase& c : cases)
        EXPECT_FLOAT_EQ(MeterClip::ClipHeight(c.mCurrent, c.mMin, c.mMax, 100.0f), c.mClip) << c.mName;
}

TEST(MeterClipRule, BothItemsFollowTheLevelAndTheHeightButNotTheRangeAlone)
{
    ClipProbe clip;
    FaderProbe fader;
    // The getter comes in as a callable because QQuickItem has no clipHeight, and the signal is
    // named by string so that one check serves both item classes.
    auto check = [](QQuickItem& item, auto clipHeight) {
        QSignalSpy changed(&item, SIGNAL(clipHeightChanged()));
        item.setHeight(200);
        // The level has not been set yet and starts at 0, so the clip is 200 × 4608 / 12288 = 75.
        EXPECT_FLOAT_EQ(clipHeight(), 200.0f * 4608 / 12288) << "0 dB on -30..+18 dB";
        item.setProperty("currentDb", -7680);
        EXPECT_FLOAT_EQ(clipHeight(), 200.0f);
        item.setProperty("minDb", -15360);
        EXPECT_FLOAT_EQ(clipHeight(), 200.0f) << "a new range waits for the next level";
        // This level is taken against the widened range: (4608 + 5376) / (4608 + 15360) = 0.5,
        // half of 200.
        item.setProperty("currentDb", -5376);
        EXPECT_FLOAT_EQ(clipHeight(), 100.0f);
        item.setProperty("invertY", true);
        item.setHeight(100);
        EXPECT_FLOAT_EQ(clipHeight(), 50.0f);
        // The four changes are to 75, 200, 100 and 50. Neither the new minimum nor the inversion
        // adds a signal, since the clip height stays the same in both steps.
        EXPECT_EQ(changed.count(), 4);
    };
    check(clip, [&] { return clip.clipHeight(); });
    check(fader, [&] { return fader.clipHeight(); });
}

// The radius is stored as given, apart from negative and non-finite values, which become 0. The
// cap at half the shorter side applies only when the outline is built: 35 on a 40 wide item stays
// 35 but yields the 28 vertices of radius 20.
TEST(MeterClipOutline, VertexCountFollowsTheRadius)
{
    struct sCase {
        const char* mName;
        float mRadius;
        int mVertices;
        float mStored;
    };
    const sCase cases[] = {
        {"square", 0, 4, 0},           {"radius 1", 1, 12, 1},
        {"radius 10", 10, 20, 10},     {"radius 20", 20, 28, 20},
        {"capped at W/2", 35, 28, 35}, {"negative", -3, 4, 0},
        {"below 0.1", 0.05f, 4, 0.05f}, {"not a number", kNaN, 4, 0},
        {"infinite", kInf, 4, 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        ClipProbe item;
        item.setSize(QSizeF(40, 100));
        item.setRadius(c.mRadius);
        EXPECT_EQ(item.radius(), c.mStored);
        // It starts with three vertices, a count that no case expects, so a matching count shows
        // that the writer resized the geometry.
        QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 3);
        item.UpdateGeometry(&geometry);
        EXPECT_EQ(geometry.vertexCount(), c.mVertices);
        EXPECT_FALSE(item.GeometryDirty());
    }
    // The cap also applies to the height.
    EXPECT_EQ(MeterClip::OutlineVertexCount(100, 40, 35), 28);
    // A cap that leaves less than 0.1 pixel squares the corners.
    EXPECT_EQ(MeterClip::OutlineVertexCount(0.15f, 100, 5), 4);
}

TEST(MeterClipOutline, TheMaskIsTheRoundedRectangleCutToTheClipBand)
{
    struct sCase {
        const char* mName;
        float mRadius;
        bool mInvert;
        float mClip;
    };
    const sCase cases[] = {
        {"square from the top", 0, false, 30},  {"square from the bottom", 0, true, 30},
        {"round from the top", 10, false, 30},  {"round from the bottom", 10, true, 30},
        {"round, whole height", 10, false, 100}, {"round, inside a corner", 10, true, 4},
    };
    const float w = 40;
    const float h = 100;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        ClipProbe item;
        item.setSize(QSizeF(w, h));
        item.setRadius(c.mRadius);
        item.setInvertY(c.mInvert);
        // The clip height is set after the size, because a height change works it out again from
        // the level and would overwrite this value.
        item.setClipHeight(c.mClip);
        QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 3);
        item.UpdateGeometry(&geometry);
        const std::vector<sPoint> p = Points(geometry);
        // The visible band in item coordinates: a clip of 30 covers 0..30 from the top, or 70..100
        // when inverted.
        const float low = c.mInvert ? h - c.mClip : 0;
        const float high = c.mInvert ? h : c.mClip;
        for (const sPoint& v : p) {
            EXPECT_GE(v.x, 0);
            EXPECT_LE(v.x, w);
            EXPECT_GE(v.y, low);
            EXPECT_LE(v.y, high);
        }
        // The strip starts on the top edge's straight part and ends on the bottom edge's.
        const float r = c.mRadius;
        EXPECT_FLOAT_EQ(p[0].x, r);
        EXPECT_FLOAT_EQ(p[1].x, w - r);
        // Vertices outside the band are moved onto its edge and not dropped, so the strip begins
        // at the band's upper edge and the vertex count does not depend on the clip height.
        EXPECT_FLOAT_EQ(p[0].y, std::max(low, 0.0f));
        EXPECT_FLOAT_EQ(p[p.size() - 1].x, w - r);
        EXPECT_FLOAT_EQ(p[p.size() - 1].y, std::min(high, h));
        // Left and right vertices pair up across the middle.
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            // Each pair holds a left and a right vertex at one height, so their x values mirror
            // about the middle and add up to the width.
            EXPECT_FLOAT_EQ(p[i].x + p[i + 1].x, w);
            EXPECT_FLOAT_EQ(p[i].y, p[i + 1].y);
        }
        if (r > 0) {
            // The corner reaches the side half way round: at (0, r) from the top.
            const std::size_t n = (p.size() - 4) / 4;
            EXPECT_NEAR(p[2 * n].x, 0, 1e-4);
            // The height is held to the band as well: with the inverted clip of 4, the corner's
            // end at 10 moves to 96.
            EXPECT_NEAR(p[2 * n].y, std::clamp(r, low, high), 1e-4);
        }
    }
}

// An item without area leaves the geometry marked as dirty, so the outline is still written once
// the item gets a size.
TEST(MeterClipOutline, AnEmptyItemGetsNoVerticesUntilItsSizeChanges)
{
    ClipProbe item;
    item.setSize(QSizeF(0, 100));
    QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 3);
    item.UpdateGeometry(&geometry);
    EXPECT_EQ(geometry.vertexCount(), 0);
    EXPECT_TRUE(item.GeometryDirty());
    item.setWidth(20);
    EXPECT_TRUE(item.GeometryDirty());
    item.UpdateGeometry(&geometry);
    EXPECT_EQ(geometry.vertexCount(), 4);
    EXPECT_FALSE(item.GeometryDirty());
}

// The parts share one triangle strip. With n = 20 the outline takes vertices 0..19, the shaded
// copy 22..41, and the three knob lines start at 43, 49 and 55 with five vertices each. The
// vertices between them are joins, which makes 60 in all.
TEST(FaderMeterClip, WritesTheOutlineItsKnobShadeAndTheKnobLines)
{
    FaderProbe item;
    item.setSize(QSizeF(30, 200));
    item.setRadius(10);
    item.setCurrentDb(-1536); // -6 dB: half way down the -30..+18 dB range
    item.setColor(QColor(10, 20, 30, 40));
    item.setKnobColor(QColor(200, 100, 0, 255));
    item.setKnobYPos(40);
    item.setKnobHeight(30);
    item.setKnobStripeYPos(12);
    item.setKnobStripeHeight(3);

    // No scene graph takes the node here, so the test owns it and must delete it.
    std::unique_ptr<QSGNode> node(item.updatePaintNode(nullptr, nullptr));
    ASSERT_EQ(node->type(), QSGNode::GeometryNodeType);
    const QSGGeometry* geometry = static_cast<QSGGeometryNode*>(node.get())->geometry();
    const int n = MeterClip::OutlineVertexCount(30, 200, 10);
    ASSERT_EQ(n, 20);
    ASSERT_EQ(geometry->vertexCount(), 2 * n + 20);
    EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawTriangleStrip);
    const auto* v = geometry->vertexDataAsColoredPoint2D();

    auto colour = [](const QSGGeometry::ColoredPoint2D& p) { return QColor(p.r, p.g, p.b, p.a); };
    const float clip = item.clipHeight();
    EXPECT_FLOAT_EQ(clip, 100.0f);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(colour(v[i]), QColor(10, 20, 30, 40)) << i;
        EXPECT_LE(v[i].y, clip) << i;
        // The shaded copy: the same vertex, pressed into the knob band 40..70.
        EXPECT_EQ(colour(v[n + 2 + i]), QColor(50, 50, 50, 64)) << i;
        EXPECT_FLOAT_EQ(v[n + 2 + i].x, v[i].x) << i;
        // Outline vertices above or below the knob collapse onto its edges, which leaves the shade
        // only where the mask and the knob overlap.
        EXPECT_FLOAT_EQ(v[n + 2 + i].y, std::clamp(v[i].y, 40.0f, 70.0f)) << i;
    }
    // Repeats join the parts into one strip.
    for (auto [copy, of] : {std::pair{n, n - 1}, {n + 1, n + 2}, {2 * n + 2, 2 * n + 1}}) {
        // A repeated vertex makes triangles without area, so nothing is drawn between the parts.
        // Vertex 20 repeats 19, 21 repeats 22, and 42 repeats 41.
        EXPECT_FLOAT_EQ(v[copy].x, v[of].x) << copy;
        EXPECT_FLOAT_EQ(v[copy].y, v[of].y) << copy;
    }
    // The knob's top line, stripe and bottom line, across the full width.
    struct sLine {
        int mFirst;
        float mTop;
        float mBottom;
    };
    // The top and bottom lines are one pixel high inside the knob's 40..70. The stripe position
    // counts from the knob's top: 40 + 12 = 52, and its height of 3 ends it at 55.
    for (const sLine& line : {sLine{2 * n + 3, 40, 41}, sLine{2 * n + 9, 52, 55}, sLine{2 * n + 15, 69, 70}}) {
        const int f = line.mFirst;
        // The first corner comes twice to join the line to the strip before it; the other four
        // vertices draw the rectangle.
        const sPoint expected[] = {{0, line.mTop}, {0, line.mTop}, {30, line.mTop}, {0, line.mBottom}, {30, line.mBottom}};
        for (int k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(v[f + k].x, expected[k].x) << f + k;
            EXPECT_FLOAT_EQ(v[f + k].y, expected[k].y) << f + k;
            EXPECT_EQ(colour(v[f + k]), QColor(200, 100, 0, 255)) << f + k;
        }
    }
    // The join after a line stays at the height of that line's last vertex, so the triangle it
    // closes is flat.
    EXPECT_FLOAT_EQ(v[2 * n + 8].y, v[2 * n + 7].y);
    EXPECT_FLOAT_EQ(v[2 * n + 14].y, v[2 * n + 13].y);
}

TEST(FaderMeterClip, RadiusRulesAndAnEmptyItem)
{
    struct sCase {
        float mRadius;
        int mVertices;
    };
    // The outline counts twice, once for the mask and once for the shade, plus 20 for joins and
    // lines: radius 1 gives 2 × 12 + 20 = 44. Radius 500 is capped at 20 for the outline.
    for (const sCase& c : {sCase{-1, 4}, sCase{0.05f, 4}, sCase{kNaN, 4}, sCase{1, 12}, sCase{500, 28}}) {
        SCOPED_TRACE(c.mRadius);
        FaderProbe item;
        item.setSize(QSizeF(40, 100));
        item.setRadius(c.mRadius);
        EXPECT_TRUE(std::isfinite(item.radius()));
        EXPECT_GE(item.radius(), 0);
        std::unique_ptr<QSGNode> node(item.updatePaintNode(nullptr, nullptr));
        EXPECT_EQ(static_cast<QSGGeometryNode*>(node.get())->geometry()->vertexCount(), 2 * c.mVertices + 20);
    }

    FaderProbe empty;
    empty.setSize(QSizeF(40, 0));
    std::unique_ptr<QSGNode> node(empty.updatePaintNode(nullptr, nullptr));
    auto* geometryNode = static_cast<QSGGeometryNode*>(node.get());
    // Without a height even the knob lines are left out, but a node is still returned for later
    // use.
    EXPECT_EQ(geometryNode->geometry()->vertexCount(), 0);
    empty.setHeight(50);
    // The old node is filled again and returned, so the pointer above remains its only owner.
    EXPECT_EQ(empty.updatePaintNode(node.get(), nullptr), node.get());
    EXPECT_EQ(geometryNode->geometry()->vertexCount(), 4 * 2 + 20);
}

// Each item must hand back a node that is not a geometry node without deleting or filling it. This
// one lives on the stack, so it must not be deleted.
TEST(MeterClipItems, AWrongOldNodeIsLoggedAndReturnedUnchanged)
{
    LogCapture log;
    ClipProbe clip;
    FaderProbe fader;
    QSGNode plain;
    EXPECT_EQ(clip.updatePaintNode(&plain, nullptr), &plain);
    EXPECT_EQ(fader.updatePaintNode(&plain, nullptr), &plain);
    EXPECT_EQ(plain.childCount(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("Could not get geometry node")), 2);
}

// The second write of the same value is still accepted but must not signal again; in QML a
// needless signal would evaluate bindings again.
TEST(MeterClipItems, PropertyWritesAnnounceOnlyChanges)
{
    FaderProbe item;
    struct sCase {
        const char* mProperty;
        QVariant mValue;
    };
    const sCase cases[] = {
        {"radius", 4.0f},         {"invertY", true},        {"clipHeight", 12.0f},
        {"color", QColor("red")}, {"knobHeight", 30.0f},    {"knobStripeHeight", 2.0f},
        {"knobYPos", 5.0f},       {"knobStripeYPos", 9.0f}, {"minDb", -100},
        {"maxDb", 100},           {"currentDb", 50},        {"knobColor", QColor("blue")},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mProperty);
        // The notify signal is looked up through the property's own metadata, so each row needs
        // only a name and a value, and a property without such a signal fails.
        const QMetaProperty property = item.metaObject()->property(item.metaObject()->indexOfProperty(c.mProperty));
        QSignalSpy changed(&item, property.notifySignal());
        EXPECT_TRUE(item.setProperty(c.mProperty, c.mValue));
        EXPECT_TRUE(item.setProperty(c.mProperty, c.mValue));
        EXPECT_EQ(changed.count(), 1);
        // Read back before the next row, since a later write may change an earlier property:
        // currentDb recomputes the clipHeight set above.
        EXPECT_EQ(item.property(c.mProperty), c.mValue);
    }
}
