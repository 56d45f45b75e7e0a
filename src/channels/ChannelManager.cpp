// The channel manager: building every channel, the configured lists and the lookups.
#include "ChannelManager.h"

#include "ArrayChannel.h"
#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigDriver.h"
#include "ConsoleLog.h"
#include "DCAChannel.h"
#include "FXChannel.h"
#include "InputChannel.h"
#include "MidiChannel.h"
#include "MixChannel.h"
#include "MuteGroupChannel.h"
#include "QQmlObjectListModel.h"
#include "QtMuteAssertBitField.h"
#include "QtNVRouting.h"
#include "QtRoutingTypeDriver.h"
#include "RoutingType.h"
#include "SelectionManager.h"
#include "SoftKeyChannel.h"
#include "SoftRotaryChannel.h"
#include "SpacerChannel.h"
#include "SystemDataLock.h"
#include "UnselectedChannel.h"

namespace {

// Surface-layout bytes read here.
enum eLayoutByte {
    // Positions in a surface layout, used as layout[SOFT_KEYS]; they are indexes, not counts.
    SOFT_KEYS = 3,
    SOFT_ROTARIES = 4,
    MATRICES = 8,
    FX_SENDS = 9,
    FX_RETURNS = 10,
    DUV_SENDS = 11,
    DUV_RETURNS = 12,
    DCAS = 13,
    MUTE_GROUPS = 14,
    MIDI_STRIPS = 15,
};

// Inputs, auxes and groups are made in fixed numbers, whatever the model. The other strips are
// counted from the largest surface layout, and the configuration later picks what is in use.
constexpr int kInputs = 48;
constexpr int kAuxes = 12;
constexpr int kGroups = 12;
constexpr int kSpacerBlock = 12;
constexpr int kArrayBlock = 4;

// Mixer-configuration bytes.
constexpr int kConfigGroupCountByte = 1;
// Both bytes hold how many mixes of that kind are in use, counted from the first one.
constexpr int kConfigAuxCountByte = 5;

// Channel index bases.
constexpr int kInputBase = 0;
// Each base is the channel index of the first strip of its type. GetChannel() subtracts it and the
// ranges in GetAudioChannelForDeskChannel() start at it, so a changed base must be changed there
// too. The main LR has no base because there is just one.
constexpr int kDUVReturnBase = 56;
constexpr int kFXReturnBase = 64;
constexpr int kGroupBase = 72;
constexpr int kAuxBase = 88;
constexpr int kFXSendBase = 107;
constexpr int kDUVSendBase = 111;
constexpr int kMatrixBase = 115;

// The FX-return routing driver covers the channel sources from the first DUV return on; the FX-unit
// driver the FX units' left inputs.
constexpr UWORD kFxReturnRoutingFirst = 56;
constexpr UWORD kFxUnitRoutingFirst = 0;
// Units 0 to 7 belong to the FX sends and those from 8 on to the DUV sends.
constexpr int kFxUnitCount = 8;
constexpr int kDUVUnitFirst = 8;

void AppendAll(QQmlObjectListModel<cChannel>* to, const QQmlObjectListModel<cChannel>* from)
{
    // Copies pointers, so a channel can sit in several lists at once. The destructor relies on
    // this being known: it deletes through one list and merely clears the others.
    to->append(from->items());
}

void FillWithSpacers(QQmlObjectListModel<cChannel>* list, cChannel* spacer)
{
    // Pads to a multiple of 12 with the same spacer object repeated. 40 entries get 8 spacers to
    // reach 48; 48 entries or an empty list get none.
    QList<cChannel*> spacers;
    for (qsizetype n = list->items().size(); n % kSpacerBlock != 0; ++n)
        spacers.append(spacer);
    list->append(spacers);
}

} // namespace

