// Clipping a triangle strip against one line: the eight inside/outside patterns of one window with
// exact vertices and colours, whole strips inside and outside, and a window whose crossing fails.
#include "LogCapture.h"
#include "PEQQmlBackEnd.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace {

using tVertex = cPEQQmlBackEnd::tVertex;
using tList = cPEQQmlBackEnd::tVertexList;

tVertex V(float x, float y, UBYTE c)
{
    tVertex v;
    v.set(x, y, c, c, c, c);
    return v;
}

std::string Describe(const tList& list)
{
    QString out;
    for (const tVertex& v : list)
        out += QString::asprintf("(%g,%g:%d,%d) ", double(v.x), double(v.y), v.r, v.a);
    return out.toStdString();
}

// Inside vertices lie at y = 0 in colour 0, outside ones at y = 40 in colour 200; the line is y = 10,
// so a crossing lies a quarter of the way from the inside end and has colour 50.
constexpr float kInY = 0;
constexpr float kOutY = 40;
const QSGGeometry::Point2D kPoint{0, 10};
const QSGGeometry::Point2D kDown{-1, 0}; // removes y > 10

tVertex Corner(float x, bool outside) { return outside ? V(x, kOutY, 200) : V(x, kInY, 0); }

tVertex Cross(const tVertex& inside, const tVertex& outside)
{
    return V(inside.x + 0.25f * (outside.x - inside.x), 10, 50);
}

TEST(ClipTriangleStrip, EightPatternsOfOneWindow)
{
    for (int pattern = 0; pattern < 8; ++pattern) {
        const tVertex A = Corner(0, pattern & 1);
        const tVertex B = Corner(8, pattern & 2);
        const tVertex C = Corner(16, pattern & 4);
        tList expected;
        switch (pattern) {
        case 0: expected = {A, B, C}; break;
        case 1: expected = {Cross(B, A), B, Cross(C, A), B, C}; break;
        case 2: expected = {A, Cross(A, B), C, Cross(C, B), C}; break;
        case 3: expected = {Cross(C, A), Cross(C, A), Cross(C, B), C}; break;
        case 4: expected = {A, B, Cross(A, C), B, Cross(B, C)}; break;
        case 5: expected = {Cross(B, A), B, Cross(B, C)}; break;
        case 6: expected = {A, Cross(A, B), Cross(A, C), Cross(A, C)}; break;
        default: break;
        }
        const tList clipped = cPEQQmlBackEnd::ClipTriangleStrip({A, B, C}, kPoint, kDown);
        EXPECT_EQ(Describe(clipped), Describe(expected)) << "outside pattern " << pattern;
    }
}

TEST(ClipTriangleStrip, WholeStripsAndShortOnes)
{
    const tList inside = {V(0, 0, 1), V(1, 5, 2), V(2, 1, 3), V(3, 9, 4), V(4, 2, 5)};
    EXPECT_EQ(Describe(cPEQQmlBackEnd::ClipTriangleStrip(inside, kPoint, kDown)), Describe(inside));
    const tList outside = {V(0, 20, 1), V(1, 50, 2), V(2, 11, 3), V(3, 90, 4)};
    EXPECT_TRUE(cPEQQmlBackEnd::ClipTriangleStrip(outside, kPoint, kDown).empty());
    const tList two = {V(0, 20, 1), V(1, 50, 2)};
    EXPECT_EQ(Describe(cPEQQmlBackEnd::ClipTriangleStrip(two, kPoint, kDown)), Describe(two));

    // The four passes of a frame use these directions: each removes its own side only.
    const struct {
        QSGGeometry::Point2D mPoint;
        QSGGeometry::Point2D mDirection;
        tVertex mRemoved;
    } sides[] = {{{0, 100}, {-1, 0}, V(5, 101, 0)},
                 {{0, 0}, {1, 0}, V(5, -1, 0)},
                 {{0, 0}, {0, -1}, V(-1, 5, 0)},
                 {{100, 0}, {0, 1}, V(101, 5, 0)}};
    for (const auto& side : sides) {
        const tList strip = {side.mRemoved, side.mRemoved, side.mRemoved, V(50, 50, 0)};
        const tList clipped = cPEQQmlBackEnd::ClipTriangleStrip(strip, side.mPoint, side.mDirection);
        EXPECT_EQ(clipped.size(), 4u) << "one window with A and B outside";
        const tList kept = cPEQQmlBackEnd::ClipTriangleStrip({V(1, 1, 0), V(2, 2, 0), V(3, 3, 0)}, side.mPoint,
                                                             side.mDirection);
        EXPECT_EQ(kept.size(), 3u);
    }
}

TEST(ClipTriangleStrip, AFailedCrossingFallsBackToTheInsideEnd)
{
    LogCapture log;
    // A vertical line x = 0 whose direction is so long that the products over the segment A–C overflow:
    // that crossing fails, the one over B–C does not.
    const QSGGeometry::Point2D point{0, 0};
    const QSGGeometry::Point2D direction{0, 1e38f};
    const tVertex A = V(-10, 0, 0);
    const tVertex B = V(-0.5f, 4, 0);
    const tVertex C = V(0.5f, 0, 200);
    const tList clipped = cPEQQmlBackEnd::ClipTriangleStrip({A, B, C}, point, direction);
    EXPECT_EQ(Describe(clipped), Describe({A, B, A, B, V(0, 2, 100)}));
    EXPECT_EQ(log.Count("Problem getting intersection"), 1);
}

} // namespace
