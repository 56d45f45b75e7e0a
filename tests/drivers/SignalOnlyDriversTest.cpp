// The param-only driver (an arrival signal, no value) and the scan-only driver (a value the console
// never changes, sent at the scan a QML write asks for) on the in-process console system.
#include "DriverTestFixture.h"
#include "MessageTypes.h"
#include "PortConfigFormat.h"
#include "QtParamOnlyDriver.h"
#include "QtScanOnlyParamDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

constexpr UBYTE kSourceParam = 12;
constexpr UBYTE kSceneParam = 12;
constexpr UBYTE kSignalChannel = 4;

// A configuration of the omni port as the console sends it (an empty socket map), or cut short.
cCMNetMessage PortConfiguration(uint32_t length = PortConfigMsg::kLength)
{
    std::vector<UBYTE> bytes(length, 0);
    bytes[ParamMsg::kSourceDest] = DEST_OMNIPORTMANAGER;
    bytes[ParamMsg::kTargetDest] = DEST_OMNIPORTMANAGER;
    bytes[ParamMsg::kParam] = kSourceParam;
    return cCMNetMessage(bytes.data(), length, MV_MT_PARAM, true);
}

} // namespace

class SignalOnlyDriversTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        mMonitor = mConsole->AddStoreRecipient(DEST_MONITOR);
    }
    std::unique_ptr<cQtScanOnlyParamDriver> ScanOnly(UBYTE useFixed, UWORD fixed)
    {
        return Make<cQtScanOnlyParamDriver>(kSceneParam, DEST_MONITOR, kSignalChannel, 0, useFixed, fixed,
                                            CMNET_OBJ_SCAN_ON_REQUEST);
    }

    StoreRecipient* mMonitor = nullptr;
};

TEST_F(SignalOnlyDriversTest, ParamOnlyDriverSignalsEveryArrivalOfItsParameterAndKeepsNoValue)
{
    auto driver = Make<cQtParamOnlyDriver>(kSourceParam, DEST_OMNIPORTMANAGER, CMNET_OBJ_SCAN_NONE);
    EXPECT_EQ(driver->parent(), nullptr);
    QSignalSpy arrived(driver.get(), &iQtValueDriverInterface::valueChanged);

    // Through the real omni-port recipient, which informs on channel 0.
    mConsole->SendFromConsole(PortConfiguration());
    mConsole->SendFromConsole(PortConfiguration()); // the same again, still told
    EXPECT_EQ(arrived.count(), 2);
    mConsole->SendFromConsole(PortConfiguration(PortConfigMsg::kPayload)); // refused by the recipient
    mConsole->SendFromConsole(DEST_OMNIPORTMANAGER, kSourceParam + 1, 0, 0, 5);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    EXPECT_EQ(arrived.count(), 2);
    EXPECT_EQ(driver->value(), 0);

    driver->setValue(7);
    EXPECT_EQ(arrived.count(), 3);
    EXPECT_EQ(driver->value(), 0);
    EXPECT_TRUE(SentAtNextScan().empty());
}

TEST_F(SignalOnlyDriversTest, FixedValueScanOnlyDriverSchedulesEveryWriteAndSendsOnlyWhatTheMirrorLacks)
{
    auto driver = ScanOnly(1, 0);
    EXPECT_EQ(driver->parent(), nullptr);
    QSignalSpy changed(driver.get(), &iQtValueDriverInterface::valueChanged);
    mConsole->SendFromConsole(DEST_MONITOR, kSceneParam, kSignalChannel, 0, 5);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver->Refresh(true);
    }
    EXPECT_EQ(driver->value(), 0) << "console values never change it";
    EXPECT_EQ(changed.count(), 0);

    const std::vector<UBYTE> sendZero = {DEST_MONITOR, DEST_MONITOR, kSceneParam, kSignalChannel, 0, 0, 0};
    driver->setValue(9);
    EXPECT_EQ(driver->value(), 0) << "every write stores the fixed value";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{sendZero});

    // The same write again still asks for a scan: it sends once the console changed the value.
    mConsole->SendFromConsole(DEST_MONITOR, kSceneParam, kSignalChannel, 0, 7);
    driver->setValue(9);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{sendZero});
    driver->setValue(9);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(SentAtNextScan().empty()) << "the mirror holds the fixed value";
    EXPECT_EQ(mConsole->MirrorValue(DEST_MONITOR, kSceneParam, kSignalChannel), 0u);
}

TEST_F(SignalOnlyDriversTest, FreeScanOnlyDriverSendsChangedWritesOnly)
{
    auto driver = ScanOnly(0, 100);
    QSignalSpy changed(driver.get(), &iQtValueDriverInterface::valueChanged);
    driver->setValue(9);
    EXPECT_EQ(driver->value(), 9);
    const std::vector<UBYTE> sendNine = {DEST_MONITOR, DEST_MONITOR, kSceneParam, kSignalChannel, 0, 9, 0};
    EXPECT_EQ(SentAtNextScan(), std::vector<std::vector<UBYTE>>{sendNine});
    mConsole->SendFromConsole(DEST_MONITOR, kSceneParam, kSignalChannel, 0, 3);
    driver->setValue(9);
    EXPECT_EQ(changed.count(), 1) << "an unchanged write";
    EXPECT_TRUE(SentAtNextScan().empty()) << "and no scan asked for";
    EXPECT_EQ(driver->value(), 9);
}
