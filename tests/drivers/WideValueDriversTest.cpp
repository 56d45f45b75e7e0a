// Wide-value drivers on the in-process console system: 32-bit values in and out whole, the refresh
// rule, a disabled driver that ignores recalls too, and the QML face's signals and scans.
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "QtWideValueDriver.h"
#include "StdDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UBYTE kWide = 20;   // declared 32-bit by the mixer stand-in
constexpr UBYTE kNarrow = 14; // an ordinary 16-bit parameter
constexpr UBYTE kWideChannel = 4;
// A second channel the driver answers for: the refresh table below sends a library recall and a
// paste to it, not to the driver's own channel.
constexpr UBYTE kExtra = 9;

// Counts refreshes so a test can tell "re-read the mirror" from "took the value".
class CountingStdDriver : public cStdDriver
{
public:
    using cStdDriver::cStdDriver;
    // Counts first and then does the real work, so the driver behaves as usual. A Refresh called
    // from the base class constructor would not be counted, since the override is not in force yet
    // at that point.
    void Refresh(bool force) override
    {
        ++mRefreshes;
        cStdDriver::Refresh(force);
    }
    int mRefreshes = 0;
};

} // namespace

class WideValueDriversTest : public DriverTestFixture
{
protected:
    // The base set-up comes first because the mixer is added to the console right after it. The
    // parameter is marked as 32-bit here, ahead of any driver a test makes.
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        mMixer = mConsole->AddStoreRecipient(DEST_MIXER);
        mMixer->SetParam32Bit(kWide);
    }
    // Without filterMix the driver takes values of other mixes too, but mix is still the one it
    // reads on a refresh and writes into its messages.
    std::unique_ptr<CountingStdDriver> Narrow(bool filterMix = false, UBYTE mix = 1)
    {
        return Make<CountingStdDriver>(kNarrow, DEST_MIXER, kWideChannel, mix, kExtra, true, filterMix,
                                       CMNET_OBJ_SCAN_ON_REQUEST);
    }
    // Writes straight into the mixer's stored values, under the data lock and without a message. A
    // driver learns of such a value only when it refreshes, which is how the tests tell a refresh
    // from a received value.
    void Store(UBYTE param, UWORD channel, UBYTE mix, ULONG value)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mMixer->SetNVValueForParam(value, channel, mix, param, nullptr);
    }

    // Obtained from the console in SetUp and only borrowed here; the fixture does not delete it.
    StoreRecipient* mMixer = nullptr;
};

TEST_F(WideValueDriversTest, A32BitParameterTravelsWholeInBytesThreeToSix)
{
    // Must exist before the driver is made, because making it produces the two messages checked
    // below.
    LogCapture log;
    auto driver =
        Make<CountingStdDriver>(kWide, DEST_MIXER, kWideChannel, 1, kExtra, true, true, CMNET_OBJ_SCAN_ON_REQUEST);
    EXPECT_TRUE(driver->Is32Bit());
    EXPECT_EQ(log.Texts(), QStringList({"cStdDriver Ch:4 Mix:1 Param:20 Dest:7 - LowData Params can't have a channel",
                                        "cStdDriver Ch:4 Mix:1 Param:20 Dest:7 - LowData Params can't filter mix"}));

    // Each byte differs, so a swapped or lost byte shows. The low byte goes first: 0x04030201
    // travels as 1, 2, 3, 4 in the places where a 16-bit parameter has its channel and mix, which
    // is why this driver can filter on neither.
    driver->SetValue(0x04030201, false);
    driver->ScheduleScan();
    const std::vector<UBYTE> expected = {DEST_MIXER, DEST_MIXER, kWide, 1, 2, 3, 4};
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{expected});
    EXPECT_EQ(mConsole->MirrorValue(DEST_MIXER, kWide), 0x04030201u);
    // A scan with nothing new: the value equals the mirror, so no message may go out.
    driver->ScheduleScan();
    EXPECT_TRUE(SentAtNextScan().empty()) << "the mirror holds it now";

    // From the console, whatever the channel byte: the subscription is on channel 0.
    mConsole->SendFromConsole32(DEST_MIXER, kWide, 0xA0B0C0D0);
    // The top bit is set, so a value cut to 16 bits or widened with its sign would not match.
    EXPECT_EQ(driver->GetValue(), 0xA0B0C0D0u);
    // Stored at channel 0, mix 0 although the driver was made with channel 4, mix 1: a wide
    // parameter is read from there.
    Store(kWide, 0, 0, 0xFFFFFFFF);
    driver->Refresh(false);
    EXPECT_EQ(driver->GetValue(), 0xFFFFFFFFu) << "refreshed at full width";
}

