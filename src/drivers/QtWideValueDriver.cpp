// Wide-value driver for QML.
#include "QtWideValueDriver.h"

#include "DummyParent.h"

namespace {
// Passes a 32-bit value between QML and the standard driver and adds the change signal on both
// ways in. SetValue announces a change; setValue, the QML write, also asks for a scan and calls
// the base version directly, so the signal goes out once.
cDummyParent gQtWideValueDummyParent(QStringLiteral("QtWideValueDummyParent"));
}

cQtWideValueDriver::cQtWideValueDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style)
    : iQtWideValueInterface(&gQtWideValueDummyParent), cStdDriver(param, dest, style)
{
    Refresh(true);
}

bool cQtWideValueDriver::SetValue(ULONG value, bool force)
{
    const bool changed = cStdDriver::SetValue(value, force);
    if (changed)
        emit valueChanged();
    return changed;
}

void cQtWideValueDriver::setValue(ULONG value)
{
    if (!cStdDriver::SetValue(value, false))
        return;
    ScheduleScan();
    emit valueChanged();
}

#include "moc_QtWideValueDriver.cpp"
