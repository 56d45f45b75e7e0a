// Fuzz entry points: the readers of console input and stored files, each with the promise it keeps.
#include "FuzzEntryPoints.h"

#include "BoxInfo.h"
#include "CMNet2RvDiscoveryObjectBase.h"
#include "CMNet2System.h"
#include "CMNetConnectionBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "HandshakeFormat.h"
#include "ImageFileReader.h"
#include "InProcessConsoleSystem.h"
#include "Library.h"
#include "LibraryImageLayout.h"
#include "LibraryManagerRecipient.h"
#include "LittleEndian.h"
#include "MessageResponderSet.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "ReferenceRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Fuzz {

namespace {

using Bytes = std::vector<UBYTE>;

// The readers log every refusal; a fuzzing run would drown in them. A test run (which has its own
// application object) keeps its handler.
void Prepare()
{
    // The body runs on the first call alone, so every entry can call Prepare at no cost, and
    // whether an application object exists is asked only then. A test must therefore create its
    // own before it calls an entry.
    static const bool prepared = [] {
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps references to argc and argv for its whole life, so they are
            // static here; locals would dangle once this lambda returns.
            static int argc = 1;
            static char name[] = "kx_fuzz";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        }
        return true;
    }();
    (void)prepared;
}

// The verdict and the broken promise are independent: a null broken text means the promise was
// kept, whether the reader accepted or refused. Callers pass the text only for a rule that did not
// hold.
sOutcome Judged(bool accepted, const char* broken = nullptr)
{
    return {broken, accepted ? eVerdict::Accepted : eVerdict::Refused};
}

// A valid current-layout image made by the project's own writer: the model record of one console.
const Bytes& BaseImage()
{
    // Built on first use and then shared. The name is set before SerialiseScene so that it is part
    // of the image CopyImage hands out. Callers that edit the image work on a copy.
    static const Bytes image = [] {
        std::unique_ptr<cNVData> record = BuildReferenceRecord(BOXID_DESK_C3);
        record->SetName("Fuzz Base");
        record->SerialiseScene();
        Bytes bytes(NVImage::kImageSize);
        record->CopyImage(bytes.data());
        return bytes;
    }();
    return image;
}

// A whole image as given, or edits over the base image (see StateImage in the header).
Bytes ImageFromInput(const std::uint8_t* data, std::size_t size, bool& testCRC)
{
    // Set before the early returns, so a whole image and an empty input (the plain base image) are
    // both read with the checksum test on.
    testCRC = true;
    if (size == NVImage::kImageSize)
        return Bytes(data, data + size);
    Bytes image = BaseImage();
    if (size == 0)
        return image;
    const UBYTE flags = data[0];
    testCRC = (flags & 1) != 0;
    // Each edit is four bytes: a little-endian 24-bit offset and the new value. Input 01 10 00 00
    // FF has flags 1 and sets image[16] to 0xFF. The modulo wraps large offsets back into the
    // image, and one to three bytes left over at the end are ignored.
    for (std::size_t i = 1; i + 4 <= size; i += 4) {
        const std::size_t offset = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % NVImage::kImageSize;
        image[offset] = data[i + 3];
    }
    // Done after all edits, so it also overwrites an edit that hit the checksum field. Flags 3
    // tests a checksum that fits the edited bytes, which lets the edits reach the checks behind
    // it; flags 1 tests the edited image against the checksum it already carried.
    if (flags & 2)
        WriteLE32(image.data() + NVImage::kCRCOffset, cNVData().CalcImageCRC(image.data()));
    return image;
}

// Whether a record refuses a whole image, judged by a record of its own: the record under test must
// have left itself untouched exactly then.
bool ImageRefused(const UBYTE* image, std::size_t length, bool testCRC)
{
    // LoadImage gets no length and reads a whole image, so a shorter one must be settled here,
    // before the pointer is used.
    if (length < NVImage::kImageSize)
        return true;
    // The judge is reused and keeps the last image it accepted, so this answer holds only while
    // LoadImage decides from the image and the flag, not from what the record held before.
    static cNVData* judge = new cNVData();
    return !judge->LoadImage(image, testCRC);
}

// Holds the three things a refusal must not touch: the decoded record, the raw image and the valid
// flag. The error text is left out on purpose, because a refusal is expected to set it.
struct sRecordSnapshot {
    std::unique_ptr<sNVData> mRecord = std::make_unique<sNVData>();
    Bytes mRaw = Bytes(NVImage::kImageSize);
    bool mValid = false;

