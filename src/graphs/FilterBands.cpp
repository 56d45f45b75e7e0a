// The responses of the high-pass, side-chain and dynamic-EQ bands.
#include "DynEqBand.h"
#include "HPFQmlBand.h"
#include "SCQmlBand.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "KXConversions.h"
#include "PEQQmlBackEnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace {

// Computes the drawn curves of three kinds of band by evaluating analogue transfer functions at
// each frequency of a precomputed grid. The setters here only store a value and mark the band
// dirty; UpdateSPlaneCalculation later picks a formula by type and turns its magnitude into dB
// column by column. The high-pass and side-chain bands share the double-precision Quotient and
// finish with PublishCurve. The dynamic-EQ band works in float, lays out its own grid and fills
// two curves, one from the set gain and one from the metered gain. The grid has to exist first:
// without a back end or points, the calculation returns and the former curve stays.
constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;

using tComplex = std::complex<double>;

// (b2·s² + b1·s + b0) / (a2·s² + a1·s + a0) at s = jω.
tComplex Quotient(double b2, double b1, double b0, double a2, double a1, double a0, double w, double w2)
{
    // With s = jω, s² is -ω², so the squared and constant terms form the real part and the linear
    // term the imaginary part.
    return tComplex(b0 - b2 * w2, b1 * w) / tComplex(a0 - a2 * w2, a1 * w);
}

double MagnitudeDb(const tComplex& h)
{
    const double magnitude = std::hypot(h.real(), h.imag());
    // The logarithm of 0 is minus infinity, which could not be placed on the graph, so an exact
    // zero is given as -80 dB.
    return magnitude > 0.0 ? 20.0 * std::log10(magnitude) : -80.0;
}

// The Q behind each width index of a dynamic-EQ band.
constexpr std::array<float, 33> kDynEqQ = {0.58f,  0.63f,  0.7f,   0.8f,   0.9f,   1.0f,  1.1f,  1.2f,  1.25f,
                                           1.3f,   1.35f,  1.4f,   1.45f,  1.5f,   1.55f, 1.6f,  1.65f, 1.781f,
                                           1.85f,  1.929f, 2.0f,   2.145f, 2.3f,   2.608f, 3.194f, 3.75f,
                                           4.363f, 5.0f,   5.765f, 7.1f,   8.653f, 10.0f, 12.022f};

} // namespace

cHPFQmlBand::cHPFQmlBand(QObject* Parent) : cPEQQmlBandBase(Parent) { mType = HPF_BUTTERWORTH_12_DB; }

void cHPFQmlBand::SetType(UBYTE Type)
{
    mType = Type;
    MarkDirty();
}

void cHPFQmlBand::UpdateSPlaneCalculation()
{
    if (!mBackEnd || mNumPoints == 0)
        return;
    const double w0 = kTwoPi * UWORDToFrequency(mFrequency);
    const double w02 = w0 * w0;
    mMagnitudeDb.clear();
    tScreenPoints points;
    // The grid includes both ends, hence one point more than mNumPoints.
    points.reserve(size_t(mNumPoints) + 1);
    for (UWORD i = 0; int(i) <= mNumPoints; ++i) {
        const double w = mOmega[i];
        const double w2 = mOmegaSquared[i];
        tComplex h;
        switch (mType) {
        case HPF_BUTTERWORTH_18_DB:
            // A first-order section times a second-order one gives the third-order Butterworth
            // slope. At the corner the first has magnitude 0.707 and the second 1, together -3 dB.
            h = Quotient(0, 1, 0, 0, 1, w0, w, w2) * Quotient(1, 0, 0, 1, w0, w02, w, w2);
            break;
        case HPF_BUTTERWORTH_24_DB:
            // Two second-order sections with Q 0.5412 and 1.3066. At the corner each has a
            // magnitude equal to its Q, and the product 0.707 is again -3 dB.
            h = Quotient(1, 0, 0, 1, w0 / 0.541196100146, w02, w, w2) *
                Quotient(1, 0, 0, 1, w0 / 1.306562964876, w02, w, w2);
            break;
        default:
            // Also drawn for a type value that has no case here, since SetType stores any value
            // unchecked.
            h = Quotient(1, 0, 0, 1, w0 / 0.707106781187, w02, w, w2);
            break;
        }
        AppendColumn(points, i, MagnitudeDb(h));
        // The counter has 16 bits: after 65535 it would wrap to 0, and with 65535 or more points
        // the loop condition would hold forever.
        if (i == 0xFFFF)
            break;
    }
    PublishCurve(points);
}

