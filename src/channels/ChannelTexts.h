// The value texts that strips show under their faders and pans.
#pragma once

#include <QString>

class cParamDriver;

namespace ChannelTexts {

// Empty without a driver, "-Inf" at 0, else the gain in dB with one decimal ("-12.5dB").
QString FaderValue(const cParamDriver* driver);
// Empty without a driver, "0" at the centre, "L n" left of it and "R n" right of it.
QString PanValue(const cParamDriver* driver);

} // namespace ChannelTexts
