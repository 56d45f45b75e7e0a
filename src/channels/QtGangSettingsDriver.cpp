// Gang settings driver: the gang message, the mirror reads and the ganged-channel word.
#include "QtGangSettingsDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "GangManagerRecipient.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RackImage.h"
#include "RecipientBase.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

#include <cstring>

namespace {

constexpr UBYTE kGangParam = cGangManagerRecipient::PARAM_GANG_DEFINITION;
// The settings word is cut to its twelve low bits before it is signalled, so other bits in the
// stored word do not reach the editor.
constexpr ULONG kUsedSettingsBits = 0xFFF;

u64 ChannelBit(unsigned channel)
{
    // The one has to be 64 bits wide: channels run up to 54, and shifting a 32-bit value that far
    // is undefined.
    return u64{1} << channel;
}

} // namespace

bool cQtGangSettingsDriver::IsGangableChannel(unsigned channel)
{
    return channel < kGangableChannels && ChannelKind(channel) == CHANNEL_KIND_INPUT;
}

cQtGangSettingsDriver::cQtGangSettingsDriver(QObject* parent, eCMNetObjectScanStyle style)
    : QObject(parent), cRvDriverBase(style)
{
    // The member list and three more bytes must exactly fill the message: an offset of 12, plus 12
    // members, plus 3 gives 27.
    static_assert(cGangManagerRecipient::kDefinitionMembersOffset + MAX_NUMBER_OF_GANG_MEMBERS + 3 ==
                  kGangMessageLength);
    mMessage = cCMNetMessage(static_cast<uint32_t>(kGangMessageLength), MV_MT_PARAM);
    mMessage.Clear();
    mMessage.SetLongFrame(true);
    mMessage.Put(ParamMsg::kSourceDest, DEST_GANG_MANAGER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_GANG_MANAGER);
    mMessage.Put(ParamMsg::kParam, kGangParam);
    // The struct leaves its member bytes uninitialised, so the unused places are marked as empty
    // here.
    std::memset(mPending.mMembers, kNoGang, sizeof mPending.mMembers);

    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
    AddEntrypoint(DEST_GANG_MANAGER, kGangParam, 0);
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mGangManager = system->GetRecipient(DEST_GANG_MANAGER);

    // The recipient must be looked up before this read, because without it the settings word comes
    // out as 0.
    ReadGangSettings();
    UpdateGangedChannels();
    emit inputModelInvalid();
}

void cQtGangSettingsDriver::SetGangIndex(UBYTE GangIndex)
{
    // ReadGangSettings takes the data lock again inside this one, so the code relies on the lock
    // being re-entrant.
    sSystemDataLock lock;
    mGangIndex = GangIndex;
    ReadGangSettings();
}

u64 cQtGangSettingsDriver::Members() const
{
    QMutexLocker lock(&mMutex);
    return mMembers;
}

u64 cQtGangSettingsDriver::GetGangedChannels() const
{
    QMutexLocker lock(&mMutex);
    return mGangedChannels;
}

u64 cQtGangSettingsDriver::ReadGangedChannels()
{
    const cNVData* record = LiveRecord();
    if (!record)
        return 0;
    u64 ganged = 0;
    for (unsigned channel = 0; channel < kGangableChannels; ++channel)
        if (IsGangableChannel(channel) && record->mData.mChannels[channel].mGang != kNoGang)
            ganged |= ChannelBit(channel);
    return ganged;
}

// Builds the member word by scanning the channels for this gang number; input strips 2 and 5 give
// 0x24. Without a live record the word is 0.
u64 cQtGangSettingsDriver::ReadMembers(UBYTE gang)
{
    const cNVData* record = LiveRecord();
    u64 members = 0;
    if (record)
        for (unsigned channel = 0; channel < kGangableChannels; ++channel)
            if (IsGangableChannel(channel) && record->mData.mChannels[channel].mGang == gang)
                members |= ChannelBit(channel);
    return members;
}

void cQtGangSettingsDriver::UpdateGangedChannels()
{
    // The data lock comes before mMutex, as in ReadGangSettings. Taking them in the opposite order
    // elsewhere could deadlock.
    sSystemDataLock data;
    const u64 ganged = ReadGangedChannels();
    QMutexLocker lock(&mMutex);
    mGangedChannels = ganged;
}

