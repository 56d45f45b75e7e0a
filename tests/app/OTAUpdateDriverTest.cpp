// The firmware update driver over the real system and box information: the image opened from a
// generated resource with QFile, the console's state reports and discovery replies delivered on a
// second thread as the system-call thread delivers them, and the frames as the console would receive them.
#include "OTAUpdateDriver.h"
#include "BoxInfo.h"
#include "CMNetConnectionBase.h"
#include "ConnectionFixture.h"
#include "FirmwareImagePattern.h"
#include "LogCapture.h"
#include "OTAImageFolder.h"
#include "SystemThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

constexpr std::uint64_t kImageSize = 300000; // the size of the generated ":/KX1PFW"

// The expected bytes come straight from the pattern function, so they don't depend on the file
// access being tested. An offset of 131072 starts at the pattern's byte 131072, just as the second
// block should.
Bytes ImageSlice(std::uint64_t offset, std::uint64_t length)
{
    Bytes bytes(length);
    for (std::uint64_t i = 0; i < length; ++i)
        bytes[i] = FirmwareImageByte(offset + i);
    return bytes;
}

// The encoded frame owns its buffer, so the bytes are copied out before the frame goes out of
// scope. The vectors can then be compared whole, length included.
Bytes Framed(const cCMNetMessage& message)
{
    const sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(message);
    return Bytes(frame.mData.get(), frame.mData.get() + frame.mSize);
}

// Builds the expected long frame by hand instead of with EncodeMessage, so the encoder is checked
// too: two fixed bytes, the payload size in four bytes with the lowest first, then the payload.
// The announcement's 516 bytes (0x204) give the size bytes 04 02 00 00.
Bytes LongFrame(const Bytes& payload)
{
    const auto n = static_cast<std::uint32_t>(payload.size());
    const UBYTE header[] = {0x7F, 0x80, UBYTE(n), UBYTE(n >> 8), UBYTE(n >> 16), UBYTE(n >> 24)};
    Bytes frame(std::size(header) + payload.size());
    std::copy(std::begin(header), std::end(header), frame.begin());
    std::copy(payload.begin(), payload.end(), frame.begin() + std::ssize(header));
    return frame;
}

class OTAUpdateDriverTest : public ConnectionFixture
{
protected:
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before anything uses the system.
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        if (HasFailure())
            return;
        SetConsoleLink(mLink); // what would go to the console is recorded
        cOTAImageFolder::SetFolder(QStringLiteral(":/"));
        SetBox(BOXID_DESK_C1);
        // The lock is held while the driver is built on the shared box information, and taken
        // again when TearDown destroys it.
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cOTAUpdateDriver>(mSystem->GetBoxInfo());
        mErrors = std::make_unique<QSignalSpy>(cApplication::Instance(), &cApplication::errorMessage);
    }
    // mDriver is null when SetUp stopped early, hence the check. The image folder is static state,
    // so it is set back here; otherwise the temporary folder of one test would still be in force
    // for the next.
    void TearDown() override
    {
        mErrors.reset();
        if (mDriver) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        cOTAImageFolder::SetFolder(QStringLiteral(":/"));
        ConnectionFixture::TearDown();
    }

    // Only the box id differs between the tests; it decides whether an update is allowed and which
    // image is looked for.
    void SetBox(int boxID) { mSystem->GetBoxInfo()->SetBoxInfo(boxID, 2, 0, 3, 7040, 0, false); }

    // What the system-call thread would run; then this thread's event loop applies what it emitted.
    void OnSystemThread(const std::function<void()>& work)
    {
        RunOnSystemThread(mSystem->DataLock(), work);
        // Signals emitted on the other thread reach this thread's objects through the event queue.
        // Without this call a test would still read the old state and progress.
        QCoreApplication::processEvents();
    }
    // The frames one scan sends to the console.
    std::vector<Bytes> FramesAtNextTick()
    {
        // Cleared first, so the result holds this tick's frames only. A test that wants a clean
        // start calls this once and ignores what it returns.
        mLink->Clear();
        OnSystemThread([&] { mConsole->RunTicks(); });
        std::vector<Bytes> frames;
        for (const cCMNetMessage& message : mLink->Sent())
            frames.push_back(Framed(message));
        return frames;
    }
    // The payload may be empty; the message then has length 0, which is how the empty report is
    // made.
    void FromConsole(UBYTE type, const Bytes& payload)
    {
        cCMNetMessage message(payload.data(), static_cast<std::uint32_t>(payload.size()), type, true);
        OnSystemThread([&] { mConsole->SendFromConsole(message); });
    }
    void Report(UBYTE state) { FromConsole(MV_MT_OTA_UPDATE, {state}); }

    // Joins the two arguments of each error signal, giving for example "Firmware Update / Firmware
    // Update Failed, Bundle Not Found".
    QStringList ErrorTexts() const
    {
        QStringList texts;
        for (const QList<QVariant>& error : *mErrors)
            texts << error.at(0).toString() + " / " + error.at(1).toString();
        return texts;
    }

    std::unique_ptr<cOTAUpdateDriver> mDriver;
    std::unique_ptr<QSignalSpy> mErrors;
};

