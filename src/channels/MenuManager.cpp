// The menu manager.
#include "MenuManager.h"

#include "Channel.h"
#include "QQmlObjectListModel.h"

namespace {
using eType = cChannel::eUIChannelType;
using eTab = cProcessingType::eProcessingTypeId;

// Keeps the processing tabs in step with the selected channel and remembers one tab for each group
// of channel types. On a change of channel it files the tab being left under the old type's group,
// works out the tabs the new channel offers, edits the shown list to match and then restores the
// tab of the new group. The tab objects are built once and reused for every channel, so the list
// changes but the objects do not. Types outside the table share the group given here.
constexpr int kOtherGroup = 5;

// The processing group of each channel type from INPUT to UNUSED.
constexpr std::array<int, cChannel::UNUSED + 1> kGroupOfType = {
    0,                            // INPUT
    1, 1,                         // AUX, GROUP
    3, 2, 3, 2,                   // FX_RETURN, FX_SEND, DUV_RETURN, DUV_SEND
    1, 1,                         // MATRIX, MAIN_LR
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, // DCA to AMM
    4,                            // UNUSED
};

// Channel types that show no processing tabs at all.
bool ShowsNoTabs(int type)
{
    switch (type) {
    case cChannel::INVALID:
    case cChannel::MUTEGROUP_ARRAY:
    case cChannel::MIDI:
    case cChannel::SPACER:
    case cChannel::PAFL:
    case cChannel::UNUSED:
        return true;
    default:
        return false;
    }
}

QString ChannelTabText(eType type)
{
    switch (type) {
    case cChannel::INPUT:
        return QStringLiteral("Preamp");
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR:
        return QStringLiteral("Mix Ext In");
    case cChannel::FX_RETURN:
    case cChannel::FX_SEND:
        return QStringLiteral("FX Unit");
    case cChannel::DUV_RETURN:
    case cChannel::DUV_SEND:
        return QStringLiteral("DUV Unit");
    case cChannel::DCA:
    case cChannel::MUTEGROUP:
    case cChannel::SOFTKEY:
    case cChannel::SOFTKEY_ARRAY:
        return QStringLiteral("Assign");
    // Types without a case above get an empty button text.
    default:
        return QString();
    }
}

// The tabs a channel offers, in the order they are shown.
QList<int> WantedTabs(const cChannel& channel)
{
    // CHANNEL comes first for every channel, and the others follow in table order: a channel with
    // only a gate and a compressor gives CHANNEL, GATE, COMPRESSOR. SyncProcessingTypeList relies
    // on this fixed order.
    QList<int> wanted{cProcessingType::CHANNEL};
    const std::pair<bool, eTab> optional[] = {
        {channel.hasHPF(), cProcessingType::HPF},       {channel.hasGate(), cProcessingType::GATE},
        {channel.hasInsert(), cProcessingType::INSERT}, {channel.hasGEQ(), cProcessingType::GEQ},
        {channel.hasPEQ(), cProcessingType::PEQ},       {channel.hasComp(), cProcessingType::COMPRESSOR},
    };
    for (const auto& [offered, tab] : optional) {
        if (offered)
            wanted.append(tab);
    }
    return wanted;
}
} // namespace

cMenuManager::cMenuManager(QObject* editorSettings, QObject* parent)
    : QObject(parent), mProcessingTypeList(new QQmlObjectListModel<cProcessingType>(this)),
      mEditorSettings(editorSettings)
{
    // The array index equals the type id, so a tab can be fetched by id without a search.
    for (int id = 0; id < cProcessingType::kTypeCount; ++id)
        mAllProcessingTypes[static_cast<std::size_t>(id)] = new cProcessingType(static_cast<eTab>(id), this);
    if (mEditorSettings)
        mEditorSettings->setParent(this);
}

int cMenuManager::ProcessingGroup(int channelType)
{
    // The last type is -1 until a channel has been selected, so this range check is needed before
    // the table is indexed; -1 gives group 5.
    if (channelType < 0 || channelType >= static_cast<int>(kGroupOfType.size()))
        return kOtherGroup;
    return kGroupOfType[static_cast<std::size_t>(channelType)];
}

void cMenuManager::setSelectedProcessingIndex(int index)
{
    // An unchanged index stays silent here, so callers that need the view to apply the same row
    // again emit forceRefreshSelectedProcessingIndexSignal themselves.
    if (index == mSelectedProcessingIndex)
        return;
    mSelectedProcessingIndex = index;
    emit selectedProcessingIndexChanged();
}

void cMenuManager::setSelectedPage(ePageType page)
{
    if (page == mSelectedPage)
        return;
    mSelectedPage = page;
    emit selectedPageChanged();
}

void cMenuManager::setBarPosition(const QString& position)
{
    if (position == mBarPosition)
        return;
    mBarPosition = position;
    emit barPositionChanged();
}

