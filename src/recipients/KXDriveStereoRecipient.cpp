// Stereo file lists of the USB drive, filled from the list messages of destination 29.
#include "KXDriveStereoRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <algorithm>

using namespace KXDriveFormat;

// Turns the drive's list messages into two caches of file records, one for recordings and one for
// the play list. EntrypointMessage picks the work by the parameter byte: two parameters go
// straight to Inform, the two list parameters go to a handler of their own. A handler checks the
// frame and its length, drops the old entries where the message replaces them, and appends the new
// records before Inform runs, so a listener that reads the caches finds them up to date.
cKXDriveStereoRecipient::cKXDriveStereoRecipient(cNVDataBase* record) : cCMNetRecipient(record, kParams, kChannels) {}

cKXDriveStereoRecipient::~cKXDriveStereoRecipient() = default;

void cKXDriveStereoRecipient::ClearCaches()
{
    mRecordings.SetAllValid(false);
    mPlaylist.SetAllValid(false);
}

void cKXDriveStereoRecipient::AppendRecordings(const UBYTE* records, int count)
{
    // A negative count must not reach the cast, where it would turn into a huge unsigned number.
    if (count > 0)
        mRecordings.Append(records, static_cast<ULONG>(count));
}

void cKXDriveStereoRecipient::AppendPlaylist(const UBYTE* records, int count)
{
    if (count > 0)
        mPlaylist.Append(records, static_cast<ULONG>(count));
}

void cKXDriveStereoRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.GetLength() <= ParamMsg::kParam) {
        LOG_ERROR("cKXDriveStereoRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_KXD_STEREO_13:
    case PARAM_KXD_STEREO_MODE_AND_STATE:
        Inform(message, source);
        break;
    case PARAM_KXD_STEREO_PLAY_LIST:
        HandlePlaylist(message, source);
        break;
    case PARAM_KXD_STEREO_REC_LIST:
        HandleRecordings(message, source);
        break;
    default:
        break;
    }
}

// Only the long form carries names. The names taken are bounded by the records the message holds.
void cKXDriveStereoRecipient::HandlePlaylist(cCMNetMessage& message, cCMNetObject* source)
{
    if (!message.IsLongFrame())
        return;
    const uint32_t length = message.GetLength();
    if (length < kRecordsOffset) {
        LOG_ERROR("cKXDriveStereoRecipient::%s PARAM_KXD_STEREO_PLAY_LIST Unexpected Length:%u", "EntrypointMessage",
                  length);
        return;
    }
    const UBYTE* data = message.BytesAt(0, length);
    const ULONG count = message.Word16At(kCount16Offset);
    // A flag of 0 starts a new list, any other value adds to the present one, so a list can arrive
    // in several messages. A first message with a count of 0 just empties the list.
    if (message.Word16At(kAppendFlagOffset) == 0)
        mPlaylist.SetAllValid(false);

    // Whole records behind the header, rounded down: with room for two and a half records held is
    // 2, and a count of 5 appends 2.
    const ULONG held = (length - kRecordsOffset) / kLongRecordSize;
    if (count > held)
        LOG_ERROR("cKXDriveStereoRecipient::%s PARAM_KXD_STEREO_PLAY_LIST Count:%lu exceeds the %lu records of "
                  "Length:%u",
                  "EntrypointMessage", count, held, length);
    AppendPlaylist(data + kRecordsOffset, static_cast<int>(std::min(count, held)));

    // Tests the count the message states, not the number of records appended.
    if (count <= kMaxInformedPlaylistCount)
        Inform(message, source);
}

// The whole list is replaced, but only by a long message that holds every record it counts.
void cKXDriveStereoRecipient::HandleRecordings(cCMNetMessage& message, cCMNetObject* source)
{
    const uint32_t length = message.GetLength();
    if (message.IsLongFrame() && length >= kRecordsOffset) {
        // Held in 64 bits so that the product with the record size cannot wrap and slip past the
        // length test below.
        const uint64_t count = message.Word32At(kCount32Offset);
        if (length >= kRecordsOffset + kLongRecordSize * count) {
            // Comes after the length test, so a message that is too short leaves the old list in
            // place.
            mRecordings.SetAllValid(false);
            AppendRecordings(message.BytesAt(kRecordsOffset, uint32_t(kLongRecordSize * count)),
                             static_cast<int>(count));
        } else {
            LOG_ERROR("cKXDriveStereoRecipient::%s PARAM_KXD_STEREO_REC_LIST Length:%u too short for Count:%llu",
                      "EntrypointMessage", length, static_cast<unsigned long long>(count));
        }
    }
    // Also reached by short frames and refused lists, with the cache unchanged.
    Inform(message, source);
}
