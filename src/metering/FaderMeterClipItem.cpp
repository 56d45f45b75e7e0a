// Fader meter clip item: outline, knob shade and knob lines as one coloured triangle strip.
#include "FaderMeterClipItem.h"

#include "ConsoleLog.h"
#include "MeterClipGeometry.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>

namespace {

// Draws the meter mask, the shade behind the knob and the knob's lines from one vertex buffer,
// with the colours held in the vertices. Setters store a value and emit only on a change; most of
// those signals mark the geometry dirty and request a paint, and updatePaintNode then rewrites the
// whole strip. Level and item height act through ApplyClipRule, which derives the clip height. Qt
// calls updatePaintNode while the GUI thread is blocked, so it reads the members without a lock.
struct sRgba {
    unsigned char r, g, b, a;
};

sRgba BytesOf(const QColor& color)
{
    return {static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.green()),
            static_cast<unsigned char>(color.blue()), static_cast<unsigned char>(color.alpha())};
}

// Shades the part of the mask that lies behind the knob.
constexpr sRgba kKnobShade = {50, 50, 50, 64};

} // namespace

cFaderMeterClipItem::cFaderMeterClipItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::widthChanged, this, &cFaderMeterClipItem::SetGeometryDirty);
    connect(this, &QQuickItem::heightChanged, this, &cFaderMeterClipItem::SetHeightDirty);
    // The loop needs signals of one pointer type, here without arguments. The dB properties are
    // absent because they reach the picture only through the clip height.
    for (auto signal : {&cFaderMeterClipItem::radiusChanged, &cFaderMeterClipItem::invertYChanged,
                        &cFaderMeterClipItem::clipHeightChanged, &cFaderMeterClipItem::colorChanged,
                        &cFaderMeterClipItem::knobHeightChanged, &cFaderMeterClipItem::knobStripeHeightChanged,
                        &cFaderMeterClipItem::knobYPosChanged, &cFaderMeterClipItem::knobStripeYPosChanged,
                        &cFaderMeterClipItem::knobColorChanged})
        connect(this, signal, this, &cFaderMeterClipItem::SetGeometryDirty);
}

void cFaderMeterClipItem::setRadius(float radius)
{
    // The comparison is made on the converted radius, so two inputs that convert to the same value
    // count as no change.
    if (MeterClip::StoreIfChanged(mRadius, MeterClip::StoredRadius(radius)))
        emit radiusChanged();
}

void cFaderMeterClipItem::setInvertY(bool invertY)
{
    if (MeterClip::StoreIfChanged(mInvertY, invertY))
        emit invertYChanged();
}

void cFaderMeterClipItem::setClipHeight(float clipHeight)
{
    if (MeterClip::StoreIfChanged(mClipHeight, clipHeight))
        emit clipHeightChanged();
}

void cFaderMeterClipItem::setColor(const QColor& color)
{
    if (!MeterClip::StoreIfChanged(mColor, color))
        return;
    emit colorChanged();
    update();
}

void cFaderMeterClipItem::setKnobHeight(float knobHeight)
{
    if (MeterClip::StoreIfChanged(mKnobHeight, knobHeight))
        emit knobHeightChanged();
}

void cFaderMeterClipItem::setKnobStripeHeight(float knobStripeHeight)
{
    if (MeterClip::StoreIfChanged(mKnobStripeHeight, knobStripeHeight))
        emit knobStripeHeightChanged();
}

void cFaderMeterClipItem::setKnobYPos(float knobYPos)
{
    if (MeterClip::StoreIfChanged(mKnobYPos, knobYPos))
        emit knobYPosChanged();
}

void cFaderMeterClipItem::setKnobStripeYPos(float knobStripeYPos)
{
    if (MeterClip::StoreIfChanged(mKnobStripeYPos, knobStripeYPos))
        emit knobStripeYPosChanged();
}

void cFaderMeterClipItem::setMinDb(int minDb)
{
    if (MeterClip::StoreIfChanged(mMinDb, minDb))
        emit minDbChanged();
}

void cFaderMeterClipItem::setMaxDb(int maxDb)
{
    if (MeterClip::StoreIfChanged(mMaxDb, maxDb))
        emit maxDbChanged();
}

void cFaderMeterClipItem::setCurrentDb(int currentDb)
{
    if (!MeterClip::StoreIfChanged(mCurrentDb, currentDb))
        return;
    // Handlers of currentDbChanged run before the clip rule and still read the previous
    // clipHeight.
    emit currentDbChanged();
    ApplyClipRule();
}