    explicit sRecordSnapshot(const cNVData& from)
    {
        // Copied and later compared byte by byte, padding included, so the copy must stay a
        // memcpy: a member-wise copy need not carry the padding over, and Same could then report a
        // change that never happened.
        std::memcpy(mRecord.get(), &from.mData, sizeof(sNVData));
        from.CopyImage(mRaw.data());
        mValid = from.IsValid();
    }
    bool Same(const cNVData& now) const
    {
        Bytes raw(NVImage::kImageSize);
        now.CopyImage(raw.data());
        return std::memcmp(mRecord.get(), &now.mData, sizeof(sNVData)) == 0 && raw == mRaw && now.IsValid() == mValid;
    }
};

// A record that holds a good image, as the live mirror or a stored scene does.
cNVData& GoodRecord()
{
    // One record serves StateImage, SceneFile, BlockMessage and the library destination. What an
    // input leaves in it is what the next one starts from, which is why those entries load
    // BaseImage again after a change.
    static cNVData* record = [] {
        auto* made = new cNVData();
        made->LoadImage(BaseImage().data(), true);
        return made;
    }();
    return *record;
}

// One file per reader, rewritten for every input.
QString ScratchFile(const char* name)
{
    // Static, so the paths stay usable from one input to the next; QTemporaryDir removes the
    // directory when it is destroyed at exit.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

bool WriteFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    // Truncating keeps the tail of a longer earlier input out of a shorter one, and a partial
    // write counts as failure. The local QFile closes on return, which flushes it before a reader
    // opens the path.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

class CollectingReceiver : public cCMNetConnectionBase
{
public:
    struct sMessage {
        UBYTE mType;
        bool mLong;
        Bytes mPayload;
        bool operator==(const sMessage&) const = default;
    };
    void MessageReceived(cCMNetMessage& message) override
    {
        // The payload is copied out, so the messages of two receivers can be compared after both
        // feeds are over.
        mMessages.push_back(
            {message.mType, message.IsLongFrame(), Bytes(message.GetData(), message.GetData() + message.GetLength())});
    }
    void SendMessage(cCMNetMessage&) override {}

    // Feeds until the connection would end; answers whether it ended.
    bool Feed(const UBYTE* data, std::size_t size)
    {
        // An exception out of DataReceived is how a connection ends. Messages delivered before it
        // stay in mMessages and still take part in the comparison in Framing.
        try {
            DataReceived(data, static_cast<ULONG>(size));
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }
    std::vector<sMessage> mMessages;
};

// ---- libraries ----

// A good library of its own, as a slot or a caller holds one before a read.
const Bytes& PreviousLibraryImage()
{
    static const Bytes image = [] {
        // Value initialisation zeroes the record, so apart from type and name its fields are zero
        // and the image is the same on each run. The temporary cLibrary lives just long enough to
        // write it out.
        sLibrary record{};
        record.mHeader.mFields.mType = LIB_GEQ;
        std::strcpy(record.mHeader.mFields.mName, "Previous");
        Bytes bytes(LibImage::kImageSize);
        cLibrary(record).CopyImage(bytes.data());
        return bytes;
    }();
    return image;
}

// Compares validity, decoded library and raw image, but not the error text, since most callers
// expect a refusal to set one. LibraryFromFile, which wants the reason kept too, compares that
// itself.
bool SameLibrary(const cLibrary& now, const cLibrary& before)
{
    return now.IsValid() == before.IsValid() &&
           std::memcmp(&now.GetLibrary(), &before.GetLibrary(), sizeof(sLibrary)) == 0 &&
           std::memcmp(now.GetImage(), before.GetImage(), LibImage::kImageSize) == 0;
}

const char* AcceptedLibraryProblem(const cLibrary& library)
{
    if (!library.IsValid() || library.GetType() >= NUMBER_OF_LIB_TYPES)
        return "an accepted library is invalid or of an unknown type";
    return nullptr;
}

// A user slot of a library destination: a refused image keeps the slot's library and image.
sOutcome LibraryIntoSlot(const Bytes& image, bool testCRC)
{
    static cLibraryManagerRecipient* libraries = new cLibraryManagerRecipient(&GoodRecord());
    constexpr std::size_t kSlot = 3;
    // The destination outlives the input, so the slot is filled with the same good library first;
    // otherwise the comparison below would depend on what an earlier input left there.
    if (!libraries->CopyUserLibraryFromBuffer(PreviousLibraryImage().data(), kSlot, true))
        return {"the previous library was refused", eVerdict::Unjudged};
    const cLibrary before = *libraries->GetUserLibrary(kSlot);
    const cLibrary* stored = libraries->CopyAndReturnUserLibraryFromBuffer(image.data(), kSlot, testCRC);
    const cLibrary& slot = *libraries->GetUserLibrary(kSlot);
    if (stored) {
        // The slot must hold the given bytes exactly. Library cuts or pads the input to one image
        // before it calls this, so image.size() never exceeds the slot's image.
        if (std::memcmp(slot.GetImage(), image.data(), image.size()) != 0)
            return Judged(true, "an accepted image was not kept in the slot");
        return Judged(true, AcceptedLibraryProblem(slot));
    }
    if (!SameLibrary(slot, before))
        return Judged(false, "a refused library changed the slot");
    return Judged(false, slot.GetErrorText().empty() ? "a refused library left no reason" : nullptr);
}

// A library file: a refused one leaves the caller's library exactly as it was, reason included.
sOutcome LibraryFromFile(const UBYTE* body, std::size_t length)
{
    const QString path = ScratchFile("LIB000.DAT");
    if (!WriteFile(path, body, length))
        return {"the library file could not be written", eVerdict::Unjudged};
    cLibrary library;
    if (!cLibrary::DeserialiseKeepImage(library, PreviousLibraryImage().data(), true))
        return {"the previous library was refused", eVerdict::Unjudged};
    const cLibrary before = library;
    if (!cImageFileReader::ReadLibrary(&library, path)) {
        // Stricter than the other library paths: here the error text must also be the one from
        // before the read, so a reader that notes its reason in the caller's library breaks the
        // promise.
        if (!SameLibrary(library, before) || library.GetErrorText() != before.GetErrorText())
            return Judged(false, "a refused library file changed the library it was read into");
        return Judged(false);
    }
    // The length is tested first, which keeps memcmp inside body and makes acceptance of a short
    // file a finding of its own. Bytes after the first image are allowed and not compared.
    if (length < LibImage::kImageSize || std::memcmp(library.GetImage(), body, LibImage::kImageSize) != 0)
        return Judged(true, "an accepted library file is not the file's first image");
    return Judged(true, AcceptedLibraryProblem(library));
}

// ---- the handshake ----

// The console-session handshake as the LAN discovery object runs it, its outcome kept instead of shown.
class Handshake : public cCMNet2RvDiscoveryObjectBase
{
public:
    Handshake() : cCMNet2RvDiscoveryObjectBase(HandshakeFormat::kConsoleSession) {}

    void DiscoveryComplete(UBYTE, ULONG, UBYTE, UBYTE, ULONG) override {}
    void SceneSyncComplete() override { mCompleted = true; }
    void DiscoveryError(int Code) override { mErrors.push_back(Code); }
    void EnableOTAMode() override {}

    bool Stopped() const
    {
        const int state = DiscoveryState();
        return state == DISCOVERY_IDLE || state == DISCOVERY_FAILED || state == DISCOVERY_OTA_MODE;
    }

    bool mCompleted = false;
    std::vector<int> mErrors;
};

// Hands each received message to the console system once the handshake waits for a reply, as a console
// answers its requests, and watches every state image it hands on.
class HandshakeFeeder : public cCMNetConnectionBase
{
public:
    HandshakeFeeder(InProcessConsoleSystem& console, Handshake& handshake) : mConsole(console), mHandshake(handshake) {}

    // Called by the base class for each message framed out of the input. Settle comes first so
    // that the handshake has sent its request and waits before the reply arrives; without it the
    // message would meet a handshake that had not yet asked.
    void MessageReceived(cCMNetMessage& message) override
    {
        Settle();
        const bool stateImage = message.mType == MV_MT_SYNC_REPLY;
        // Read before the message is sent, because delivery can move the handshake to another
        // state. Only a refused image that was being waited for has to fail the handshake.
        const bool awaited = mHandshake.DiscoveryState() == DISCOVERY_WAIT_SCENE_SYNC;
        const bool refused = stateImage && ImageRefused(message.GetData(), message.GetLength(), false);
        cNVData& record = *mConsole.System()->GetNVData();
        std::unique_ptr<sRecordSnapshot> before;
        if (refused) {
            // The lock covers just the snapshot and is released before the message is sent, then
            // taken again to compare. Snapshots are made for refused images only, as an accepted
            // one may change the record.
            QMutexLocker lock(&mConsole.System()->DataLock());
            before = std::make_unique<sRecordSnapshot>(record);
        }
        mConsole.SendFromConsole(message);
        if (!refused)
            return;
        mRefusedAwaited = mRefusedAwaited || awaited;
        QMutexLocker lock(&mConsole.System()->DataLock());
        // The first finding is kept; later messages do not overwrite it.
        if (!mBroken && !before->Same(record))
            mBroken = "a refused state image changed the live record";
    }
    void SendMessage(cCMNetMessage&) override {}

    // Ticks until the handshake waits for a reply or has stopped; no step needs more than a few ticks.
    void Settle()
    {
        // A negative WaitingErrorCode means no reply is awaited yet. The limit of eight ends the
        // loop even if the handshake neither waits nor stops.
        for (int tick = 0; tick < 8 && mHandshake.WaitingErrorCode() < 0 && !mHandshake.Stopped(); ++tick)
            mConsole.RunTick(PARAM_BASE_ACTION_TICK);
    }

    const char* mBroken = nullptr;
    bool mRefusedAwaited = false;

private:
    InProcessConsoleSystem& mConsole;
    Handshake& mHandshake;
};

} // namespace

sOutcome Framing(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return {};
    const UBYTE* stream = data + 1;
    const std::size_t length = size - 1;

    CollectingReceiver whole;
    const bool wholeEnded = whole.Feed(stream, length);

    CollectingReceiver split;
    bool splitEnded = false;
    // The first input byte seeds the chunk sizes, so the same input is always split the same way
    // and a finding can be repeated.
    unsigned seed = data[0];
    for (std::size_t at = 0; at < length && !splitEnded;) {
        seed = seed * 1103515245u + 12345u;
        // Chunks are 1 to 32 bytes, capped at what is left. Seed byte 0 steps to 12345, whose
        // upper bits are 0, giving a chunk of 1; seed byte 1 steps to 1103527590, shifted to
        // 16838, and 16838 % 32 = 6 gives 7.
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 32, length - at);
        splitEnded = split.Feed(stream + at, chunk);
        at += chunk;
    }
    sOutcome outcome;
    // The verdict comes from the whole feed alone. A stream that delivers messages and then ends
    // the connection is Refused; one that does neither keeps the default verdict.
    if (wholeEnded)
        outcome.mVerdict = eVerdict::Refused;
    else if (!whole.mMessages.empty())
        outcome.mVerdict = eVerdict::Accepted;
    if (wholeEnded != splitEnded)
        outcome.mBroken = "a split feed ended the connection where the whole feed did not, or the other way";
    else if (whole.mMessages != split.mMessages)
        outcome.mBroken = "a split feed delivered other messages than the whole feed";
    return outcome;
}

