// The simulated console's USB transports.
#include "SimulatedUsbDrive.h"

#include "CMNetMessage.h"
#include "KXDriveFormat.h"
#include "MessageTypes.h"
#include "RegistryDest.h"
#include "UsbCommands.h"

#include <algorithm>
#include <cstring>

using namespace KXDriveGlobal;

namespace {

// These index mTransports and kReports. The values match false and true, which lets kReports be
// indexed directly with the multitrack flag.
constexpr int kStereo = 0;
constexpr int kMultitrack = 1;
constexpr std::uint32_t kMsPerMinute = 60000;
constexpr std::uint32_t kMsPerSecond = 1000;

// Operand bytes of the commands that carry one.
constexpr std::size_t kOperand = 4;

// The report parameters of one transport kind.
struct sReports {
    UBYTE mPlay;
    UBYTE mRecord;
    UBYTE mMode;
    // The state summary goes to this destination, while the play, record and mode reports go to
    // the host destination.
    UBYTE mListDest;
    UBYTE mSummary;
};
// The order is fixed by the index: stereo at 0, multitrack at 1.
constexpr sReports kReports[2] = {
    {PARAM_KXD_HOST_STEREO_PLAY_STATE, PARAM_KXD_HOST_STEREO_REC_STATE, PARAM_KXD_HOST_STEREO_PLAY_MODE,
     DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_MODE_AND_STATE},
    {PARAM_KXD_HOST_MULTI_PLAY_STATE, PARAM_KXD_HOST_MULTI_REC_STATE, PARAM_KXD_HOST_MULTI_PLAY_MODE,
     DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_MODE_AND_STATE},
};

// Builds the common header: the same destination in both address bytes and the value in the
// channel byte. Any length other than the plain parameter length makes it a long frame, whose
// further bytes the caller fills in.
cCMNetMessage Report(UBYTE dest, UBYTE param, UBYTE value, std::size_t length)
{
    cCMNetMessage message(std::uint32_t(length), MV_MT_PARAM);
    message.Clear();
    message.SetLongFrame(length != ParamMsg::kLength);
    message.Put(ParamMsg::kSourceDest, dest);
    message.Put(ParamMsg::kTargetDest, dest);
    message.Put(ParamMsg::kParam, param);
    message.Put(ParamMsg::kChannel, value);
    return message;
}

// Writes the lowest byte first: 252000 (0x0003D860) becomes 60 D8 03 00.
void Put32(cCMNetMessage& message, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        message.Put(std::uint32_t(at + i), UBYTE(value >> (8 * i)));
}

cCMNetMessage TransportReport(UBYTE param, eUsbAudioState state, std::uint32_t fileNumber, std::uint32_t totalMs,
                              std::uint32_t currentMs, const QByteArray& name)
{
    using namespace KXDriveFormat;
    cCMNetMessage message = Report(DEST_KXUDRIVE_HOST, param, UBYTE(state), kRecordsOffset + Transport::kSize);
    Put32(message, kRecordsOffset + Transport::kFileNumber, fileNumber);
    Put32(message, kRecordsOffset + Transport::kTotalTime, totalMs);
    Put32(message, kRecordsOffset + Transport::kCurrentTime, currentMs);
    // At most kFileNameSize - 1 bytes are copied, so a long name is cut and the field's last byte
    // is never overwritten by it.
    std::memcpy(message.GetData() + kRecordsOffset + Transport::kFileName, name.constData(),
                std::min<std::size_t>(std::size_t(name.size()), Transport::kFileNameSize - 1));
    return message;
}

// Only the active state lets time advance; armed and paused transports keep their position and
// send no reports from Tick.
bool Runs(eUsbAudioState state)
{
    return state == UAS_ACTIVE;
}

} // namespace

// Both lists are emptied first, so inserting twice does not duplicate entries, and removing the
// drive leaves none. The transports keep their file index, mode and states.
void SimulatedUsbDrive::Insert(bool present)
{
    mPresent = present;
    mStereoFiles.clear();
    mProjects.clear();
    if (!present)
        return;
    // The recordings the drive's lists name, with lengths a show's would have.
    mStereoFiles = {{"Soundcheck.wav", 4 * kMsPerMinute + 12 * kMsPerSecond},
                    {"Set 1.wav", 38 * kMsPerMinute + 40 * kMsPerSecond},
                    {"Set 2.wav", 41 * kMsPerMinute + 5 * kMsPerSecond}};
    mProjects = {{"SHOW_0001", 92 * kMsPerMinute}, {"REHEARSAL", 55 * kMsPerMinute + 30 * kMsPerSecond}};
}

const QList<SimulatedUsbDrive::sFile>& SimulatedUsbDrive::Files(bool multitrack) const
{
    return multitrack ? mProjects : mStereoFiles;
}

bool SimulatedUsbDrive::IsDriveCommand(const cCMNetMessage& message) const
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength ||
        message.At(ParamMsg::kTargetDest) != DEST_KXUDRIVE_USB)
        return false;
    const UBYTE transport = message.At(ParamMsg::kParam);
    // The range test needs the four transport codes to lie together, with stereo play lowest and
    // multitrack record highest.
    return transport >= UsbCommand::kStereoPlay && transport <= UsbCommand::kMultiRecord;
}

