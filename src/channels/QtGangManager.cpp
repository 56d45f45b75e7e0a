// Gang editor: the working and applied copies of one gang, the member and source lists QML shows.
#include "QtGangManager.h"

#include "AudioChannel.h"
#include "ChannelDragWrapper.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "LiveRecord.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "NVData.h"
#include "QQmlObjectListModel.h"
#include "QtGangSettingsDriver.h"
#include "SystemDataLock.h"

#include <array>

namespace {

// Stands in for the first member when an empty gang is applied. Members have to fit a 64-bit mask,
// so 255 cannot collide with a real one.
constexpr UBYTE kNoMember = 255;
constexpr unsigned kChannelsScannedForGangs = 64;

// The position of a text is its bit number in the settings word, so reordering the list changes
// what existing words mean. With bit 0 as Trim and bit 7 as Fader, the word 0x81 switches on those
// two.
const char* const kGangSettingTexts[cQtGangManager::kNumGangSettings] = {
    "Trim", "Filter", "Gate", "PEQ", "GEQ", "Compressor", "Delay", "Fader", "Mute", "Pan", "Routing", "DirectOut",
};

bool BitSet(ULONG word, int bit)
{
    return (word >> bit) & 1u;
}

// Whether the channel is among the ganged channels (bit = console channel index).
bool IsGanged(std::uint64_t ganged, const cChannel* channel)
{
    // A missing channel becomes -1 and fails the range test. The upper bound matters too, because
    // shifting a 64-bit value by 64 or more is undefined.
    const int index = channel ? channel->channelIndex() : -1;
    return index >= 0 && index < 64 && ((ganged >> index) & 1u);
}

} // namespace

cQtGangManager::cQtGangManager(cChannelManager* ChannelManager, eCMNetObjectScanStyle ScanStyle, QObject* parent)
    : cChannelDragManagerInterface(parent), cRvDriverBase(ScanStyle), mGangPopulated(kNumGangs, false),
      mChannelManager(ChannelManager)
{
    // The driver has to exist before the source list is filled, because UpdateInputChannelsSlot
    // asks it for the ganged channels.
    mDriver = new cQtGangSettingsDriver(this, CMNET_OBJ_SCAN_ON_REQUEST);
    mGangSettingsModel = new cMenuModel(QStringLiteral("GangSettingsModel"), this);
    for (int bit = 0; bit < kNumGangSettings; ++bit)
        mGangSettingsModel->AddItem(QString::fromLatin1(kGangSettingTexts[bit]), bit, 0);
    mSourceChannels = new QQmlObjectListModel<cChannelDragWrapper>(this);
    UpdateInputChannelsSlot();
    mGangMemberModel = new QQmlObjectListModel<cChannel>(this);
    // No members are applied yet, so this fills the member list with spacers only.
    RebuildMemberModel();

    connect(this, &cQtGangManager::updateInputChannels, this, &cQtGangManager::UpdateInputChannelsSlot);
    // The configured inputs may be rebuilt after the driver has heard of the recall that changed them.
    connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cQtGangManager::UpdateInputChannelsSlot);
    connect(mDriver, &cQtGangSettingsDriver::gangSettingsInvalid, this, &cQtGangManager::GangSettingsInvalidSlot);
    connect(mDriver, &cQtGangSettingsDriver::inputModelInvalid, this, &cQtGangManager::UpdateInputChannelsSlot);
    connect(mDriver, &cQtGangSettingsDriver::scanNVDataForMembers, this,
            &cQtGangManager::ScanNVDataForActiveMembers);
    // The driver read gang 0 before it was connected: the editor starts on what the mirror holds.
    mDriver->SetGangIndex(mGangIndex);
}

cQtGangManager::~cQtGangManager()
{
    // The driver is ticked and informed on the system-call thread.
    sSystemDataLock lock;
    delete mDriver;
    mDriver = nullptr;
}

void cQtGangManager::setGangIndex(UBYTE GangIndex)
{
    if (GangIndex >= kNumGangs) {
        LOG_ERROR("cQtGangManager::%s Gang:%d out of range", "setGangIndex", GangIndex);
        return;
    }
    if (GangIndex == mGangIndex)
        return;
    // The index changes before the driver is told, because GangSettingsInvalidSlot drops any
    // report whose gang is not the current one.
    mGangIndex = GangIndex;
    mDriver->SetGangIndex(GangIndex);
    // The mask is read after the driver has switched gangs, and the marks of the existing source
    // rows are set again from it.
    const std::uint64_t ganged = mDriver->GetGangedChannels();
    for (int row = 0; row < mSourceChannels->count(); ++row)
        mSourceChannels->at(row)->setInUse(IsGanged(ganged, mSourceChannels->at(row)->channel()));
    emit gangIndexChanged();
}