sOutcome StateImage(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    bool testCRC = true;
    const Bytes image = ImageFromInput(data, size, testCRC);
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    if (!record.LoadImage(image.data(), testCRC)) {
        if (!before.Same(record))
            return Judged(false, "a refused image changed the record, its raw image or its valid flag");
        return Judged(false, record.GetErrorText().empty() ? "a refused image left no reason" : nullptr);
    }
    Bytes raw(NVImage::kImageSize);
    record.CopyImage(raw.data());
    const char* problem = nullptr;
    // The record is shared, so an earlier refusal may have left its reason there. Requiring an
    // empty text checks that acceptance clears it. The raw image must match in full, checksum
    // field included.
    if (!record.IsValid() || !record.GetErrorText().empty() || raw != image)
        problem = "an accepted image left the record invalid, a reason or another raw image";
    // The next input starts from the good image again.
    record.LoadImage(BaseImage().data(), true);
    return Judged(true, problem);
}

sOutcome Library(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return {};
    // Bits 0 and 1 choose the reader: 0 a plain image, 1 a user slot, 2 a payload with its length,
    // 3 a file. Bit 2 asks for the checksum test and matters to forms 0 and 1 only. A first byte
    // of 5 is thus the slot with the test on.
    const UBYTE form = data[0] & 3;
    const bool testCRC = (data[0] & 4) != 0;
    const UBYTE* body = data + 1;
    const std::size_t length = size - 1;
    if (form == 3)
        return LibraryFromFile(body, length);

    // Forms 0 and 1 pass a bare pointer, so the body is cut or padded with zeros to exactly one
    // image. Forms 2 and 3 keep the true length, which is how short input is tried.
    Bytes image(LibImage::kImageSize, 0);
    std::memcpy(image.data(), body, std::min(length, image.size()));
    if (form == 1)
        return LibraryIntoSlot(image, testCRC);

    cLibrary library;
    if (!cLibrary::DeserialiseKeepImage(library, PreviousLibraryImage().data(), true))
        return {"the previous library was refused", eVerdict::Unjudged};
    const cLibrary before = library;
    const bool accepted =
        form == 2 ? library.DeserialiseFromPayload(body, length) : library.Deserialise(image.data(), testCRC);
    if (accepted)
        return Judged(true, AcceptedLibraryProblem(library));
    if (!SameLibrary(library, before))
        return Judged(false, "a refused library changed the previous one");
    return Judged(false, library.GetErrorText().empty() ? "a refused library left no reason" : nullptr);
}