// Expects a message that IsDriveCommand accepted: the header bytes are read without another length
// test, and a transport that is not one of the two play codes is taken as a recorder. A refused
// command returns no reports and sets `refusal`.
QList<cCMNetMessage> SimulatedUsbDrive::Take(const cCMNetMessage& message, QString& refusal)
{
    if (!mPresent) {
        refusal = QStringLiteral("no USB drive (--usb inserts one)");
        return {};
    }
    const UBYTE transport = message.At(ParamMsg::kParam);
    const UBYTE operation = message.At(ParamMsg::kChannel);
    const bool multitrack = transport == UsbCommand::kMultiPlay || transport == UsbCommand::kMultiRecord;
    if (transport == UsbCommand::kStereoPlay || transport == UsbCommand::kMultiPlay)
        return Play(multitrack, operation, message, refusal);
    return Record(multitrack, operation, refusal);
}

// Each case that needs an operand checks it before touching the transport, so a refused command
// changes nothing. Accepted ones answer with a report and the state summary, even when nothing
// moved, such as next on the last file.
QList<cCMNetMessage> SimulatedUsbDrive::Play(bool multitrack, quint8 operation, const cCMNetMessage& message,
                                             QString& refusal)
{
    sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    const int files = int(Files(multitrack).size());
    switch (operation) {
    case UsbCommand::kPrevious:
        // Back to the start of the file, or to the one before when already there.
        if (t.mPlayedMs < kMsPerSecond && t.mFile > 0)
            MoveToFile(multitrack, t.mFile - 1);
        t.mPlayedMs = 0;
        break;
    case UsbCommand::kNext:
        if (t.mFile + 1 < files)
            MoveToFile(multitrack, t.mFile + 1);
        break;
    case UsbCommand::kStop:
        // Stopping keeps the file open, so a loaded transport falls back to armed and only one
        // with nothing loaded becomes stopped.
        t.mPlay = t.mLoaded ? UAS_ARMED : UAS_STOPPED;
        t.mPlayedMs = 0;
        break;
    case UsbCommand::kPlayPause:
        // With nothing open the current file is opened and played.
        t.mLoaded = t.mLoaded || files > 0;
        // Uses mLoaded as just updated above, so the order matters: a first press on a drive with
        // files plays at once. Paused and armed both go to active.
        t.mPlay = Runs(t.mPlay) ? UAS_PAUSED : t.mLoaded ? UAS_ACTIVE : UAS_STOPPED;
        break;
    case UsbCommand::kOpen: {
        if (message.GetLength() < ParamMsg::kLength) {
            refusal = QStringLiteral("an open without its index");
            return {};
        }
        const int index = message.Word16At(kOperand);
        if (index >= files) {
            refusal = QStringLiteral("no file %1 on the drive (%2 files)").arg(index).arg(files);
            return {};
        }
        // Opening also ends any playback: the file waits armed at its start until play is pressed.
        MoveToFile(multitrack, index);
        t.mLoaded = true;
        t.mPlay = UAS_ARMED;
        break;
    }
    case UsbCommand::kPosition: {
        if (message.GetLength() < kOperand + 4) {
            refusal = QStringLiteral("a position without its time");
            return {};
        }
        const std::uint32_t position = KXDriveFormat::ReadU32(message.GetData() + kOperand);
        // The position is limited to the file's length: 300000 ms in a file of 252000 ms becomes
        // 252000, and if playing, the next tick ends the file. Without files it is 0, which also
        // avoids indexing an empty list.
        t.mPlayedMs = std::min(position, files > 0 ? Files(multitrack)[t.mFile].mLengthMs : 0u);
        break;
    }
    case UsbCommand::kMode: {
        if (message.GetLength() <= kOperand || message.At(kOperand) >= KXDUA_MODE_INVALID) {
            refusal =
                QStringLiteral("no playback mode %1").arg(message.GetLength() > kOperand ? message.At(kOperand) : -1);
            return {};
        }
        t.mMode = eKXuDrivePlaybackMode(message.At(kOperand));
        // A mode change affects neither position nor play state, so it is answered with the mode
        // report in place of the play report. The new mode takes effect when the current file
        // ends.
        return {ModeReport(multitrack), StateSummary(multitrack)};
    }
    default:
        refusal = QStringLiteral("play has no operation %1").arg(operation);
        return {};
    }
    return {PlayReport(multitrack), StateSummary(multitrack)};
}

