// The geometry both meter clip items share: the clip height of a level and the rounded outline of
// the masked band as one triangle strip.
#pragma once

#include <algorithm>
#include <cmath>

namespace MeterClip {

constexpr float kPi = 3.1415927f;
// Below this radius the segment rule has no real solution: such corners are drawn square.
constexpr float kMinRadius = 0.1f;

// The mask's height: 0 at or above maxDb, the full height at or below minDb.
float ClipHeight(int currentDb, int minDb, int maxDb, float height);

// What a radius property stores: negatives and non-finite values become 0.
inline float StoredRadius(float radius)
{
    return std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
}

// The property rule of both items: a different value is stored and reported as a change.
template <class T> bool StoreIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The radius drawn in a W × H item: capped at half of each side, 0 when too small to round.
float DrawnRadius(float radius, float width, float height);

// Segments per quarter circle, each chord at most 0.2 pixel inside the arc; r ≥ kMinRadius.
int SegmentsPerQuarter(float radius);

// Vertices of the outline: 4 for square corners, 4n + 4 for rounded ones; 0 for an empty item.
int OutlineVertexCount(float width, float height, float radius);

// Emits the outline's vertices as put(index, x, y), index 0 .. OutlineVertexCount − 1.
template <class Put>
void WriteOutline(float width, float height, float clipHeight, float radius, bool invertY, Put&& put)
{
    if (width <= 0.0f || height <= 0.0f)
        return;
    const float r = DrawnRadius(radius, width, height);
    if (r == 0.0f) {
        const float top = invertY ? height - clipHeight : 0.0f;
        const float bottom = invertY ? height : clipHeight;
        put(0, 0.0f, top);
        put(1, width, top);
        put(2, 0.0f, bottom);
        put(3, width, bottom);
        return;
    }
    const int n = SegmentsPerQuarter(r);
    const int count = 4 * n + 4;
    for (int i = 0; i <= n; ++i) {
        const float theta = (kPi / float(2 * n)) * float(i);
        const float e = r - r * std::cos(theta);
        const float x = r - r * std::sin(theta);
        float top;
        float bottom;
        if (invertY) {
            top = std::max(e, height - clipHeight);
            bottom = std::max(height - e, height - clipHeight);
        } else {
            top = std::min(e, clipHeight);
            bottom = std::min(height - e, clipHeight);
        }
        put(2 * i, x, top);
        put(2 * i + 1, width - x, top);
        put(count - 2 - 2 * i, x, bottom);
        put(count - 1 - 2 * i, width - x, bottom);
    }
}

} // namespace MeterClip