sOutcome SceneFile(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    const QString path = ScratchFile("SCENE000.DAT");
    if (!WriteFile(path, data, size))
        return {"the scene file could not be written", eVerdict::Unjudged};
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    const int result = cImageFileReader::ReadScene(&record, path);
    // Must hold both ways: a file below one image has to be reported short, and no other file may
    // be. It also guards the comparison further down, which reads a whole image from data.
    if ((result == cImageFileReader::kSceneFileShort) != (size < NVImage::kImageSize))
        return Judged(result == 0, "a scene file was reported short when it was not, or the other way");
    if (result != 0)
        return Judged(false, before.Same(record) ? nullptr : "a refused scene file changed the record");
    Bytes raw(NVImage::kImageSize);
    record.CopyImage(raw.data());
    const char* problem = nullptr;
    if (!record.IsValid() || !std::equal(raw.begin(), raw.end(), data))
        problem = "an accepted scene file left the record invalid or holding another image than the file's";
    record.LoadImage(BaseImage().data(), true);
    return Judged(true, problem);
}

sOutcome BlockMessage(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return {};
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    sOutcome outcome;
    if (data[0] & 1) {
        bool testCRC = false;
        const Bytes image = ImageFromInput(data + 1, size - 1, testCRC);
        // The record reads a sync reply without the checksum test.
        const bool refused = ImageRefused(image.data(), image.size(), false);
        cCMNetMessage message(image.data(), static_cast<uint32_t>(image.size()), MV_MT_SYNC_REPLY, true);
        record.EntrypointMessage(message);
        outcome = Judged(!refused);
        if (refused && !before.Same(record))
            outcome.mBroken = "a refused state image changed the record";
        else if (refused && record.GetErrorText().empty())
            outcome.mBroken = "a refused state image left no reason";
        else if (!refused && (!record.IsValid() || !record.GetErrorText().empty()))
            outcome.mBroken = "an accepted state image left the record invalid or a reason";
    } else {
        cCMNetMessage message(data + 1, static_cast<uint32_t>(size - 1), MV_MT_PARAM, true);
        try {
            record.EntrypointMessage(message);
            // A block that changed the record was taken; one that changed nothing is not judged.
            if (message.IsRefused())
                outcome =
                    Judged(false, before.Same(record) ? nullptr : "a message read past its end changed the record");
            else if (!before.Same(record))
                outcome.mVerdict = eVerdict::Accepted;
        } catch (const std::exception&) {
            // A paste block the record refuses by throwing is the caller's to catch.
            outcome.mVerdict = eVerdict::Refused;
        }
    }
    // Runs after both branches, since a parameter block can change the record as well as an image
    // can. The channel table is reset along with it, so the next input starts from the same state.
    record.LoadImage(BaseImage().data(), true);
    ResetChannelConfigTable();
    return outcome;
}