cChannelManager::cChannelManager(const cBoxInfo* boxInfo, QObject* parent, QObject* followChannelSetting,
                                 QObject* followMixSetting)
    : QObject(parent), mBoxInfo(boxInfo)
{
    // The steps below depend on each other: channels need the data lock, the strip slots need the
    // channels, and the selection needs everything.
    const sSurfaceLayout& largest = GetLargestSurfaceLayout();
    {
        // The inner block lets go of the lock before the connections are made; CreateChannels()
        // takes it again for itself.
        sSystemDataLock lock;
        // Covers the 8 DUV return sources 56 to 63 and then the FX returns from 64. With 8 FX
        // returns that is 16 destinations, 56 to 71.
        mFxReturnRoutingDriver =
            new cQtRoutingTypeDriver(kFxReturnRoutingFirst, largest[FX_RETURNS] + 8, ROUTING_CH_SOURCE);
        mFxUnitRoutingDriver =
            new cQtRoutingTypeDriver(kFxUnitRoutingFirst, largest[FX_RETURNS] + 4, ROUTING_FX_INPUT_L);
    }
    connect(mFxReturnRoutingDriver, &cQtRoutingTypeDriver::sourceUpdateFinishedSignal, this,
            &cChannelManager::routingTypeSinkChDAttenFinished);
    connect(mFxUnitRoutingDriver, &cQtRoutingTypeDriver::sourceUpdateFinishedSignal, this,
            &cChannelManager::routingTypeSinkFxLeftFinished);

    // Has to come before the next two connections, because their slots look up strips in lists
    // that are made here.
    CreateChannels();

    connect(mFxReturnRoutingDriver, &cQtRoutingTypeDriver::updateSourceForDstSignal, this,
            &cChannelManager::UpdateFxRtnStripVisible);
    connect(mFxUnitRoutingDriver, &cQtRoutingTypeDriver::updateSourceForDstSignal, this,
            &cChannelManager::UpdateFxSndStripVisible);
    // The drivers reported their sources before these connections existed.
    SyncFxStripVisibility();

    // Called directly for the first configuration, since the signal that calls it later is not
    // connected yet.
    ConfigureChannels(NV_UPDATE_SHOW);
    ConfigureSoftKeyChannels();
    ConfigureSoftRotaryChannels();
    // Runs after the configuration because each sends holder is handed this manager and can then
    // find its lists filled.
    CreateSendHolders();

    // From here on a changed mixer configuration rebuilds the lists, while an unchanged one only
    // passes the recall on.
    connect(mChannelConfigDriver, &cChannelConfigDriver::ConfigChanged, this, &cChannelManager::ConfigureChannels);
    connect(mChannelConfigDriver, &cChannelConfigDriver::NoConfigChange, this, &cChannelManager::NoConfigChangeSlot);

    // Comes last: the selection is given this manager and at once selects the main LR, which must
    // exist by then.
    mSelected = new cSelectionManager(this, followChannelSetting, followMixSetting, this);
    mSelected->SelectMainLR();
}

cChannelManager::~cChannelManager()
{
    // The selection lets go of its channels and its holder before any channel dies.
    delete mSelected;
    mSelected = nullptr;
    // Held to the end of the destructor, so the drivers and channels go under one hold.
    // Destructors that take the lock themselves nest inside it.
    sSystemDataLock lock;
    // Goes before the lists are emptied, as its ConfigChanged signal would make
    // ConfigureChannels() fill them again.
    delete mChannelConfigDriver;
    mChannelConfigDriver = nullptr;
    // The derived and configured lists hold the same channels: they let go before the channels die.
    for (tList* list : {mFxSends, mFxReturns, mDuvSends, mDuvReturns, mFxAllSends, mFxAllReturns, mAllMuteGroupChannels,
                        mAllSoftKeyChannels, mConfiguredInputChannels, mConfiguredMixChannels, mConfiguredAuxChannels,
                        mConfiguredGroupChannels, mConfiguredAuxGroupChannels, mMixButtonChannels,
                        mConfiguredSoftKeyChannels, mConfiguredSoftRotaryChannels, mConfiguredAllSoftKeyChannels,
                        mMuteGroupOrDCAEligibleChannels, mConfiguredMatrixChannels}) {
        if (list)
            list->clear();
    }
    // These lists delete what they hold, so a channel may appear in one of them only. mFxChannels
    // stands for all four FX and DUV lists, which were just cleared, and mMainLRChannels for the
    // main LR.
    for (tList* list :
         {mInputChannels, mMixChannels, mGroupChannels, mMatrixChannels, mFxChannels, mMuteGroupChannels, mDcaChannels,
          mSoftKeyChannels, mSoftRotaryChannels, mMuteGroupArrayChannels, mSoftKeyArrayChannels, mMainLRChannels}) {
        if (list)
            list->deleteAll();
    }
    // The object died with its list, so the pointer is cleared before the signal makes listeners
    // read it again.
    mMainLRChannel = nullptr;
    emit mainLRChannelChanged();
    // The spacer and the two bit fields go in the same order: keep a local copy, clear the member,
    // signal, delete. Listeners thus fetch null and let go while the object still exists.
    cChannel* spacer = mSpacerChannel;
    mSpacerChannel = nullptr;
    emit spacerChannelChanged();
    delete spacer;
    cQtMuteAssertBitField* bitField = mMuteGroupAssertBitField;
    mMuteGroupAssertBitField = nullptr;
    emit muteGroupAssertBitFieldChanged();
    delete bitField;
    bitField = mDcaGroupAssertBitField;
    mDcaGroupAssertBitField = nullptr;
    emit dcaGroupAssertBitFieldChanged();
    delete bitField;
    delete mFxReturnRoutingDriver;
    delete mFxUnitRoutingDriver;
    mFxReturnRoutingDriver = nullptr;
    mFxUnitRoutingDriver = nullptr;
    // The no-selection channel takes the lock itself; it goes while the lock is still held.
    delete mUnusedChannel;
    mUnusedChannel = nullptr;
}

cChannelManager::tList* cChannelManager::NewList()
{
    // The manager is the parent of each list. The lists are cleared and refilled rather than
    // replaced, so QML can keep a pointer to one.
    return new tList(this);
}

