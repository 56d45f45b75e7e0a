// Linear position driver for QML.
#include "CCDriver.h"

#include "DummyParent.h"

namespace {
// Joins the linear driver to QML: a position set from QML becomes a quantised value, and a value
// changed on the driver side becomes a position. Either way floatValueChanged follows only when
// the value was changed or forced.
cDummyParent gQtCCDummyParent(QStringLiteral("QtCCDummyParent"));
}

cCCDriver::cCCDriver(UWORD min, UWORD max, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                     UBYTE extraChannel, bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
    : QObject(&gQtCCDummyParent),
      cCCDriverBase(min, max, param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style)
{
    Refresh(true);
}

void cCCDriver::setFloatValue(float value)
{
    StoreFloatValue(value);
    // Calls cParamDriverBase directly, since cCCDriverBase::SetValue would overwrite the position
    // with the quantised one: over a range of 0 to 10, 0.54 becomes 5, which maps back to 0.5.
    if (cParamDriverBase::SetValue(GetValueForFloat(value), false)) {
        ScheduleScan();
        emit floatValueChanged();
    }
}

bool cCCDriver::SetValue(UWORD value, bool force)
{
    const bool changed = cCCDriverBase::SetValue(value, force);
    if (changed)
        emit floatValueChanged();
    return changed;
}

#include "moc_CCDriver.cpp"
