// The response graph's frame: bands, fills, the combined curve, the 0 dB line and the drag handles as
// one triangle strip of coloured vertices, clipped to the item.
#include "PEQQmlBackEnd.h"

#include "ConsoleLog.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <cmath>

namespace {

using tVertex = cPEQQmlBackEnd::tVertex;

// Factor scales colour and alpha together after premultiplication, so a faded vertex is still
// premultiplied and does not brighten at its edge. Each step truncates: red 200 with alpha 128
// becomes 100, and a Factor of 0.5 then gives red 50, alpha 64.
tVertex MakeVertex(float x, float y, const QColor& Color, float Factor = 1.0f)
{
    // Premultiplied: the scene graph's vertex-colour material blends that way.
    const int a = Color.alpha();
    const auto pre = [a](int c) { return int(float(a) / 255.0f * float(c)); };
    const auto scale = [Factor](int c) { return UBYTE(int(float(c) * Factor)); };
    tVertex v;
    v.set(x, y, scale(pre(Color.red())), scale(pre(Color.green())), scale(pre(Color.blue())), scale(a));
    return v;
}

// Vectors already within 1e-5 of unit length pass through, and those of nearly zero length give
// the null vector instead of a division by zero. DrawLineSide relies on this for repeated points
// and for segments that double back, where two normals cancel out.
QPointF Normalise(const QPointF& v)
{
    const float length = std::hypotf(float(v.x()), float(v.y()));
    if (std::fabs(length - 1.0f) <= 1e-5f)
        return v;
    if (length <= 1e-5f)
        return {};
    return v / double(length);
}

// The sign of the cross product tells the side of the line through P along D, and a point on the
// line counts as inside. The direction of D therefore picks the half that is kept: P (0, h) with D
// (-1, 0) gives V.y - h, so whatever lies below the item is outside.
bool Outside(const tVertex& V, const QSGGeometry::Point2D& P, const QSGGeometry::Point2D& D)
{
    return D.y * (V.x - P.x) - D.x * (V.y - P.y) > 0;
}

} // namespace

// Bridges two shapes in the one strip with triangles of no area. The caller must then push First
// again as its own first vertex: after ..., L, the strip reads L, First, First, and each triangle
// across the gap has two equal corners.
void cPEQQmlBackEnd::Join(const tVertex& First)
{
    if (!mVertices.empty()) {
        const tVertex last = mVertices.back();
        mVertices.push_back(last);
        mVertices.push_back(First);
    }
}

