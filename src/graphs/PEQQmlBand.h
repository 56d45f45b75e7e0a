// A parametric-EQ band: bell, first-order shelves and second-order low and high pass.
#pragma once

#include "PEQQmlBandBase.h"

// Adds the filter types to the shared band: it picks coefficients for the current type, leaves
// their evaluation to the base, and maps vertical drags to gain and pinches to width within the
// band's limits.
class cPEQQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT
    Q_PROPERTY(eType type READ type WRITE setType)

public:
    enum eType { BELL = 0, LFSHELF = 1, HFSHELF = 2, LPASS = 3, HPASS = 4 };
    Q_ENUM(eType)

    explicit cPEQQmlBand(QObject* Parent = nullptr);

    eType type() const { return eType(mType); }
    void setType(eType Type) { mType = Type; }

    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    UBYTE GetType() const override { return UBYTE(mType); }
};