TEST_F(WideValueDriversTest, A16BitParameterKeepsChannelAndMixAndCanFilterTheMix)
{
    auto driver = Narrow(true);
    EXPECT_FALSE(driver->Is32Bit());
    // Differs from the driver in the mix alone, so only the mix filter can reject it. The zero
    // count afterwards shows that it did not set off a refresh either.
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, kWideChannel, 2, 500);
    EXPECT_EQ(driver->GetValue(), 0u) << "another mix";
    EXPECT_EQ(driver->mRefreshes, 0);
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, kWideChannel, 1, 501);
    EXPECT_EQ(driver->GetValue(), 501u);
    // The same mix on the next channel: the channel filter has to work on its own as well.
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, kWideChannel + 1, 1, 502);
    EXPECT_EQ(driver->GetValue(), 501u) << "another channel";

    driver->SetValue(0x1234, false);
    driver->ScheduleScan();
    // Channel and mix take bytes 3 and 4, then the value follows low byte first: 0x1234 becomes
    // 0x34, 0x12.
    const std::vector<UBYTE> expected = {DEST_MIXER, DEST_MIXER, kNarrow, kWideChannel, 1, 0x34, 0x12};
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{expected});

    // The short form: channel 0, mix 0, no channel filter.
    auto plain = Make<CountingStdDriver>(kNarrow, DEST_MIXER, CMNET_OBJ_SCAN_NONE);
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, 0, 3, 77);
    EXPECT_EQ(plain->GetValue(), 77u);
}

TEST_F(WideValueDriversTest, RefreshRuleByDestinationAndParameter)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        bool refreshes;
        const char* log;
    };
    // The place of the target channel depends on the parameter: the library recall has it right
    // after the parameter, the paste in the last argument. The gang copy is matched against the
    // driver's own channel, hence the pair of rows with kWideChannel and the channel after it.
    const Case cases[] = {
        {"library recall onto the extra channel", ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kExtra, 0, 0),
         true, nullptr},
        {"paste onto the extra channel", ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 0, 0, kExtra), true, nullptr},
        {"gang copy onto its channel", ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kWideChannel, 0, 0), true, nullptr},
        {"mix configuration change", ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0), true, nullptr},
        {"scene recall", ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1), true, nullptr},
        {"show recall", ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 1), true, nullptr},
        {"gang copy onto another channel", ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kWideChannel + 1, 0, 0), false,
         nullptr},
        {"user login", ParamMessage(DEST_REGISTRY, PARAM_BASE_USER_LOGIN, 0, 0, 0), false, nullptr},
    };
    auto driver = Narrow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the shared driver back to 0 for each row. The counter is cleared only after this
        // Refresh, which would otherwise be counted.
        Store(kNarrow, kWideChannel, 1, 0);
        driver->Refresh(false);
        driver->mRefreshes = 0;
        Store(kNarrow, kWideChannel, 1, 4321); // silently
        LogCapture log;
        mConsole->SendFromConsole(c.message);
        // Count and value together: exactly one refresh and the stored 4321, or no refresh and
        // still 0.
        EXPECT_EQ(driver->mRefreshes, c.refreshes ? 1 : 0);
        EXPECT_EQ(driver->GetValue(), c.refreshes ? 4321u : 0u);
        EXPECT_TRUE(log.Texts().filter(QStringLiteral("Unexpected destination")).isEmpty());
    }

    // A message of another destination (here handed over directly) is unexpected.
    LogCapture log;
    {
        // Calling EntrypointMessage directly goes around the console's sending, so the test takes
        // the data lock itself.
        QMutexLocker lock(&mSystem->DataLock());
        cCMNetMessage other = ParamMessage(DEST_PEQ, 12, kWideChannel, 0, 1);
        driver->EntrypointMessage(other);
    }
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:17"});
}

