// The QML face of one console parameter held whole as a 32-bit value.
#pragma once

#include "QtWideValueInterface.h"
#include "StdDriver.h"

class cQtWideValueDriver : public iQtWideValueInterface, public cStdDriver
{
    Q_OBJECT

public:
    // Callers hold the data lock: the driver subscribes and reads the mirror.
    cQtWideValueDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style);

    ULONG value() const override { return GetValue(); }
    // A QML write: the new value is cached, a scan asked for, then announced; the tick sends it.
    void setValue(ULONG value) override;

    const char* GetClassName() const override { return "cQtWideValueDriver"; }
    ULONG GetMin() const override { return cStdDriver::GetMin(); }
    ULONG GetMax() const override { return cStdDriver::GetMax(); }
    // Announces a change on the thread that made it.
    bool SetValue(ULONG value, bool force) override;
};
