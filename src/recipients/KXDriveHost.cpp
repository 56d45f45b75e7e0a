// USB drive host: status and key rule, drive information, packed name lists and routing names.
#include "KXDriveHost.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "KXDriveMultitrackRecipient.h"
#include "KXDriveStereoRecipient.h"
#include "MessageTypes.h"

#include <algorithm>
#include <cstring>

using namespace KXDriveFormat;

namespace {

// Tracks the USB drive's status, information words and routing names, and feeds the file lists
// owned by the stereo and multitrack recipients. EntrypointMessage picks a handler by parameter
// and informs subscribers unless the handler returns false, which it does only for a message too
// short to use. The status handler also notices the key going away and has the other recipients
// drop their lists. FindRecipient looks those recipients up at each use and yields null when the
// system or the recipient is absent, so callers test the result. The static Copy functions decode
// records for callers and touch no member.
template <class tRecipient> tRecipient* FindRecipient(eRegistryDest dest)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<tRecipient*>(system->GetRecipient(dest)) : nullptr;
}

// Fills consecutive entries from the first free one with the zero-terminated names packed from byte 7.
// Every read stays inside the message; a name longer than the entry holds is cut, and the next name is
// read after the whole of it. An empty name, or the end of the message, ends the list.
template <class tCache>
void FillFromPackedNames(tCache& cache, const cCMNetMessage& message, ULONG count, const char* paramName,
                         std::size_t logAbove)
{
    const std::size_t length = message.GetLength();
    const UBYTE* data = message.BytesAt(0, static_cast<uint32_t>(length));
    // Held from the search for a free entry to the last SetName, so the run of entries being
    // filled cannot be claimed by another holder of this mutex in between.
    QMutexLocker lock(&cache.GetMutex());
    // Names are added behind those already in the list, which lets several messages build up one
    // list; a negative index means there is no room.
    const int first = cache.FirstFreeIndexLocked();
    if (first < 0)
        return;
    std::size_t position = kRecordsOffset;
    for (ULONG k = 0; k < count; ++k) {
        const std::size_t target = static_cast<std::size_t>(first) + k;
        // The count comes from the message, so the capacity and the message's end both bound the
        // loop whatever it claims.
        if (target >= tCache::kCapacity || position >= length)
            break;
        const UBYTE* name = data + position;
        const std::size_t room = length - position;
        const void* end = std::memchr(name, 0, room);
        // Without a terminator the name is taken to run to the message's end, which keeps the
        // search and the copy inside the buffer.
        const std::size_t nameLength = end ? static_cast<const UBYTE*>(end) - name : room;
        if (nameLength == 0)
            break;
        if (!end)
            LOG_ERROR("cKXDriveHost::%s %s name at Offset:%zu is not terminated inside Length:%zu", "EntrypointMessage",
                      paramName, position, length);
        if (nameLength > logAbove)
            LOG_ERROR("%s::%s Invalid File nameLength:%d", "operator()", paramName, static_cast<int>(nameLength));
        cache.GetItem(target).SetName(reinterpret_cast<const char*>(name), nameLength);
        // Steps by the full length in the message, not the length stored, so a cut name does not
        // shift the next one. With "AB" at byte 7 the next name starts at 7 + 2 + 1 = 10. After an
        // unterminated name the position passes the end and the loop stops.
        position += nameLength + 1;
    }
}

} // namespace

cKXDriveHost::cKXDriveHost(cNVDataBase* record) : cCMNetRecipient(record, kParams, kChannels) {}

cKXDriveHost::~cKXDriveHost() = default;

ULONG cKXDriveHost::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    LOG_ERROR("cKXDriveHost::%s Unhandled Param:%d", "GetNVValueForParam", param);
    return 0;
}

