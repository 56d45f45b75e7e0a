// The compressor curve: one point per pixel column through the knee polynomial, then thinned.
#include "CompQmlBackEnd.h"

#include <algorithm>
#include <cmath>

namespace {

// Computes the compressor curve in pixels and the places of its three drag handles. Setters store
// a changed value and emit its signal; the constructor connects the signals that affect the
// drawing to the two update methods, so no explicit redraw call is needed. UpdateLineCalculation
// takes the full curve from CurveColumns, reads handle heights from it and publishes a thinned
// copy. getRatioIndex works backwards, from a drag position to a ratio, using the handles stored
// by the last update.
template <class T> bool StoreIfChanged(T& Member, const T& Value)
{
    if (Member == Value)
        return false;
    Member = Value;
    return true;
}

// A pixel size truncated to whole pixels; false for what the 16-bit column counter cannot walk
// (negative, above 65535, not a number), which is then ignored.
bool WholePixels(double Value, int& Pixels)
{
    // Written as a negated range so that not-a-number, which fails both comparisons, is refused.
    // Values between -1 and 0 truncate to 0 and pass.
    if (!(Value > -1.0 && Value < 65536.0))
        return false;
    Pixels = int(Value);
    return true;
}

constexpr int kKneeCoefficients = 3;
constexpr double kRatioHandleDb = 3.0;

} // namespace

cCompQmlBackEnd::cCompQmlBackEnd(QQuickItem* Parent) : QQuickItem(Parent)
{
    // A change of any of these moves yPixelMakeupGain before the curve is recomputed.
    for (auto signal : {&cCompQmlBackEnd::heightInPixelsChanged, &cCompQmlBackEnd::makeUpGainChanged,
                        &cCompQmlBackEnd::maxDBChanged, &cCompQmlBackEnd::minDBChanged})
        connect(this, signal, this, &cCompQmlBackEnd::UpdateYPixelMakeupGain);
    // Qt runs slots in the order of connection, so this loop has to stay second. Bypass, the lower
    // threshold limit and the makeup limits are not listed because the curve does not use them.
    for (auto signal :
         {&cCompQmlBackEnd::thresholdChanged, &cCompQmlBackEnd::makeUpGainChanged,
          &cCompQmlBackEnd::maxThresholdDBChanged, &cCompQmlBackEnd::dspLogScalingFactorChanged,
          &cCompQmlBackEnd::ratiosChanged, &cCompQmlBackEnd::ratioIndexChanged, &cCompQmlBackEnd::heightInPixelsChanged,
          &cCompQmlBackEnd::widthInPixelsChanged, &cCompQmlBackEnd::maxDBChanged, &cCompQmlBackEnd::minDBChanged,
          &cCompQmlBackEnd::softKneeChanged, &cCompQmlBackEnd::softKneeCoeffsChanged,
          &cCompQmlBackEnd::hardKneeCoeffsChanged})
        connect(this, signal, this, &cCompQmlBackEnd::UpdateLineCalculation);
}

cCompQmlBackEnd::~cCompQmlBackEnd() = default;

void cCompQmlBackEnd::UpdateYPixelMakeupGain()
{
    // Pixels per decibel, negative because screen rows grow downward: 300 pixels over 60 dB give
    // -5, so 6 dB of makeup gain is an offset of -30.
    const float f = -float(mHeightInPixels) / (mMaxDB - mMinDB);
    const int value = int(mMakeUpGain * f);
    if (StoreIfChanged(mYPixelMakeupGain, value))
        emit yPixelMakeupGainChanged();
}

bool cCompQmlBackEnd::HasCurve() const
{
    // A negative index or a short coefficient list names nothing to draw with: refused like a too
    // large index.
    if (mWidthInPixels < 1 || mHeightInPixels < 1 || mRatioIndex < 0 || mRatioIndex >= mRatios.size())
        return false;
    // Only the list chosen by the knee setting is checked; the other may be empty.
    return (mSoftKnee ? mSoftKneeCoeffs : mHardKneeCoeffs).size() >= kKneeCoefficients;
}

