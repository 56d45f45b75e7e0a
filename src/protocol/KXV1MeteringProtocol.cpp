// Meter layout of protocol version 1.6: fewer FX meters, and the monitor, fixed and USB words sit
// elsewhere.
#include "KXV1MeteringProtocol.h"

using namespace AppDomain::Metering;
using namespace MeterLayout;

void cKXV1MeteringProtocol::SetMessageOffsetAndParam()
{
    if (IsVUCompPoint(mPoint)) {
        if (mSource == METER_SOURCE_INPUT || IsMixSource(mSource)) {
            SetVUCompMessageOffset();
        } else {
            mSelector = METER_SELECTOR_FX_VU;
            SetOffsets(0, 0);
        }
        return;
    }
    if (SetSharedPointOffset())
        return;
    switch (mSource) {
    case METER_SOURCE_INPUT:
        SetInputMessageOffset();
        return;
    case METER_SOURCE_GROUP:
    case METER_SOURCE_AUX:
    case METER_SOURCE_MAIN:
    case METER_SOURCE_MATRIX:
        SetMixMessageOffset();
        return;
    case METER_SOURCE_FX_SEND:
        SetFXMessageOffset(MeterLayoutV1::kFXRows, false);
        return;
    case METER_SOURCE_FX_RETURN:
        SetFXMessageOffset(MeterLayoutV1::kFXRows, true);
        return;
    case METER_SOURCE_MONITOR:
        SetMonitorMessageOffset(MeterLayoutV1::kMonitorBase);
        return;
    case METER_SOURCE_PAFL:
    case METER_SOURCE_PAFL_EXT_IN:
    case METER_SOURCE_TAP_TEMPO:
    case METER_SOURCE_SIGNAL_GENERATOR:
        SetFixedMessageOffset(MeterLayoutV1::kFixedSources[mSource - METER_SOURCE_PAFL]);
        return;
    case METER_SOURCE_USB:
        SetUSBMessageOffset(MeterLayoutV1::kUSBBase);
        return;
    default:
        SetUnknownSourceOffset();
        return;
    }
}
