// USB drive settings: the transport parameters pass through; the 48 kHz choice is stored.
#include "KXDriveUSB.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "KXDriveFormat.h"
#include "MessageTypes.h"
#include "NVData.h"

using namespace KXDriveFormat;

namespace {

// Serves the USB drive settings and stores just one of them, a single bit in a byte of the library
// state. Setter and getter both reach that byte through DataRateByte, so they agree on its place.
// The four transport parameters are accepted without being stored and read back as 0; an unknown
// parameter is logged and refused.
UBYTE& DataRateByte(cNVDataBase* record)
{
    return static_cast<cNVData*>(record)->mData.mLibraryState.mBytes[kDataRateByte];
}

} // namespace

cKXDriveUSB::cKXDriveUSB(cNVDataBase* record) : cCMNetRecipient(record, kParams, kChannels) {}

cKXDriveUSB::~cKXDriveUSB() = default;

void cKXDriveUSB::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cKXDriveUSB::SetNVValueForParam(ULONG value, UWORD, UBYTE, UBYTE param, const void*)
{
    switch (param) {
    case PARAM_KXD_USB_14:
    case PARAM_KXD_USB_15:
    case PARAM_KXD_USB_16:
    case PARAM_KXD_USB_17:
        return true;
    case PARAM_KXD_USB_48K: {
        UBYTE& byte = DataRateByte(mNVData);
        // Replaces the data-rate bit alone and keeps the other bits of the byte. The value must
        // carry the choice at the position of that bit.
        byte = static_cast<UBYTE>((byte & ~kDataRateBit) | (value & kDataRateBit));
        return true;
    }
    default:
        LOG_ERROR("cKXDriveUSB::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
}

ULONG cKXDriveUSB::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    switch (param) {
    case PARAM_KXD_USB_14:
    case PARAM_KXD_USB_15:
    case PARAM_KXD_USB_16:
    case PARAM_KXD_USB_17:
        return 0;
    case PARAM_KXD_USB_48K:
        // Masked but not shifted down, so the result can be given back to the setter as it is.
        return DataRateByte(mNVData) & kDataRateBit;
    default:
        LOG_ERROR("cKXDriveUSB::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
}

bool cKXDriveUSB::IsParam32Bit(UBYTE param) const
{
    return param == PARAM_KXD_USB_48K;
}
