// A QML face that only tells that a parameter arrived: every message of its destination and
// parameter raises valueChanged(); it keeps no value and sends nothing.
#pragma once

#include "QtValueDriverInterface.h"
#include "RvDriverBase.h"

class cQtParamOnlyDriver : public iQtValueDriverInterface, public cRvDriverBase
{
    Q_OBJECT

public:
    // Callers hold the data lock. No QObject parent: the creator owns the driver.
    cQtParamOnlyDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style);

    UWORD value() const override { return 0; }
    void setValue(UWORD value) override;

    // On the system-call thread: receivers on other threads get the signal queued.
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cQtParamOnlyDriver"; }

private:
    UBYTE mParam;
    eRegistryDest mDest;
};