// Builds count channels with factory(0) to factory(count - 1) and adds them in a single append. A
// count of 0 still leaves an empty list rather than null. The old value of member is overwritten,
// so it may be called once per list.
template <class Factory> void cChannelManager::FillChannelList(tList*& member, int count, Factory factory)
{
    QList<cChannel*> channels;
    channels.reserve(count);
    for (int i = 0; i < count; ++i)
        channels.append(factory(i));
    member = NewList();
    member->append(channels);
}

void cChannelManager::CreateChannels()
{
    // Handed out for types that have no channels, so QML gets a model and not null.
    mEmptyList = NewList();
    const sSurfaceLayout& largest = GetLargestSurfaceLayout();
    // The channel constructors subscribe their drivers, which needs the lock held by the caller;
    // it stays held for the whole build.
    sSystemDataLock lock;
    mChannelConfigDriver = new cChannelConfigDriver(nullptr);

    // Index and number differ by base and by one: the first aux gets index 88 and number 1, the
    // twelfth index 99 and number 12.
    FillChannelList(mInputChannels, kInputs, [this](int i) { return new cInputChannel(this, kInputBase + i, i + 1); });
    FillChannelList(mMixChannels, kAuxes, [this](int i) { return new cMixChannel(this, kAuxBase + i, i + 1); });
    FillChannelList(mGroupChannels, kGroups, [this](int i) { return new cGroupChannel(this, kGroupBase + i, i + 1); });
    // The main LR is one object, kept both as a pointer and as the only entry of a list, so it can
    // be served like the other types.
    mMainLRChannel = new cMainLRChannel(this, 1);
    mMainLRChannels = NewList();
    mMainLRChannels->append(mMainLRChannel);
    FillChannelList(mMatrixChannels, largest[MATRICES],
                    [this](int i) { return new cMatrixChannel(this, kMatrixBase + i, i + 1); });
    FillChannelList(mFxSends, largest[FX_SENDS],
                    [this](int i) { return new cFXSendChannel(this, kFXSendBase + i, i + 1); });
    FillChannelList(mFxReturns, largest[FX_RETURNS],
                    [this](int i) { return new cFXReturnChannel(this, kFXReturnBase + i, i + 1); });
    FillChannelList(mDuvSends, largest[DUV_SENDS],
                    [this](int i) { return new cDUVSendChannel(this, kDUVSendBase + i, i + 1); });
    FillChannelList(mDuvReturns, largest[DUV_RETURNS],
                    [this](int i) { return new cDUVReturnChannel(this, kDUVReturnBase + i, i + 1); });

    // The combined lists put FX before DUV and share the channels of the lists above.
    mFxAllSends = NewList();
    AppendAll(mFxAllSends, mFxSends);
    AppendAll(mFxAllSends, mDuvSends);
    mFxAllReturns = NewList();
    AppendAll(mFxAllReturns, mFxReturns);
    AppendAll(mFxAllReturns, mDuvReturns);
    // Holds all four kinds: sends and returns of FX, then sends and returns of DUV.
    // UpdateSelectedMix() walks it in place of the four, and the destructor deletes through it.
    mFxChannels = NewList();
    for (const tList* list : {mFxSends, mFxReturns, mDuvSends, mDuvReturns})
        AppendAll(mFxChannels, list);

    // DCAs, mute groups, soft keys, rotaries and MIDI strips have no base: their index is simply
    // their position in the list, from 0.
    FillChannelList(mDcaChannels, largest[DCAS], [this](int i) { return new cDCAChannel(this, i, i + 1); });
    FillChannelList(mMuteGroupChannels, largest[MUTE_GROUPS],
                    [this](int i) { return new cMuteGroupChannel(this, i, i + 1); });
    FillChannelList(mSoftKeyChannels, largest[SOFT_KEYS], [this](int i) { return new cSoftKeyChannel(this, i); });
    FillChannelList(mSoftRotaryChannels, largest[SOFT_ROTARIES],
                    [this](int i) { return new cSoftRotaryChannel(this, i); });
    FillChannelList(mMidiChannels, largest[MIDI_STRIPS], [this](int i) { return new cMidiChannel(this, i, i + 1); });

    // Needs the finished member list, since each array channel is given its block of members.
    BuildArrays(mMuteGroupChannels, mMuteGroupArrayChannels, cChannel::MUTEGROUP_ARRAY, QStringLiteral("Mute Grps"),
                QStringLiteral("MGs"));
    mAllMuteGroupChannels = NewList();
    AppendAll(mAllMuteGroupChannels, mMuteGroupChannels);
    AppendAll(mAllMuteGroupChannels, mMuteGroupArrayChannels);
    BuildArrays(mSoftKeyChannels, mSoftKeyArrayChannels, cChannel::SOFTKEY_ARRAY, QStringLiteral("Soft Keys"),
                QStringLiteral("SKs"));
    mAllSoftKeyChannels = NewList();
    AppendAll(mAllSoftKeyChannels, mSoftKeyChannels);
    AppendAll(mAllSoftKeyChannels, mSoftKeyArrayChannels);

    // Builds a list of QObject pointers one by one, because a list of channel pointers does not
    // convert to it.
    const auto asObjects = [](const tList* list) {
        QList<QObject*> objects;
        for (cChannel* channel : *list)
            objects.append(channel);
        return objects;
    };
    mMuteGroupAssertBitField = new cQtMuteAssertBitField(asObjects(mMuteGroupChannels), this);
    mDcaGroupAssertBitField = new cQtMuteAssertBitField(asObjects(mDcaChannels), this);
    // One spacer serves all the gaps, so it may appear many times in a list and must not be
    // deleted through one.
    mSpacerChannel = new cSpacerChannel(this);
    mUnusedChannel = new cUnselectedChannel(this);
}

