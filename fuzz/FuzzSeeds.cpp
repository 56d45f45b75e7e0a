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
    return seeds;
}

} // namespace Fuzz
