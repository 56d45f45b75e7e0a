// The reset-mix-settings driver on the real system: the message it sends for each role and model, the
// ids it refuses, one send per request, and offline the scene responder loading the model's defaults.
#include "BoxInfo.h"
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "QtResetMixSettingsDriver.h"
#include "StateImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

} // namespace

class ResetMixSettingsDriverTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtResetMixSettingsDriver>();
    }
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        SystemFixture::TearDown();
    }

    std::vector<cCMNetMessage> SentAtNextScan()
    {
        mLink->Clear();
        mConsole->RunTicks();
        return mLink->Sent();
    }

    std::vector<UBYTE> LiveImage()
    {
        std::vector<UBYTE> image(NVImage::kImageSize, 0);
        QMutexLocker lock(&mSystem->DataLock());
        SerialiseStateImage(mSystem->GetNVData()->mData, image.data());
        return image;
    }

    // What the scene responder makes of a reset: the model's factory defaults for the role, announced.
    std::vector<UBYTE> DefaultsImage(const cNVData& start, UBYTE variant, UBYTE boxID)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            *mSystem->GetNVData() = start;
            mSystem->GetNVData()->InitialiseDefaults(variant, boxID);
            mSystem->BroadcastNVUpdate(1, NV_UPDATE_SHOW);
            mSystem->BroadcastNVUpdate(2, NV_UPDATE_SHOW);
        }
        std::vector<UBYTE> image = LiveImage();
        QMutexLocker lock(&mSystem->DataLock());
        *mSystem->GetNVData() = start;
        return image;
    }

    std::unique_ptr<cQtResetMixSettingsDriver> mDriver;
};

TEST_F(ResetMixSettingsDriverTest, SendsTheRoleOnTheWireAndTheModelBesideIt)
{
    struct Case {
        UBYTE type;
        UBYTE boxID;
        bool sent;
    };
    const Case cases[] = {
        {1, BOXID_DESK_C2, true}, {0, BOXID_DESK_A1, true}, {1, BOXID_DESK_A4, true}, {0, BOXID_DESK_C3, true},
        {0, BOXID_DESK_B1, false}, {1, BOXID_DESK_C4, false}, {0, BOXID_INVALID, false}, {1, BOXID_RACK_2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Reset(" << int(c.type) << "," << int(c.boxID) << ")");
        LogCapture log;
        mDriver->Reset(c.type, c.boxID);
        const std::vector<cCMNetMessage> sent = SentAtNextScan();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(log.Contains(QString::asprintf("Reset(%d,%d) invalid box id:%d", c.type, c.boxID, c.boxID)));
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(BytesOf(sent[0]), (Bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, 29, c.type, 0, 0, 0}));
        EXPECT_EQ(sent[0].GetReserved(), c.boxID);
        EXPECT_FALSE(sent[0].IsLongFrame());
        EXPECT_TRUE(log.Texts().isEmpty());
    }
}

TEST_F(ResetMixSettingsDriverTest, EachRequestIsSentOnceAndTheLastOfSeveralWins)
{
    mDriver->Reset(0, BOXID_DESK_A1);
    mDriver->Reset(1, BOXID_DESK_C1);
    std::vector<cCMNetMessage> sent = SentAtNextScan();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].At(ParamMsg::kChannel), 1);
    EXPECT_EQ(sent[0].GetReserved(), ULONG(BOXID_DESK_C1));
    EXPECT_TRUE(SentAtNextScan().empty()) << "nothing more without a new request";

    mDriver->Reset(0, BOXID_DESK_B2); // refused: the earlier request is not sent again
    EXPECT_TRUE(SentAtNextScan().empty());
}

// A sent reset is done with: a tick that comes for another reason sends nothing, and the next reset
// goes out as the first did.
TEST_F(ResetMixSettingsDriverTest, ASentResetIsNotSentAgainAndTheNextResetGoesOut)
{
    mDriver->Reset(1, BOXID_DESK_C1);
    ASSERT_EQ(SentAtNextScan().size(), 1u);

    mLink->Clear();
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver->ActionTick();
    }
    EXPECT_TRUE(mLink->Sent().empty());

    mDriver->Reset(0, BOXID_DESK_C3);
    const std::vector<cCMNetMessage> sent = SentAtNextScan();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BytesOf(sent[0]), (Bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, 29, 0, 0, 0, 0}));
    EXPECT_EQ(sent[0].GetReserved(), ULONG(BOXID_DESK_C3));
}

TEST_F(ResetMixSettingsDriverTest, OfflineTheSceneResponderLoadsTheCarriedModelsDefaultsForTheRole)
{
    ASSERT_NE(InstallMessageResponders(), nullptr);
    ASSERT_TRUE(mSystem->GetLocalResponder());
    const cNVData start = *mSystem->GetNVData();
    const std::vector<UBYTE> monitorRoleKX2 = DefaultsImage(start, 1, BOXID_DESK_C2);
    // Read from the wire bytes alone, bytes 3 to 6 would name box id 1 in the standard role.
    const std::vector<UBYTE> wireBytesReading = DefaultsImage(start, 0, BOXID_DESK_A1);
    ASSERT_NE(monitorRoleKX2, wireBytesReading);
    ASSERT_NE(LiveImage(), monitorRoleKX2);

    mDriver->Reset(1, BOXID_DESK_C2);
    mConsole->RunTicks();
    EXPECT_EQ(LiveImage(), monitorRoleKX2);
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_EQ(mSystem->GetNVData()->mData.mSceneStatus.mStatus & 0x30, 0x10u) << "monitor role: listen level";
}