void cKXDriveHost::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The parameter byte must exist before it can be read; the handlers check the rest of the
    // length themselves.
    if (message.GetLength() <= ParamMsg::kParam) {
        LOG_ERROR("cKXDriveHost::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message.At(ParamMsg::kParam);
    bool accepted = true;
    switch (param) {
    case PARAM_KXD_HOST_12:
    case PARAM_KXD_HOST_STEREO_PLAY_STATE:
    case PARAM_KXD_HOST_STEREO_REC_STATE:
    case PARAM_KXD_HOST_20:
    case PARAM_KXD_HOST_21:
    case PARAM_KXD_HOST_STEREO_PLAY_MODE:
    case PARAM_KXD_HOST_MULTI_PLAY_STATE:
    case PARAM_KXD_HOST_MULTI_REC_STATE:
    case PARAM_KXD_HOST_MULTI_ERROR:
    case PARAM_KXD_HOST_MULTI_PLAY_MODE:
    case PARAM_KXD_HOST_USB_STATISTICS:
        // These reports are not stored here. They are only passed on, and a subscriber can decode
        // the transport and statistics records with the static Copy functions.
        break;
    case PARAM_KXD_HOST_STATUS:
        accepted = HandleStatus(message, false);
        break;
    case PARAM_KXD_HOST_STATUS_AND_INFO:
        accepted = HandleStatus(message, true);
        break;
    case PARAM_KXD_HOST_DRIVE_INFO:
        accepted = HandleDriveInfo(message);
        break;
    case PARAM_KXD_HOST_STEREO_PLAY_LIST:
    case PARAM_KXD_HOST_STEREO_REC_LIST:
    case PARAM_KXD_HOST_MULTI_PLAY_LIST:
        accepted = HandlePackedNames(message, param);
        break;
    case PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS:
        accepted = HandleRoutingNames(message, mOutputRoutingNames, "PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS");
        break;
    case PARAM_KXD_HOST_INPUT_ROUTE_LABELS:
        accepted = HandleRoutingNames(message, mInputRoutingNames, "PARAM_KXD_HOST_INPUT_ROUTE_LABELS");
        break;
    default:
        LOG_ERROR("cKXDriveHost::%s Unhandled Param:%d", "EntrypointMessage", param);
        return;
    }
    if (accepted)
        InformSubscribers(param, 0, message, source);
}

bool cKXDriveHost::HandleStatus(const cCMNetMessage& message, bool withDriveInfo)
{
    // The plain status needs 5 bytes; the combined form needs 23, because four 4-byte words follow
    // from byte 7.
    const std::size_t needed = withDriveInfo ? kDriveInfoEnd : kStatus1Offset + 1;
    if (message.GetLength() < needed) {
        LOG_ERROR("cKXDriveHost::%s Param:%d Unexpected Length:%u", "EntrypointMessage", message.At(ParamMsg::kParam),
                  message.GetLength());
        return false;
    }
    const UBYTE status0 = message.At(kStatus0Offset);
    const UBYTE status1 = message.At(kStatus1Offset);
    // Joins the two bytes into 11 bits: status0 0x24 and status1 0x0B give 0x24 | (3 << 8) =
    // 0x324. Bits 3 to 7 of status1 are dropped.
    const UWORD written = static_cast<UWORD>(status0 | ((status1 & kStatus1Bits) << 8));
    // Replaces bits 0 to 10 only; higher bits of mDriveStatus keep what they held.
    mDriveStatus = static_cast<UWORD>((mDriveStatus & ~kStatusWrittenBits) | written);
    if (withDriveInfo)
        if (const UBYTE* info = message.BytesAt(0, kDriveInfoEnd))
            ReadDriveInfo(info);
    ApplyKeyRule(status0);
    return true;
}

bool cKXDriveHost::HandleDriveInfo(const cCMNetMessage& message)
{
    if (message.GetLength() <= kDriveIdOffset) {
        LOG_ERROR("cKXDriveHost::%s Param:%d Unexpected Length:%u", "EntrypointMessage", message.At(ParamMsg::kParam),
                  message.GetLength());
        return false;
    }
    const UBYTE driveId = message.At(kDriveIdOffset);
    // Only drive 0 has storage here. Another id is logged and stores nothing, yet returns true so
    // that subscribers still hear of it; testing it before the full length lets even a short
    // message for another drive through.
    if (driveId != 0) {
        LOG_ERROR("cKXDriveHost::%s Invalid DriveId:%d", "EntrypointMessage", driveId);
        return true;
    }
    if (message.GetLength() < kDriveInfoEnd) {
        LOG_ERROR("cKXDriveHost::%s Param:%d Unexpected Length:%u", "EntrypointMessage", message.At(ParamMsg::kParam),
                  message.GetLength());
        return false;
    }
    if (const UBYTE* info = message.BytesAt(0, kDriveInfoEnd))
        ReadDriveInfo(info);
    return true;
}

void cKXDriveHost::ReadDriveInfo(const UBYTE* data)
{
    // Reads little-endian words at message bytes 7, 11, 15 and 19; the caller must have made sure
    // of 23 bytes.
    for (std::size_t i = 0; i < kNumDriveInfoWords; ++i)
        mDriveInfo[i] = ReadU32(data + kDriveInfoOffset + 4 * i);
}

// The lists are emptied only when the key goes away; when it comes back the console sends them again.
void cKXDriveHost::ApplyKeyRule(UBYTE status0)
{
    // Bit 0 is masked out and the upper nibble ignored, so 0x04, 0x05 and 0x24 all mean present,
    // while 0x06 means absent.
    const bool present = (status0 & kKeyNibbleMask) == kKeyPresentState;
    // Status arrives repeatedly; acting on changes alone keeps a repeated "absent" from clearing
    // the lists again.
    if (present == mUSBKeyPresent)
        return;
    mUSBKeyPresent = present;
    if (present)
        return;
    // Either recipient may be missing, and each is cleared independently of the other.
    if (auto* stereo = FindRecipient<cKXDriveStereoRecipient>(DEST_KXDRIVE_STEREO))
        stereo->ClearCaches();
    if (auto* multitrack = FindRecipient<cKXDriveMultitrackRecipient>(DEST_KXDRIVE_MULTITRACK))
        multitrack->ClearCache();
}

bool cKXDriveHost::HandlePackedNames(const cCMNetMessage& message, UBYTE param)
{
    if (message.GetLength() < kCount16Offset + 2) {
        LOG_ERROR("cKXDriveHost::%s Param:%d Unexpected Length:%u", "EntrypointMessage", param, message.GetLength());
        return false;
    }
    const ULONG count = message.Word16At(kCount16Offset);
    if (param == PARAM_KXD_HOST_MULTI_PLAY_LIST) {
        auto* multitrack = FindRecipient<cKXDriveMultitrackRecipient>(DEST_KXDRIVE_MULTITRACK);
        // With no recipient there is no list to fill, but the message is well formed, so
        // subscribers are still informed.
        if (!multitrack)
            return true;
        // A zero count empties the multitrack list. The stereo lists below differ: there a zero
        // count leaves them as they are.
        if (count == 0)
            multitrack->ClearCache();
        else
            FillFromPackedNames(multitrack->GetCache(), message, count, "PARAM_KXD_HOST_MULTI_PLAY_LIST",
                                kShortRecordSize);
        return true;
    }
    auto* stereo = FindRecipient<cKXDriveStereoRecipient>(DEST_KXDRIVE_STEREO);
    if (!stereo || count == 0)
        return true;
    if (param == PARAM_KXD_HOST_STEREO_PLAY_LIST)
        FillFromPackedNames(stereo->GetPlaylistCache(), message, count, "PARAM_KXD_HOST_STEREO_PLAY_LIST",
                            cKXDriveLongFile::kMaxNameLength);
    else
        FillFromPackedNames(stereo->GetRecordingsCache(), message, count, "PARAM_KXD_HOST_STEREO_REC_LIST",
                            cKXDriveLongFile::kMaxNameLength);
    return true;
}

// Entries past the count, past the 48 names and past the fields the message holds keep their texts.
bool cKXDriveHost::HandleRoutingNames(const cCMNetMessage& message, tRoutingNames& names, const char* paramName)
{
    const std::size_t length = message.GetLength();
    if (length < kRecordsOffset) {
        LOG_ERROR("cKXDriveHost::%s %s Unexpected Length:%zu", "EntrypointMessage", paramName, length);
        return false;
    }
    const UBYTE* data = message.BytesAt(0, static_cast<uint32_t>(length));
    // Widened to 64 bits so that it compares with the other limits without narrowing.
    const std::uint64_t count = message.Word32At(kCount32Offset);
    // Counts whole 13-byte fields only: a 100-byte message has 93 bytes after the header and holds
    // 7 names, the last 2 bytes being ignored.
    const std::size_t held = (length - kRecordsOffset) / kRoutingNameFieldSize;
    // The smallest of three limits wins. A count of 60 in a message holding 50 fields yields 48,
    // the size of the array, and the shortfall is logged.
    const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>({count, kNumRoutingNames, held}));
    if (taken < count)
        LOG_ERROR("cKXDriveHost::%s %s Count:%llu, Length:%zu: %zu names taken", "EntrypointMessage", paramName,
                  static_cast<unsigned long long>(count), length, taken);
    for (std::size_t i = 0; i < taken; ++i) {
        const char* field = reinterpret_cast<const char*>(data + kRecordsOffset + kRoutingNameFieldSize * i);
        // Looks at 12 of the field's 13 bytes, so a field without a terminator cannot run into the
        // next one.
        const std::size_t nameLength = strnlen(field, kMaxRoutingNameLength);
        // Clearing all 13 bytes first removes the tail of a longer old name and leaves the last
        // byte zero even for a 12-character name.
        std::memset(names[i], 0, sizeof names[i]);
        std::memcpy(names[i], field, nameLength);
    }
    return true;
}