// Qt Quick calls this while it synchronises with the scene graph; with a threaded renderer the GUI
// thread is blocked meanwhile, so band data can be read and updated here. Bands come first because
// recalculating one makes the combined sum stale, and the order of drawing is also the order of
// blending, with the 0 dB line over the curves.
QSGNode* cPEQQmlBackEnd::updatePaintNode(QSGNode* OldNode, UpdatePaintNodeData*)
{
    // While size changes are not allowed the finished picture is frozen: the old node is kept and
    // the dirty flags stay set for later. A first node is still built.
    if (OldNode && !mAllowSizeChanges)
        return OldNode;
    // Rounds 0 dB to the centre of a pixel row so that the thin line stays sharp. With a maximum
    // of 20 dB and 5 pixels per dB this is floor(100.5) + 0.5 = 100.5, the same value as
    // zeroYPos().
    const float z = std::floor(float(mGainRangeMax * mPixelsPerDb + 0.5)) + 0.5f;
    QSGGeometryNode* node = nullptr;
    if (OldNode) {
        if (OldNode->type() != QSGNode::GeometryNodeType) {
            LOG_ERROR("Could not get geometry node");
            return OldNode;
        }
        node = static_cast<QSGGeometryNode*>(OldNode);
    } else {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setLineWidth(1);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        // The ownership flags make the node delete its geometry and material when the scene graph
        // destroys it.
        node->setFlag(QSGNode::OwnsGeometry);
        auto* material = new QSGVertexColorMaterial;
        material->setFlag(QSGMaterial::Blending);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
    }

    mVertices.clear();
    mDrawn = true;
    mNodeDirty = false;
    // The last band in the list decides the line style of the combined curve and the 0 dB line;
    // without bands it stays unthemed.
    bool themed = false;
    const float baseline = mFillFromMin ? float(height()) : z;
    for (cPEQQmlBandBase* band : mBands) {
        // Responses are recalculated here and not in the setters, so several changes before a
        // frame cost one calculation. The handle sits on the curve data, hence the signal once
        // that is current.
        if (band->mDirty) {
            band->UpdateSPlaneCalculation();
            mCombinedDirty = true;
            band->mDirty = false;
            emit band->graphDragPointChanged();
        }
        themed = band->mKxPlusTheme;
        DrawBand(band, mFillCurves, baseline);
    }
    if (mDrawCombinedCurve) {
        // The flag is left set while the curve is not drawn, so turning the curve on later still
        // brings it up to date.
        if (mCombinedDirty) {
            UpdateCombinedCurve();
            mCombinedDirty = false;
        }
        if (!mFillCurves)
            DrawFill(mCombinedPoints, mFullyBypassed ? mGrayFillColor : mCombinedFillColor, baseline, mOpacityFalloff);
        const QColor line = mFullyBypassed ? mGrayLineColor : mCombinedColor;
        // A themed line is one solid side of double width, the plain one two sides that fade
        // outwards. Since DrawLineSide offsets by half of Width, both end up equally thick.
        if (themed) {
            DrawLineSide(mCombinedPoints, line, 1, true, 2 * mThickLineWidth);
        } else {
            DrawLineSide(mCombinedPoints, line, 1, false, mThickLineWidth);
            DrawLineSide(mCombinedPoints, line, -1, false, mThickLineWidth);
        }
    }
    if (!mOverviewMode) {
        const tScreenPoints zero = {QPointF(0, z), QPointF(mWidthPx, z)};
        const QColor grey(100, 100, 100);
        if (themed) {
            DrawLineSide(zero, grey, 1, true, 2);
        } else {
            DrawLineSide(zero, grey, 1, false, 1);
            DrawLineSide(zero, grey, -1, false, 1);
        }
    }

    const float w = float(width());
    const float h = float(height());
    tVertexList clipped = ClipTriangleStrip(mVertices, {0, h}, {-1, 0});
    clipped = ClipTriangleStrip(clipped, {0, 0}, {1, 0});
    // Handle rings reach out around their centre and can cross the left and right edges, so these
    // two passes are added when handles are shown.
    if (mShowDragHandles) {
        clipped = ClipTriangleStrip(clipped, {0, 0}, {0, -1});
        clipped = ClipTriangleStrip(clipped, {w, 0}, {0, 1});
    }

    QSGGeometry* geometry = node->geometry();
    geometry->allocate(int(clipped.size()), 0);
    // The pointer must be fetched after allocate(), which replaces the vertex storage. Marking the
    // geometry dirty afterwards makes the renderer pick up the new vertices.
    tVertex* out = geometry->vertexDataAsColoredPoint2D();
    for (const tVertex& v : clipped)
        *out++ = v;
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

// Under full bypass only bands that add to the combined curve turn grey; others keep their colours
// unless bypassed themselves. The handle does not depend on Fill, so it remains when only the
// combined curve is filled.
void cPEQQmlBackEnd::DrawBand(cPEQQmlBandBase* Band, bool Fill, float Baseline)
{
    if (!Band->mDrawBand)
        return;
    const bool grey = Band->mBypassed || (mFullyBypassed && Band->mAddToCombined);
    const float lw = Band->mBandLineWidth > 0 ? float(Band->mBandLineWidth) : 2.0f;
    if (Fill) {
        if (Band->mDrawBandHighlightColor) {
            const QColor line = grey ? mGrayLineColor : Band->mBandLineColor;
            if (Band->mKxPlusTheme) {
                DrawLineSide(Band->mCurvePoints, line, 1, true, 2 * lw);
            } else {
                DrawLineSide(Band->mCurvePoints, line, 1, false, lw);
                DrawLineSide(Band->mCurvePoints, line, -1, false, lw);
            }
        }
        DrawFill(Band->mFillPoints, grey ? mGrayFillColor : Band->mBandFillColor, Baseline, mOpacityFalloff);
    }
    if (mShowDragHandles) {
        if (Band->mKxPlusTheme)
            DrawThemedDragHandle(Band);
        else
            DrawDragHandle(Band);
    }
}

// Builds columns of two vertices: one on the curve in full colour, one on the baseline faded by
// Falloff. A Falloff of 0.75 leaves a quarter of the colour at the baseline.
void cPEQQmlBackEnd::DrawFill(const tScreenPoints& Points, const QColor& Color, float Baseline, float Falloff)
{
    if (Points.size() < 2)
        return;
    Join(MakeVertex(float(Points[0].x()), float(Points[0].y()), Color));
    const float faded = 1.0f - Falloff;
    for (size_t k = 0; k < Points.size(); ++k) {
        const float xk = float(Points[k].x());
        const float yk = float(Points[k].y());
        mVertices.push_back(MakeVertex(xk, yk, Color));
        mVertices.push_back(MakeVertex(xk, Baseline, Color, faded));
        if (k + 1 < Points.size()) {
            const float xn = float(Points[k + 1].x());
            const float yn = float(Points[k + 1].y());
            // Where the curve changes sides the column pair would twist, so the crossing is
            // inserted to make two triangles that meet there. It is pushed twice to keep the strip
            // in pairs. With the baseline at 100 and a curve from (10, 90) to (12, 110) it lies at
            // x = 11. The strict comparisons also rule out yn == yk, which would divide by zero.
            if ((Baseline > yk && Baseline < yn) || (Baseline < yk && Baseline > yn)) {
                const tVertex cross = MakeVertex(xk + (Baseline - yk) * (xn - xk) / (yn - yk), Baseline, Color);
                mVertices.push_back(cross);
                mVertices.push_back(cross);
            }
        }
    }
}

// Lays a ribbon from the line to one side of it. Side 1 is below a curve that runs left to right,
// and towards the centre of a ring drawn with rising angle. The outer edge keeps full colour when
// Solid and a fifth of it otherwise.
void cPEQQmlBackEnd::DrawLineSide(const tScreenPoints& Points, const QColor& Color, int Side, bool Solid, float Width)
{
    const size_t n = Points.size();
    if (n < 2)
        return;
    Join(MakeVertex(float(Points[0].x()), float(Points[0].y()), Color));
    const float edge = Solid ? 1.0f : 0.2f;
    const double half = Width / 2.0;
    QPointF dprev = Points[1] - Points[0];
    QPointF ncur;
    for (size_t k = 1; k < n; ++k) {
        const QPointF& p = Points[k - 1];
        mVertices.push_back(MakeVertex(float(p.x()), float(p.y()), Color));
        const QPointF d = Points[k] - p;
        ncur = Side * Normalise(QPointF(-d.y(), d.x()));
        const QPointF nprev = Side * Normalise(QPointF(-dprev.y(), dprev.x()));
        // At a bend the edge moves along the bisector of both normals, so neighbouring pieces
        // share a vertex and leave no gap. dprev starts as the first segment, which gives the
        // first point a plain perpendicular.
        const QPointF m = Normalise(ncur + nprev);
        const QPointF e = p + m * half;
        mVertices.push_back(MakeVertex(float(e.x()), float(e.y()), Color, edge));
        dprev = d;
    }
    const QPointF& last = Points[n - 1];
    mVertices.push_back(MakeVertex(float(last.x()), float(last.y()), Color));
    const QPointF e = last + ncur * half;
    mVertices.push_back(MakeVertex(float(e.x()), float(e.y()), Color, edge));
}

void cPEQQmlBackEnd::DrawThemedDragHandle(cPEQQmlBandBase* Band)
{
    const QPointF c = Band->graphDragPoint();
    const float r = float(mDragPointRadius);
    const float t = mThickLineWidth;
    // Steps of ten degrees, with the first point repeated to close the ring.
    const auto ring = [&c](float radius) {
        tScreenPoints points;
        for (float a = 0; a < 6.2831855f; a += 0.17453292519943295f)
            points.emplace_back(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        points.push_back(points.front());
        return points;
    };
    DrawLineSide(ring(r), Band->mHandleLineColor, 1, true, 2 * t);
    // Side 1 points inwards here and each ring is t thick, so the first covers r - t to r and this
    // translucent one r to r + t: they touch without overlapping.
    DrawLineSide(ring(r + t), QColor(0, 0, 0, 84), 1, true, 2 * t);
    if (Band->mBandSelected && !Band->mBypassHandleHighlight)
        DrawLineSide(ring(2.5f * r), QColor(QStringLiteral("#E2B116")), 1, true, 2 * t);
}

void cPEQQmlBackEnd::DrawDragHandle(cPEQQmlBandBase* Band)
{
    const QPointF c = Band->graphDragPoint();
    const double r = mDragPointRadius;
    tScreenPoints ring;
    for (double a = 0; a < 6.2831854; a += 0.1745329277777778)
        ring.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    ring.push_back(ring.front());
    DrawLineSide(ring, Band->mBandLineColor, 1, false, mThickLineWidth);
    DrawLineSide(ring, Band->mBandLineColor, -1, false, mThickLineWidth);
    if (!Band->mBandSelected)
        return;
    const tVertex centre = MakeVertex(float(c.x()), float(c.y()), Band->mBandFillColor);
    if (!mVertices.empty()) {
        const tVertex last = mVertices.back();
        mVertices.push_back(last);
        mVertices.push_back(centre);
    }
    mVertices.push_back(centre);
    // A fan about the centre, written as a strip: centre, p1, p2, p2, centre, p3, p4 and so on.
    // After every second rim point the repeats return to the centre through triangles of no area.
    for (size_t i = 1; i <= ring.size(); ++i) {
        const tVertex p = MakeVertex(float(ring[i - 1].x()), float(ring[i - 1].y()), Band->mBandFillColor);
        mVertices.push_back(p);
        if (i % 2 == 0) {
            mVertices.push_back(p);
            mVertices.push_back(centre);
        }
    }
}

// Solves for t, the fraction of the way from S to E at which the line through P along D is met; g
// is 0 when the two are parallel. For S (10, 90), E (20, 110) and the line y = 100, t is 0.5 and
// the crossing (15, 100). On failure Crossing is left untouched.
bool cPEQQmlBackEnd::GetIntersection(const QSGGeometry::Point2D& P, const QSGGeometry::Point2D& D, const tVertex& S,
                                     const tVertex& E, tVertex& Crossing)
{
    const float g = D.y * (E.x - S.x) - D.x * (E.y - S.y);
    const float t = g != 0 ? (D.y * (P.x - S.x) - D.x * (P.y - S.y)) / g : 0.0f;
    // A NaN t (from overflowing or non-finite coordinates) fails like one outside 0..1.
    if (g == 0 || !(t >= 0 && t <= 1)) {
        LOG_ERROR("Problem getting intersection");
        return false;
    }
    const auto mix = [t](UBYTE s, UBYTE e) { return UBYTE(int(float(e) * t + float(s) * (1 - t))); };
    Crossing.set(S.x + t * (E.x - S.x), S.y + t * (E.y - S.y), mix(S.r, E.r), mix(S.g, E.g), mix(S.b, E.b),
                 mix(S.a, E.a));
    return true;
}

// Clips against one line, so a rectangle takes one pass per edge. Each window of three vertices
// emits only what the next window will not: that one starts by emitting its own first corner or
// crossing, which completes the shape. The last window has no successor and adds the rest itself.
// Changing one case means checking it against those that can follow it.
cPEQQmlBackEnd::tVertexList cPEQQmlBackEnd::ClipTriangleStrip(const tVertexList& Strip, const QSGGeometry::Point2D& P,
                                                              const QSGGeometry::Point2D& D)
{
    if (Strip.size() < 3)
        return Strip;
    tVertexList result;
    auto it = Strip.begin();
    const size_t windows = Strip.size() - 2;
    for (size_t k = 0; k < windows; ++k, ++it) {
        auto itB = std::next(it);
        auto itC = std::next(itB);
        const tVertex& A = *it;
        const tVertex& B = *itB;
        const tVertex& C = *itC;
        const bool last = k + 1 == windows;
        // One bit per outside corner: A and C outside give 1 + 4 = 5.
        const int pattern = (Outside(A, P, D) ? 1 : 0) | (Outside(B, P, D) ? 2 : 0) | (Outside(C, P, D) ? 4 : 0);
        // A failed crossing falls back to the inside end of its segment, never to an unset value.
        tVertex X1;
        tVertex X2;
        const auto cross = [&](tVertex& X, const tVertex& S, const tVertex& E, const tVertex& inside) {
            X = inside;
            GetIntersection(P, D, S, E, X);
        };
        switch (pattern) {
        case 0:
            result.push_back(A);
            if (last) {
                result.push_back(B);
                result.push_back(C);
            }
            break;
        // The part left is a quad. X1, B, X2 is its first half; the B and C that follow, here or
        // from the next window, make the second.
        case 1: // A
            cross(X1, A, B, B);
            cross(X2, A, C, C);
            result.insert(result.end(), {X1, B, X2});
            if (last)
                result.insert(result.end(), {B, C});
            break;
        case 2: // B
            cross(X1, A, B, A);
            cross(X2, B, C, C);
            result.insert(result.end(), {A, X1, C});
            if (last)
                result.insert(result.end(), {X2, C});
            break;
        // The strip re-enters here. Doubling X1 joins it to whatever was emitted before the gap
        // without a visible triangle; the doubled X2 in case 6 closes the strip on leaving in the
        // same way.
        case 3: // A and B
            cross(X1, A, C, C);
            cross(X2, B, C, C);
            result.insert(result.end(), {X1, X1});
            if (last)
                result.insert(result.end(), {X2, C});
            break;
        case 4: // C
            cross(X1, A, C, A);
            cross(X2, B, C, B);
            result.insert(result.end(), {A, B, X1});
            if (last)
                result.insert(result.end(), {B, X2});
            break;
        case 5: // A and C
            cross(X1, A, B, B);
            cross(X2, B, C, B);
            result.push_back(X1);
            if (last)
                result.insert(result.end(), {B, X2});
            break;
        case 6: // B and C
            cross(X1, A, B, A);
            cross(X2, A, C, A);
            result.insert(result.end(), {A, X1, X2, X2});
            break;
        // Nothing of a triangle with all three corners outside remains, so it emits nothing, even
        // as the last window.
        default:
            break;
        }
    }
    return result;
}