void cFaderMeterClipItem::setKnobColor(const QColor& knobColor)
{
    if (!MeterClip::StoreIfChanged(mKnobColor, knobColor))
        return;
    emit knobColorChanged();
    update();
}

// Goes through the setter, so a clipHeight set from outside lasts only until the next change of
// level or item height.
void cFaderMeterClipItem::ApplyClipRule()
{
    setClipHeight(MeterClip::ClipHeight(mCurrentDb, mMinDb, mMaxDb, float(height())));
}

void cFaderMeterClipItem::SetGeometryDirty()
{
    mGeometryDirty = true;
    update();
}

void cFaderMeterClipItem::SetHeightDirty()
{
    // The clip height depends on the item's height. The geometry is marked dirty as well because
    // the outline uses the height even when the clip height comes out the same.
    ApplyClipRule();
    SetGeometryDirty();
}

QSGNode* cFaderMeterClipItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (oldNode) {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
    } else {
        // The 3 vertices are only a starting size, as WriteGeometry reallocates; 0 means the strip
        // has no index array.
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setLineWidth(1);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node = new QSGGeometryNode();
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial());
        node->setFlag(QSGNode::OwnsMaterial);
        // A new node has no content yet, even if the flag was cleared for an earlier node.
        mGeometryDirty = true;
    }
    if (mGeometryDirty) {
        // With no outline to draw the flag stays set, so the next paint tries again. The node is
        // marked dirty in both cases, since its vertex array was reallocated.
        if (WriteGeometry(node->geometry()))
            mGeometryDirty = false;
        node->markDirty(QSGNode::DirtyGeometry);
    }
    return node;
}

bool cFaderMeterClipItem::WriteGeometry(QSGGeometry* geometry)
{
    const float w = float(width());
    const float h = float(height());
    const int n = MeterClip::OutlineVertexCount(w, h, mRadius);
    geometry->allocate(n == 0 ? 0 : 2 * n + kExtraVertices);
    if (n == 0)
        return false;
    QSGGeometry::ColoredPoint2D* v = geometry->vertexDataAsColoredPoint2D();
    auto put = [v](int i, float x, float y, sRgba c) { v[i].set(x, y, c.r, c.g, c.b, c.a); };
    // Doubling the last vertex of one shape and the first of the next yields triangles without
    // area, so separate shapes share one strip with nothing visible between them.
    auto repeat = [v](int to, int from) { v[to] = v[from]; };

    const sRgba mask = BytesOf(mColor);
    MeterClip::WriteOutline(w, h, mClipHeight, mRadius, mInvertY,
                            [&](int i, float x, float y) { put(i, x, y, mask); });
    repeat(n, n - 1);

    const float k = mKnobYPos;
    const float kh = mKnobHeight;
    const auto inKnobBand = [k, kh](float y) { return std::max(std::min(y, k + kh), k); };
    // Reads the outline back, so it must follow WriteOutline. Clamping y flattens whatever lies
    // outside the knob: with the knob at 100 and 40 high, y of 20, 120 and 200 become 100, 120 and
    // 140. Coming later in the strip, the shade is drawn over the mask.
    for (int i = 0; i < n; ++i)
        put(n + 2 + i, v[i].x, inKnobBand(v[i].y), kKnobShade);
    repeat(n + 1, n + 2);
    repeat(2 * n + 2, 2 * n + 1);

    // Three full-width lines: the knob's top, its stripe and its bottom, joined by repeats.
    const sRgba knob = BytesOf(mKnobColor);
    const float s = mKnobStripeYPos;
    const float sh = mKnobStripeHeight;
    // The stripe's position counts from the knob's top. With k = 100, kh = 40, s = 19 and sh = 2
    // the lines span 100 to 101, 119 to 121 and 139 to 140.
    const float lines[3][2] = {{k, k + 1.0f}, {k + s, k + s + sh}, {k + kh - 1.0f, k + kh}};
    int i = 2 * n + 3;
    for (int line = 0; line < 3; ++line) {
        // The first line needs no repeat here, because vertex 2n + 2 already doubles the end of
        // the shade.
        if (line > 0) {
            repeat(i, i - 1);
            ++i;
        }
        put(i++, 0.0f, lines[line][0], knob);
        repeat(i, i - 1);
        ++i;
        put(i++, w, lines[line][0], knob);
        put(i++, 0.0f, lines[line][1], knob);
        put(i++, w, lines[line][1], knob);
    }
    return true;
}

#include "moc_FaderMeterClipItem.cpp"