sOutcome HandshakeReply(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    // One console system and handshake per input: replies change the mirror and the handshake's state.
    InProcessConsoleSystem console(InProcessConsoleSystem::eRecipients::CoreOnly);
    std::unique_ptr<Handshake> handshake;
    {
        QMutexLocker lock(&console.System()->DataLock());
        handshake = std::make_unique<Handshake>();
    }
    handshake->BeginDiscovery();
    HandshakeFeeder feeder(console, *handshake);
    try {
        feeder.DataReceived(data, static_cast<ULONG>(size));
    } catch (const std::exception&) {
        // The connection would end here.
    }
    // The last message may have left work for the coming ticks, so the handshake is run on before
    // its outcome is read.
    feeder.Settle();

    sOutcome outcome;
    // Completion outranks errors: a handshake that reported an error and still completed counts as
    // Accepted.
    if (handshake->mCompleted)
        outcome.mVerdict = eVerdict::Accepted;
    else if (!handshake->mErrors.empty())
        outcome.mVerdict = eVerdict::Refused;
    outcome.mBroken = feeder.mBroken;
    if (!outcome.mBroken && feeder.mRefusedAwaited) {
        const auto& errors = handshake->mErrors;
        if (handshake->mCompleted)
            outcome.mBroken = "a refused state image ended in a completed handshake";
        else if (std::find(errors.begin(), errors.end(), DISCOVERY_ERROR_STATE_REFUSED) == errors.end() ||
                 handshake->StateRefusal().empty())
            outcome.mBroken = "a refused state image did not fail the handshake with its reason";
    }
    {
        // Destroyed under the data lock, as it was made, and while the console system still
        // exists. The feeder keeps a reference to it and must not be used after this.
        QMutexLocker lock(&console.System()->DataLock());
        handshake.reset();
    }
    ResetChannelConfigTable();
    return outcome;
}

