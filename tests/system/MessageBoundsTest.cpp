// Received messages are read only within their length: every destination and every parameter, offline
// with the responders and as a console session, given a message that ends early. A read past the end is
// refused: the message is dropped with one log line naming its destination and parameter, and the
// mirror, the stored scenes and what goes out stay as they were.
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "SystemFixture.h"

#include <QMutexLocker>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

Bytes RecordBytes(const cNVData& record)
{
    Bytes bytes(sizeof(sNVData));
    std::memcpy(bytes.data(), &record.mData, sizeof(sNVData));
    return bytes;
}

struct sSession {
    const char* name;
    bool offline;
};

void PrintTo(const sSession& session, std::ostream* os)
{
    *os << session.name;
}

class MessageBoundsTest : public SystemFixture, public ::testing::WithParamInterface<sSession>
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        if (GetParam().offline) {
            ASSERT_NE(InstallMessageResponders(), nullptr);
        }
        mSystem->SetLocalResponder(GetParam().offline);
        mSystem->SetAcceptMessages(true);
        cNVData* live = mSystem->GetNVData();
        live->InitialiseEmptyRecord();
        live->SetName("Bounds");
        live->SerialiseScene();
    }

    Bytes Record()
    {
        QMutexLocker lock(&mSystem->DataLock());
        return RecordBytes(*mSystem->GetNVData());
    }
};

} // namespace

// Each message is a header of 7 bytes alone, or with one byte of a block that ends at once.
TEST_P(MessageBoundsTest, AReadPastTheEndDropsTheMessageAndChangesNothing)
{
    int refused = 0;
    int changed = 0;
    for (int dest = 0; dest < kNumberOfDestinations; ++dest) {
        for (int param = 0; param < 256; ++param) {
            for (const uint32_t length : {7u, 8u}) {
                Bytes bytes(length, 0);
                bytes[ParamMsg::kSourceDest] = UBYTE(dest);
                bytes[ParamMsg::kTargetDest] = UBYTE(dest);
                bytes[ParamMsg::kParam] = UBYTE(param);
                // Channel 1, mix 0, a value no default has.
                bytes[ParamMsg::kChannel] = 1;
                bytes[ParamMsg::kValueLo] = 0x34;
                bytes[ParamMsg::kValueHi] = 0x12;
                cCMNetMessage message(bytes.data(), length, MV_MT_PARAM, length > ParamMsg::kLength);
                const Bytes before = Record();
                const std::size_t sentBefore = mLink->mSent.size();
                LogCapture log;
                mSystem->SendLocalMessage(message, nullptr);
                const QString line =
                    QStringLiteral("Message dropped: destination %1 parameter %2,").arg(dest).arg(param);
                int lines = 0;
                for (const QString& text : log.Texts())
                    lines += text.startsWith(QStringLiteral("Message dropped:")) ? 1 : 0;
                if (!message.IsRefused()) {
                    EXPECT_EQ(lines, 0) << dest << "/" << param << " length " << length;
                    changed += Record() == before ? 0 : 1;
                    continue;
                }
                ++refused;
                const std::string where =
                    std::to_string(dest) + "/" + std::to_string(param) + " length " + std::to_string(length);
                EXPECT_EQ(lines, 1) << where << "\n" << log.Texts().join('\n').toStdString();
                EXPECT_TRUE(log.Texts().filter(line).size() == 1) << where;
                EXPECT_TRUE(Record() == before) << where << ": a dropped message changed the mirror";
                EXPECT_EQ(mLink->mSent.size(), sentBefore) << where << ": a dropped message was answered";
            }
        }
    }
    // The walk reached the recipients: many of these messages are values they store.
    EXPECT_GT(changed, 100);
    RecordProperty("changed", changed);
    RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(Sessions, MessageBoundsTest,
                         ::testing::Values(sSession{"Offline", true}, sSession{"Console", false}),
                         [](const ::testing::TestParamInfo<sSession>& info) { return std::string(info.param.name); });
