// Driver base: one subscription per entry point, removal only of what it holds, and nothing left in
// any inform list after clearing or destruction.
#include "RvDriverBase.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tests the entry points a driver holds, meaning the subscriptions it takes at recipients and
// gives back by itself. ProbeDriver counts the messages it is told, Send produces them through the
// system, and CountInDump looks for leftover entries in the recipient's printed lists. Together
// they show both what is delivered and what stays registered.
class ProbeDriver : public cRvDriverBase
{
public:
    ProbeDriver() : cRvDriverBase(CMNET_OBJ_SCAN_NONE) {}
    void EntrypointMessage(cCMNetMessage&) override { ++mInformed; }
    int mInformed = 0;
};

int CountInDump(const cRecipientBase& recipient, const std::string& name)
{
    testing::internal::CaptureStdout();
    recipient.DumpInformLists();
    const std::string dump = testing::internal::GetCapturedStdout();
    int count = 0;
    // The search resumes one character after each match, so every occurrence in the dump is
    // counted.
    for (std::size_t at = dump.find(name); at != std::string::npos; at = dump.find(name, at + 1))
        ++count;
    return count;
}

} // namespace

class RvDriverBaseTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mDelay = AddRecipient(DEST_DELAY);
    }
    void Send(UBYTE param, UBYTE channel)
    {
        cCMNetMessage message = ParamMessage(DEST_DELAY, param, channel, 0, 1);
        mSystem->SendLocalMessage(message, nullptr);
    }

    RecordingRecipient* mDelay = nullptr;
};

TEST_F(RvDriverBaseTest, EntrypointSubscribesOnceAndRemovesOnlyWhatItHolds)
{
    ProbeDriver driver;
    driver.AddEntrypoint(DEST_DELAY, 14, 3);
    driver.AddEntrypoint(DEST_DELAY, 14, 3);
    Send(14, 3);
    EXPECT_EQ(driver.mInformed, 1) << "a repeated entry point is one subscription";
    Send(14, 4);
    EXPECT_EQ(driver.mInformed, 1) << "other channels are not subscribed";

    // A subscription made outside the set survives removing an entry point the driver never held.
    mDelay->AddToInformList(&driver, 15, 0);
    // The driver did not add this entry point itself, so the call leaves the direct subscription
    // alone and the next message raises the count to 2.
    driver.RemoveEntrypoint(DEST_DELAY, 15, 0);
    Send(15, 0);
    EXPECT_EQ(driver.mInformed, 2);
    // Taken out by hand, because the driver gives back only the entry points it holds.
    mDelay->RemoveFromInformList(&driver, 15, 0);

    driver.RemoveEntrypoint(DEST_DELAY, 14, 3);
    // The second removal finds nothing held and changes nothing.
    driver.RemoveEntrypoint(DEST_DELAY, 14, 3);
    Send(14, 3);
    EXPECT_EQ(driver.mInformed, 2);

    driver.AddEntrypoint(DEST_DELAY, 14, 3);
    Send(14, 3);
    EXPECT_EQ(driver.mInformed, 3) << "a removed entry point can be added again";
}

TEST_F(RvDriverBaseTest, ClearingAndDestructionLeaveNoSubscriptionBehind)
{
    auto driver = std::make_unique<ProbeDriver>();
    // ProbeDriver does not override the class name, so the dump lists it under this one.
    EXPECT_STREQ(driver->GetClassName(), "cRvDriverBase");
    driver->AddEntrypoint(DEST_DELAY, 14, 3);
    driver->AddAllChannelEntrypoint(DEST_DELAY, 16);
    driver->AddAllChannelEntrypoint(DEST_DELAY, 16);
    Send(16, 7);
    Send(16, 9);
    EXPECT_EQ(driver->mInformed, 2) << "all-channel entry point, held once, hears every channel";
    // One entry for parameter 14 and one for parameter 16, although the latter was added twice.
    EXPECT_EQ(CountInDump(*mDelay, "cRvDriverBase"), 2);

    driver->ClearEntrypoints();
    Send(14, 3);
    Send(16, 7);
    EXPECT_EQ(driver->mInformed, 2);
    EXPECT_EQ(CountInDump(*mDelay, "cRvDriverBase"), 0);

    driver->AddEntrypoint(DEST_DELAY, 14, 3);
    driver->AddAllChannelEntrypoint(DEST_DELAY, 16);
    Send(14, 3);
    EXPECT_EQ(driver->mInformed, 3) << "entry points can be taken again after clearing";
    driver.reset();
    EXPECT_EQ(CountInDump(*mDelay, "cRvDriverBase"), 0);
    // An entry left behind would make these messages call a destroyed object.
    Send(14, 3);
    Send(16, 7);
}