std::string cKXDriveHost::ErrorStringFromCode(int code)
{
    // Indexed by the error code, so the order of the texts matters and a new one belongs at the
    // end. The last is code 17; 18 or -1 falls through to the numbered text, such as "USB error:
    // 18".
    static const char* const kTexts[] = {
        "",
        "Unable to create recording.",
        "Unable to finalise recording.",
        "No channels mapped to record.",
        "Not enough disk space to record.",
        "No tracks found in recording.",
        "Write to file failed.",
        "Unable to open directory.",
        "Unable to create track.",
        "Unable to open track.",
        "USB drive too slow to play.",
        "Unrecognised file format.",
        "File too short.",
        "Unsupported sample format.",
        "Too many channels.",
        "Unsupported bit depth.",
        "Incorrect sample rate.",
        "Maximum file length reached.",
    };
    if (code >= 0 && code < static_cast<int>(std::size(kTexts)))
        return kTexts[code];
    return "USB error: " + std::to_string(code);
}

// Offsets count from the record's start, not the message's. The source must hold all 276 bytes,
// since the file name field reaches to the end of them.
void cKXDriveHost::CopyTransportTimeRecordRaw(const UBYTE* source, sUsbTransportTimeRecord& record)
{
    record.mValue = ReadU32(source + Transport::kValue);
    record.mFileNumber = ReadU32(source + Transport::kFileNumber);
    record.mTotalTime = ReadU32(source + Transport::kTotalTime);
    record.mCurrentTime = ReadU32(source + Transport::kCurrentTime);
    record.mErrorCount = ReadU16(source + Transport::kErrorCount);
    record.mDriveFull = source[Transport::kDriveFull];
    record.mFlag = source[Transport::kFlag];
    const char* name = reinterpret_cast<const char*>(source + Transport::kFileName);
    // The name may fill its field without a terminator, so the search is limited to the field
    // size.
    const std::size_t nameLength = strnlen(name, Transport::kFileNameSize);
    std::memset(record.mFileName, 0, sizeof record.mFileName);
    std::memcpy(record.mFileName, name, nameLength);
}

