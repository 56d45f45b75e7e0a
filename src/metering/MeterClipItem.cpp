// Meter clip item: the clip outline written straight into the node's two-float geometry.
#include "MeterClipItem.h"

#include "MeterClipGeometry.h"

// Turns a level into a clip height, and the clip height into outline vertices. A new level or a
// height update runs ApplyClipRule, and a clip height that really changes emits clipHeightChanged,
// which marks the geometry dirty, as radius and invertY changes do. UpdateGeometry rebuilds the
// strip from the stored values and the current size.
cMeterClipItem::cMeterClipItem(QQuickItem* parent) : cQSGRenderBaseItem(QStringLiteral(":/SolidColor"), 0, parent)
{
    connect(this, &cMeterClipItem::clipHeightChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::radiusChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::invertYChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
}

void cMeterClipItem::setRadius(float radius)
{
    // Cleaned before the comparison: a NaN stored as such would never equal itself and would
    // signal a change on every call.
    if (MeterClip::StoreIfChanged(mRadius, MeterClip::StoredRadius(radius)))
        emit radiusChanged();
}

void cMeterClipItem::setInvertY(bool invertY)
{
    if (MeterClip::StoreIfChanged(mInvertY, invertY))
        emit invertYChanged();
}

void cMeterClipItem::setMinDb(int minDb)
{
    if (MeterClip::StoreIfChanged(mMinDb, minDb))
        emit minDbChanged();
}

void cMeterClipItem::setMaxDb(int maxDb)
{
    if (MeterClip::StoreIfChanged(mMaxDb, maxDb))
        emit maxDbChanged();
}

void cMeterClipItem::setCurrentDb(int currentDb)
{
    if (!MeterClip::StoreIfChanged(mCurrentDb, currentDb))
        return;
    emit currentDbChanged();
    ApplyClipRule();
}

void cMeterClipItem::setClipHeight(float clipHeight)
{
    if (MeterClip::StoreIfChanged(mClipHeight, clipHeight))
        emit clipHeightChanged();
}

void cMeterClipItem::ApplyClipRule()
{
    // With the default range, level 0 and height 100 this gives (1 - 7680 / 12288) * 100 = 37.5,
    // replacing any clipHeight set directly.
    setClipHeight(MeterClip::ClipHeight(mCurrentDb, mMinDb, mMaxDb, float(height())));
}

void cMeterClipItem::HeightUpdated()
{
    ApplyClipRule();
}

void cMeterClipItem::UpdateGeometry(QSGGeometry* geometry)
{
    const float w = float(width());
    const float h = float(height());
    // Must get the same size and radius as WriteOutline below, whose indices run up to this count;
    // radius 10 in a large item gives 4 segments and 20 vertices.
    const int count = MeterClip::OutlineVertexCount(w, h, mRadius);
    geometry->allocate(count);
    if (count == 0)
        return;
    QSGGeometry::Point2D* points = geometry->vertexDataAsPoint2D();
    MeterClip::WriteOutline(w, h, mClipHeight, mRadius, mInvertY,
                            [points](int i, float x, float y) { points[i].set(x, y); });
    mGeometryDirty = false;
}

#include "moc_MeterClipItem.cpp"
