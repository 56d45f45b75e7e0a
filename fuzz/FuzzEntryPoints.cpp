// Fuzz entry points: the readers of console input and stored files, each with the promise it keeps.
#include "FuzzEntryPoints.h"

#include "Application.h"
#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "CMNet2System.h"
#include "CMNetConnectionBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "InProcessConsoleSystem.h"
#include "Library.h"
#include "LittleEndian.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtCMNet2DiscoveryObject.h"
#include "ReferenceRecord.h"
#include "SceneManager.h"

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
    static const bool prepared = [] {
        if (QCoreApplication::instance() == nullptr) {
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

// A valid current-layout image made by the project's own writer: the model record of one console.
const Bytes& BaseImage()
{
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
    testCRC = true;
    if (size == NVImage::kImageSize)
        return Bytes(data, data + size);
    Bytes image = BaseImage();
    if (size == 0)
        return image;
    const UBYTE flags = data[0];
    testCRC = (flags & 1) != 0;
    for (std::size_t i = 1; i + 4 <= size; i += 4) {
        const std::size_t offset = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % NVImage::kImageSize;
        image[offset] = data[i + 3];
    }
    if (flags & 2)
        WriteLE32(image.data() + NVImage::kCRCOffset, cNVData().CalcImageCRC(image.data()));
    return image;
}

struct sRecordSnapshot {
    std::unique_ptr<sNVData> mRecord = std::make_unique<sNVData>();
    Bytes mRaw = Bytes(NVImage::kImageSize);
    bool mValid = false;

    explicit sRecordSnapshot(const cNVData& from)
    {
        std::memcpy(mRecord.get(), &from.mData, sizeof(sNVData));
        from.CopyImage(mRaw.data());
        mValid = from.IsValid();
    }
    bool Same(const cNVData& now) const
    {
        Bytes raw(NVImage::kImageSize);
        now.CopyImage(raw.data());
        return std::memcmp(mRecord.get(), &now.mData, sizeof(sNVData)) == 0 && raw == mRaw &&
               now.IsValid() == mValid;
    }
};

// A record that holds a good image, as the live mirror or a stored scene does.
cNVData& GoodRecord()
{
    static cNVData* record = [] {
        auto* made = new cNVData();
        made->LoadImage(BaseImage().data(), true);
        return made;
    }();
    return *record;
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
        mMessages.push_back(
            {message.mType, message.IsLongFrame(), Bytes(message.GetData(), message.GetData() + message.GetLength())});
    }
    void SendMessage(cCMNetMessage&) override {}

    // Feeds until the connection would end; answers whether it ended.
    bool Feed(const UBYTE* data, std::size_t size)
    {
        try {
            DataReceived(data, static_cast<ULONG>(size));
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }
    std::vector<sMessage> mMessages;
};

} // namespace

const char* Framing(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return nullptr;
    const UBYTE* stream = data + 1;
    const std::size_t length = size - 1;

    CollectingReceiver whole;
    const bool wholeEnded = whole.Feed(stream, length);

    CollectingReceiver split;
    bool splitEnded = false;
    unsigned seed = data[0];
    for (std::size_t at = 0; at < length && !splitEnded;) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 32, length - at);
        splitEnded = split.Feed(stream + at, chunk);
        at += chunk;
    }
    if (wholeEnded != splitEnded)
        return "a split feed ended the connection where the whole feed did not, or the other way";
    if (whole.mMessages != split.mMessages)
        return "a split feed delivered other messages than the whole feed";
    return nullptr;
}

const char* StateImage(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    bool testCRC = true;
    const Bytes image = ImageFromInput(data, size, testCRC);
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    if (!record.LoadImage(image.data(), testCRC)) {
        if (!before.Same(record))
            return "a refused image changed the record, its raw image or its valid flag";
        if (record.GetErrorText().empty())
            return "a refused image left no reason";
        return nullptr;
    }
    Bytes raw(NVImage::kImageSize);
    record.CopyImage(raw.data());
    const char* problem = nullptr;
    if (!record.IsValid() || !record.GetErrorText().empty() || raw != image)
        problem = "an accepted image left the record invalid, a reason or another raw image";
    // The next input starts from the good image again.
    record.LoadImage(BaseImage().data(), true);
    return problem;
}

