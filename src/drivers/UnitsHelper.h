// Formats a console value as the text the screens show, by unit (gains, frequencies, times, delays,
// distances, temperatures, FX values, lookup texts), and converts codes for QML. Holds no state.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class cUnitsHelper : public QObject
{
    Q_OBJECT

public:
    enum eUnit {
        NO_UNITS = 0,
        GAIN_OFFSET_DB = 1,
        GAIN_OFFSET_DB_NO_UNITS = 2,
        GAIN_OFFSET_DB_FORCE_ZERO = 3,
        PADDED_GAIN_OFFSET_DB_KX_ROUNDING = 4,
        GAIN_OFFSET_DB_KX_ROUNDING = 5,
        GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS = 6,
        FREQ_HZ = 7,
        TIME_SEC = 8,
        TIME_SEC_ONLY = 9,
        TIME_SEC_ONLY_NO_UNIT = 10,
        TIME_HHMMSS = 11,
        TIME_60PLUS = 12,
        DELAY_TIME_MS = 13,
        DELAY_TIME_SAMPLES = 14,
        DELAY_TIME_QUARTER_MS = 15,
        DUV_DELAY_TIME_NO_UNITS = 16,
        DISTANCE_FEET = 17,
        DISTANCE_METERS = 18,
        TEMP_CELCIUS = 19,
        TEMP_FARENHEIT = 20,
        STRING_ARRAY = 21,
        FX_LINEAR_OFFSET = 22,
        FX_LINEAR_OFFSET_HALFDB = 23,
        FX_LINEAR_OFFSET_TIME_MS = 24,
        FX_GAIN_M40DB_OFF = 25,
        FX_DYNEQ_WIDTHS = 26,
        FX_DYNEQ_WIDTHS_SHELF = 27,
        FX_FREQ_L20HZ_OFF = 28,
        FX_MULTI_B_COMP_RATIO = 29,
        EXPANDER_RATIO_LOOKUP = 30,
        SCENE_XFADE_TIME = 31,
        DUV_FORMANT_2DP = 32,
        DUV_LINEAR_OFFSET_PERCENTAGE = 33,
        DUV_PARAM_MIDI_CC_NUMBER = 34,
        DUV_INTERVAL = 35,
        DUV_FORMANT = 36,
        NUMBER_OF_UNIT_TYPES = 37,
    };
    Q_ENUM(eUnit)

    explicit cUnitsHelper(QObject* parent = nullptr) : QObject(parent) {}

    // Exponent is the number of decimals for most units (see the unit's rule).
    Q_INVOKABLE QString getStringForValue(int value, cUnitsHelper::eUnit unit, int exponent) const;
    // STRING_ARRAY picks the list item at value; any other unit is the three-argument form.
    Q_INVOKABLE QString getStringForValue(int value, cUnitsHelper::eUnit unit, int exponent,
                                          const QStringList& stringList) const;
    Q_INVOKABLE double uwordToTime(UWORD time) const;
    Q_INVOKABLE UWORD timeToUWORD(double time) const;
    // Seconds to delay samples at 96 kHz, truncated.
    Q_INVOKABLE UWORD delayTimeToUWORD(double time) const;
    Q_INVOKABLE UWORD freqToUWORD(double frequency) const;
    // FX offset form: a 12-bit signed number s stored as (s * 16) XOR 0x8000.
    Q_INVOKABLE UWORD fxToOffset(SWORD sVal) const;
    Q_INVOKABLE SWORD fxToSigned(UWORD value) const;
};
