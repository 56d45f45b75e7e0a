// The filter in a dynamics side chain: every filter type of the console's parametric EQ.
#pragma once

#include "PEQQmlBandBase.h"

// Adds a filter type to the common band class: SetType takes the type as a UBYTE, GetType returns
// the inherited mType the same way, and UpdateSPlaneCalculation supplies this class's own s-plane
// step.
class cSCQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT

public:
    enum ePEQType {
        PEQ_BELL = 0,
        PEQ_CONSTQ_BELL = 1,
        PEQ_LFSHELF = 2,
        PEQ_HFSHELF = 3,
        PEQ_LFSHELF_2ND = 4,
        PEQ_HFSHELF_2ND = 5,
        PEQ_LFSHELF_BAX = 6,
        PEQ_HFSHELF_BAX = 7,
        PEQ_BPASS = 8,
        PEQ_LPASS_VAR_Q = 9,
        PEQ_LPASS = 10,
        PEQ_HPASS = 11,
        PEQ_LPASS_RC = 12,
        PEQ_HPASS_RC = 13,
        PEQ_LPASS_CS2 = 14,
        PEQ_ALLPASS_LPF = 15,
        PEQ_ALLPASS_HPF = 16,
        PEQ_ALLPASS_BPF = 17,
        PEQ_MUTE = 18,
        // The count, not a type: types run from 0 to 18, so a new one goes before this line and
        // raises it to 20.
        NUMBER_OF_PEQ_TYPES = 19
    };
    Q_ENUM(ePEQType)

    explicit cSCQmlBand(QObject* Parent = nullptr);

    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    UBYTE GetType() const override { return UBYTE(mType); }
};