cSCQmlBand::cSCQmlBand(QObject* Parent) : cPEQQmlBandBase(Parent) { mType = PEQ_BELL; }

void cSCQmlBand::SetType(UBYTE Type)
{
    mType = Type;
    MarkDirty();
}

void cSCQmlBand::UpdateSPlaneCalculation()
{
    if (!mBackEnd || mNumPoints == 0)
        return;
    const double w0 = kTwoPi * UWORDToFrequency(mFrequency);
    const double w02 = w0 * w0;
    // Gain codes are offset by 32768 with 256 steps per dB. Code 32768 gives A = 1, and 34304
    // gives 10^(1536/5120) = 1.995, which is +6 dB.
    const double A = std::pow(10.0f, float(int(mGain) - 32768) / 5120.0f);
    // The low-pass and high-pass rows use a fixed 0.7071 and do not read Q, so the 1.0 is only a
    // filler.
    const double Q = (mType == PEQ_LPASS || mType == PEQ_HPASS) ? 1.0 : double(float(UWORDToFrequency(mWidth)));
    const double c = kTwoPi * w0;
    double b2, b1, b0, a2, a1, a0;
    bool allPass = false;
    switch (mType) {
    case PEQ_CONSTQ_BELL:
        // Boost widens the numerator and cut widens the denominator, so the gain at the centre is
        // A in both branches. A cut of 1/A is then the exact mirror of a boost of A: for 2 and 0.5
        // the two linear terms just change places.
        if (A >= 1.0) {
            b2 = 1, b1 = w0 * kPi * A / Q, b0 = w02, a2 = 1, a1 = w0 * kPi / Q, a0 = w02;
        } else {
            b2 = 1, b1 = w0 * kPi / Q, b0 = w02, a2 = 1, a1 = w0 * kPi / (A * Q), a0 = w02;
        }
        break;
    case PEQ_LFSHELF_BAX:
        // At 0 Hz the quotient is b0/a0 = A and far above the corner it tends to 1. The high shelf
        // below has A in its linear terms instead and behaves the other way round.
        b2 = 0, b1 = 1, b0 = c * A / (A + 1), a2 = 0, a1 = 1, a0 = c / (A + 1);
        break;
    case PEQ_HFSHELF_BAX:
        b2 = 0, b1 = kTwoPi * A / (A + 1), b0 = w0, a2 = 0, a1 = kTwoPi / (A + 1), a0 = w0;
        break;
    case PEQ_BPASS:
        b2 = 0, b1 = w0 / Q, b0 = 0, a2 = 1, a1 = w0 / Q, a0 = w02;
        break;
    case PEQ_LPASS:
        b2 = 0, b1 = 0, b0 = w02, a2 = 1, a1 = w0 / 0.707106781187, a0 = w02;
        break;
    case PEQ_HPASS:
        b2 = 1, b1 = 0, b0 = 0, a2 = 1, a1 = w0 / 0.707106781187, a0 = w02;
        break;
    case PEQ_ALLPASS_LPF:
        // h runs from -1 at 0 Hz to +1 at high frequencies, so the mix in the loop gives A at the
        // bottom and 1 at the top. The next type has the opposite sign and lifts the top.
        b2 = 0, b1 = 1, b0 = -w0, a2 = 0, a1 = 1, a0 = w0, allPass = true;
        break;
    case PEQ_ALLPASS_HPF:
        b2 = 0, b1 = -1, b0 = w0, a2 = 0, a1 = 1, a0 = w0, allPass = true;
        break;
    case PEQ_ALLPASS_BPF:
        // h is -1 at the centre and near +1 far from it, so A acts around w0 only.
        b2 = 1, b1 = -w0 / Q, b0 = w02, a2 = 1, a1 = w0 / Q, a0 = w02, allPass = true;
        break;
    default: {
        // Every type without a row of its own is drawn as the bell.
        const float m = float(kPi) / float(Q);
        // m + k equals 2mA/(A + 1) and m - k equals 2m/(A + 1), so their ratio, the gain at the
        // centre, is A. For A = 2 they are 4m/3 and 2m/3.
        const float k = m * (float(A) - 1.0f) / (float(A) + 1.0f);
        b2 = 1, b1 = w0 * double(float(m + k)), b0 = w02, a2 = 1, a1 = w0 * double(float(m - k)), a0 = w02;
        break;
    }
    }
    mMagnitudeDb.clear();
    tScreenPoints points;
    points.reserve(size_t(mNumPoints) + 1);
    for (UWORD i = 0; int(i) <= mNumPoints; ++i) {
        tComplex h = Quotient(b2, b1, b0, a2, a1, a0, mOmega[i], mOmegaSquared[i]);
        // The all-pass splits the signal into a complementary pair; A scales one part of it.
        if (allPass)
            h = ((1.0 + h) + A * (1.0 - h)) / 2.0;
        AppendColumn(points, i, MagnitudeDb(h));
        if (i == 0xFFFF)
            break;
    }
    PublishCurve(points);
}