void cChannelManager::BuildArrays(tList* members, tList*& arrays, cChannel::eUIChannelType type,
                                  const QString& longName, const QString& shortName)
{
    arrays = NewList();
    const QList<cChannel*>& all = members->items();
    // Makes one array channel for each block of 4 members. 10 members give blocks of 4, 4 and 2,
    // so three arrays; 9 members leave a block of 1, which gets none.
    for (qsizetype first = 0; first < all.size(); first += kArrayBlock) {
        const QList<cChannel*> block = all.mid(first, kArrayBlock);
        // Just the last block can be short, so stopping here skips nothing else.
        if (block.size() < 2)
            break;
        // The array index is the block number: the block that starts at member 8 gets 8 / 4 = 2.
        arrays->append(
            new cArrayChannel(this, static_cast<int>(first / kArrayBlock), block, type, longName, shortName, 1));
    }
}

void cChannelManager::ConfigureChannels(UBYTE NVUpdateType)
{
    // Rebuilds the configured lists from the mixer configuration and sets validity and stereo of
    // the strips on the way. Runs once from the constructor and then on each ConfigChanged.
    const sSurfaceLayout* layout = mBoxInfo ? mBoxInfo->GetSurfaceLayout() : nullptr;
    if (!layout) {
        // No supported model: the largest one keeps every list complete.
        LOG_ERROR("No surface layout for the connected model; using the largest");
        layout = &GetLargestSurfaceLayout();
    }

    // A list made here (the first configuration) is announced once the lists are filled. Walked by
    // range rather than by index: GCC's bounds sanitizer misreads an index into an array of member
    // function pointers.
    struct sConfiguredList {
        // Points at the member itself, so a list made in the loop below is stored in the manager.
        tList** list;
        void (cChannelManager::*changed)();
        bool created;
    };
    sConfiguredList configured[] = {
        {&mConfiguredInputChannels, &cChannelManager::configuredInputChannelsChanged, false},
        {&mConfiguredAuxChannels, &cChannelManager::configuredAuxChannelsChanged, false},
        {&mConfiguredGroupChannels, &cChannelManager::configuredGroupChannelsChanged, false},
        {&mMixButtonChannels, &cChannelManager::mixButtonChannelsChanged, false},
        {&mConfiguredMixChannels, &cChannelManager::configuredMixChannelsChanged, false},
        {&mMuteGroupOrDCAEligibleChannels, &cChannelManager::muteGroupOrDCAEligibleChannelsChanged, false},
        {&mConfiguredMatrixChannels, &cChannelManager::configuredMatrixChannelsChanged, false},
        {&mConfiguredAuxGroupChannels, &cChannelManager::configuredAuxGroupChannelsChanged, false}};
    // An existing list is emptied and keeps its identity, so bindings to it need no signal; only a
    // new one does.
    for (sConfiguredList& entry : configured) {
        if (*entry.list) {
            (*entry.list)->clear();
        } else {
            *entry.list = NewList();
            entry.created = true;
        }
    }

    const cChannelConfigDriver& config = *mChannelConfigDriver;
    QList<cChannel*> inputs;
    // Inputs are looked up by channel index, and each valid one joins the list in console order,
    // so gaps in the configuration close up.
    for (cChannel* channel : *mInputChannels) {
        auto* input = static_cast<cAudioChannel*>(channel);
        const auto index = static_cast<unsigned>(input->channelIndex());
        if (config.IsChannelValid(index)) {
            input->setIsValid(true);
            input->SetStereo(config.IsChannelStereo(index));
            inputs.append(input);
        } else {
            // An input out of use is also set to mono, so no old stereo state stays on it.
            input->SetStereo(false);
            input->setIsValid(false);
        }
    }

    // Takes the first count strips of the list and marks the rest invalid. With 12 auxes and a
    // count of 8, positions 0 to 7 are taken and 8 to 11 become invalid. A count above the list's
    // size takes all of them.
    const auto configureMixes = [&config](const tList* list, int count, bool stereoWhenUnused) {
        QList<cChannel*> taken;
        for (qsizetype j = 0; j < list->items().size(); ++j) {
            auto* mix = static_cast<cAudioChannel*>(list->items().at(j));
            if (j < count) {
                mix->setIsValid(true);
                // Mixes are looked up by mix number, not by channel index as the inputs are.
                mix->SetStereo(config.IsMixStereo(static_cast<unsigned>(mix->mixNumber())));
                taken.append(mix);
            } else {
                mix->setIsValid(false);
                // Set for groups, which follow the configuration's stereo state even when out of
                // use; unused auxes keep the state they had.
                if (stereoWhenUnused)
                    mix->SetStereo(config.IsMixStereo(static_cast<unsigned>(mix->mixNumber())));
            }
        }
        return taken;
    };
    const QList<cChannel*> auxes =
        configureMixes(mMixChannels, config.GetBusConfig().mBytes[kConfigAuxCountByte], false);
    const QList<cChannel*> groups =
        configureMixes(mGroupChannels, config.GetBusConfig().mBytes[kConfigGroupCountByte], true);

    // Stereo matrices take two of the model's matrix slots; only the first three may be stereo.
    QList<cChannel*> matrices;
    const int slotCount = (*layout)[MATRICES];
    const QList<cChannel*>& allMatrices = mMatrixChannels->items();
    // The first matrix is handled before the loop because it takes slot 0 and is valid whenever
    // the model has a slot at all.
    if (slotCount > 0 && !allMatrices.isEmpty()) {
        constexpr int kLastStereoPosition = 2;
        auto* first = static_cast<cAudioChannel*>(allMatrices.first());
        first->SetStereo(config.IsMixStereo(static_cast<unsigned>(first->mixNumber())));
        first->setIsValid(true);
        matrices.append(first);
        // Holds the last slot taken. With 4 slots and two stereo matrices, the first ends at 1,
        // the second starts at 2 and ends at 3, and the third would start at 4, so it becomes
        // invalid.
        int slot = first->isStereo() ? 1 : 0;
        for (int j = 1; j < slotCount && j < allMatrices.size(); ++j) {
            auto* matrix = static_cast<cAudioChannel*>(allMatrices.at(j));
            // Moves to the first slot this matrix would take, which decides whether it fits.
            ++slot;
            if (slot < slotCount) {
                // Positions 0 to 2 may be stereo, so from the fourth matrix on the configuration
                // is not asked and the strip is mono.
                matrix->SetStereo(j <= kLastStereoPosition &&
                                  config.IsMixStereo(static_cast<unsigned>(matrix->mixNumber())));
                matrix->setIsValid(true);
                matrices.append(matrix);
            } else {
                matrix->setIsValid(false);
            }
            // For a matrix that did not fit this makes no difference: the slot is already past the
            // end and can only grow.
            slot += matrix->isStereo() ? 1 : 0;
        }
    }

    // Filled only now, after all strips have their validity and stereo set, so a view that reacts
    // to a new entry reads its final state.
    mConfiguredMatrixChannels->append(matrices);
    mConfiguredInputChannels->append(inputs);
    mConfiguredAuxChannels->append(auxes);
    mConfiguredGroupChannels->append(groups);
    mMixButtonChannels->append(auxes + groups);
    // The order is auxes, groups, main LR, matrices, and users of the list see it that way.
    mConfiguredMixChannels->append(auxes + groups + QList<cChannel*>{mMainLRChannel} + matrices);
    mConfiguredAuxGroupChannels->append(auxes + groups);
    mMuteGroupOrDCAEligibleChannels->append(inputs);
    // Padding makes the FX strips, and after the second call the mixes, start on a new block of
    // 12. It also means this list contains spacers, which its readers must expect.
    FillWithSpacers(mMuteGroupOrDCAEligibleChannels, mSpacerChannel);
    AppendAll(mMuteGroupOrDCAEligibleChannels, mFxChannels);
    FillWithSpacers(mMuteGroupOrDCAEligibleChannels, mSpacerChannel);
    // Reads the configured mix list, so that one has to be filled first.
    AppendAll(mMuteGroupOrDCAEligibleChannels, mConfiguredMixChannels);

    // Signals wait until all lists are full, because a listener to one of them may read another.
    for (const sConfiguredList& entry : configured) {
        if (entry.created)
            emit(this->*entry.changed)();
    }
    // Sent on each run, also when no list is new: it is the sign that list contents and stereo
    // states may have changed. The recall signal follows, so its listeners find the new
    // configuration.
    emit mixerConfigChanged();
    emit recalledSignal(NVUpdateType);
}

