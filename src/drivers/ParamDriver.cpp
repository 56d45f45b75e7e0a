// Raw-value driver for QML.
#include "ParamDriver.h"

#include "DummyParent.h"

namespace {
// A change can come from two sides. The QML write, setValue, goes through SetValue and then asks
// for a tick; a refresh or a heard message calls SetValue alone, which announces the change
// without scheduling a send.
cDummyParent gQtParamDummyParent(QStringLiteral("QtParamDummyParent"));
}

cParamDriver::cParamDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                           bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
    : iQtValueDriverInterface(&gQtParamDummyParent),
      cParamDriverBase(param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style)
{
    // Done here because a virtual call from the base constructor would not reach this class's
    // SetValue.
    Refresh(true);
}

cParamDriver::cParamDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style)
    : cParamDriver(param, dest, 0, 0, kNoExtraChannel, false, false, style)
{
}

bool cParamDriver::SetValue(UWORD value, bool force)
{
    const bool changed = cParamDriverBase::SetValue(value, force);
    if (changed)
        emit valueChanged();
    return changed;
}

void cParamDriver::setValue(UWORD value)
{
    if (SetValue(value, false))
        ScheduleScan();
}

#include "moc_ParamDriver.cpp"
