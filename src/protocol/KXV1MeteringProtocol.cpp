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
    SetSourceMessageOffset(MeterLayoutV1::kSourceLayout);
}