void cKXDriveHost::CopyTransportTimeRecord(const UBYTE* source, sUsbTransportTimeRecord& record)
{
    CopyTransportTimeRecordRaw(source, record);
    record.mDriveFull = record.mDriveFull != 0;
    // Any nonzero flag byte becomes 1, so callers can compare against 1 as well as test for
    // nonzero.
    record.mFlag = record.mFlag != 0;
}

void cKXDriveHost::CopyParam28RecordRaw(const UBYTE* source, sUsbAudioStatistics& record)
{
    for (std::size_t i = 0; i < Statistics::kNumEntries; ++i) {
        // Entries lie 8 bytes apart though only 5 are read: entry 2 has its value at 16 to 19 and
        // its flag at 20.
        const UBYTE* entry = source + Statistics::kEntryStride * i;
        record.mEntries[i].mValue = ReadU32(entry);
        record.mEntries[i].mFlag = entry[Statistics::kFlag];
    }
}

void cKXDriveHost::CopyParam28Record(const UBYTE* source, sUsbAudioStatistics& record)
{
    CopyParam28RecordRaw(source, record);
    for (auto& entry : record.mEntries)
        entry.mFlag = entry.mFlag != 0;
}

// The source points at message byte 7, so words 0, 1 and 2 receive playback mode, play state and
// record state in that order.
void cKXDriveHost::CopyParam38Record(const UBYTE* source,
                                     std::uint32_t (&words)[KXDriveFormat::ModeAndState::kNumWords])
{
    for (std::size_t i = 0; i < ModeAndState::kNumWords; ++i)
        words[i] = source[i];
}

bool cKXDriveHost::CopyTransportTimeRecord(const cCMNetMessage& message, sUsbTransportTimeRecord& record)
{
    // Requires 7 + 276 = 283 bytes; on false the caller's record is left as it was.
    if (message.GetLength() < kRecordsOffset + Transport::kSize)
        return false;
    const UBYTE* bytes = message.BytesAt(kRecordsOffset, Transport::kSize);
    if (bytes == nullptr)
        return false;
    CopyTransportTimeRecord(bytes, record);
    return true;
}

bool cKXDriveHost::CopyParam28Record(const cCMNetMessage& message, sUsbAudioStatistics& record)
{
    // The smallest message accepted is 7 + 48 = 55 bytes long.
    if (message.GetLength() < kRecordsOffset + Statistics::kSize)
        return false;
    const UBYTE* bytes = message.BytesAt(kRecordsOffset, Statistics::kSize);
    if (bytes == nullptr)
        return false;
    CopyParam28Record(bytes, record);
    return true;
}

bool cKXDriveHost::CopyParam38Record(const cCMNetMessage& message,
                                     std::uint32_t (&words)[KXDriveFormat::ModeAndState::kNumWords])
{
    if (message.GetLength() < ModeAndState::kEnd)
        return false;
    // Fetches just bytes 7, 8 and 9, matching the three words the copy fills.
    const UBYTE* bytes = message.BytesAt(ModeAndState::kPlaybackMode, ModeAndState::kEnd - ModeAndState::kPlaybackMode);
    if (bytes == nullptr)
        return false;
    CopyParam38Record(bytes, words);
    return true;
}
