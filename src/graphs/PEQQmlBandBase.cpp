// The band base: console values, the column grid, the drag of the frequency and the shared evaluation.
#include "PEQQmlBandBase.h"

#include "ConsoleLog.h"
#include "KXConversions.h"
#include "PEQQmlBackEnd.h"

#include <algorithm>
#include <cmath>
#include <complex>

// Turns a band's coded values into a dB value per pixel column and a thinned screen curve, and
// drags back into codes. SetNumberOfPoints must run first, with the graph set, to cache each
// column's angular frequency; a subclass then passes coefficients to EvaluateCurve. Value setters
// only store and call MarkDirty, leaving the recalculation for later. SimplifyCurve tests the
// middle point of successive triples and runs again on its own result until a pass drops nothing:
// five points on a line become three, then two. The first and last points are kept.
tScreenPoints SimplifyCurve(const tScreenPoints& Points)
{
    const size_t n = Points.size();
    if (n < 3)
        return Points;
    tScreenPoints result;
    result.reserve(n);
    size_t i = 0;
    while (i + 2 < n) {
        result.push_back(Points[i]);
        const QPointF& a = Points[i];
        const QPointF& b = Points[i + 1];
        const QPointF& c = Points[i + 2];
        const QPointF d = a - b;
        const QPointF e = c - a;
        // Projects b onto the line from a to c; what is left in r is the perpendicular, so the
        // limit of 0.01 on its square means 0.1 pixel.
        const double t = QPointF::dotProduct(d, e) / QPointF::dotProduct(e, e);
        const QPointF r = d - t * e;
        // A NaN from coincident a and c fails the test and drops b.
        if (QPointF::dotProduct(r, r) >= 0.01)
            result.push_back(b);
        // Moves on to c, which the next round or the tail loop pushes, so only middle points can
        // be lost.
        i += 2;
    }
    for (; i < n; ++i)
        result.push_back(Points[i]);
    if (result.size() < n)
        return SimplifyCurve(result);
    return result;
}

cPEQQmlBandBase::cPEQQmlBandBase(QObject* Parent) : QObject(Parent) {}

void cPEQQmlBandBase::MarkDirty()
{
    // Set even without a graph, so a change made before the band is attached is not forgotten.
    mDirty = true;
    if (mBackEnd)
        mBackEnd->ScheduleTick();
}

void cPEQQmlBandBase::SetNumberOfPoints(int NumPoints)
{
    if (!mBackEnd)
        return;
    mNumPoints = NumPoints;
    mMagnitudeDb.reserve(size_t(NumPoints) + 1);
    // One more than NumPoints, because columns 0 to NumPoints are both included.
    mOmega.resize(size_t(NumPoints) + 1);
    mOmegaSquared.resize(size_t(NumPoints) + 1);
    for (int i = 0; i <= NumPoints; ++i) {
        const double omega = UWORDToFrequency(mBackEnd->XPosToFrequency(UWORD(i))) * 2.0 * 3.141592654;
        mOmega[size_t(i)] = omega;
        mOmegaSquared[size_t(i)] = omega * omega;
    }
}

QPointF cPEQQmlBandBase::graphDragPoint() const
{
    if (!mBackEnd)
        return {};
    const double x = std::round(double(mBackEnd->FrequencyToXPos(mFrequency)));
    return {x, double(mBackEnd->GainToYPos(GAIN(mGain) / 256.0))};
}

UWORD cPEQQmlBandBase::DragFrequency(int XPos) const
{
    // A drag past the left edge gives a negative position, which would wrap to a large column when
    // made unsigned. The graph is used unchecked here, so callers test mBackEnd first.
    const UWORD code = mBackEnd->XPosToFrequency(UWORD(std::max(XPos, 0)));
    if (code > mFrequencyRangeMax)
        return mFrequencyRangeMax;
    if (code < mFrequencyRangeMin)
        return mFrequencyRangeMin;
    return code;
}

void cPEQQmlBandBase::setDragPos(int XPos, int YPos)
{
    Q_UNUSED(YPos)
    if (!mBackEnd)
        return;
    mFrequency = DragFrequency(XPos);
    emit FreqChanged();
    MarkDirty();
}

void cPEQQmlBandBase::AppendColumn(tScreenPoints& Points, int Column, double Db)
{
    mMagnitudeDb.push_back(Db);
    Points.emplace_back(double(Column), double(mBackEnd->GainToYPos(Db)));
}

void cPEQQmlBandBase::PublishCurve(const tScreenPoints& Points)
{
    // mMagnitudeDb keeps a value for every column, while the published lists are thinned, so an
    // index into one does not fit the other.
    mCurvePoints = SimplifyCurve(Points);
    mFillPoints = mCurvePoints;
}