tScreenPoints cCompQmlBackEnd::CurveColumns() const
{
    if (!HasCurve())
        return {};
    const int W = mWidthInPixels;
    const QList<float>& coeffs = mSoftKnee ? mSoftKneeCoeffs : mHardKneeCoeffs;
    const float c0 = coeffs[0];
    const float c1 = coeffs[1];
    const float c2 = coeffs[2];
    const float range = mMaxDB - mMinDB;
    // 2.3025851 is ln 10, so k turns decibels into natural-logarithm units, divided by the scaling
    // factor.
    const float k = 2.3025851f / float(20 * mDspLogScalingFactor);
    // The slope change above the threshold: ratio 4 gives -0.75, ratio 1 gives 0 and so a straight
    // line.
    const float G = float(1.0 / mRatios[mRatioIndex] - 1.0);
    const float s = -float(mHeightInPixels) / range;
    const float thresholdTerm = -((mThreshold - mMaxDB) * k);
    tScreenPoints points(static_cast<size_t>(W));
    for (int i = 0; i < W; ++i) {
        // a is the input level below the top of the range, u k times its excess over the threshold.
        const float q = float(i) / float(W);
        const float a = float((1.0 - double(q)) * -double(range));
        const float u = std::fma(a, k, thresholdTerm);
        // Evaluates c0 + c1*u + c2*u*u. Without the clamp, a negative result would raise the
        // output for ratios above 1.
        float g = std::fma(u, std::fma(u, c2, c1), c0);
        if (g < 0.0f)
            g = 0.0f;
        // Dividing by k returns to decibels: with ratio 4 and g / k = 8, the output falls by 6 dB.
        // Makeup gain is left out here and published as a separate pixel offset.
        const float b = a + g * G / k;
        points[size_t(i)] = QPointF(double(i), double(s * b));
    }
    return points;
}

void cCompQmlBackEnd::UpdateLineCalculation()
{
    // The previous points and handles stay as they were, and no signal is sent.
    if (!HasCurve())
        return;
    const int W = mWidthInPixels;
    const float range = mMaxDB - mMinDB;
    const float mx = float(double(W) * double(makeupGainDragOffset()) / double(range));
    // The handle sits on the 1:1 diagonal, raised by the makeup gain.
    mMakeupGainDragPoint =
        QPointF(mx, (1.0 - double(mx / float(W)) - double(mMakeUpGain / range)) * double(mHeightInPixels));
    emit makeupGainDragPointChanged();

    const tScreenPoints points = CurveColumns();
    const int tx = int(float((mThreshold - mMinDB) * float(W)) / range);
    // A threshold at the top of the range gives tx equal to W, where no column exists, so the
    // handle keeps its place. With -60 to 0 dB over 300 pixels, -20 dB is column 200.
    if (tx < W) {
        mThresholdDragPoint = QPointF(tx - 0.5, points[size_t(std::max(tx, 0))].y());
        emit thresholdDragPointChanged();
    }
    // The ratio handle sits 3 dB below the top: column 300 of 320 for a 48 dB range. A range under
    // 3 dB gives a negative column and is skipped.
    const int rx = int(double(W) * (1.0 - kRatioHandleDb / double(range)));
    if (rx >= 0 && rx < W) {
        mRatioDragPoint = QPointF(rx - 0.5, points[size_t(rx)].y());
        emit ratioDragPointChanged();
    }

    // Thinned only after the handles are read, because they index the points by pixel column.
    const tScreenPoints reduced = SimplifyCurve(points);
    mXPixelCoords.resize(qsizetype(reduced.size()));
    mYPixelCoords.resize(qsizetype(reduced.size()));
    for (size_t i = 0; i < reduced.size(); ++i) {
        mXPixelCoords[qsizetype(i)] = reduced[i].x();
        mYPixelCoords[qsizetype(i)] = reduced[i].y();
    }
    // Sent once both lists are filled, so a listener finds matching x and y values.
    emit yPixelCoordsChanged();
}

