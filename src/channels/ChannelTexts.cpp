// Fader and pan texts.
#include "ChannelTexts.h"

#include "ChannelParams.h"
#include "ParamDriver.h"

namespace ChannelTexts {

QString FaderValue(const cParamDriver* driver)
{
    if (!driver)
        return {};
    const int value = driver->value();
    // Tested first, because the formula below would turn 0 into "-128.0dB".
    if (value == 0)
        return QStringLiteral("-Inf");
    // For example, 0x7380 is 3200 below 0x8000, and -3200 / 256 gives "-12.5dB".
    return QString::number((value - ChannelParams::kZeroDb) / 256.0, 'f', 1) + QStringLiteral("dB");
}

QString PanValue(const cParamDriver* driver)
{
    if (!driver)
        return {};
    const int value = driver->value();
    if (value == ChannelParams::kPanCentre)
        return QStringLiteral("0");
    // The ends of the range, 74 and 0, give "R 37" and "L 37".
    if (value > ChannelParams::kPanCentre)
        return QStringLiteral("R ") + QString::number(value - ChannelParams::kPanCentre);
    return QStringLiteral("L ") + QString::number(ChannelParams::kPanCentre - value);
}

} // namespace ChannelTexts
