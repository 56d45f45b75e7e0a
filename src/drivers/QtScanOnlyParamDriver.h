// A QML face of a parameter that this application only sends: console values never change it, and
// a QML write is sent at the next scan when the mirror differs from it.
#pragma once

#include "ParamDriverBase.h"
#include "QtValueDriverInterface.h"

class cQtScanOnlyParamDriver : public iQtValueDriverInterface, public cParamDriverBase
{
    Q_OBJECT

public:
    // Callers hold the data lock. With useFixedValue 1 every write stores fixedValue and asks for a
    // scan, even a repeated one. The mirror is not read: the value starts at 0. No QObject parent.
    cQtScanOnlyParamDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE useFixedValue,
                           UWORD fixedValue, eCMNetObjectScanStyle style);

    UWORD value() const override { return GetValue(); }
    void setValue(UWORD value) override;

    const char* GetClassName() const override { return "cQtScanOnlyParamDriver"; }
    // Console messages and refreshes leave the value alone.
    bool SetValue(UWORD value, bool force) override;

protected:
    void TargetChanged() override { emit targetChanged(); }

private:
    UBYTE mUseFixedValue;
    UWORD mFixedValue;
};