bool cQtGangManager::isDirty() const
{
    // The member lists are compared in order. Taking 3 out of {3, 5} and adding it back gives {5,
    // 3}, which counts as an edit; apply would then pass 5 as the first member.
    return mWorkingSettings != mAppliedSettings || mWorkingMembers != mAppliedMembers;
}

bool cQtGangManager::isFull() const
{
    return mWorkingMembers.size() >= cQtGangSettingsDriver::MAX_NUMBER_OF_GANG_MEMBERS;
}

void cQtGangManager::SetSettingItems(ULONG Settings)
{
    for (int bit = 0; bit < kNumGangSettings; ++bit)
        if (iQtMenuItemInterface* item = mGangSettingsModel->ItemAt(bit))
            item->setValue(BitSet(Settings, bit) ? 1 : 0);
}

void cQtGangManager::SetSourceInUse(UBYTE ChannelIndex, bool InUse)
{
    for (int row = 0; row < mSourceChannels->count(); ++row) {
        cChannelDragWrapper* wrapper = mSourceChannels->at(row);
        if (wrapper->channel() && wrapper->channel()->channelIndex() == ChannelIndex)
            wrapper->setInUse(InUse);
    }
}

void cQtGangManager::AnnounceEdit()
{
    emit isDirtyChanged();
    emit isFullChanged();
}

void cQtGangManager::setGangSetting(UBYTE Index, bool Setting)
{
    if (Index >= kNumGangSettings) {
        LOG_ERROR("cQtGangManager::%s Setting:%d out of range", "setGangSetting", Index);
        return;
    }
    if (Setting)
        mWorkingSettings |= ULONG{1} << Index;
    else
        mWorkingSettings &= ~(ULONG{1} << Index);
    if (iQtMenuItemInterface* item = mGangSettingsModel->ItemAt(Index))
        item->setValue(Setting ? 1 : 0);
    // The member count is untouched here, so only the dirty state is announced, not isFull.
    emit isDirtyChanged();
}

// Only the channel index is used. RebuildMemberModel also calls this for each applied member, so
// the working list and the visible rows are filled by the same path.
void cQtGangManager::addChannel(UBYTE, UBYTE ChannelIndex, UBYTE)
{
    bool gangable = false;
    {
        // The inner block releases the lock before the models change and signals go out.
        sSystemDataLock lock; // the channel layout is read under it
        gangable = cQtGangSettingsDriver::IsGangableChannel(ChannelIndex);
    }
    if (!gangable) {
        LOG_ERROR("cQtGangManager::%s Channel:%d is no input strip", "addChannel", ChannelIndex);
        return;
    }
    cChannel* spacer = mChannelManager->spacerChannel();
    int place = -1;
    for (int row = 0; row < mGangMemberModel->count() && place < 0; ++row)
        if (mGangMemberModel->at(row) == spacer)
            place = row;
    // No spacer left means the gang is full, and the call ends before the working list is touched.
    if (place < 0)
        return;
    mWorkingMembers.append(ChannelIndex);
    SetSourceInUse(ChannelIndex, true);
    // The first spacer is swapped for the channel, which keeps the row count constant and the
    // members ahead of the spacers. Removal goes by row because the same spacer object fills
    // several rows.
    mGangMemberModel->remove(place);
    mGangMemberModel->insert(place, mChannelManager->GetAudioChannelForDeskChannel(ChannelIndex));
    AnnounceEdit();
}

void cQtGangManager::removeChannel(UBYTE ListIndex, UBYTE)
{
    // The member model always has twelve rows; only those before the spacers are members.
    if (ListIndex >= mWorkingMembers.size())
        return;
    // Row and list position agree because addChannel appends to the list and fills the first
    // spacer. The spacer appended below restores the row count.
    const UBYTE channel = mWorkingMembers.takeAt(ListIndex);
    mGangMemberModel->remove(static_cast<int>(ListIndex));
    mGangMemberModel->append(mChannelManager->spacerChannel());
    SetSourceInUse(channel, false);
    AnnounceEdit();
}

