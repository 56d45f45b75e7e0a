// Scan-only driver for QML.
#include "QtScanOnlyParamDriver.h"

#include "MessageTypes.h"

// Sends what QML writes and ignores what comes in. The virtual SetValue swallows incoming values,
// so setValue names the base version explicitly to store one, then schedules the scan and signals.
cQtScanOnlyParamDriver::cQtScanOnlyParamDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                                               UBYTE useFixedValue, UWORD fixedValue, eCMNetObjectScanStyle style)
    : cParamDriverBase(param, dest, channel, mix, kNoExtraChannel, true, false, style), mUseFixedValue(useFixedValue),
      mFixedValue(fixedValue)
{
    // A fixed value of 0x0102 gives low byte 0x02 and high byte 0x01.
    const UWORD prebuilt = mUseFixedValue == 1 ? mFixedValue : 0;
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(prebuilt & 0xFF));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(prebuilt >> 8));
}

bool cQtScanOnlyParamDriver::SetValue(UWORD, bool)
{
    return true;
}

void cQtScanOnlyParamDriver::setValue(UWORD value)
{
    // In fixed mode the written value is ignored, and force lets a repeated write through.
    const bool changed =
        mUseFixedValue == 1 ? cParamDriverBase::SetValue(mFixedValue, true) : cParamDriverBase::SetValue(value, false);
    if (!changed)
        return;
    ScheduleScan();
    emit valueChanged();
}

#include "moc_QtScanOnlyParamDriver.cpp"