void cChannelManager::NoConfigChangeSlot(UBYTE NVUpdateType)
{
    // The lists stay as they are, but listeners waiting for the end of a recall still need the
    // signal.
    emit recalledSignal(NVUpdateType);
}

void cChannelManager::ConfigureSoftKeyChannels()
{
    const sSurfaceLayout* layout = mBoxInfo ? mBoxInfo->GetSurfaceLayout() : nullptr;
    const int largestCount = GetLargestSurfaceLayout()[SOFT_KEYS];
    const QList<cChannel*>& keys = mSoftKeyChannels->items();
    // Validity is measured against the largest layout, whereas the configured list below follows
    // the connected model.
    for (qsizetype i = 0; i < keys.size(); ++i)
        keys.at(i)->setIsValid(i < largestCount);
    const QList<cChannel*>& arrays = mSoftKeyArrayChannels->items();
    // Array j starts at key 4 * j, so array 2 is valid when there are more than 8 keys.
    for (qsizetype j = 0; j < arrays.size(); ++j)
        arrays.at(j)->setIsValid(kArrayBlock * j < largestCount);

    // Without a layout the count is 0 and the configured lists end up empty; a layout with more
    // keys than were made is cut to the number made.
    const qsizetype count = qMin<qsizetype>(layout ? (*layout)[SOFT_KEYS] : 0, keys.size());
    // Noted before the list is made. Both soft key lists come into being in the same first call,
    // so this one flag decides both signals.
    const bool created = !mConfiguredSoftKeyChannels;
    if (created)
        mConfiguredSoftKeyChannels = NewList();
    else
        mConfiguredSoftKeyChannels->clear();
    mConfiguredSoftKeyChannels->append(keys.mid(0, count));
    if (created)
        emit configuredSoftKeyChannelsChanged();

    if (mConfiguredAllSoftKeyChannels)
        mConfiguredAllSoftKeyChannels->clear();
    else
        mConfiguredAllSoftKeyChannels = NewList();
    mConfiguredAllSoftKeyChannels->append(keys.mid(0, count));
    // Whole blocks only: 10 keys give 10 / 4 = 2 arrays, and keys 8 and 9 appear just as single
    // keys.
    mConfiguredAllSoftKeyChannels->append(arrays.mid(0, count / kArrayBlock));
    if (created)
        emit configuredAllSoftKeyChannelsChanged();
}

