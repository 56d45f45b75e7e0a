// The multiband graph's layout and its scale: frequency lines, gain lines, the area boundary, labels.
#include "MBCLogGraph.h"

#include "KXConversions.h"
#include "MBCBandMath.h"
#include "ScaleSegment.h"

#include <cmath>
#include <cstdlib>

namespace {

// Splits the item's height into a gain area and a band area, and draws the frequency and gain grid
// as path texts with matching labels. An accepted size goes through UpdateLayout first and
// BuildScale second, because the grid lines are placed with the pixel-per-dB scale that
// UpdateLayout leaves behind. Frequencies are turned into 16-bit codes and mapped linearly to x,
// which makes the axis logarithmic. Margin changes need only BuildScale, as they leave both scales
// alone.
constexpr float kGainAreaShare = 0.6383f;
constexpr float kGainAreaDb = 46.0f;
constexpr float kBandAreaDb = 6.0f;
constexpr float kLabelFrequencies[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
const char* const kLabelTexts[] = {"50", "100", "200", "500", "1k", "2k", "5k", "10k"};
constexpr int kGainLines[] = {12, 6, 0, -6, -12};
// Pixel sizes are held in 16 bits.
constexpr int kMaxPixels = 65535;

} // namespace

cMBCLogGraph::cMBCLogGraph(QQuickItem* Parent)
    : QQuickItem(Parent), mScaleTextList(new QQmlObjectListModel<cPEQScaleText>(this))
{
    // The slot returns early until setAllowSizeChanges(true), so a resize before that leaves the
    // layout untouched.
    connect(this, &QQuickItem::heightChanged, this, &cMBCLogGraph::qmlSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &cMBCLogGraph::qmlSizeChanged);
    UpdateLayout(float(height()));
}

cMBCLogGraph::~cMBCLogGraph()
{
    // The entries are deleted while the list still exists; the list itself is a child of this item
    // and goes later, in the base destructor.
    mScaleTextList->deleteAll();
}

void cMBCLogGraph::UpdateScale()
{
    BuildScale();
}

void cMBCLogGraph::UpdateGraph()
{
    UpdateScale();
}

float cMBCLogGraph::zeroYPos() const
{
    // Same rounding as the 0 dB line in BuildScale, so keep the two in step. With a 325-pixel
    // layout the scale is about 4.51 pixels per dB, giving floor(90.19) + 0.5 = 90.5.
    return std::floor(MBCBandMath::kGainAreaTopDb * mGainScale) + 0.5f;
}

float cMBCLogGraph::FrequencyToXPos(int Code) const
{
    // Multiplying before the float division keeps the fraction: code 31356, halfway along the
    // axis, gives 324.5 at a width of 649.
    return float((Code - int(mMinFrequencyCode)) * int(mPixelWidth)) /
           float(int(mMaxFrequencyCode) - int(mMinFrequencyCode));
}

void cMBCLogGraph::UpdateLayout(float Height)
{
    // A height of 325 gives a gain area of about 207.4 pixels, 4.51 pixels per dB in it and 19.59
    // pixels per dB in the band area.
    mGainAreaHeight = Height * kGainAreaShare;
    mBandScale = (Height - mGainAreaHeight) / kBandAreaDb;
    mGainScale = mGainAreaHeight / kGainAreaDb;
}

void cMBCLogGraph::qmlSizeChanged()
{
    if (!mAllowSizeChanges)
        return;
    const double h = height();
    const double w = width();
    // Written as a negated condition so that a NaN size is refused too; the upper bound keeps the
    // casts to UWORD in range.
    if (!(h > 0.0 && w > 0.0 && h <= kMaxPixels && w <= kMaxPixels))
        return;
    if (int(h) == int(mPixelHeight) && int(w) == int(mPixelWidth))
        return;
    mPixelHeight = UWORD(h);
    mPixelWidth = UWORD(w);
    UpdateLayout(float(h));
    UpdateGraph();
}

void cMBCLogGraph::BuildScale()
{
    const int left = int(mYScaleMargin);
    const int bottom = int(float(mPixelHeight) - mXScaleMargin);
    mSvgPathDataScaleMajor.clear();
    mSvgPathDataScaleMinor.clear();
    // Stepping by the decade of the current value from just below 20 Hz puts the lines just below
    // 20, 30 … 100, then 110, 210 … Hz: the major ones are those whose leading digit is 1, 2 or 5.
    for (float f = mMinFrequency + 10.0f; f < mMaxFrequency;) {
        const float decade = float(std::pow(10.0, double(std::floor(std::log10(f)))));
        const int x = int(FrequencyToXPos(FrequencyToUWORD(f)));
        if (x >= left) {
            // Integer division leaves the leading digit: 209.9993 gives 209 / 100 = 2, a major
            // line.
            const int m = int(f) / int(decade);
            QString& target = (m == 1 || m == 2 || m == 5) ? mSvgPathDataScaleMajor : mSvgPathDataScaleMinor;
            target += ScaleSegment(x, 0, x, bottom);
        }
        f = f + decade;
    }

    QList<cPEQScaleText::sLabel> labels;
    for (size_t i = 0; i < std::size(kLabelFrequencies); ++i) {
        const float x = FrequencyToXPos(FrequencyToUWORD(kLabelFrequencies[i]));
        const float y = float(mPixelHeight) - mXScaleMargin * 0.5f;
        labels.append({QLatin1String(kLabelTexts[i]), QPointF(x, y)});
    }
    for (int g : kGainLines) {
        const float y = (MBCBandMath::kGainAreaTopDb - float(g)) * mGainScale;
        // The zero path is assigned, not appended, which is why it is not cleared above.
        if (g == 0)
            mSvgPathDataScaleZero = ScaleSegment(0, std::floor(y) + 0.5, mPixelWidth, std::floor(y) + 0.5);
        else
            mSvgPathDataScaleMinor += ScaleSegment(left, y + 0.5, mPixelWidth, y + 0.5);
        labels.append({QString::number(g), QPointF(mYScaleMargin * 0.5f, y)});
    }
    mSvgPathDataScaleMinor += ScaleSegment(left, mGainAreaHeight + 0.5, mPixelWidth, mGainAreaHeight + 0.5);
    cPEQScaleText::Assign(mScaleTextList, this, labels);

    // Announced once all the paths and labels are complete, so a reader never meets a half-built
    // grid; svgGraphRedraw also marks the bands dirty.
    emit svgPathDataScaleMajorChanged();
    emit svgPathDataScaleMinorChanged();
    emit svgPathDataScaleZeroChanged();
    emit svgGraphRedraw();
}

void cMBCLogGraph::setAllowSizeChanges(bool Value)
{
    mAllowSizeChanges = Value;
    // Catches up with a size that was ignored while changes were off.
    if (Value)
        qmlSizeChanged();
    emit allowSizeChangesChanged();
}

void cMBCLogGraph::setYScaleMargin(float Value)
{
    if (mYScaleMargin == Value)
        return;
    mYScaleMargin = Value;
    emit yScaleMarginChanged();
    BuildScale();
}

void cMBCLogGraph::setXScaleMargin(float Value)
{
    if (mXScaleMargin == Value)
        return;
    mXScaleMargin = Value;
    emit xScaleMarginChanged();
    BuildScale();
}

#include "moc_MBCLogGraph.cpp"