void cPEQQmlBandBase::EvaluateCurve(const sCoefficients& C)
{
    mMagnitudeDb.clear();
    tScreenPoints points;
    points.reserve(size_t(mNumPoints) + 1);
    for (UWORD i = 0; int(i) <= mNumPoints; ++i) {
        const double w = mOmega[i];
        const double w2 = mOmegaSquared[i];
        // Puts s = jω into the polynomials: s² becomes −ω², so the outer coefficients form the
        // real part and the middle one the imaginary part.
        const std::complex<double> h = std::complex<double>(C.b0 - C.b2 * w2, C.b1 * w) /
                                       std::complex<double>(C.a0 - C.a2 * w2, C.a1 * w);
        const double magnitude = std::hypot(h.real(), h.imag());
        // The logarithm of 0 is minus infinity, which could not be drawn; −80 dB stands in for it,
        // and for a NaN, which also fails the test.
        AppendColumn(points, i, magnitude > 0.0 ? 20.0 * std::log10(magnitude) : -80.0);
        // Without this stop the 16-bit counter would wrap to 0 and the loop would never end for
        // 65535 points or more.
        if (i == 0xFFFF)
            break;
    }
    PublishCurve(points);
}

void cPEQQmlBandBase::SetBypassed(bool Bypassed)
{
    if (mBypassed == Bypassed)
        return;
    mBypassed = Bypassed;
    MarkDirty();
    emit bypassedChanged();
}

void cPEQQmlBandBase::setDrawBand(bool Value)
{
    if (mDrawBand == Value)
        return;
    mDrawBand = Value;
    MarkDirty();
    emit drawBandChanged();
}

double cPEQQmlBandBase::frequencyRangeMin() const { return UWORDToFrequency(mFrequencyRangeMin); }
double cPEQQmlBandBase::frequencyRangeMax() const { return UWORDToFrequency(mFrequencyRangeMax); }

void cPEQQmlBandBase::setFrequencyRangeMin(double Hz)
{
    // Compared after conversion, so two hertz values that share a code count as no change. The
    // limit acts on later drags; the current frequency is not moved into it.
    const UWORD code = UWORD(FrequencyToUWORD(Hz));
    if (code == mFrequencyRangeMin)
        return;
    mFrequencyRangeMin = code;
    emit frequencyRangeMinChanged();
}

void cPEQQmlBandBase::setFrequencyRangeMax(double Hz)
{
    const UWORD code = UWORD(FrequencyToUWORD(Hz));
    if (code == mFrequencyRangeMax)
        return;
    mFrequencyRangeMax = code;
    emit frequencyRangeMaxChanged();
}

void cPEQQmlBandBase::setGainRangeMin(double Db)
{
    if (Db * 256.0 == double(mGainRangeMin))
        return;
    // The cast cuts toward zero: −12.3 dB is −3148.8 and is stored as −3148.
    mGainRangeMin = SWORD(Db * 256.0);
    emit gainRangeMinChanged();
}

void cPEQQmlBandBase::setGainRangeMax(double Db)
{
    if (Db * 256.0 == double(mGainRangeMax))
        return;
    mGainRangeMax = SWORD(Db * 256.0);
    emit gainRangeMaxChanged();
}

void cPEQQmlBandBase::setBandLineColor(const QColor& Color)
{
    mBandLineColor = Color;
    MarkDirty();
}

void cPEQQmlBandBase::setBandFillColor(const QColor& Color)
{
    mBandFillColor = Color;
    MarkDirty();
}

void cPEQQmlBandBase::setHandleLineColor(const QColor& Color)
{
    mHandleLineColor = Color;
    MarkDirty();
}

void cPEQQmlBandBase::setBandLineWidth(double Width)
{
    if (mBandLineWidth == Width)
        return;
    mBandLineWidth = Width;
    emit bandLineWidthChanged();
}

void cPEQQmlBandBase::setDrawBandHighlightColor(bool Value)
{
    if (mDrawBandHighlightColor == Value)
        return;
    mDrawBandHighlightColor = Value;
    emit drawBandHighlightColorChanged();
}

void cPEQQmlBandBase::setBandSelected(bool Value)
{
    if (mBandSelected == Value)
        return;
    mBandSelected = Value;
    emit bandSelectedChanged();
}

// Emits no FreqChanged, unlike setDragPos, so a value set from outside is not reported back as a
// user's drag. SetWidth and SetGain do the same.
void cPEQQmlBandBase::SetFrequency(UWORD Frequency)
{
    if (mFrequency == Frequency)
        return;
    mFrequency = Frequency;
    MarkDirty();
}

void cPEQQmlBandBase::SetWidth(UWORD Width)
{
    if (mWidth == Width)
        return;
    mWidth = Width;
    MarkDirty();
}

void cPEQQmlBandBase::SetGain(UWORD Gain)
{
    if (mGain == Gain)
        return;
    mGain = Gain;
    MarkDirty();
}

void cPEQQmlBandBase::SetMeter(GAIN Meter)
{
    // Starts out as 0 beside a meter of 0, which do not match this sum, so a first reading of 0
    // still passes the test below and stores 4608.
    const SWORD dynamicGain = SWORD(Meter + 4608);
    // A meter that stands still redraws nothing.
    if (mMeter == Meter && mDynamicGain == dynamicGain)
        return;
    mMeter = Meter;
    mDynamicGain = dynamicGain;
    MarkDirty();
}

void cPEQQmlBandBase::SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax)
{
    // Takes codes directly and leaves mFrequency alone, even if it now lies outside the range.
    mFrequencyRangeMin = FrequencyRangeMin;
    mFrequencyRangeMax = FrequencyRangeMax;
    MarkDirty();
}

#include "moc_PEQQmlBandBase.cpp"