void cChannelManager::ConfigureSoftRotaryChannels()
{
    const sSurfaceLayout* layout = mBoxInfo ? mBoxInfo->GetSurfaceLayout() : nullptr;
    const int largestCount = GetLargestSurfaceLayout()[SOFT_ROTARIES];
    const QList<cChannel*>& rotaries = mSoftRotaryChannels->items();
    for (qsizetype i = 0; i < rotaries.size(); ++i)
        rotaries.at(i)->setIsValid(i < largestCount);
    const bool created = !mConfiguredSoftRotaryChannels;
    if (created)
        mConfiguredSoftRotaryChannels = NewList();
    else
        mConfiguredSoftRotaryChannels->clear();
    // Works as for the soft keys: cut to the number made, and 0 without a layout.
    const qsizetype count = qMin<qsizetype>(layout ? (*layout)[SOFT_ROTARIES] : 0, rotaries.size());
    mConfiguredSoftRotaryChannels->append(rotaries.mid(0, count));
    if (created)
        emit configuredSoftRotaryChannelsChanged();
}

// Replays the current source of each destination through the same slots that later changes use, so
// a strip's visibility is decided in one place.
void cChannelManager::SyncFxStripVisibility()
{
    const auto sync = [](cQtRoutingTypeDriver* driver, UWORD first, int count, auto slot) {
        for (int i = 0; i < count; ++i) {
            const auto index = static_cast<UWORD>(first + i);
            // A destination without a source is skipped and its strip keeps the visibility it had.
            if (const cQtNVRouting* source = driver->sourceForDestinationIndex(index)) {
                const sNVRouting src{static_cast<UWORD>(source->index()), static_cast<UBYTE>(source->type()), 0};
                slot(src, sNVRouting{index, 0, 0});
            }
        }
    };
    const sSurfaceLayout& largest = GetLargestSurfaceLayout();
    // First index and count have to match those the two drivers were built with in the
    // constructor.
    sync(mFxReturnRoutingDriver, kFxReturnRoutingFirst, largest[FX_RETURNS] + 8,
         [this](sNVRouting src, sNVRouting dst) { UpdateFxRtnStripVisible(src, dst); });
    sync(mFxUnitRoutingDriver, kFxUnitRoutingFirst, largest[FX_RETURNS] + 4,
         [this](sNVRouting src, sNVRouting dst) { UpdateFxSndStripVisible(src, dst); });
}

void cChannelManager::UpdateFxRtnStripVisible(sNVRouting, sNVRouting Dst)
{
    // Tries the destination in both return lists. 66 is position 2 of the FX returns; 58 gives -6
    // there and position 2 of the DUV returns. The code counts on at() giving null for a position
    // outside the list.
    const int d = Dst.mIndex;
    const auto apply = [this, d](const tList* list, int base) {
        auto* strip = qobject_cast<cFXChannel*>(list->at(d - base));
        if (!strip)
            return;
        // Asks the driver for the source instead of using the first argument, because what counts
        // here is whether the source is assigned.
        if (const cQtNVRouting* source = mFxReturnRoutingDriver->sourceForDestinationIndex(static_cast<UWORD>(d)))
            strip->setStripIsVisible(source->assigned());
    };
    apply(mFxReturns, kFXReturnBase);
    if (d >= kDUVReturnBase)
        apply(mDuvReturns, kDUVReturnBase);
}

void cChannelManager::UpdateFxSndStripVisible(sNVRouting Src, sNVRouting Dst)
{
    // Unit 3 is position 3 of the FX sends, and unit 9 is position 9 - 8 = 1 of the DUV sends.
    const int unit = Dst.mIndex;
    const tList* list = unit < kFxUnitCount ? mFxSends : mDuvSends;
    auto* strip = qobject_cast<cFXChannel*>(list->at(unit < kFxUnitCount ? unit : unit - kDUVUnitFirst));
    if (strip)
        strip->setStripIsVisible(Src.mType == ROUTING_MIXER_MIX);
}

