// The parametric band's response, drag and pinch.
#include "PEQQmlBand.h"

#include "ConsoleLog.h"
#include "KXConversions.h"
#include "PEQQmlBackEnd.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The band width behind each width index (the upper byte of the width code).
constexpr std::array<double, 25> kWidthTable = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492,
                                                1.578, 1.673, 1.781, 1.903, 2.041, 2.145, 2.388,
                                                2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765,
                                                7.209, 8.653, 11.096, 12.022};
constexpr double kBandTwoPi = 6.283185308;
constexpr double kBandPi = 3.141592654;
constexpr double kButterworthQ = 0.707106781187;

} // namespace

// BELL is already the base's initial 0; setting it here keeps the default right if the enum is
// renumbered.
cPEQQmlBand::cPEQQmlBand(QObject* Parent) : cPEQQmlBandBase(Parent) { mType = BELL; }

void cPEQQmlBand::SetType(UBYTE Type)
{
    mType = Type;
    MarkDirty();
}

void cPEQQmlBand::UpdateSPlaneCalculation()
{
    // Without columns there is nothing to evaluate, and the cached frequencies may still be empty.
    if (!mBackEnd || mNumPoints == 0)
        return;
    const double w0 = kBandTwoPi * UWORDToFrequency(mFrequency);
    const double A = std::pow(10.0, (GAIN(mGain) / 256.0) / 20.0);
    int w = mWidth >> 8;
    // The default upper limit 6272 gives 6272 >> 8 = 24, the last entry. Codes from 6400 up are
    // logged and use that entry too.
    if (w >= int(kWidthTable.size())) {
        LOG_ERROR("Width index out of range %d", w);
        w = int(kWidthTable.size()) - 1;
    }
    const double m = kBandPi / kWidthTable[size_t(w)];
    // Makes (m + k) / (m − k) equal A. At w0 the bell's other terms cancel, so it peaks at exactly
    // the set gain: for 6 dB, A is about 1.995. At 0 dB k is 0 and the curve is flat.
    const double k = m * (A - 1.0) / (A + 1.0);
    const double c = kBandTwoPi * w0;
    sCoefficients C;
    switch (mType) {
    case LFSHELF:
        C = {0, 1, c * A / (A + 1.0), 0, 1, c / (A + 1.0)};
        break;
    case HFSHELF:
        C = {0, kBandTwoPi * A / (A + 1.0), w0, 0, kBandTwoPi / (A + 1.0), w0};
        break;
    case LPASS:
        // Gain plays no part in either pass filter; at w0 both reach 0.7071, about −3 dB.
        C = {0, 0, w0 * w0, 1, w0 / kButterworthQ, w0 * w0};
        break;
    case HPASS:
        C = {1, 0, 0, 1, w0 / kButterworthQ, w0 * w0};
        break;
    default:
        C = {1, w0 * (m + k), w0 * w0, 1, w0 * (m - k), w0 * w0};
        break;
    }
    EvaluateCurve(C);
}

void cPEQQmlBand::setDragPos(int XPos, int YPos)
{
    if (!mBackEnd)
        return;
    mFrequency = DragFrequency(XPos);
    // The pass types ignore the vertical drag and keep their gain, though the limits below still
    // apply to it.
    if (mType == BELL || mType == LFSHELF || mType == HFSHELF)
        mGain = UWORD(int(std::trunc(mBackEnd->YPosToGain(UWORD(std::max(YPos, 0))))));
    if (GAIN(mGain) > mGainRangeMax)
        mGain = UWORD(mGainRangeMax);
    else if (GAIN(mGain) < mGainRangeMin)
        mGain = UWORD(mGainRangeMin);
    emit FreqChanged();
    emit GainChanged();
    MarkDirty();
}

void cPEQQmlBand::setPinchDelta(double PinchDelta)
{
    // With the default limits one unit of pinch moves the code by −125.44, so a positive delta
    // picks a smaller table entry and a broader bell.
    const double w = mWidth + PinchDelta * (double(mWidthMin) - double(mWidthMax)) / 50.0;
    if (w > mWidthMax)
        mWidth = mWidthMax;
    else if (w < mWidthMin)
        mWidth = mWidthMin;
    else
        mWidth = UWORD(std::trunc(w));
    emit WidthChanged();
    MarkDirty();
}

#include "moc_PEQQmlBand.cpp"
