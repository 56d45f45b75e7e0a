// The QML face of one console parameter as its raw 16-bit value.
#pragma once

#include "ParamDriverBase.h"
#include "QtValueDriverInterface.h"

class cParamDriver : public iQtValueDriverInterface, public cParamDriverBase
{
    Q_OBJECT

public:
    // Callers hold the data lock: the driver subscribes and reads the mirror.
    cParamDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel, bool channelSpecific,
                 bool filterMix, eCMNetObjectScanStyle style);
    cParamDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style);

    UWORD value() const override { return GetValue(); }
    // A QML write: the new value is cached and announced; the tick sends it.
    void setValue(UWORD value) override;
    Q_INVOKABLE int min() const { return static_cast<int>(GetMin()); }
    Q_INVOKABLE int max() const { return static_cast<int>(GetMax()); }

    const char* GetClassName() const override { return "cParamDriver"; }
    // Announces a change on the thread that made it.
    bool SetValue(UWORD value, bool force) override;

protected:
    void TargetChanged() override { emit targetChanged(); }
};