TEST_F(OTAUpdateDriverTest, AnImageGoesOutAsAnAnnouncementAndOneBlockPerRequest)
{
    QSignalSpy states(mDriver.get(), &cOTAUpdateDriver::otaStateChanged);
    mDriver->startOTA();
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_STARTED);
    EXPECT_EQ(mDriver->progress(), 0);
    // The image size comes first, lowest byte first: 300000 is 0x000493E0. The first 512 bytes of
    // the image follow, so the payload is 516 bytes long.
    Bytes announcement{0xE0, 0x93, 0x04, 0x00};
    const Bytes head = ImageSlice(0, 512);
    announcement.insert(announcement.end(), head.begin(), head.end());
    // The link was cleared just before the tick, so the frame seen here was sent by the scan and
    // not by startOTA itself.
    EXPECT_EQ(FramesAtNextTick(), std::vector<Bytes>{LongFrame(announcement)});

    Report(cOTAUpdateDriver::OTA_CONFIRM);
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_CONFIRM);
    // A confirmation changes the state but asks for no data.
    EXPECT_TRUE(FramesAtNextTick().empty());

    struct sBlock {
        std::uint64_t mOffset;
        std::uint64_t mLength;
        int mProgress;
    };
    // Each block carries up to 131072 bytes and the last one the rest: 300000 - 262144 = 37856.
    // Progress is cut to whole percent, not rounded: 131072 of 300000 is 43.69 and reads 43,
    // 262144 is 87.38 and reads 87.
    const sBlock blocks[] = {{0, 131072, 43}, {131072, 131072, 87}, {262144, 37856, 100}};
    QSignalSpy progress(mDriver.get(), &cOTAUpdateDriver::progressChanged);
    for (const sBlock& block : blocks) {
        SCOPED_TRACE(block.mOffset);
        // Every report of 2 asks for a block, although the state stays the same.
        Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
        // Progress already counts the block when the report has been handled, before the next tick
        // sends it.
        EXPECT_EQ(mDriver->progress(), block.mProgress);
        EXPECT_EQ(FramesAtNextTick(), std::vector<Bytes>{LongFrame(ImageSlice(block.mOffset, block.mLength))});
    }
    EXPECT_EQ(progress.count(), 3);
    // The three reports of 2 add one change between them, since the state is announced only when
    // it differs.
    EXPECT_EQ(states.count(), 3); // 255, 1, 2

    // The image was closed after its last block: a further request finds none.
    LogCapture log;
    Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
    EXPECT_TRUE(log.Contains("SendNextDataPacket - Invalid File Size"));
    EXPECT_TRUE(FramesAtNextTick().empty());

    Report(cOTAUpdateDriver::OTA_CHECKING);
    Report(cOTAUpdateDriver::OTA_COMPLETE);
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_COMPLETE);
    mDriver->sendResetSignal();
    // The reset signal is a long frame without payload, so only the six header bytes go out, with
    // a size of 0.
    EXPECT_EQ(FramesAtNextTick(), (std::vector<Bytes>{{0x7F, 0x80, 0, 0, 0, 0}}));
    // The request that came after the last block was logged but not shown to the user as an error.
    EXPECT_TRUE(ErrorTexts().isEmpty());
}

TEST_F(OTAUpdateDriverTest, ADiscoveryReplyReturnsToIdleAndClosesTheImage)
{
    mDriver->startOTA();
    Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
    ASSERT_EQ(mDriver->progress(), 43);
    // Takes the first block off the link, so the empty result at the end can only concern the
    // later request.
    FramesAtNextTick();

    QSignalSpy progress(mDriver.get(), &cOTAUpdateDriver::progressChanged);
    FromConsole(MV_MT_DISCOVERY_REPLY, Bytes(8, 0));
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_IDLE);
    EXPECT_EQ(mDriver->progress(), 0);
    // Progress drops from 43 to 0 in one step.
    EXPECT_EQ(progress.count(), 1);

    LogCapture log;
    Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
    EXPECT_TRUE(log.Contains("SendNextDataPacket - Invalid File Size"));
    EXPECT_TRUE(FramesAtNextTick().empty());
}

