// Meter layout of protocol version 2.0.
#include "KXV2MeteringProtocol.h"

#include "ConsoleLog.h"

using namespace AppDomain::Metering;
using namespace MeterLayout;

void cKXV2MeteringProtocol::SetMessageOffsetAndParam()
{
    if (IsVUCompPoint(mPoint) || mPoint == METER_POINT_FX_SPACE_ECHO) {
        SetFXVUMessageOffset();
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
    case METER_SOURCE_DUV_SEND:
        SetFXMessageOffset(MeterLayoutV2::kFXRows, false);
        return;
    case METER_SOURCE_FX_RETURN:
    case METER_SOURCE_DUV_RETURN:
        SetFXMessageOffset(MeterLayoutV2::kFXRows, true);
        return;
    case METER_SOURCE_MONITOR:
        SetMonitorMessageOffset(MeterLayoutV2::kMonitorBase);
        return;
    case METER_SOURCE_PAFL:
    case METER_SOURCE_PAFL_EXT_IN:
    case METER_SOURCE_TAP_TEMPO:
    case METER_SOURCE_SIGNAL_GENERATOR:
        SetFixedMessageOffset(MeterLayoutV2::kFixedSources[mSource - METER_SOURCE_PAFL]);
        return;
    case METER_SOURCE_USB:
        SetUSBMessageOffset(MeterLayoutV2::kUSBBase);
        return;
    default:
        SetUnknownSourceOffset();
        return;
    }
}

void cKXV2MeteringProtocol::SetFXVUMessageOffset()
{
    const bool spaceEcho = mPoint == METER_POINT_FX_SPACE_ECHO;
    if (!spaceEcho && (mSource == METER_SOURCE_INPUT || IsMixSource(mSource))) {
        SetVUCompMessageOffset();
        return;
    }
    mSelector = METER_SELECTOR_FX_VU;
    if (!IsFXSource(mSource)) {
        SetOffsets(0, 0);
        return;
    }
    if (!spaceEcho) {
        SetOffsets(0, 0);
        LOG_ERROR("Unknown VU FX Meter point");
        return;
    }
    const int a = mChannel * kFXStride + kSpaceEchoBase;
    SetOffsets(a, a + kSpaceEchoSecondWord);
}
