// Surface options driver on the in-process console system with the real surface options recipient:
// the position-to-value bytes, one message per write, and console messages ignored.
#include "DriverTestFixture.h"
#include "QtSurfaceOptionsDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

constexpr UBYTE kBrightness = 13;

// The 32-bit value goes low byte first after the three header bytes: 32767 becomes FF 7F 00 00 and
// 131070 becomes FE FF 01 00.
std::vector<UBYTE> Message(std::uint32_t value)
{
    return {DEST_SURF_OPTS,    DEST_SURF_OPTS,     kBrightness,       UBYTE(value),
            UBYTE(value >> 8), UBYTE(value >> 16), UBYTE(value >> 24)};
}

} // namespace

class SurfaceOptionsDriverTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtSurfaceOptionsDriver>(kBrightness, &mParent);
    }
    void TearDown() override
    {
        // Before the base TearDown, because the driver must leave the system while that still
        // exists.
        Destroy(mDriver);
        DriverTestFixture::TearDown();
    }

    // QObject parent of the driver, which the unique_ptr also holds. It is declared first and so
    // outlives the driver; a parent destroyed earlier would delete the driver too.
    QObject mParent;
    std::unique_ptr<cQtSurfaceOptionsDriver> mDriver;
};

TEST_F(SurfaceOptionsDriverTest, PositionsBecome32BitValuesTowardZero)
{
    struct sCase {
        float mPosition;
        std::uint32_t mValue;
    };
    // The position is scaled by 65535 and the fraction dropped: 0.25 gives 16383.75 and so 16383.
    // Negative positions become 0, but there is no upper limit, as 2.0 shows.
    const sCase cases[] = {
        {0.0f, 0}, {0.5f, 32767}, {1.0f, 65535}, {-0.1f, 0}, {0.25f, 16383}, {2.0f, 131070},
    };
    EXPECT_EQ(mDriver->parent(), &mParent);
    for (const sCase& c : cases) {
        mDriver->setValue(c.mPosition);
        // The property keeps the position as written, -0.1 included; only the value sent is
        // limited.
        EXPECT_EQ(mDriver->value(), c.mPosition);
        EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{Message(c.mValue)}) << c.mPosition;
    }
}

TEST_F(SurfaceOptionsDriverTest, EveryWriteQueuesOneMessageAndConsoleMessagesAreIgnored)
{
    QSignalSpy changed(mDriver.get(), &cQtSurfaceOptionsDriver::valueChanged);
    mDriver->setValue(0.5f);
    mDriver->setValue(0.5f);
    // Written by name with a double, as a property binding would do, and takes the same path as
    // setValue.
    mDriver->setProperty("value", 1.0);
    EXPECT_EQ(changed.count(), 3);
    // Equal writes are not merged: two messages of 32767 go out at one scan, in the order written.
    EXPECT_EQ(SentAtNextScan(), (std::vector<std::vector<UBYTE>>{Message(32767), Message(32767), Message(65535)}));
    EXPECT_TRUE(SentAtNextScan().empty());

    mConsole->SendFromConsole32(DEST_SURF_OPTS, kBrightness, 100);
    EXPECT_EQ(mDriver->value(), 1.0f);
    EXPECT_EQ(changed.count(), 3);

    // Without a sender a queued message stays local.
    mDriver->QueueMessage(cCMNetMessage(Message(7).data(), 7, MV_MT_PARAM), false);
    EXPECT_TRUE(SentAtNextScan().empty());
}