cDynEqBand::cDynEqBand(QObject* Parent) : cPEQQmlBandBase(Parent) { mType = PEQ_ALLPASS_BPF; }

void cDynEqBand::SetType(UBYTE Type)
{
    mType = Type;
    MarkDirty();
}

void cDynEqBand::SetMeter(GAIN Meter)
{
    // A meter reading of -18 dB is the dynamic curve's 0 dB.
    constexpr GAIN kNoGainChange = -4608;
    const cCMNet2SystemBase* system = GetCMNet2System();
    // Without a system object the reading is passed on unchanged.
    cPEQQmlBandBase::SetMeter(system && system->GetLocalResponder() ? kNoGainChange : Meter);
}

void cDynEqBand::SetNumberOfPoints(int NumPoints)
{
    if (!mBackEnd)
        return;
    mNumPoints = NumPoints;
    mMagnitudeDb.reserve(size_t(NumPoints) + 1);
    mOmega.resize(size_t(NumPoints) + 1);
    mOmegaSquared.resize(size_t(NumPoints) + 1);
    // A fixed 20 Hz to 20 kHz grid, whatever the graph's axis.
    const float step = std::pow(10.0f, 3.0f / float(NumPoints));
    // Starts one step below 2π·20 because the loop multiplies before it stores. Entry 0 is then 20
    // Hz, and NumPoints steps of 10^(3/NumPoints) span three decades, up to 20 kHz.
    float c = 125.66371f / step;
    for (int i = 0; i <= NumPoints; ++i) {
        c = c * step;
        mOmega[size_t(i)] = c;
        mOmegaSquared[size_t(i)] = c * c;
    }
    MarkDirty();
}

QPointF cDynEqBand::graphDragPoint() const
{
    if (!mBackEnd)
        return {};
    const double x = std::round(double(mBackEnd->FrequencyToXPos(mFrequency)));
    // Before the first calculation the magnitudes are empty, and a frequency off the graph has no
    // column; both cases give the point (0, 0).
    if (x >= 0 && x < double(mMagnitudeDb.size()))
        return {x, std::round(double(mBackEnd->GainToYPos(mMagnitudeDb[size_t(x)])))};
    return {};
}

void cDynEqBand::setDragPos(int XPos, int YPos)
{
    Q_UNUSED(YPos)
    if (!mBackEnd)
        return;
    // A handle moved only up or down stays on its own column: a column stands for a range of codes, so
    // reading the frequency back from it would move the band by a fraction of a column.
    if (XPos == int(std::round(double(mBackEnd->FrequencyToXPos(mFrequency)))))
        return;
    const UWORD code = DragFrequency(XPos);
    // Different columns can still yield the stored code; then nothing is signalled or recomputed.
    if (code == mFrequency)
        return;
    mFrequency = code;
    emit FreqChanged();
    MarkDirty();
}

