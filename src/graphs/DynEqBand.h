// One band of the dynamic-EQ effect: a static curve at the set gain and a dynamic curve at the gain
// the effect applies now, on a fixed 20 Hz to 20 kHz grid.
#pragma once

#include "PEQQmlBandBase.h"

class cDynEqBand : public cPEQQmlBandBase
{
    Q_OBJECT
    Q_PROPERTY(eDynEqBandType type READ type WRITE setType)

public:
    enum eDynEqBandType { PEQ_ALLPASS_LPF = 15, PEQ_ALLPASS_HPF = 16, PEQ_ALLPASS_BPF = 17 };
    Q_ENUM(eDynEqBandType)

    explicit cDynEqBand(QObject* Parent = nullptr);

    eDynEqBandType type() const { return eDynEqBandType(mType); }
    void setType(eDynEqBandType Type) { mType = Type; }

    void SetNumberOfPoints(int NumPoints) override;
    QPointF graphDragPoint() const override;
    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    UBYTE GetType() const override { return UBYTE(mType); }
    // Offline there is no signal to meter: the reading is taken as no gain change (-18 dB), so the
    // filled area lies flat instead of at the full +18 dB a reading of 0 would mean.
    void SetMeter(GAIN Meter) override;
};