// The box type is checked separately from the image: the first box is refused for its type, the
// other two are allowed but have no image to open.
TEST_F(OTAUpdateDriverTest, AnUpdateThatCannotStartReportsWhyAndStaysIdle)
{
    struct sCase {
        int mBoxID;
        const char* mError;
    };
    const sCase cases[] = {
        {BOXID_DESK_A1, "Firmware Update / Firmware Update Not Allowed, Invalid Box Type"},
        {BOXID_DESK_C2, "Firmware Update / Firmware Update Failed, Bundle Not Found"}, // no ":/KX2PFW" here
        {BOXID_DESK_C3, "Firmware Update / Firmware Update Failed, Bundle Not Found"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mBoxID);
        // One driver and one error spy serve all the cases, so the errors of the case before are
        // dropped. It also shows that a failed start doesn't block the next one.
        mErrors->clear();
        SetBox(c.mBoxID);
        QSignalSpy states(mDriver.get(), &cOTAUpdateDriver::otaStateChanged);
        mDriver->startOTA();
        EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_IDLE);
        EXPECT_EQ(states.count(), 2); // 255, then back to 0
        EXPECT_EQ(ErrorTexts(), QStringList{c.mError});
        EXPECT_TRUE(FramesAtNextTick().empty());
    }
}

// A report without its state byte must not be read as some state. The update that was started goes
// on waiting, with nothing sent.
TEST_F(OTAUpdateDriverTest, AnEmptyReportIsIgnored)
{
    mDriver->startOTA();
    FramesAtNextTick();
    LogCapture log;
    FromConsole(MV_MT_OTA_UPDATE, {});
    EXPECT_TRUE(log.Contains("EntrypointMessage - Empty state report ignored"));
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_STARTED);
    EXPECT_EQ(mDriver->progress(), 0);
    EXPECT_TRUE(FramesAtNextTick().empty());
}

TEST_F(OTAUpdateDriverTest, OnlyBytesReadFromTheImageAreSent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Set after the driver was built, so the driver has to look the folder up when an update
    // starts.
    cOTAImageFolder::SetFolder(folder.path() + "/");
    const QString path = folder.filePath("KX1PFW");
    // Truncating lets a later call replace the whole image. The file is closed when the lambda
    // returns, so its bytes are on disk before the driver opens it.
    auto write = [&](std::uint64_t size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const Bytes bytes = ImageSlice(0, size);
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(size)), qint64(size));
    };

    // An image shorter than the announced head: the announcement carries what there is.
    write(100);
    mDriver->startOTA();
    // The size bytes say 100 and only 100 image bytes follow: 104 bytes of payload instead of 516,
    // with no padding.
    Bytes announcement{100, 0, 0, 0};
    const Bytes image = ImageSlice(0, 100);
    announcement.insert(announcement.end(), image.begin(), image.end());
    EXPECT_EQ(FramesAtNextTick(), std::vector<Bytes>{LongFrame(announcement)});
    Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
    EXPECT_EQ(FramesAtNextTick(), std::vector<Bytes>{LongFrame(image)});
    // The single short block is the whole image, so progress goes straight to 100.
    EXPECT_EQ(mDriver->progress(), 100);

    // An image cut short while it is sent: nothing of the block goes out, and the update ends.
    write(kImageSize);
    // Returns the driver to idle and closes the short image before the second update starts.
    FromConsole(MV_MT_DISCOVERY_REPLY, Bytes(8, 0));
    mDriver->startOTA();
    // The announcement has to go out while the file still has its full size; the cut comes after
    // it.
    ASSERT_EQ(FramesAtNextTick().size(), 1u);
    // The driver now expects a block of 131072 bytes at offset 0 but finds 1000, the two numbers
    // in the log line below.
    ASSERT_TRUE(QFile::resize(path, 1000));
    mErrors->clear();
    LogCapture log;
    Report(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
    EXPECT_TRUE(FramesAtNextTick().empty());
    EXPECT_TRUE(log.Contains("SendNextDataPacket - Image read failed: 1000 of 131072 bytes at 0"));
    EXPECT_EQ(ErrorTexts(), QStringList{"Firmware Update / Firmware Update Failed, Bundle Unreadable"});
    EXPECT_EQ(mDriver->otaState(), cOTAUpdateDriver::OTA_IDLE);
    EXPECT_EQ(mDriver->progress(), 0);
}

} // namespace
