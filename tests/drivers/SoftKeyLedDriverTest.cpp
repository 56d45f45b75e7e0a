// Soft-key LED driver: the PAFL and LED state block, told through the real system, split into one
// notification per changed element of the watched range.
#include "LogCapture.h"
#include "MessageTypes.h"
#include "SoftKeyLedDriverBase.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using tBlock = std::array<UBYTE, PaflLedBlock::kLength>;

// Turns each hook call into a line of text in the order of arrival, so comparing one vector checks
// the values, the number of calls and their order together.
class RecordingLedDriver : public cSoftKeyLedDriverBase
{
public:
    using cSoftKeyLedDriverBase::cSoftKeyLedDriverBase;
    std::vector<std::string> mCalls;

protected:
    void DcaPaflChanged(std::uint32_t word) override { mCalls.push_back("dca " + std::to_string(word)); }
    void PaflElementChanged(UBYTE byteIndex, UBYTE pafl, UBYTE dcaPafl) override
    {
        mCalls.push_back("pafl " + std::to_string(byteIndex) + " " + std::to_string(pafl) + " " +
                         std::to_string(dcaPafl));
    }
    void SoftKeyChanged(UBYTE key, UBYTE led) override
    {
        mCalls.push_back("key " + std::to_string(key) + " " + std::to_string(led));
    }
};

} // namespace

class SoftKeyLedDriverTest : public ConsoleSystemFixture
{
protected:
    // Drivers are built and destroyed under the system's data lock. Send does not take it, so it
    // is called only after the lock has been released.
    template <class T> std::unique_ptr<T> Make(int first, int end)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<T>(first, end);
    }
    template <class T> void Destroy(std::unique_ptr<T>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    // The separate length lets a test cut a block short.
    void Send(const UBYTE* bytes, uint32_t length)
    {
        mConsole->SendFromConsole(cCMNetMessage(bytes, length, MV_MT_LAMPS));
    }
    void Send(const tBlock& block) { Send(block.data(), uint32_t(block.size())); }
};

TEST_F(SoftKeyLedDriverTest, ReportsEachChangedElementOnceAndOnlyInsideTheWatchedBytes)
{
    // Elements 16 to 30: bytes 2 and 3 (30 / 8 rounded up is 4, the end).
    auto driver = Make<RecordingLedDriver>(16, 30);
    tBlock block{};
    // Bytes 34 00 01 00 read low byte first give 0x00010034, which is 65588 in the expected call.
    block[0] = 0x34; // DCA PAFL word 0x00010034, little-endian
    block[2] = 0x01;
    block[PaflLedBlock::kPaflBits + 1] = 0xFF; // byte 1: outside
    block[PaflLedBlock::kPaflBits + 2] = 0x05;
    block[PaflLedBlock::kDcaPaflBits + 3] = 0x80; // byte 3: the DCA-PAFL half alone
    block[PaflLedBlock::kPaflBits + 4] = 0x01;    // byte 4: outside
    block[PaflLedBlock::kSoftKeyLeds + 0] = 2;
    block[PaflLedBlock::kSoftKeyLeds + 31] = 1;
    Send(block);
    // One call per changed byte carries both halves, even when only one changed. Keys 0 and 31 are
    // reported although the range is 16 to 30: the range limits the PAFL bytes, not the soft keys.
    // Zero elements stay silent because the driver starts from zero.
    const std::vector<std::string> expected = {"dca 65588", "pafl 2 5 0", "pafl 3 0 128", "key 0 2", "key 31 1"};
    EXPECT_EQ(driver->mCalls, expected);

    driver->mCalls.clear();
    Send(block);
    EXPECT_TRUE(driver->mCalls.empty()) << "the same block again changes nothing";

    block[PaflLedBlock::kPaflBits + 1] = 0x00;
    block[PaflLedBlock::kPaflBits + 5] = 0x40;
    Send(block);
    EXPECT_TRUE(driver->mCalls.empty()) << "changes outside the watched bytes call nothing";

    // Going back to 0 is a change as well. Byte 2 is reported with its full new value 4, not the
    // bit that went off, and the unchanged DCA word is not repeated.
    block[PaflLedBlock::kSoftKeyLeds + 0] = 0;
    block[PaflLedBlock::kPaflBits + 2] = 0x04;
    Send(block);
    EXPECT_EQ(driver->mCalls, (std::vector<std::string>{"pafl 2 4 0", "key 0 0"}));
    Destroy(driver);
}

TEST_F(SoftKeyLedDriverTest, ShortBlocksAreRefusedAndTheBaseHooksAskToBeOverridden)
{
    LogCapture log;
    // 122 / 8 rounded up is 16, so bytes 0 to 15 are watched.
    auto driver = Make<cSoftKeyLedDriverBase>(0, 122);
    tBlock block{};
    block[0] = 0x12;
    block[PaflLedBlock::kPaflBits + 15] = 0x03; // element 122's byte is watched
    block[PaflLedBlock::kDcaPaflBits + 15] = 0x01;
    block[PaflLedBlock::kSoftKeyLeds + 4] = 9;
    // One byte short, 99 instead of 100. The whole block is refused, although the DCA word at its
    // start did arrive.
    Send(block.data(), PaflLedBlock::kLength - 1);
    EXPECT_TRUE(log.Contains("cSoftKeyLedDriverBase::EntrypointMessage Unexpected Length:99"));
    EXPECT_FALSE(log.Contains("DcaPaflChanged(0x0012) Override Me!"));

    // The full block still reports everything, which shows that the refused one left no trace in
    // the remembered state; otherwise the DCA word would count as unchanged.
    Send(block);
    EXPECT_TRUE(log.Contains("DcaPaflChanged(0x0012) Override Me!"));
    EXPECT_TRUE(log.Contains("PaflElementChanged(0x0F, 0x03, 1) Override Me!"));
    EXPECT_TRUE(log.Contains("SoftKeyChanged(0x04, 9) Override Me!"));
    EXPECT_EQ(log.Count("SoftKeyChanged(0x04, 9) Override Me!"), 1);
    Destroy(driver);
}