QList<cCMNetMessage> SimulatedUsbDrive::Record(bool multitrack, quint8 operation, QString& refusal)
{
    sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    switch (operation) {
    case UsbCommand::kRecord:
        // Recording from stopped begins a new take with its time at 0 and the next number in its
        // name. Resuming from paused continues the same take.
        if (t.mRecord == UAS_STOPPED) {
            t.mRecordedMs = 0;
            ++t.mRecordings;
        }
        t.mRecord = UAS_ACTIVE;
        break;
    case UsbCommand::kPlayPause:
        // A recording pauses and goes on; a stopped recorder arms.
        t.mRecord = Runs(t.mRecord) ? UAS_PAUSED : t.mRecord == UAS_STOPPED ? UAS_ARMED : UAS_ACTIVE;
        break;
    case UsbCommand::kStop:
        t.mRecord = UAS_STOPPED;
        break;
    default:
        refusal = QStringLiteral("record has no operation %1").arg(operation);
        return {};
    }
    return {RecordReport(multitrack), StateSummary(multitrack)};
}

// Callers must pass an index inside the list. Only file and position change; whether the transport
// is playing or loaded is left to them.
void SimulatedUsbDrive::MoveToFile(bool multitrack, int file)
{
    sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    t.mFile = file;
    t.mPlayedMs = 0;
}

// Picks what follows the end of a file by playback mode. The list must not be empty, since
// repeat-all divides by its size; Tick ensures this. With three files, repeat-all goes from index
// 2 to 0, where play-all stops armed on index 2.
void SimulatedUsbDrive::FileEnded(bool multitrack)
{
    sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    const int files = int(Files(multitrack).size());
    switch (t.mMode) {
    case KXDUA_MODE_REPEAT_SINGLE:
        t.mPlayedMs = 0;
        return;
    case KXDUA_MODE_REPEAT_ALL:
        MoveToFile(multitrack, (t.mFile + 1) % files);
        return;
    case KXDUA_MODE_PLAY_ALL:
        if (t.mFile + 1 < files) {
            MoveToFile(multitrack, t.mFile + 1);
            return;
        }
        [[fallthrough]];
    default:
        t.mPlay = UAS_ARMED;
        t.mPlayedMs = 0;
        return;
    }
}

// Advances both transports by one tick, independently, so each can play and record at once. Call
// it every kTickMs for the times to follow real time.
QList<cCMNetMessage> SimulatedUsbDrive::Tick()
{
    QList<cCMNetMessage> reports;
    for (bool multitrack : {false, true}) {
        sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
        if (Runs(t.mPlay) && !Files(multitrack).isEmpty()) {
            t.mPlayedMs += kTickMs;
            if (t.mPlayedMs >= Files(multitrack)[t.mFile].mLengthMs) {
                // FileEnded runs before the play report is built, so that report already names the
                // next file at 0 ms, or the armed state when playback ended. Time beyond the
                // file's end is dropped.
                FileEnded(multitrack);
                reports << StateSummary(multitrack);
            }
            reports << PlayReport(multitrack);
        }
        if (Runs(t.mRecord)) {
            t.mRecordedMs += kTickMs;
            reports << RecordReport(multitrack);
        }
    }
    return reports;
}

cCMNetMessage SimulatedUsbDrive::PlayReport(bool multitrack) const
{
    const sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    // value() falls back to an unnamed file of length 0, so a report can still be built when the
    // list is empty.
    const sFile file = Files(multitrack).value(t.mFile, sFile{"", 0});
    // A multitrack report names its project by number as well, from 1.
    const std::uint32_t number = multitrack ? std::uint32_t(t.mFile + 1) : 0u;
    return TransportReport(kReports[multitrack].mPlay, t.mPlay, number, file.mLengthMs, t.mPlayedMs, file.mName);
}

cCMNetMessage SimulatedUsbDrive::RecordReport(bool multitrack) const
{
    const sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    const QByteArray name = multitrack
                                ? QByteArray("REC_%1").replace("%1", QByteArray::number(t.mRecordings))
                                : QByteArray("Recording %1.wav").replace("%1", QByteArray::number(t.mRecordings));
    // A recording has no fixed length, so the time so far serves as both total and current time.
    // The file number stays 0, even for multitrack; the take number appears only in the name.
    return TransportReport(kReports[multitrack].mRecord, t.mRecord, 0, t.mRecordedMs, t.mRecordedMs, name);
}

cCMNetMessage SimulatedUsbDrive::ModeReport(bool multitrack) const
{
    return Report(DEST_KXUDRIVE_HOST, kReports[multitrack].mMode,
                  UBYTE(mTransports[multitrack ? kMultitrack : kStereo].mMode), ParamMsg::kLength);
}

// Gathers mode, play state and record state in one message, so a change to one of them resends all
// three. The header's value byte is unused here and stays 0.
cCMNetMessage SimulatedUsbDrive::StateSummary(bool multitrack) const
{
    using namespace KXDriveFormat::ModeAndState;
    const sTransport& t = mTransports[multitrack ? kMultitrack : kStereo];
    cCMNetMessage message = Report(kReports[multitrack].mListDest, kReports[multitrack].mSummary, 0, kEnd);
    message.Put(kPlaybackMode, UBYTE(t.mMode));
    message.Put(kPlayState, UBYTE(t.mPlay));
    message.Put(kRecordState, UBYTE(t.mRecord));
    return message;
}
