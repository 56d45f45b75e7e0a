// Canned console replies.
#include "ConsoleReplies.h"

#include "FakeConsole.h"
#include "LibraryManagerRecipient.h"
#include "MidiRecipient.h"
#include "NVData.h"
#include "ReferenceRecord.h"
#include "SceneManagerRecipient.h"
#include "SocketMapFormat.h"
#include "UserPermissionsRecipient.h"
#include "UsersBlock.h"

#include <cstring>

namespace {

// Builds the byte blocks a console sends back during a handshake and pairs each with the key of
// the request it answers. Small builders fill zeroed arrays at fixed offsets, and the marker
// values go in the same way. LongFrame or PullReplyFrame then wraps each block, and
// HandshakeRepliesInOrder puts the frames in sequence. HandshakeReplies turns that sequence into a
// lookup by request.
constexpr int kSceneCacheEntrySize = 33; // a 2.0 console's
constexpr int kSceneCacheEntries = 300;

// Copies the characters without a terminator and checks no bounds, so the target must have room
// and already be zeroed behind the text.
void Put(QByteArray& bytes, qsizetype at, const char* text)
{
    std::memcpy(bytes.data() + at, text, std::strlen(text));
}

QByteArray UsersBlock()
{
    cCMNetMessage message;
    cUserPermissionsRecipient::FillDefaultUsersMessage(message);
    QByteArray block = MessagePayload(message);
    const qsizetype name = ConsoleMarks::kUser * qsizetype(UsersWire::kRecordSize) + qsizetype(UsersWire::kNameOffset);
    // Clears the whole default name first, as a shorter marker would otherwise keep the tail of
    // the old one.
    block.replace(name, qsizetype(UsersWire::kNameSize), QByteArray(qsizetype(UsersWire::kNameSize), '\0'));
    Put(block, name, ConsoleMarks::kUserName);
    return block;
}

QByteArray SocketMaps()
{
    cCMNetMessage message;
    FillDefaultSocketMapMessage(message, 0);
    return MessagePayload(message);
}

QByteArray MidiStrips()
{
    QByteArray strips(qsizetype(MidiStripSync::kLength), '\0');
    // Names are 13 bytes apart, so strip 2 starts 26 bytes into the names; the 12 characters of
    // its marker leave one zero byte at the end.
    Put(strips, qsizetype(MidiStripSync::kNamesOffset) + ConsoleMarks::kMidiStrip * 13, ConsoleMarks::kMidiStripName);
    return strips;
}

QByteArray Word16(quint16 value)
{
    // Low byte first: 6 becomes 06 00.
    return WireBytes({quint8(value & 0xFF), quint8(value >> 8)});
}

// Bytes of `text` into a zeroed field of `size` bytes at `at`, cut to the field.
void PutField(QByteArray& bytes, qsizetype at, const QByteArray& text, qsizetype size)
{
    // Replaces as many bytes as it inserts, so the array keeps its length and later offsets hold.
    // A text that fills the field has no terminator.
    bytes.replace(at, qMin(text.size(), size), text.left(size));
}

} // namespace

QByteArray SceneCacheData(const QMap<int, SceneCacheEntry>& scenes)
{
    QByteArray entries(kSceneCacheEntrySize * kSceneCacheEntries, '\0');
    for (auto it = scenes.cbegin(); it != scenes.cend(); ++it) {
        if (it.key() < 0 || it.key() >= kSceneCacheEntries)
            continue;
        // Scene 5 starts at byte 165: its filter flag is there and its name begins at 166.
        const qsizetype at = qsizetype(it.key()) * kSceneCacheEntrySize;
        entries[at] = char(it->mHasFilter ? 1 : 0);
        PutField(entries, at + 1, it->mName, qsizetype(sSceneCache::kNameSize));
    }
    return entries;
}

QByteArray CatalogueEntryData(const CatalogueEntry& entry)
{
    using R = cLibraryManagerRecipient;
    QByteArray wire(qsizetype(R::kWireEntrySize), '\0');
    // Entries left all zero by LibraryCatalogueData lack this mark, which is what tells a listed
    // library from an empty slot.
    wire[qsizetype(R::kWireValid)] = 1;
    wire[qsizetype(R::kWireType)] = char(entry.mType);
    wire[qsizetype(R::kWireFXProgram)] = char(entry.mFXProgram);
    PutField(wire, qsizetype(R::kWireName), entry.mName, qsizetype(LibImage::kNameLength));
    return wire;
}

QByteArray LibraryCatalogueData(qsizetype count, const QMap<int, CatalogueEntry>& entries)
{
    constexpr qsizetype size = cLibraryManagerRecipient::kWireEntrySize;
    QByteArray catalogue(count * size, '\0');
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // Keys outside the catalogue are dropped, so the reply keeps exactly `count` entries.
        if (it.key() >= 0 && it.key() < count)
            catalogue.replace(it.key() * size, size, CatalogueEntryData(*it));
    }
    return catalogue;
}

