// USB settings through the real system: the 48 kHz bit in the state record, pass-through and unknown parameters.
#include "KXDriveFixture.h"
#include "LogCapture.h"
#include "NVData.h"

#include <gtest/gtest.h>

namespace {

using KXDriveUSBTest = KXDriveFixture;

// Every case sends a message, then checks three results: whether subscribers were told, what the
// recipient reads back, and the raw byte in the state record. The transport rows are announced but
// must read back as 0 and leave the byte alone, even when 0xFFFF was sent.
TEST_F(KXDriveUSBTest, DataRateBitIsStoredAndReadBackOtherParametersStoreNothing)
{
    struct Case {
        const char* what;
        cCMNetMessage message;
        bool informed;
        ULONG readBack;
        UBYTE recordByte; // the library-state byte that holds the bit; starts as 0xA0
    };
    // The starting byte 0xA0 has other bits set, so a store that overwrote the whole byte would
    // show. Value 1 gives 0xA0 | 1 = 0xA1, while 0xFFFFFFFE has bit 0 clear and leaves 0xA0.
    const Case cases[] = {
        {"48 kHz in the 32-bit value", SystemFixture::Param32Message(DEST_KXUDRIVE_USB, 18, 1), true, 1, 0xA1},
        {"only bit 0 is taken", SystemFixture::Param32Message(DEST_KXUDRIVE_USB, 18, 0xFFFFFFFE), true, 0, 0xA0},
        {"96 kHz", SystemFixture::Param32Message(DEST_KXUDRIVE_USB, 18, 0), true, 0, 0xA0},
        {"transport 14", SystemFixture::ParamMessage(DEST_KXUDRIVE_USB, 14, 1, 0, 0xFFFF), true, 0, 0xA0},
        {"transport 16", SystemFixture::ParamMessage(DEST_KXUDRIVE_USB, 16, 0, 0, 1), true, 0, 0xA0},
        {"transport 17", SystemFixture::ParamMessage(DEST_KXUDRIVE_USB, 17, 0, 0, 1), true, 0, 0xA0},
    };
    // A reference into the live record, so the loop can reset the byte and see what the recipient
    // wrote without fetching it again.
    UBYTE& stored = mSystem->GetNVData()->mData.mLibraryState.mBytes[KXDriveFormat::kDataRateByte];
    for (const Case& c : cases) {
        stored = 0xA0;
        const UBYTE param = c.message.At(ParamMsg::kParam);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_KXUDRIVE_USB, param);
        Send(c.message);
        mSystem->RemoveFromInformList(&watcher, DEST_KXUDRIVE_USB, param);
        EXPECT_EQ(watcher.mInformed, c.informed ? 1 : 0) << c.what;
        EXPECT_EQ(USB().GetNVValueForParam(0, 0, param, nullptr), c.readBack) << c.what;
        EXPECT_EQ(stored, c.recordByte) << c.what;
    }
}

// A rejected parameter leaves exactly one log line and no announcement, unlike the transport
// parameters above, which store nothing but are announced.
TEST_F(KXDriveUSBTest, UnknownParameterIsLoggedRejectedAndNotTold)
{
    LogCapture log;
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_KXUDRIVE_USB, 19);
    Send(SystemFixture::ParamMessage(DEST_KXUDRIVE_USB, 19, 0, 0, 1));
    mSystem->RemoveFromInformList(&watcher, DEST_KXUDRIVE_USB, 19);
    EXPECT_EQ(watcher.mInformed, 0);
    EXPECT_EQ(log.Texts(), QStringList{"cKXDriveUSB::SetNVValueForParam Unhandled Param:19"});
}

} // namespace