void cDynEqBand::setPinchDelta(double PinchDelta)
{
    // A delta of 50 crosses the whole width range. With a range of 0 to 32, a delta of 10 gives
    // -6.4, truncated to -6; a lower index means a lower Q and so a wider band. The sum is formed
    // in int so that it can go below zero before the clamp.
    const int w = int(mWidth) + int(std::trunc(PinchDelta * (double(mWidthMax) - double(mWidthMin)) / -50.0));
    mWidth = UWORD(std::clamp(w, int(mWidthMin), int(mWidthMax)));
    emit WidthChanged();
    MarkDirty();
}

void cDynEqBand::UpdateSPlaneCalculation()
{
    if (!mBackEnd || mNumPoints == 0 || mType == 0)
        return;
    const float w0 = 6.2831855f * float(UWORDToFrequency(mFrequency));
    int index = mWidth;
    // An index past the table is logged and drawn with the last, narrowest Q instead of reading
    // beyond the array.
    if (index >= int(kDynEqQ.size())) {
        LOG_ERROR("Width index out of range %d", index);
        index = int(kDynEqQ.size()) - 1;
    }
    const float Q = kDynEqQ[size_t(index)];
    // Here the gain code is read as signed 1/256 dB, without the side-chain band's offset: 1536 is
    // 6 dB, a factor of 1.995.
    const float staticGain = std::pow(10.0f, (float(GAIN(mGain)) / 256.0f) / 20.0f);
    const float dynamicDb = std::clamp(float(mDynamicGain) / 256.0f, -15.0f, 15.0f);
    const float dynamicGain = std::pow(10.0f, dynamicDb / 20.0f);
    using tComplexF = std::complex<float>;
    const auto toDb = [](const tComplexF& h) {
        const float magnitude = std::abs(h);
        return magnitude > 1e-5f ? 20.0f * std::log10(magnitude) : -80.0f;
    };
    mMagnitudeDb.clear();
    tScreenPoints staticPoints;
    tScreenPoints dynamicPoints;
    staticPoints.reserve(size_t(mNumPoints) + 1);
    dynamicPoints.reserve(size_t(mNumPoints) + 1);
    for (UWORD i = 0; int(i) <= mNumPoints; ++i) {
        const float w = float(mOmega[i]);
        const float w2 = float(mOmegaSquared[i]);
        tComplexF h;
        switch (mType) {
        case PEQ_ALLPASS_BPF:
            // Numerator and denominator are conjugates, so h has magnitude 1 and only turns the
            // phase, reaching -1 at w0.
            h = tComplexF(w0 * w0 - w2, -(w0 / Q) * w) / tComplexF(w0 * w0 - w2, (w0 / Q) * w);
            break;
        case PEQ_ALLPASS_LPF:
            h = tComplexF(-w0, w) / tComplexF(w0, w);
            break;
        case PEQ_ALLPASS_HPF:
            h = tComplexF(w0, -w) / tComplexF(w0, w);
            break;
        default:
            // With h = 0 both curves become flat lines at (1 + gain)/2.
            h = 0.0f; // no defined response
            break;
        }
        // Together with rest this is ((1 + h) + g(1 - h))/2. With g = 1 the h terms cancel and the
        // curve is flat at 0 dB; where h is -1 the result is g.
        const tComplexF pass = (1.0f + h) / 2.0f;
        const tComplexF rest = 1.0f - h;
        const double staticDb = toDb(pass + (staticGain / 2.0f) * rest);
        AppendColumn(staticPoints, i, staticDb);
        dynamicPoints.emplace_back(double(i), double(mBackEnd->GainToYPos(toDb(pass + (dynamicGain / 2.0f) * rest))));
        if (i == 0xFFFF)
            break;
    }
    // Both curves are replaced in the same pass, so the area between them comes from one set of
    // values.
    mCurvePoints = SimplifyCurve(staticPoints);
    mFillPoints = SimplifyCurve(dynamicPoints);
}