void cQtGangSettingsDriver::ReadGangSettings()
{
    sSystemDataLock data;
    const UBYTE gang = mGangIndex;
    ULONG settings = 0;
    u64 members = 0;
    {
        QMutexLocker lock(&mMutex);
        const void* out = nullptr;
        if (mGangManager)
            mGangManager->GetNVValueForParam(gang, 0, kGangParam, &out);
        if (out)
            settings = static_cast<const sNVGang*>(out)->mBits;
        members = ReadMembers(gang);
        mMembers = members;
    }
    // Signalled after mMutex is released, because a directly connected slot that calls
    // GetGangedChannels would otherwise block on the non-recursive mutex.
    emit gangSettingsInvalid(gang, settings & kUsedSettingsBits, members);
    emit scanNVDataForMembers();
}

// With FirstMember 7 and bits 2, 7 and 9 set, the list becomes 7, 2, 9. FirstMember is stored
// without the input-strip test, so the caller must pass an input strip or kNoGang.
void cQtGangSettingsDriver::SetGangSettings(ULONG GangSettings, u64 Members, UBYTE FirstMember)
{
    sPendingGang gang;
    gang.mSettings = GangSettings;
    std::memset(gang.mMembers, kNoGang, sizeof gang.mMembers);
    if (FirstMember != kNoGang)
        gang.mMembers[gang.mCount++] = FirstMember;
    {
        sSystemDataLock data; // the channel layout is read under it
        for (unsigned channel = 0; channel < kGangableChannels; ++channel) {
            if (channel == FirstMember || !(Members & ChannelBit(channel)) || !IsGangableChannel(channel))
                continue;
            // Tested before the write, since the array has twelve places; mPending is still
            // untouched at this point.
            if (gang.mCount == MAX_NUMBER_OF_GANG_MEMBERS) {
                LOG_ERROR("cQtGangSettingsDriver::%s MemberCount > MAX_NUMBER_OF_GANG_MEMBERS", "SetGangSettings");
                return;
            }
            gang.mMembers[gang.mCount++] = static_cast<UBYTE>(channel);
        }
    }
    {
        // The finished record is swapped in as a whole, so ActionTick cannot pick up a half-built
        // list. A second call before the tick replaces the first.
        QMutexLocker lock(&mMutex);
        mPending = gang;
    }
    RequestDeferredTick();
}

void cQtGangSettingsDriver::ActionTick()
{
    {
        // The mutex covers just the filling of the message; it must be free again before
        // UpdateGangedChannels, which takes the data lock first.
        QMutexLocker lock(&mMutex);
        mMessage.Put(ParamMsg::kChannel, mGangIndex);
        UBYTE* record = mMessage.GetData() + cGangManagerRecipient::kDefinitionWordOffset;
        SerialiseGangSettings(sNVGang{static_cast<std::uint32_t>(mPending.mSettings)}, record);
        mMessage.Put(cGangManagerRecipient::kDefinitionCountOffset, mPending.mCount);
        std::memcpy(mMessage.GetData() + cGangManagerRecipient::kDefinitionMembersOffset, mPending.mMembers,
                    sizeof mPending.mMembers);
    }
    SendLocalMessage(mMessage, this);

    const u64 before = GetGangedChannels();
    UpdateGangedChannels();
    if (GetGangedChannels() != before)
        emit inputModelInvalid();
}

void cQtGangSettingsDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    const bool refresh =
        (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) ||
        (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)) ||
        (dest == DEST_GANG_MANAGER && param == kGangParam);
    if (!refresh)
        return;
    // Another gang's definition leaves this one alone unless it took members from it: the editor
    // keeps its unapplied edits then.
    const bool otherGang = dest == DEST_GANG_MANAGER && message.At(ParamMsg::kChannel) != mGangIndex;
    // Compares the mirror with the members remembered at the last read. If this gang held 2 and 5
    // and another gang took 5, the words differ and the gang is re-read; if they match, just the
    // populated gangs are rescanned.
    if (!otherGang || ReadMembers(mGangIndex) != Members())
        ReadGangSettings();
    else
        emit scanNVDataForMembers();
    UpdateGangedChannels();
    emit inputModelInvalid();
}

#include "moc_QtGangSettingsDriver.cpp"
