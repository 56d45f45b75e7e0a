// Multitrack project list of the USB drive, filled from the list message of destination 30.
#include "KXDriveMultitrackRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

using namespace KXDriveFormat;

// Keeps the list of multitrack projects and informs listeners of the parameters it knows, ignoring
// others silently. EntrypointMessage passes list messages to HandleRecordings, which replaces the
// list if the message is complete and informs in either case. ClearCache marks the entries
// invalid.
cKXDriveMultitrackRecipient::cKXDriveMultitrackRecipient(cNVDataBase* record)
    : cCMNetRecipient(record, kParams, kChannels)
{
}

cKXDriveMultitrackRecipient::~cKXDriveMultitrackRecipient() = default;

void cKXDriveMultitrackRecipient::ClearCache()
{
    mRecordings.SetAllValid(false);
}

void cKXDriveMultitrackRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.GetLength() <= ParamMsg::kParam) {
        LOG_ERROR("cKXDriveMultitrackRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_KXD_MULTI_13:
    case PARAM_KXD_MULTI_MODE_AND_STATE:
        Inform(message, source);
        break;
    case PARAM_KXD_MULTI_REC_LIST:
        HandleRecordings(message, source);
        break;
    default:
        break;
    }
}

// The list is replaced by position, but only by a long message that holds every record it counts.
void cKXDriveMultitrackRecipient::HandleRecordings(cCMNetMessage& message, cCMNetObject* source)
{
    const uint32_t length = message.GetLength();
    if (message.IsLongFrame() && length >= kRecordsOffset) {
        const uint64_t count = message.Word32At(kCount32Offset);
        // Holding count in 64 bits keeps the product from wrapping for any 32-bit count. Three
        // records need 7 + 36 = 43 bytes; a zero count passes too and replaces the list with no
        // records.
        if (length >= kRecordsOffset + kShortRecordSize * count)
            mRecordings.Replace(message.BytesAt(kRecordsOffset, uint32_t(kShortRecordSize * count)),
                                static_cast<ULONG>(count), false);
        else
            LOG_ERROR("cKXDriveMultitrackRecipient::%s PARAM_KXD_MULTI_REC_LIST Length:%u too short for Count:%llu",
                      "EntrypointMessage", length, static_cast<unsigned long long>(count));
    }
    // Reached even when the list was left alone, so being informed does not prove that the list
    // changed.
    Inform(message, source);
}