TEST_F(WideValueDriversTest, ADisabledDriverKeepsItsValueThroughARecall)
{
    auto driver = Narrow();
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, kWideChannel, 1, 300);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Channel, mix and extra channel stay the same, so the last argument, the enabled flag, is
        // the only thing that changes.
        driver->Reassign(kWideChannel, 1, kExtra, false);
    }
    EXPECT_FALSE(driver->IsEnabled());
    // Three different numbers keep the ways in apart: 301 would show that a recall refreshed the
    // driver, 302 that it took the parameter message. It has to stay at 300.
    Store(kNarrow, kWideChannel, 1, 301);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
    mConsole->SendFromConsole(DEST_MIXER, kNarrow, kWideChannel, 1, 302);
    EXPECT_EQ(driver->GetValue(), 300u);
    EXPECT_EQ(driver->mRefreshes, 0);
    driver->SetValue(999, false);
    driver->ScheduleScan();
    EXPECT_TRUE(SentAtNextScan().empty()) << "a disabled driver requests no scan";

    // Enabled again on another channel: subscribed there, globals back, message rebuilt.
    Store(kNarrow, 6, 2, 77);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Enabling reads the stored value at once: 77 arrives without any message from the
        // console.
        driver->Reassign(6, 2, 255, true);
    }
    EXPECT_EQ(driver->GetValue(), 77u);
    // Changed silently, so only the refresh set off by the scene recall can bring 78. This shows
    // that the recall subscription is back, not just the one for the parameter.
    Store(kNarrow, 6, 2, 78);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    EXPECT_EQ(driver->GetValue(), 78u);
    driver->SetValue(79, false);
    driver->ScheduleScan();
    // Channel 6 and mix 2 appear in the message, so it was built anew and not kept from the old
    // assignment.
    const std::vector<UBYTE> expected = {DEST_MIXER, DEST_MIXER, kNarrow, 6, 2, 79, 0};
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{expected});
}

TEST_F(WideValueDriversTest, QmlFaceAnnouncesChangesAndSendsWritesAtTheNextScan)
{
    mMixer->SetParamRange(kWide, 2, 0x10000);
    // Stored before the driver exists: it must start with this value without having received a
    // message.
    Store(kWide, 0, 0, 0x12345678);
    auto driver = Make<cQtWideValueDriver>(kWide, DEST_MIXER, CMNET_OBJ_SCAN_ON_REQUEST);
    EXPECT_EQ(driver->parent()->objectName(), "QtWideValueDummyParent");
    EXPECT_EQ(driver->value(), 0x12345678u);
    // Reads through the Qt property system, as QML does, and checks that the value keeps its 32
    // bits there.
    EXPECT_EQ(driver->property("value").value<ULONG>(), 0x12345678u);
    EXPECT_EQ(driver->GetMin(), 2u);
    EXPECT_EQ(driver->GetMax(), 0x10000u);

    QSignalSpy changed(driver.get(), &iQtWideValueInterface::valueChanged);
    driver->setValue(0x12345678); // what it holds
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(SentAtNextScan().empty());

    // Above the maximum of 0x10000, yet sent unchanged: setValue does not clamp to the range.
    // Unlike SetValue in the tests above, it needs no separate ScheduleScan call.
    driver->setValue(0xCAFEF00D);
    EXPECT_EQ(changed.count(), 1);
    const std::vector<UBYTE> expected = {DEST_MIXER, DEST_MIXER, kWide, 0x0D, 0xF0, 0xFE, 0xCA};
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{expected});
    EXPECT_EQ(changed.count(), 1) << "its own send does not come back";

    mConsole->SendFromConsole32(DEST_MIXER, kWide, 0xCAFEF00D);
    EXPECT_EQ(changed.count(), 1) << "the same value from the console";
    mConsole->SendFromConsole32(DEST_MIXER, kWide, 7);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(driver->value(), 7u);
    // The flag makes the difference: the value is still 7, but a forced refresh emits the signal
    // anyway.
    driver->Refresh(true);
    EXPECT_EQ(changed.count(), 3) << "a forced refresh announces an unchanged value";
}
