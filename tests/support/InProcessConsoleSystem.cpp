// In-process console system: build, publish, drive and tear down.
#include "InProcessConsoleSystem.h"

#include "BoxInfo.h"
#include "NVData.h"

#include <QMutexLocker>

// Builds a real system and a recording link and publishes both process-wide, so code that looks
// them up finds these. Events go to the caller's log if one is given, which must then outlive the
// link, otherwise to a log of its own. Console messages are built by the static functions and
// dispatched with a null source. The destructor withdraws both pointers before it frees the
// objects, and as they are process-wide, only one instance should live at a time.
InProcessConsoleSystem::InProcessConsoleSystem(eRecipients recipients, EventLog* events)
    : mOwnedEvents(events ? nullptr : std::make_unique<EventLog>()), mEvents(events ? events : mOwnedEvents.get()),
      mLink(std::make_unique<RecordingLink>(*mEvents)), mSystem(new cCMNet2System(new cNVData(), new cBoxInfo()))
{
    SetCMNet2System(mSystem);
    SetConsoleLink(mLink.get());
    // Stand-ins only where the system has no recipient of its own yet.
    if (recipients == eRecipients::StandIns && !mSystem->IsDestinationValid(DEST_SCENEMANAGER))
        AddStoreRecipient(DEST_SCENEMANAGER);
}

InProcessConsoleSystem::~InProcessConsoleSystem()
{
    SetConsoleLink(nullptr);
    SetCMNet2System(nullptr);
    delete mSystem;
}

StoreRecipient* InProcessConsoleSystem::AddStoreRecipient(UBYTE dest, std::size_t params, std::size_t channels)
{
    auto* recipient = new StoreRecipient(mSystem->GetNVData(), params, channels);
    // The slot is changed under the data lock, so no thread that holds it sees the recipient
    // swapped midway.
    QMutexLocker lock(&mSystem->DataLock());
    mSystem->SetRecipient(dest, recipient);
    return recipient;
}

void InProcessConsoleSystem::SendFromConsole(cCMNetMessage message)
{
    mSystem->SendLocalMessage(message, nullptr);
}

void InProcessConsoleSystem::SendFromConsole(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
{
    // The destination is passed as the source byte too, while the 32-bit form leaves that byte 0.
    SendFromConsole(ParamMessage(dest, param, channel, mix, value, dest));
}

void InProcessConsoleSystem::SendFromConsole32(UBYTE dest, UBYTE param, uint32_t value)
{
    SendFromConsole(Param32Message(dest, param, value));
}

void InProcessConsoleSystem::RunTick(UBYTE tickParam)
{
    cCMNetMessage tick = TickMessage(tickParam);
    QMutexLocker lock(&mSystem->DataLock());
    mSystem->SendLocalMessage(tick, nullptr);
}

void InProcessConsoleSystem::RunTicks(int pairs)
{
    for (int i = 0; i < pairs; ++i) {
        RunTick(PARAM_BASE_ACTION_TICK);
        RunTick(PARAM_BASE_SECOND_TICK);
    }
}

ULONG InProcessConsoleSystem::MirrorValue(UBYTE dest, UBYTE param, UWORD channel, UBYTE mix) const
{
    QMutexLocker lock(&mSystem->DataLock());
    const cRecipientBase* recipient = mSystem->GetRecipient(dest);
    // 0 also stands for a destination without a recipient, so reading 0 alone does not prove that
    // a value was stored.
    return recipient ? recipient->GetNVValueForParam(channel, mix, param, nullptr) : 0;
}

cCMNetMessage InProcessConsoleSystem::ParamMessage(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value,
                                                   UBYTE source)
{
    // The value goes low byte first: 0x1234 puts 34 in byte 5 and 12 in byte 6.
    const UBYTE bytes[ParamMsg::kLength] = {source, dest, param, channel, mix, UBYTE(value & 0xFF), UBYTE(value >> 8)};
    return cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

cCMNetMessage InProcessConsoleSystem::Param32Message(UBYTE dest, UBYTE param, uint32_t value)
{
    // The value fills bytes 3 to 6, where the 16-bit form has channel, mix and value: 0x11223344
    // is written as 44 33 22 11.
    const UBYTE bytes[ParamMsg::kLength] = {
        0, dest, param, UBYTE(value), UBYTE(value >> 8), UBYTE(value >> 16), UBYTE(value >> 24)};
    return cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

cCMNetMessage InProcessConsoleSystem::TickMessage(UBYTE param)
{
    const UBYTE bytes[8] = {0, 0, param, 0, 0, 0, 0, 0};
    return cCMNetMessage(bytes, 8, MV_MT_PARAM);
}