void cMenuManager::SetProcessingTypeChannelName(cChannel* channel)
{
    // One CHANNEL tab object serves all channel types, so its text has to be set again whenever
    // the type changes.
    if (channel)
        mAllProcessingTypes[cProcessingType::CHANNEL]->setButtonText(ChannelTabText(channel->uiChannelType()));
}

void cMenuManager::RememberShownTab()
{
    // Must run while the list and mLastChannelType still describe the channel being left. If the
    // selected index has no tab, the memory stays as it was.
    if (const cProcessingType* shown = mProcessingTypeList->at(mSelectedProcessingIndex))
        mTabMemory[ProcessingGroup(mLastChannelType)] = shown->typeId();
}

void cMenuManager::UpdateForSelectedChannel(cChannel* channel, bool offline)
{
    if (!channel) {
        mProcessingTypeList->clear();
        return;
    }
    // This comes before mLastChannelType is overwritten, otherwise the tab would be filed under
    // the new group. Going from an AUX showing GATE to an FX_SEND stores GATE for group 1, and
    // group 2 is then looked up.
    RememberShownTab();
    const int type = channel->uiChannelType();
    if (type == mLastChannelType && offline == mLastOffline)
        return;
    mLastChannelType = type;
    mLastOffline = offline;
    // The tab memory is kept, so a later channel with tabs can still get its group's tab back.
    if (ShowsNoTabs(type)) {
        setSelectedProcessingIndex(0);
        mProcessingTypeList->clear();
        return;
    }
    SetProcessingTypeChannelName(channel);
    // The list has to be complete before RestoreTab, which turns a type id into a row of this
    // list.
    SyncProcessingTypeList(WantedTabs(*channel));
    RestoreTab(ProcessingGroup(type));
}

void cMenuManager::RestoreTab(int group)
{
    const auto remembered = mTabMemory.find(group);
    if (remembered != mTabMemory.end()) {
        // The memory holds a type id and not a row, because a tab's row varies between channels:
        // COMPRESSOR is row 1 straight after CHANNEL, but row 3 when HPF and GATE are offered too.
        const int row = getProcessingTypeIndex(static_cast<eTab>(remembered->second));
        if (row >= 0) {
            setSelectedProcessingIndex(row);
            // Sent even when the index keeps its number, since another tab may now sit at that
            // row.
            emit forceRefreshSelectedProcessingIndexSignal();
            return;
        }
    }
    // Reached when the group has no memory yet or its tab is not offered by this channel; the
    // first tab is shown and replaces whatever was remembered.
    setSelectedProcessingIndex(0);
    emit forceRefreshSelectedProcessingIndexSignal();
    if (const cProcessingType* first = mProcessingTypeList->at(0))
        mTabMemory[group] = first->typeId();
}

void cMenuManager::SyncProcessingTypeList(const QList<int>& wantedIds)
{
    const int wantedCount = static_cast<int>(wantedIds.size());
    int j = 0;
    // With CHANNEL, GATE, PEQ shown and CHANNEL, HPF, PEQ wanted, GATE is removed at row 1, HPF is
    // inserted there and PEQ stays untouched. A removal does not advance j, because the next tab
    // has moved into that row. As both lists keep the order of WantedTabs, a mismatch means the
    // wanted tab is not in the list yet, so an insertion makes no duplicate.
    while (j < wantedCount && j < mProcessingTypeList->count()) {
        const int shown = mProcessingTypeList->at(j)->typeId();
        if (!wantedIds.contains(shown)) {
            mProcessingTypeList->remove(j);
            continue;
        }
        if (shown != wantedIds[j])
            mProcessingTypeList->insert(j, mAllProcessingTypes[static_cast<std::size_t>(wantedIds[j])]);
        ++j;
    }
    for (; j < wantedCount; ++j)
        mProcessingTypeList->append(mAllProcessingTypes[static_cast<std::size_t>(wantedIds[j])]);
    // Removes what is left when the wanted list ran out first: three tabs shown and one wanted
    // means row 1 is removed twice.
    while (mProcessingTypeList->count() > wantedCount)
        mProcessingTypeList->remove(wantedCount);
}

int cMenuManager::getProcessingTypeIndex(cProcessingType::eProcessingTypeId typeId) const
{
    for (int row = 0; row < mProcessingTypeList->count(); ++row) {
        if (mProcessingTypeList->at(row)->typeId() == typeId)
            return row;
    }
    return -1;
}

bool cMenuManager::SelectProcessingType(int typeId)
{
    const int row = getProcessingTypeIndex(static_cast<eTab>(typeId));
    if (row < 0)
        return false;
    setSelectedProcessingIndex(row);
    emit forceRefreshSelectedProcessingIndexSignal();
    return true;
}

void cMenuManager::Reset()
{
    setSelectedPage(Processing);
    mTabMemory.clear();
    // The next selection rebuilds the tabs, whatever its type.
    mLastChannelType = -1;
}

#include "moc_MenuManager.cpp"