int cCompQmlBackEnd::getRatioIndex(float Y) const
{
    const int n = int(mRatios.size()) - 1;
    const float d = Y - float(mRatioDragPoint.y());
    // A handle at row 0 gives an infinite quotient: any drag then runs to the end of the list.
    const float v = std::clamp(d / float(mThresholdDragPoint.y()) * float(n), -65536.0f, 65536.0f);
    int step = 0;
    // Both branches round toward zero, so 2.5 moves two steps and -2.5 two back. With no movement
    // v is not read; it may then be not a number.
    if (d > 0.0f)
        step = int(std::floor(v));
    else if (d < 0.0f)
        step = int(std::ceil(v));
    int index = mRatioIndex + step;
    if (index < 0)
        index = 0;
    // Comes last, so an empty ratio list yields -1, an index that HasCurve refuses.
    if (index > n)
        index = n;
    return index;
}

// Generates a setter that signals only on a real change, which spares recalculation when QML
// writes the same value again.
#define KX_COMP_SETTER(Setter, Member, Signal, Type)                                                                   \
    void cCompQmlBackEnd::Setter(Type Value)                                                                           \
    {                                                                                                                  \
        if (StoreIfChanged(Member, Value))                                                                             \
            emit Signal();                                                                                             \
    }
KX_COMP_SETTER(setMinDB, mMinDB, minDBChanged, float)
KX_COMP_SETTER(setMaxDB, mMaxDB, maxDBChanged, float)
KX_COMP_SETTER(setMinThresholdDB, mMinThresholdDB, minThresholdDBChanged, float)
KX_COMP_SETTER(setMaxThresholdDB, mMaxThresholdDB, maxThresholdDBChanged, float)
KX_COMP_SETTER(setMinMakeupGainDB, mMinMakeupGainDB, minMakeupGainDBChanged, float)
KX_COMP_SETTER(setMaxMakeupGainDB, mMaxMakeupGainDB, maxMakeupGainDBChanged, float)
KX_COMP_SETTER(setSoftKneeCoeffs, mSoftKneeCoeffs, softKneeCoeffsChanged, const QList<float>&)
KX_COMP_SETTER(setHardKneeCoeffs, mHardKneeCoeffs, hardKneeCoeffsChanged, const QList<float>&)
KX_COMP_SETTER(setRatios, mRatios, ratiosChanged, const QList<double>&)
KX_COMP_SETTER(setDspLogScalingFactor, mDspLogScalingFactor, dspLogScalingFactorChanged, int)
KX_COMP_SETTER(setRatioIndex, mRatioIndex, ratioIndexChanged, int)
KX_COMP_SETTER(setSoftKnee, mSoftKnee, softKneeChanged, bool)
KX_COMP_SETTER(setBypassed, mBypassed, bypassedChanged, bool)
#undef KX_COMP_SETTER

void cCompQmlBackEnd::setWidthInPixels(double Value)
{
    int pixels = 0;
    // Compared after truncation: going from 300.2 to 300.9 sends no signal.
    if (WholePixels(Value, pixels) && StoreIfChanged(mWidthInPixels, pixels))
        emit widthInPixelsChanged();
}

void cCompQmlBackEnd::setHeightInPixels(double Value)
{
    int pixels = 0;
    if (WholePixels(Value, pixels) && StoreIfChanged(mHeightInPixels, pixels))
        emit heightInPixelsChanged();
}

void cCompQmlBackEnd::setMakeUpGain(float Value)
{
    // Limited before the comparison, so dragging on beyond the limit sends no more signals. The
    // limits apply only when a gain is set; changing them later does not move the stored one.
    if (Value > mMaxMakeupGainDB)
        Value = mMaxMakeupGainDB;
    else if (Value < mMinMakeupGainDB)
        Value = mMinMakeupGainDB;
    if (StoreIfChanged(mMakeUpGain, Value))
        emit makeUpGainChanged();
}

void cCompQmlBackEnd::setThreshold(float Value)
{
    // As with the makeup gain, the limits have to be set before the value they should bound.
    if (Value < mMinThresholdDB)
        Value = mMinThresholdDB;
    else if (Value > mMaxThresholdDB)
        Value = mMaxThresholdDB;
    if (StoreIfChanged(mThreshold, Value))
        emit thresholdChanged();
}

#include "moc_CompQmlBackEnd.cpp"