QQmlObjectListModel<cChannel>* cChannelManager::configuredChannelsForUIChannelType(cChannel::eUIChannelType ChannelType)
{
    // Gives the lists the user interface shows. Inputs, auxes, groups, matrices and soft keys come
    // as configured; the other types are served with the full list made at startup.
    switch (ChannelType) {
    case cChannel::INVALID:
    case cChannel::SPACER:
        return mEmptyList;
    case cChannel::INPUT:
        return mConfiguredInputChannels;
    case cChannel::AUX:
        return mConfiguredAuxChannels;
    case cChannel::GROUP:
        return mConfiguredGroupChannels;
    case cChannel::FX_RETURN:
        return mFxReturns;
    case cChannel::FX_SEND:
        return mFxSends;
    case cChannel::DUV_RETURN:
        return mDuvReturns;
    case cChannel::DUV_SEND:
        return mDuvSends;
    case cChannel::MATRIX:
        return mConfiguredMatrixChannels;
    case cChannel::MAIN_LR:
        return mMainLRChannels;
    case cChannel::DCA:
        return mDcaChannels;
    case cChannel::MUTEGROUP:
        return mMuteGroupChannels;
    case cChannel::MUTEGROUP_ARRAY:
        return mMuteGroupArrayChannels;
    case cChannel::SOFTKEY:
        return mConfiguredSoftKeyChannels;
    case cChannel::SOFTKEY_ARRAY:
        return mSoftKeyArrayChannels;
    case cChannel::SOFTROTARY:
        return mSoftRotaryChannels;
    case cChannel::MIDI:
        return mMidiChannels;
    case cChannel::MIX:
        // MIX is no type of its own but stands for auxes followed by groups.
        return mConfiguredAuxGroupChannels;
    default:
        // Reached by types without a list, such as PAFL, AMM and UNUSED; the caller still gets a
        // usable empty model.
        LOG_ERROR("UIChannelType:%d unexpected type", static_cast<int>(ChannelType));
        return mEmptyList;
    }
}

cChannelManager::tList* cChannelManager::GetChannelList(cChannel::eUIChannelType Type) const
{
    // Gives the full lists, including strips the current configuration leaves out, so a channel
    // can be found whether or not it is in use.
    switch (Type) {
    case cChannel::INPUT:
        return mInputChannels;
    case cChannel::AUX:
        return mMixChannels;
    case cChannel::GROUP:
        return mGroupChannels;
    case cChannel::FX_RETURN:
        return mFxReturns;
    case cChannel::FX_SEND:
        return mFxSends;
    case cChannel::DUV_RETURN:
        return mDuvReturns;
    case cChannel::DUV_SEND:
        return mDuvSends;
    case cChannel::MATRIX:
        return mMatrixChannels;
    case cChannel::DCA:
        return mDcaChannels;
    case cChannel::MUTEGROUP:
        return mMuteGroupChannels;
    case cChannel::MUTEGROUP_ARRAY:
        return mMuteGroupArrayChannels;
    case cChannel::SOFTKEY:
        return mSoftKeyChannels;
    case cChannel::SOFTKEY_ARRAY:
        return mSoftKeyArrayChannels;
    case cChannel::SOFTROTARY:
        return mSoftRotaryChannels;
    case cChannel::MIDI:
        return mMidiChannels;
    // Expected types without a list, so null comes back without a log entry; GetChannel() answers
    // them before it asks here.
    case cChannel::MAIN_LR:
    case cChannel::SPACER:
        return nullptr;
    default:
        LOG_ERROR("UIChannelType:%d unexpected type", static_cast<int>(Type));
        return nullptr;
    }
}

cChannel* cChannelManager::GetChannel(int Number, cChannel::eUIChannelType Type) const
{
    // Number is ignored for these single channels.
    switch (Type) {
    case cChannel::MAIN_LR:
        return mMainLRChannel;
    case cChannel::SPACER:
        return mSpacerChannel;
    case cChannel::UNUSED:
        return mUnusedChannel;
    // Answered here so that an unknown desk index does not end up as a logged error in
    // GetChannelList().
    case cChannel::INVALID:
        return nullptr;
    default:
        break;
    }
    // For the types in this table Number is a channel index, for all others a position. 90 as AUX
    // becomes 90 - 88 = 2, the third aux, while 2 as DCA is used as it is.
    static constexpr struct {
        cChannel::eUIChannelType type;
        int base;
    } kBases[] = {{cChannel::INPUT, kInputBase},      {cChannel::AUX, kAuxBase},
                  {cChannel::GROUP, kGroupBase},      {cChannel::FX_RETURN, kFXReturnBase},
                  {cChannel::FX_SEND, kFXSendBase},   {cChannel::DUV_RETURN, kDUVReturnBase},
                  {cChannel::DUV_SEND, kDUVSendBase}, {cChannel::MATRIX, kMatrixBase}};
    int position = Number;
    for (const auto& row : kBases) {
        if (row.type == Type)
            position = Number - row.base;
    }
    const tList* list = GetChannelList(Type);
    // Null for a type without a list; for a position outside the list the result is whatever at()
    // gives.
    return list ? list->at(position) : nullptr;
}

