// The high-pass filter band of an input channel: Butterworth 12, 18 and 24 dB per octave.
#pragma once

#include "PEQQmlBandBase.h"

class cHPFQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT

public:
    enum eHighPassType { HPF_BUTTERWORTH_12_DB = 0, HPF_BUTTERWORTH_18_DB = 1, HPF_BUTTERWORTH_24_DB = 2, NUMBER_OF_HPF_TYPES = 3 };
    Q_ENUM(eHighPassType)

    explicit cHPFQmlBand(QObject* Parent = nullptr);

    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    UBYTE GetType() const override { return UBYTE(mType); }
};
