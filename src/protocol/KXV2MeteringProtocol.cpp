// Meter layout of protocol version 2.0.
#include "KXV2MeteringProtocol.h"

#include "ConsoleLog.h"

using namespace AppDomain::Metering;
using namespace MeterLayout;

// Places a version 2.0 meter point by the first rule that claims it: VU and space echo points,
// then the shared points, then the source's layout. Whichever rule applies sets both the selector
// and the offsets.
void cKXV2MeteringProtocol::SetMessageOffsetAndParam()
{
    if (IsVUCompPoint(mPoint) || mPoint == METER_POINT_FX_SPACE_ECHO) {
        SetFXVUMessageOffset();
        return;
    }
    if (SetSharedPointOffset())
        return;
    SetSourceMessageOffset(MeterLayoutV2::kSourceLayout);
}

void cKXV2MeteringProtocol::SetFXVUMessageOffset()
{
    const bool spaceEcho = mPoint == METER_POINT_FX_SPACE_ECHO;
    if (!spaceEcho && (mSource == METER_SOURCE_INPUT || IsMixSource(mSource))) {
        SetVUCompMessageOffset();
        return;
    }
    // Set before the refusals below, because binding subscribes with the selector even when the
    // point reads nothing.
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