cAudioChannel* cChannelManager::GetAudioChannelForDeskChannel(UBYTE Index) const
{
    // Stays INVALID for 106 and for 123 and above, which leads to null. 104 and 105 both lead to
    // the single main LR strip, and 58 is a DUV return, position 58 - 56 = 2.
    cChannel::eUIChannelType type = cChannel::INVALID;
    if (Index <= 55)
        type = cChannel::INPUT;
    else if (Index <= 63)
        type = cChannel::DUV_RETURN;
    else if (Index <= 71)
        type = cChannel::FX_RETURN;
    else if (Index <= 87)
        type = cChannel::GROUP;
    else if (Index <= 103)
        type = cChannel::AUX;
    else if (Index <= 105)
        type = cChannel::MAIN_LR;
    else if (Index >= 107 && Index <= 110)
        type = cChannel::FX_SEND;
    else if (Index >= 111 && Index <= 114)
        type = cChannel::DUV_SEND;
    else if (Index >= 115 && Index <= 122)
        type = cChannel::MATRIX;
    cChannel* channel = GetChannel(Index, type);
    // The type check makes the cast valid and also covers a lookup that found nothing.
    return channel && channel->isAudioChannel() ? static_cast<cAudioChannel*>(channel) : nullptr;
}

cChannel* cChannelManager::GetChannelForStripEntry(UBYTE Code, UBYTE Index) const
{
    // The codes are those StripTypeCode() gives. Index is a desk channel index for code 1 and a
    // list position for codes 2 and 3.
    cChannel* channel = nullptr;
    switch (Code) {
    case 1:
        channel = GetAudioChannelForDeskChannel(Index);
        break;
    case 2:
        channel = mDcaChannels->at(Index);
        break;
    case 3:
        channel = mMidiChannels->at(Index);
        break;
    default:
        break;
    }
    // An unknown code, code 0 included, or an index without a channel gives the spacer, so a
    // layout entry can be shown as a gap without a null check.
    return channel ? channel : mSpacerChannel;
}

UBYTE cChannelManager::StripTypeCode(int Type)
{
    // Must stay in step with GetChannelForStripEntry(), which reads these codes back; a type
    // without a code gives 0 and so comes back as a spacer.
    if (cChannel::IsAudioType(Type))
        return 1;
    if (Type == cChannel::DCA)
        return 2;
    if (Type == cChannel::MIDI)
        return 3;
    return 0;
}

int cChannelManager::GetChannelKey(const cChannel* Channel)
{
    if (!Channel)
        return 0xFFFF;
    // Index in the upper 16 bits, type in the lower: the first aux, index 88 and type 1, gives
    // 0x580001. Index alone would not do, because DCA 1 and input 1 both have index 0.
    return (Channel->channelIndex() << 16) | (static_cast<int>(Channel->uiChannelType()) & 0xFFFF);
}

void cChannelManager::UpdateSelectedMix(cAudioChannel* Mix)
{
    // Taken once around the whole pass, because the strips expect the caller to hold it.
    sSystemDataLock lock;
    cAudioChannel* mix = Mix && Mix->isAudioChannel() ? Mix : nullptr;
    // These lists and the main LR below cover the audio strips; mFxChannels brings in both FX and
    // DUV, sends and returns.
    for (const tList* list : {mInputChannels, mMixChannels, mGroupChannels, mMatrixChannels, mFxChannels}) {
        for (qsizetype i = 0; i < list->items().size(); ++i) {
            cChannel* item = list->items().at(i);
            auto* audio = qobject_cast<cAudioChannel*>(item);
            // An entry of another class is logged and skipped, so the remaining strips still get
            // the new mix.
            if (!audio) {
                LOG_ERROR("Element:%d (%p) is not a cAudioChannel in ListModel %p", static_cast<int>(i),
                          static_cast<void*>(item), static_cast<const void*>(list));
                continue;
            }
            audio->UpdateSelectedMix(mix);
        }
    }
    mMainLRChannel->UpdateSelectedMix(mix);
}

void cChannelManager::CreateSendHolders()
{
    sSystemDataLock lock;
    // FX and DUV sends get no holder. The casts rely on CreateChannels() putting only audio strips
    // into these lists.
    for (const tList* list : {mInputChannels, mMixChannels, mGroupChannels, mFxReturns, mDuvReturns})
        for (cChannel* channel : *list)
            static_cast<cAudioChannel*>(channel)->CreateSendsHolder(this);
    // A matrix is handled from the other side: it is given sources instead of a sends holder.
    for (cChannel* matrix : *mMatrixChannels)
        static_cast<cMatrixChannel*>(matrix)->CreateSources(this);
    mMainLRChannel->CreateSendsHolder(this);
}

#include "moc_ChannelManager.cpp"
