// Console system fixture.
#include "SystemFixture.h"

#include "BoxInfo.h"
#include "NVData.h"

void SystemFixture::SetUp()
{
    mSystem = new cCMNet2System(new cNVData(), new cBoxInfo());
    SetCMNet2System(mSystem);
    mLink = std::make_unique<RecordingLink>(mEvents);
    SetConsoleLink(mLink.get());
}

void SystemFixture::TearDown()
{
    SetConsoleLink(nullptr);
    SetCMNet2System(nullptr);
    delete mSystem;
    mSystem = nullptr;
}

RecordingRecipient* SystemFixture::AddRecipient(UBYTE dest, std::size_t params, std::size_t channels)
{
    auto* recipient = new RecordingRecipient(mSystem->GetNVData(), mEvents, "recipient", params, channels);
    mSystem->SetRecipient(dest, recipient);
    return recipient;
}

cCMNetMessage SystemFixture::ParamMessage(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value,
                                          UBYTE source)
{
    const UBYTE bytes[7] = {source, dest, param, channel, mix, UBYTE(value & 0xFF), UBYTE(value >> 8)};
    return cCMNetMessage(bytes, 7, MV_MT_PARAM);
}

cCMNetMessage SystemFixture::Param32Message(UBYTE dest, UBYTE param, uint32_t value)
{
    const UBYTE bytes[7] = {0, dest, param, UBYTE(value), UBYTE(value >> 8), UBYTE(value >> 16), UBYTE(value >> 24)};
    return cCMNetMessage(bytes, 7, MV_MT_PARAM);
}

cCMNetMessage SystemFixture::TickMessage(UBYTE param) const
{
    const UBYTE bytes[8] = {0, 0, param, 0, 0, 0, 0, 0};
    return cCMNetMessage(bytes, 8, MV_MT_PARAM);
}