void cQtGangManager::apply()
{
    mAppliedSettings = mWorkingSettings;
    mAppliedMembers = mWorkingMembers;
    // Each member sets the bit of its channel index, so members 3 and 5 give 0x28.
    std::uint64_t members = 0;
    for (UBYTE channel : std::as_const(mWorkingMembers))
        members |= std::uint64_t{1} << channel;
    const UBYTE first = mWorkingMembers.isEmpty() ? kNoMember : mWorkingMembers.first();
    // The values are copied out before the driver call, since a report arriving during it would
    // make GangSettingsInvalidSlot rewrite the working copies.
    const ULONG settings = mWorkingSettings;
    mDriver->SetGangSettings(settings, members, first);
    // Reloading from the mask puts the members in ascending order: picks made as 5, 3 come back as
    // 3, 5, although 5 was passed as the first member.
    GangSettingsInvalidSlot(mGangIndex, settings, members);
}

void cQtGangManager::cancel()
{
    mWorkingMembers.clear();
    mWorkingSettings = mAppliedSettings;
    SetSettingItems(mWorkingSettings);
    RebuildMemberModel();
    // Rebuilding the member list marks applied members as in use but does not unmark abandoned
    // picks. Refilling the source list from the driver's mask clears those marks.
    emit updateInputChannels();
    AnnounceEdit();
}

void cQtGangManager::GangSettingsInvalidSlot(UBYTE GangIndex, ULONG GangSettings, std::uint64_t Members)
{
    if (GangIndex != mGangIndex)
        return;
    // A report for the current gang replaces both copies, so unapplied edits to settings and
    // members are dropped.
    mWorkingSettings = mAppliedSettings = GangSettings;
    SetSettingItems(GangSettings);
    mWorkingMembers.clear();
    mAppliedMembers.clear();
    for (unsigned channel = 0; channel < cQtGangSettingsDriver::kGangableChannels; ++channel)
        if ((Members >> channel) & 1u)
            mAppliedMembers.append(static_cast<UBYTE>(channel));
    RebuildMemberModel();
    AnnounceEdit();
}

void cQtGangManager::RebuildMemberModel()
{
    // The working list has to be empty first, because addChannel below appends to it and would
    // otherwise double the members.
    mWorkingMembers.clear();
    mGangMemberModel->clear();
    QList<cChannel*> spacers;
    for (int place = 0; place < cQtGangSettingsDriver::MAX_NUMBER_OF_GANG_MEMBERS; ++place)
        spacers.append(mChannelManager->spacerChannel());
    // The spacers go in before the members, since addChannel needs one to replace and does nothing
    // without it.
    mGangMemberModel->append(spacers);
    for (UBYTE channel : std::as_const(mAppliedMembers))
        addChannel(0, channel);

    const cChannel* spacer = mChannelManager->spacerChannel();
    bool populated = false;
    // Populated is judged from the rows, not from the applied list, so a member that addChannel
    // refused does not count.
    for (int row = 0; row < mGangMemberModel->count(); ++row)
        populated = populated || mGangMemberModel->at(row) != spacer;
    if (mGangPopulated[mGangIndex] != populated) {
        mGangPopulated[mGangIndex] = populated;
        emit gangPopulatedChanged();
    }
}

void cQtGangManager::UpdateInputChannelsSlot()
{
    // The in-use marks come from the driver's mask, not from the working list.
    const std::uint64_t ganged = mDriver->GetGangedChannels();
    QList<cChannelDragWrapper*> wrappers;
    QQmlObjectListModel<cChannel>* inputs = mChannelManager->configuredInputChannels();
    for (int row = 0; row < inputs->count(); ++row) {
        cChannel* channel = inputs->at(row);
        if (!channel || !channel->isValid())
            continue;
        wrappers.append(new cChannelDragWrapper(channel, IsGanged(ganged, channel), mSourceChannels));
    }
    mSourceChannels->clear();
    mSourceChannels->append(wrappers);
}

void cQtGangManager::ScanNVDataForActiveMembers()
{
    // The counts start at zero, so without a live record every gang is reported as empty.
    std::array<int, kNumGangs> counts{};
    {
        sSystemDataLock lock;
        if (const cNVData* record = LiveRecord())
            for (unsigned channel = 0; channel < kChannelsScannedForGangs; ++channel) {
                const UBYTE gang = record->mData.mChannels[channel].mGang;
                // Any value from kNumGangs up counts as no gang; the test also keeps the array
                // index in range.
                if (gang < kNumGangs)
                    ++counts[gang];
            }
    }
    // The lock is already released here. The signal goes out once per gang, even if its flag did
    // not change, and listeners to an early one still see old flags for later gangs.
    for (int gang = 0; gang < kNumGangs; ++gang) {
        mGangPopulated[gang] = counts[gang] != 0;
        emit gangPopulatedChanged();
    }
}

#include "moc_QtGangManager.cpp"
