// Fuzz seeds: state images, libraries and handshake replies as the project's own code writes them.
#include "FuzzSeeds.h"

#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ConsoleReplies.h"
#include "CopyPasteType.h"
#include "FactoryPresets.h"
#include "Library.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "ReferenceRecord.h"

#include <memory>

namespace Fuzz {

namespace {

QByteArray ModelImage(UBYTE boxID)
{
    std::unique_ptr<cNVData> record = BuildReferenceRecord(boxID);
    record->SerialiseScene();
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    record->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

QByteArray LibraryImage(const sLibrary& record)
{
    QByteArray image(qsizetype(LibImage::kImageSize), '\0');
    cLibrary(record).CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

QByteArray Byte(int value)
{
    return QByteArray(1, char(value));
}

// Library forms of the library entry point's byte 0 (bit 2 tests the checksum).
constexpr int kWholeImage = 0;
constexpr int kIntoSlot = 1;
constexpr int kMessageForm = 2;
constexpr int kFile = 3;
constexpr int kTestCRC = 4;
// The block-message entry point's byte 0: a sync reply whose rest is a whole image, or a parameter message.
constexpr int kSyncReply = 1;
constexpr int kParameterMessage = 0;
// The dispatch entry point's byte 0: the offline session, and the parameter message type.
constexpr int kOffline = 1;
constexpr int kParamType = 0;
// Every how many factory presets one is taken.
constexpr std::size_t kPresetStep = 10;

} // namespace

std::vector<sSeed> Seeds()
{
    std::vector<sSeed> seeds;
    for (UBYTE box : {BOXID_DESK_C1, BOXID_DESK_C2, BOXID_DESK_C3, BOXID_DESK_C4}) {
        const QByteArray image = ModelImage(box);
        const QString name = QStringLiteral("model-%1").arg(box);
        seeds.push_back({"state_image", name, image});
        seeds.push_back({"scene_file", name, image});
        seeds.push_back({"block_message", name, Byte(kSyncReply) + image});
    }
    // The base image with a fresh checksum and no edits, in the edit form.
    seeds.push_back({"state_image", QStringLiteral("edits"), Byte(3)});

    // A library's data part as a paste block to the record: source and target destination 0, the paste
    // parameter, the block type (a channel's PEQ) in the channel byte, channel 3 as the value.
    const QByteArray paste = Byte(kParameterMessage) + Byte(0) + Byte(0) + Byte(PARAM_BASE_PASTE) + Byte(CPR_TYPE_PEQ) +
                             Byte(0) + Byte(3) + Byte(0);
    for (std::size_t i = 0; i < GetFactoryProcessingPresetCount(); i += kPresetStep) {
        const QByteArray image = LibraryImage(*GetFactoryProcessingPreset(i));
        const QString name = QStringLiteral("processing-%1").arg(i);
        seeds.push_back({"library", name + QStringLiteral("-whole"), Byte(kWholeImage | kTestCRC) + image});
        seeds.push_back({"library", name + QStringLiteral("-slot"), Byte(kIntoSlot | kTestCRC) + image});
        seeds.push_back({"library", name + QStringLiteral("-message"),
                         Byte(kMessageForm) + image.left(qsizetype(LibImage::kMessageImageBytes))});
        seeds.push_back({"library", name + QStringLiteral("-file"), Byte(kFile) + image});
        seeds.push_back({"block_message", name, paste + image.mid(qsizetype(LibImage::kDataOffset))});
    }

    // The canned console replies, each alone and all in the order a handshake asks for them.
    QByteArray stream;
    int n = 0;
    for (const auto& [request, frames] : HandshakeRepliesInOrder()) {
        ++n;
        seeds.push_back({"framing", QStringLiteral("reply-%1").arg(n), Byte(n) + frames});
        stream += frames;
    }
    seeds.push_back({"handshake_reply", QStringLiteral("all-replies"), stream});
    seeds.push_back({"framing", QStringLiteral("all-replies"), Byte(7) + stream});

    // A value for channel 1 of one parameter of each destination that stores what the console sends, in
    // either session, and a factory preset pasted onto a channel.
    static constexpr UBYTE kStored[][2] = {{1, 12},  {2, 38},  {3, 13},  {4, 32},  {7, 12},  {11, 14}, {12, 15},
                                           {13, 12}, {14, 12}, {15, 12}, {17, 12}, {18, 12}, {19, 12}, {20, 12},
                                           {21, 14}, {23, 12}, {25, 18}, {31, 13}, {32, 12}, {40, 12}, {50, 12}};
    for (const auto& [dest, param] : kStored) {
        const QByteArray header = Byte(dest) + Byte(dest) + Byte(param) + Byte(1) + Byte(0) + Byte(0x34) + Byte(0x12);
        const QString name = QStringLiteral("param-%1-%2").arg(dest).arg(param);
        seeds.push_back({"dispatch", name + QStringLiteral("-offline"), Byte(kOffline | kParamType) + header});
        seeds.push_back({"dispatch", name + QStringLiteral("-console"), Byte(kParamType) + header});
    }
    const QByteArray preset = LibraryImage(*GetFactoryProcessingPreset(0)).mid(qsizetype(LibImage::kDataOffset));
    seeds.push_back({"dispatch", QStringLiteral("paste"), Byte(kOffline | kParamType) + paste.mid(1) + preset});
    return seeds;
}

} // namespace Fuzz
