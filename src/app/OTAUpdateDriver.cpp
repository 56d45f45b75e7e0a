// Firmware update driver: image look-up, announcement, data blocks and the console's state reports.
#include "OTAUpdateDriver.h"

#include "Application.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "DummyParent.h"
#include "MessageTypes.h"
#include "OTAImageFolder.h"

#include <algorithm>
#include <array>

namespace {

cDummyParent gOTAUpdateDriverDummyParent(QStringLiteral("cOTAUpdateDriver"));

constexpr const char* kErrorTitle = "Firmware Update";

} // namespace

cOTAUpdateDriver::cOTAUpdateDriver(const cBoxInfo* boxInfo)
    : QObject(&gOTAUpdateDriverDummyParent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mBoxInfo(boxInfo)
{
    AddEntrypoint(DEST_REGISTRY, REGISTRY_INFORM_OTA, 0);
    AddEntrypoint(DEST_REGISTRY, REGISTRY_INFORM_DISCOVERY_REPLY, 0);
    // The signal carries reports across threads: EntrypointMessage emits it on the system-call
    // thread, and the automatic connection queues the slot to the GUI thread this object lives in,
    // where the image and the counters are used.
    connect(this, &cOTAUpdateDriver::UpdateOTAState, this, &cOTAUpdateDriver::UpdateOTAStateSlot);
}

cOTAUpdateDriver::~cOTAUpdateDriver() = default;

// Only a changed state is announced, but the work below runs for a repeated one too: the console
// asks for each block with another OTA_WAITING_FOR_DATA, so returning early on an equal state
// would stop the transfer after one block.
void cOTAUpdateDriver::UpdateOTAStateSlot(UBYTE state)
{
    if (state != mOTAState) {
        mOTAState = state;
        emit otaStateChanged();
    }
    if (state == OTA_IDLE) {
        mSent = 0;
        mTotal = 0;
        CloseImage();
        SetProgress(0);
    } else if (state == OTA_WAITING_FOR_DATA) {
        SendNextDataPacket();
    }
}

void cOTAUpdateDriver::SetProgress(int progress)
{
    if (progress == mProgress)
        return;
    mProgress = progress;
    emit progressChanged();
}

void cOTAUpdateDriver::CloseImage()
{
    if (mImage.isOpen())
        mImage.close();
}

// Going idle first closes the image and clears the counters, so the update is already over when
// the message is shown.
void cOTAUpdateDriver::Abandon(const QString& text)
{
    UpdateOTAStateSlot(OTA_IDLE);
    cApplication::ErrorMessage(QString::fromLatin1(kErrorTitle), text);
}

// Sending happens later, in ActionTick on the system-call thread; without the tick request the
// message would sit in the queue until some other tick.
void cOTAUpdateDriver::Queue(const cCMNetMessage& message)
{
    mQueue.Push(message, this);
    RequestDeferredTick();
}

void cOTAUpdateDriver::startOTA()
{
    UpdateOTAStateSlot(OTA_STARTED);
    // A QFile must be closed before it is given another name, and an earlier update may have left
    // it open.
    CloseImage();
    const QString name = cOTAImageFolder::NameForBox(mBoxInfo ? mBoxInfo->GetBoxID() : 0);
    if (name.isEmpty()) {
        Abandon(QStringLiteral("Firmware Update Not Allowed, Invalid Box Type"));
        return;
    }
    mImage.setFileName(cOTAImageFolder::Folder() + name);
    if (!mImage.open(QIODevice::ReadOnly)) {
        Abandon(QStringLiteral("Firmware Update Failed, Bundle Not Found"));
        return;
    }
    mTotal = static_cast<std::uint64_t>(mImage.size());
    SetProgress(0);

    // The console learns the size and the image's head; the data blocks start again at offset 0.
    const qint64 head = std::min<qint64>(kAnnouncedBytes, mImage.size());
    // Four size bytes, lowest first, then up to 512 bytes of the image. A size of 300000
    // (0x000493E0) goes out as E0 93 04 00; a 100-byte image makes a message of 104 bytes.
    std::array<UBYTE, 4 + kAnnouncedBytes> announcement{};
    for (int b = 0; b < 4; ++b)
        announcement[b] = static_cast<UBYTE>(mTotal >> (8 * b));
    const qint64 read = mImage.read(reinterpret_cast<char*>(announcement.data() + 4), head);
    // Reading the head moved the file position, and SendNextDataPacket takes its offset from that
    // position, so it has to go back to 0.
    if (read != head || !mImage.seek(0)) {
        LOG_ERROR("%s - Image read failed: %lld of %lld bytes", "startOTA", static_cast<long long>(read),
                  static_cast<long long>(head));
        Abandon(QStringLiteral("Firmware Update Failed, Bundle Unreadable"));
        return;
    }
    Queue(cCMNetMessage(announcement.data(), static_cast<uint32_t>(4 + head), MV_MT_OTA_UPDATE, true));
}

void cOTAUpdateDriver::SendNextDataPacket()
{
    // The total is 0 before an update starts and again once the last block is queued, so a request
    // at either time is only logged.
    if (mTotal == 0) {
        LOG_ERROR("%s - Invalid File Size", "SendNextDataPacket");
        return;
    }
    const std::uint64_t position = static_cast<std::uint64_t>(mImage.pos());
    if (position >= mTotal) {
        LOG_ERROR("%s - Requesting Data Larger than file!!!", "SendNextDataPacket");
        return;
    }
    // A 300000-byte image goes out as blocks of 131072, 131072 and 37856 bytes, and the progress
    // shows 43, 87 and 100 as the fraction is cut off.
    const std::uint64_t length = std::min<std::uint64_t>(mTotal - position, kMaxBlockBytes);
    mSent += length;
    SetProgress(static_cast<int>(static_cast<float>(mSent) / static_cast<float>(mTotal) * 100.0f));

    // Only what was read goes out: a short read would otherwise send a block's unwritten bytes.
    cCMNetMessage block(static_cast<uint32_t>(length), MV_MT_OTA_UPDATE);
    block.SetLongFrame(true);
    const qint64 read = mImage.read(reinterpret_cast<char*>(block.GetData()), static_cast<qint64>(length));
    if (read != static_cast<qint64>(length)) {
        LOG_ERROR("%s - Image read failed: %lld of %llu bytes at %llu", "SendNextDataPacket",
                  static_cast<long long>(read), static_cast<unsigned long long>(length),
                  static_cast<unsigned long long>(position));
        Abandon(QStringLiteral("Firmware Update Failed, Bundle Unreadable"));
        return;
    }
    Queue(block);
    // After the last block the image is closed, but the state stays as it is: what follows comes
    // from the console's own reports.
    if (mSent == mTotal) {
        mTotal = 0;
        CloseImage();
    }
}

void cOTAUpdateDriver::sendResetSignal()
{
    cCMNetMessage reset(0u, MV_MT_OTA_UPDATE);
    reset.SetLongFrame(true);
    Queue(reset);
}

void cOTAUpdateDriver::ActionTick()
{
    mQueue.SendAll();
}

void cOTAUpdateDriver::EntrypointMessage(cCMNetMessage& message)
{
    // A discovery reply ends an update under way quietly: the slot closes the image and goes idle,
    // without the message that Abandon shows.
    if (message.mType == MV_MT_DISCOVERY_REPLY) {
        emit UpdateOTAState(OTA_IDLE);
    } else if (message.mType == MV_MT_OTA_UPDATE) {
        // A report without a byte has no state to apply.
        if (message.GetLength() == 0) {
            LOG_ERROR("%s - Empty state report ignored", "EntrypointMessage");
            return;
        }
        // The byte is passed on unchecked against eOTAState; a value the slot has no branch for is
        // stored and announced, nothing more.
        emit UpdateOTAState(message.At(0));
    }
}

#include "moc_OTAUpdateDriver.cpp"
