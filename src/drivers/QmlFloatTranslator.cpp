// Float translator: driver value to position and back.
#include "QmlFloatTranslator.h"

#include <algorithm>
#include <cmath>

namespace {
// The band is inclusive at both ends. Over 0 to 255 it takes in 127 (0.498) and 128 (0.502),
// neither of which gives exactly 0.5; over 0 to 100 only 50 falls inside.
constexpr double kCentreLow = 0.495;
constexpr double kCentreHigh = 0.505;
} // namespace

cQmlFloatTranslator::cQmlFloatTranslator(QObject* parent) : QObject(parent) {}

bool cQmlFloatTranslator::isCentered() const
{
    const double position = mPosition;
    return position >= kCentreLow && position <= kCentreHigh;
}

// Rounds down to the step and is not clamped: a value outside [min, max] lies outside 0..1.
void cQmlFloatTranslator::updateInternalFloatValue()
{
    // Equal limits would divide by zero. In both cases the last position stays as it was.
    if (!mDriver || mMin == mMax)
        return;
    // The limits may run backwards: with min 100 and max 0, a value of 25 gives -75 / -100 = 0.75.
    float position = static_cast<float>(static_cast<int>(mDriver->value()) - mMin) / static_cast<float>(mMax - mMin);
    // The step is the number of divisions of the range, not their size: with 4 steps, 0.3 becomes
    // floor(1.2) / 4 = 0.25.
    if (mStep != 0)
        position = std::floor(position * mStep) / mStep;
    if (position != mPosition) {
        mPosition = position;
        emit floatValueChanged();
    }
}

void cQmlFloatTranslator::setFloatValue(float value)
{
    // With 4 steps, 0.3 becomes ceil(1.2) / 4 = 0.5. The comparison below comes after this
    // rounding, so movement within one step writes nothing.
    if (mStep != 0)
        value = static_cast<float>(static_cast<int>(std::ceil(value * mStep))) / static_cast<float>(mStep);
    if (value == mPosition)
        return;
    // Stored before the driver is written, so that a valueChanged raised during setValue is
    // compared with the new position.
    mPosition = value;
    if (mDriver) {
        // Clamped before the low 16 bits are taken, so a position just outside 0..1 cannot wrap.
        const float raw = std::fmaf(value, static_cast<float>(mMax - mMin), static_cast<float>(mMin));
        const float low = static_cast<float>(std::min(mMin, mMax));
        // NaN is replaced first, because clamp would let it through and converting it to an
        // integer is undefined. Ordering the limits keeps clamp valid when min is above max.
        const float clamped = std::isnan(raw) ? low : std::clamp(raw, low, static_cast<float>(std::max(mMin, mMax)));
        mDriver->setValue(static_cast<UWORD>(static_cast<int>(clamped) & 0xFFFF));
    }
    emit floatValueChanged();
}

void cQmlFloatTranslator::setDriver(cParamDriver* driver)
{
    if (driver == mDriver)
        return;
    // A driver left connected would go on moving the position after its replacement. One already
    // deleted reads as null here.
    if (mDriver) {
        disconnect(mDriver, &iQtValueDriverInterface::valueChanged, this,
                   &cQmlFloatTranslator::updateInternalFloatValue);
        disconnect(mDriver, &iQtValueDriverInterface::targetChanged, this, &cQmlFloatTranslator::targetChanged);
    }
    mDriver = driver;
    if (mDriver) {
        connect(mDriver, &iQtValueDriverInterface::valueChanged, this, &cQmlFloatTranslator::updateInternalFloatValue);
        connect(mDriver, &iQtValueDriverInterface::targetChanged, this, &cQmlFloatTranslator::targetChanged);
        updateInternalFloatValue();
    }
    emit driverChanged();
    // What a write through the translator reaches is the other driver's now.
    emit targetChanged();
}

// Shared by the three setters. The field is stored before the position is recomputed, and the
// driver is not written: with the value at 50, raising max from 100 to 200 moves the position from
// 0.5 to 0.25.
void cQmlFloatTranslator::SetLimit(int& field, int value, void (cQmlFloatTranslator::*changed)())
{
    if (field == value)
        return;
    field = value;
    updateInternalFloatValue();
    emit(this->*changed)();
}

void cQmlFloatTranslator::setMin(int min)
{
    SetLimit(mMin, min, &cQmlFloatTranslator::minChanged);
}

void cQmlFloatTranslator::setMax(int max)
{
    SetLimit(mMax, max, &cQmlFloatTranslator::maxChanged);
}

void cQmlFloatTranslator::setStep(int step)
{
    SetLimit(mStep, step, &cQmlFloatTranslator::stepChanged);
}

#include "moc_QmlFloatTranslator.cpp"