const char* Library(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return nullptr;
    const UBYTE form = data[0] & 3;
    const bool testCRC = (data[0] & 4) != 0;
    const UBYTE* body = data + 1;
    const std::size_t length = size - 1;

    sLibrary previousRecord{};
    previousRecord.mHeader.mFields.mType = LIB_GEQ;
    std::strcpy(previousRecord.mHeader.mFields.mName, "Previous");
    Bytes previousImage(LibImage::kImageSize);
    cLibrary(previousRecord).CopyImage(previousImage.data());
    cLibrary library;
    if (!cLibrary::DeserialiseKeepImage(library, previousImage.data(), true))
        return "the previous library was refused";
    const sLibrary before = library.GetLibrary();

    bool accepted = false;
    if (form == 2) {
        accepted = library.DeserialiseFromPayload(body, length);
    } else {
        Bytes image(LibImage::kImageSize, 0);
        std::memcpy(image.data(), body, std::min(length, image.size()));
        accepted = form == 0 ? library.Deserialise(image.data(), testCRC)
                             : cLibrary::DeserialiseKeepImage(library, image.data(), testCRC);
        if (accepted && form == 1 && std::memcmp(library.GetImage(), image.data(), image.size()) != 0)
            return "an accepted image was not kept";
    }
    if (accepted) {
        if (!library.IsValid() || library.GetType() >= NUMBER_OF_LIB_TYPES)
            return "an accepted library is invalid or of an unknown type";
        return nullptr;
    }
    if (!library.IsValid() || std::memcmp(&library.GetLibrary(), &before, sizeof before) != 0 ||
        std::memcmp(library.GetImage(), previousImage.data(), previousImage.size()) != 0)
        return "a refused library changed the previous one";
    if (library.GetErrorText().empty())
        return "a refused library left no reason";
    return nullptr;
}

const char* SceneFile(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SCENE000.DAT"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "the scene file could not be written";
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    const int result = cSceneManager::InitSceneFromPath(&record, path);
    if (result != 0)
        return before.Same(record) ? nullptr : "a refused scene file changed the record";
    const char* problem = record.IsValid() ? nullptr : "an accepted scene file left the record invalid";
    record.LoadImage(BaseImage().data(), true);
    return problem;
}

const char* BlockMessage(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    if (size == 0)
        return nullptr;
    cNVData& record = GoodRecord();
    const sRecordSnapshot before(record);
    const char* problem = nullptr;
    if (data[0] & 1) {
        bool testCRC = false;
        const Bytes image = ImageFromInput(data + 1, size - 1, testCRC);
        cCMNetMessage message(image.data(), static_cast<uint32_t>(image.size()), MV_MT_SYNC_REPLY, true);
        record.EntrypointMessage(message);
        if (!record.GetErrorText().empty() && !before.Same(record))
            problem = "a refused state image changed the record";
    } else {
        cCMNetMessage message(data + 1, static_cast<uint32_t>(size - 1), MV_MT_PARAM, true);
        try {
            record.EntrypointMessage(message);
        } catch (const std::exception&) {
            // A paste block the record refuses by throwing is the caller's to catch; nothing to check.
        }
    }
    record.LoadImage(BaseImage().data(), true);
    ResetChannelConfigTable();
    return problem;
}

const char* HandshakeReply(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    // One console system and handshake per input: replies change the mirror and the handshake's state.
    InProcessConsoleSystem console(InProcessConsoleSystem::eRecipients::CoreOnly);
    cApplication::Instance();
    std::unique_ptr<cQtCMNet2DiscoveryObject> handshake;
    {
        QMutexLocker lock(&console.System()->DataLock());
        handshake = std::make_unique<cQtCMNet2DiscoveryObject>(2);
    }
    handshake->Start(0);

    class Dispatcher : public cCMNetConnectionBase
    {
    public:
        explicit Dispatcher(InProcessConsoleSystem& console) : mConsole(console) {}
        void MessageReceived(cCMNetMessage& message) override
        {
            mConsole.RunTick(PARAM_BASE_ACTION_TICK);
            mConsole.SendFromConsole(message);
        }
        void SendMessage(cCMNetMessage&) override {}

    private:
        InProcessConsoleSystem& mConsole;
    } dispatcher(console);
    try {
        dispatcher.DataReceived(data, static_cast<ULONG>(size));
    } catch (const std::exception&) {
        // The connection would end here.
    }
    console.RunTick(PARAM_BASE_ACTION_TICK);
    {
        QMutexLocker lock(&console.System()->DataLock());
        handshake.reset();
    }
    cApplication::ReleaseInstance();
    ResetChannelConfigTable();
    return nullptr;
}

tEntry EntryByName(const char* name)
{
    struct sNamed {
        const char* mName;
        tEntry mEntry;
    };
    static constexpr sNamed kEntries[] = {
        {"framing", Framing},           {"state_image", StateImage},     {"library", Library},
        {"scene_file", SceneFile},      {"block_message", BlockMessage}, {"handshake_reply", HandshakeReply},
    };
    for (const sNamed& entry : kEntries)
        if (std::strcmp(entry.mName, name) == 0)
            return entry.mEntry;
    return nullptr;
}

} // namespace Fuzz
