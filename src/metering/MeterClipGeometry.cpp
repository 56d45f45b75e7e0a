// Meter clip geometry: the clip rule and the rounded outline's segment count.
#include "MeterClipGeometry.h"

#include <algorithm>

namespace MeterClip {

float ClipHeight(int currentDb, int minDb, int maxDb, float height)
{
    // Float division on purpose: an empty range gives ±infinity or NaN, which the two steps below
    // turn into the full height or 0.
    const float level = float(currentDb - minDb) / float(maxDb - minDb);
    float h = (1.0f - level) * height;
    if (!(h > 0.0f))
        h = 0.0f;
    return h < height ? h : height;
}

float DrawnRadius(float radius, float width, float height)
{
    float r = StoredRadius(radius);
    if (width / 2.0f < r)
        r = width / 2.0f;
    if (height / 2.0f < r)
        r = height / 2.0f;
    return r < kMinRadius ? 0.0f : r;
}

int SegmentsPerQuarter(float radius)
{
    const float alpha = std::acos(1.0f - 0.2f / radius);
    return static_cast<int>(std::ceil(kPi / (4.0f * alpha)));
}

int OutlineVertexCount(float width, float height, float radius)
{
    if (width <= 0.0f || height <= 0.0f)
        return 0;
    const float r = DrawnRadius(radius, width, height);
    return r == 0.0f ? 4 : 4 * SegmentsPerQuarter(r) + 4;
}

} // namespace MeterClip