QByteArray SceneStatusData(quint16 current, quint16 second, quint16 next, quint16 nextCue)
{
    return Word16(current) + Word16(second) + Word16(next) + Word16(nextCue);
}

QByteArray DiscoveryReplyPayload(const ConsoleIdentity& identity)
{
    const quint32 revision = identity.mRevision;
    // The revision goes out low byte first: 7000 is 0x1B58 and is sent as 58 1B 00 00.
    return WireBytes({identity.mBoxID, identity.mHardware, identity.mFeature, identity.mMaintenance, quint8(revision),
                      quint8(revision >> 8), quint8(revision >> 16), quint8(revision >> 24), identity.mBusy,
                      identity.mExtra});
}

QByteArray PullReplyFrame(quint8 dest, quint8 param, const QByteArray& data, const QByteArray& bytes3to6)
{
    QByteArray head = WireBytes({dest, dest, param, 0, 0, 0, 0});
    // Overwrites from byte 3 on; with fewer than four bytes given the rest stay zero, and more
    // than four would lengthen the head and shift the data.
    head.replace(3, bytes3to6.size(), bytes3to6);
    return LongFrame(8, head + data);
}

const QByteArray& ConsoleStateImage()
{
    // Built once, on the first call; later calls return a reference to the same bytes.
    static const QByteArray image = [] {
        // Box id 13 is also the default of ConsoleIdentity; an identity with another id still gets
        // this image.
        std::unique_ptr<cNVData> record = BuildReferenceRecord(13);
        std::memset(record->mData.mChannels[ConsoleMarks::kChannel].mName, 0, NVImage::kNameLength);
        std::memcpy(record->mData.mChannels[ConsoleMarks::kChannel].mName, ConsoleMarks::kChannelName,
                    std::strlen(ConsoleMarks::kChannelName));
        record->SerialiseScene();
        QByteArray bytes(qsizetype(NVImage::kImageSize), '\0');
        record->CopyImage(reinterpret_cast<UBYTE*>(bytes.data()));
        return bytes;
    }();
    return image;
}

// Long replies carry the request's number plus one. Pull replies mostly do the same with the
// parameter, but 33 is answered by 29 for destination 26 and by 37 for destination 29, so each
// pair is spelled out.
QList<QPair<quint32, QByteArray>> HandshakeRepliesInOrder(const ConsoleIdentity& identity)
{
    using namespace ConsoleRequest;
    const qsizetype userSlots = qsizetype(cLibraryManagerRecipient::kUserSlots);
    const QByteArray status = SceneStatusData(ConsoleMarks::kCurrentScene, 0, ConsoleMarks::kNextScene, 0);
    const QMap<int, SceneCacheEntry> scenes = {{ConsoleMarks::kScene, {ConsoleMarks::kSceneName}}};
    const QMap<int, CatalogueEntry> libraries = {{ConsoleMarks::kLibrarySlot, {0, 0, ConsoleMarks::kLibraryName}}};
    return {
        {Long(1), LongFrame(2, DiscoveryReplyPayload(identity))},
        {Long(20), LongFrame(21, UsersBlock())},
        {Long(11), LongFrame(12, WireBytes({1}))},
        {Long(13), LongFrame(14, SocketMaps())},
        {Long(15), LongFrame(16, MidiStrips())},
        {Pull(2, 32), PullReplyFrame(2, 33, SceneCacheData(scenes))},
        {Pull(4, 37), PullReplyFrame(4, 38, LibraryCatalogueData(userSlots, libraries))},
        {Pull(4, 39), PullReplyFrame(4, 40, LibraryCatalogueData(2, {}))},
        {Pull(4, 41), PullReplyFrame(4, 42, LibraryCatalogueData(1, {}))},
        {Pull(26, 39), PullReplyFrame(26, 40, QByteArray(16, '\0'))},
        {Pull(26, 33), PullReplyFrame(26, 29, {})},
        {Pull(29, 33), PullReplyFrame(29, 37, {})},
        {Pull(30, 33), PullReplyFrame(30, 34, {})},
        {Pull(2, 36), PullReplyFrame(2, 37, status)},
        {Long(3), LongFrame(4, ConsoleStateImage())},
    };
}

QHash<quint32, QByteArray> HandshakeReplies(const ConsoleIdentity& identity)
{
    // The hash loses the sequence, and a repeated key would keep only its last reply.
    QHash<quint32, QByteArray> replies;
    for (const auto& [request, reply] : HandshakeRepliesInOrder(identity))
        replies.insert(request, reply);
    return replies;
}