sOutcome Dispatch(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return {};
    static constexpr UBYTE kTypes[] = {MV_MT_PARAM,
                                       MV_MT_DISCOVERY_REPLY,
                                       MV_MT_LAMPS,
                                       MV_MT_ADMISSION_REPLY,
                                       MV_MT_SOCKET_MAPPER_SYNC_REPLY,
                                       MV_MT_MIDI_STRIP_SYNC_REPLY,
                                       MV_MT_USERS_SYNC_REPLY,
                                       MV_MT_METER_C};
    const bool offline = (data[0] & 1) != 0;
    // Bit 0 is the offline switch and the remaining seven bits pick the type, modulo the eight
    // entries. 0x0B is offline with index 5, MV_MT_MIDI_STRIP_SYNC_REPLY. Reordering the table
    // changes what stored inputs mean.
    const UBYTE type = kTypes[(data[0] >> 1) % std::size(kTypes)];
    // A system of its own per input: the recipients keep what a message told them.
    InProcessConsoleSystem console(InProcessConsoleSystem::eRecipients::CoreOnly);
    cCMNet2System* system = console.System();
    {
        QMutexLocker lock(&system->DataLock());
        if (offline)
            InstallMessageResponders();
        system->SetLocalResponder(offline);
        system->SetAcceptMessages(true);
        system->GetNVData()->LoadImage(BaseImage().data(), true);
    }
    std::unique_ptr<sRecordSnapshot> before;
    {
        QMutexLocker lock(&system->DataLock());
        before = std::make_unique<sRecordSnapshot>(*system->GetNVData());
    }
    cCMNetMessage message(data + 1, static_cast<uint32_t>(size - 1), type, size - 1 != ParamMsg::kLength);
    // Counted just before delivery, so anything the link sends beyond it is taken as an answer to
    // this message, which a message read past its end must not get.
    const std::size_t sent = console.Link().mSent.size();
    system->SendLocalMessage(message, nullptr);
    sOutcome outcome;
    {
        QMutexLocker lock(&system->DataLock());
        const bool same = before->Same(*system->GetNVData());
        if (message.IsRefused())
            outcome = Judged(false, !same ? "a message read past its end changed the record"
                                    : console.Link().mSent.size() != sent ? "a message read past its end was answered"
                                                                          : nullptr);
        else if (!same)
            outcome.mVerdict = eVerdict::Accepted;
    }
    ResetChannelConfigTable();
    return outcome;
}

tEntry EntryByName(const char* name)
{
    // Names match exactly, case included. An unknown name gives null, so the caller has to test
    // the result before calling it.
    struct sNamed {
        const char* mName;
        tEntry mEntry;
    };
    static constexpr sNamed kEntries[] = {
        {"framing", Framing},      {"state_image", StateImage},     {"library", Library},
        {"scene_file", SceneFile}, {"block_message", BlockMessage}, {"handshake_reply", HandshakeReply},
        {"dispatch", Dispatch},
    };
    for (const sNamed& entry : kEntries)
        if (std::strcmp(entry.mName, name) == 0)
            return entry.mEntry;
    return nullptr;
}

} // namespace Fuzz
