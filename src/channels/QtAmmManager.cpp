// AMM manager: the slot lists rebuilt and updated from the assignment driver, and the drops turned into
// queued assignments.
#include "QtAmmManager.h"

#include "AMMRecipient.h"
#include "AmmChannel.h"
#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "InputChannel.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "QtAmmAssignDriver.h"
#include "SystemDataLock.h"

// Slot numbers go to the assignment driver unchanged, and GetAssignments fills a buffer of
// kNumSlots bytes, so both classes must agree on the count.
static_assert(cQtAmmManager::kNumSlots == cQtAmmAssignDriver::kNumAmmChannels);

namespace {

// The bypass drivers are channel specific, with 0 for the first AMM and 1 for the second; count
// and follow-fader exist once and use channel 0.
cParamDriver* AmmDriver(UBYTE param, UBYTE channel, bool channelSpecific)
{
    return new cParamDriver(param, DEST_AMM, channel, 0, channel, channelSpecific, false, CMNET_OBJ_SCAN_ON_REQUEST);
}

// Nulls the member, announces it, then deletes the driver, so that bindings never see a dead driver.
void DropDriver(cQtAmmManager* owner, cParamDriver*& member, void (cQtAmmManager::*changed)())
{
    cParamDriver* driver = member;
    member = nullptr;
    emit(owner->*changed)();
    delete driver;
}

} // namespace

cQtAmmManager::cQtAmmManager(cChannelManager* ChannelManager, QObject* parent)
    : cChannelDragManagerInterface(parent), mChannelManager(ChannelManager)
{
    // The slot objects are created once and live as long as the manager. The lists only regroup
    // these same 48 pointers.
    for (int slot = 0; slot < kNumSlots; ++slot)
        mSlots[slot] = new cAmmChannel(slot, this);
    mAmm1ChannelModel = new QQmlObjectListModel<cChannel>(this);
    mAmm2ChannelModel = new QQmlObjectListModel<cChannel>(this);
    {
        // The lock covers the creation of the drivers and ends with this block, before the signals
        // are connected.
        sSystemDataLock lock;
        mAssignDriver = new cQtAmmAssignDriver();
        mAmmCountDriver = AmmDriver(PARAM_AUTO_MIC_MIXER_COUNT, 0, false);
        mAmm1BypassDriver = AmmDriver(PARAM_AUTO_MIC_MIXER_BYPASS, 0, true);
        mAmm2BypassDriver = AmmDriver(PARAM_AUTO_MIC_MIXER_BYPASS, 1, true);
        mAmmFollowFaderDriver = AmmDriver(PARAM_AUTO_MIC_MIXER_FOLLOW_FADER, 0, false);
    }
    // The driver's own first reset went out before these connections: the lists wait for the next.
    connect(mAssignDriver, &cQtAmmAssignDriver::AssignSignal, this, &cQtAmmManager::AssignSlot);
    connect(mAssignDriver, &cQtAmmAssignDriver::UnassignSignal, this, &cQtAmmManager::UnassignSlot);
    connect(mAssignDriver, &cQtAmmAssignDriver::ResetSignal, this, &cQtAmmManager::AssignResetSlot);
    // This only announces the new count. The lists are regrouped by AssignResetSlot, which gets
    // its count from the assignment driver's reset signal.
    connect(mAmmCountDriver, &iQtValueDriverInterface::valueChanged, this, &cQtAmmManager::ammCountChanged);
}

cQtAmmManager::~cQtAmmManager()
{
    sSystemDataLock lock;
    // The assignment and count drivers are not exposed as properties, so they go without a signal;
    // the three below are, and need DropDriver.
    delete mAssignDriver;
    mAssignDriver = nullptr;
    delete mAmmCountDriver;
    mAmmCountDriver = nullptr;
    DropDriver(this, mAmm1BypassDriver, &cQtAmmManager::amm1BypassDriverChanged);
    DropDriver(this, mAmm2BypassDriver, &cQtAmmManager::amm2BypassDriverChanged);
    DropDriver(this, mAmmFollowFaderDriver, &cQtAmmManager::ammFollowFaderDriverChanged);
}

int cQtAmmManager::ammCount() const
{
    return mAmmCountDriver ? mAmmCountDriver->value() : 0;
}

void cQtAmmManager::setAmmCount(int Count)
{
    if (mAmmCountDriver && Count != ammCount())
        mAmmCountDriver->setValue(static_cast<UWORD>(Count));
}

int cQtAmmManager::SlotOf(UBYTE AmmChannel, UBYTE AmmNumber)
{
    // Channel 5 of the second AMM becomes slot 29. Channel 30 there becomes 54, which IsValidSlot
    // then refuses.
    return (AmmChannel + (AmmNumber != 0 ? kSlotsPerAmm : 0)) % 256;
}

bool cQtAmmManager::IsValidSlot(int Slot, const char* Operation)
{
    if (Slot >= 0 && Slot < kNumSlots)
        return true;
    LOG_ERROR("cQtAmmManager::%s INVALID OR OUT OF RANGE AMM REQUESTED: %d", Operation, Slot);
    return false;
}

// Last is included, so 24 to 47 collects 24 slots. The rows are gathered first and appended to the
// list in one step.
void cQtAmmManager::CollectSlots(int First, int Last, const UBYTE* Assignments, QQmlObjectListModel<cChannel>* List)
{
    QList<cChannel*> collected;
    collected.reserve(Last - First + 1);
    for (int slot = First; slot <= Last; ++slot) {
        cAudioChannel* channel = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(Assignments[slot])
                                                 : nullptr;
        // An assignment that resolves to no input strip leaves the slot empty, but the slot still
        // gets its row. Row numbers therefore keep matching slot numbers, which ListedSlot relies
        // on.
        cInputChannel* input = channel && channel->uiChannelType() == cChannel::INPUT
                                   ? qobject_cast<cInputChannel*>(channel)
                                   : nullptr;
        mSlots[slot]->setInputChannel(input);
        collected.append(mSlots[slot]);
    }
    List->append(collected);
}

void cQtAmmManager::AssignResetSlot(int AmmCount)
{
    // Both lists are emptied even when only the first is refilled, otherwise rows of a former
    // second AMM would remain.
    mAmm1ChannelModel->clear();
    mAmm2ChannelModel->clear();
    std::array<UBYTE, kNumSlots> assignments{};
    mAssignDriver->GetAssignments(assignments.data());
    // A count of 0 or 1 puts all 48 slots in the first list; from 2 up, slots 0 to 23 go in the
    // first and 24 to 47 in the second.
    if (AmmCount < 2) {
        CollectSlots(0, kNumSlots - 1, assignments.data(), mAmm1ChannelModel);
        return;
    }
    CollectSlots(0, kSlotsPerAmm - 1, assignments.data(), mAmm1ChannelModel);
    CollectSlots(kSlotsPerAmm, kNumSlots - 1, assignments.data(), mAmm2ChannelModel);
}

cAmmChannel* cQtAmmManager::ListedSlot(int AmmChannel) const
{
    cChannel* row = nullptr;
    if (AmmChannel < 0)
        return nullptr;
    // With one AMM, slot 30 is row 30 of the first list. With two, the first list ends at 23 and
    // slot 30 is row 6 of the second.
    if (AmmChannel < mAmm1ChannelModel->count())
        row = mAmm1ChannelModel->at(AmmChannel);
    else if (AmmChannel >= kSlotsPerAmm)
        row = mAmm2ChannelModel->at(AmmChannel - kSlotsPerAmm);
    return row && row->uiChannelType() == cChannel::AMM ? qobject_cast<cAmmChannel*>(row) : nullptr;
}

void cQtAmmManager::AssignSlot(int AmmChannel, int InputChannel)
{
    // The range is tested before the cast to a byte, where 256 would wrap to channel 0.
    if (InputChannel < 0 || InputChannel > 255 || !mChannelManager)
        return;
    cAudioChannel* channel = mChannelManager->GetAudioChannelForDeskChannel(static_cast<UBYTE>(InputChannel));
    // A strip that is not an input leaves the slot as it was, whereas a rebuild through
    // CollectSlots would empty it.
    if (!channel || channel->uiChannelType() != cChannel::INPUT)
        return;
    if (cAmmChannel* slot = ListedSlot(AmmChannel))
        slot->setInputChannel(qobject_cast<cInputChannel*>(channel));
}

void cQtAmmManager::UnassignSlot(int AmmChannel)
{
    // Only the input is taken out; the slot keeps its row.
    if (cAmmChannel* slot = ListedSlot(AmmChannel))
        slot->setInputChannel(nullptr);
}

cAmmChannel* cQtAmmManager::getAmmChannel(UBYTE AmmChannel)
{
    return IsValidSlot(AmmChannel, "getAmmChannel") ? mSlots[AmmChannel] : nullptr;
}

void cQtAmmManager::addChannel(UBYTE AmmChannel, UBYTE ChannelIndex, UBYTE AmmNumber)
{
    const int slot = SlotOf(AmmChannel, AmmNumber);
    if (!IsValidSlot(slot, "addChannel"))
        return;
    mSlots[slot]->Activate();
    mAssignDriver->Assign(static_cast<UBYTE>(slot), ChannelIndex);
}

void cQtAmmManager::removeChannel(UBYTE AmmChannel, UBYTE AmmNumber)
{
    const int slot = SlotOf(AmmChannel, AmmNumber);
    if (IsValidSlot(slot, "removeChannel"))
        mAssignDriver->Unassign(static_cast<UBYTE>(slot));
}

void cQtAmmManager::clearAMMs(UBYTE AmmNumber)
{
    // Removal is only queued, so the list keeps its length during the loop. Row 6 of the second
    // AMM becomes slot 30 in removeChannel; with a single AMM the second list is empty and nothing
    // is sent.
    const QQmlObjectListModel<cChannel>* list = AmmNumber == 0 ? mAmm1ChannelModel : mAmm2ChannelModel;
    for (UBYTE i = 0; i < list->count(); ++i)
        removeChannel(i, AmmNumber);
}

cParamDriver* cQtAmmManager::getAmmBypassDriver(UBYTE AmmChannel)
{
    // The rows of both lists bound the valid slots, so until the first reset has filled them the
    // answer is null for any slot.
    if (AmmChannel == kNoAmm || AmmChannel >= mAmm1ChannelModel->count() + mAmm2ChannelModel->count())
        return nullptr;
    // Slot 30 gives the first bypass driver while one AMM holds all 48 rows, and the second once
    // the first list holds 24.
    return AmmChannel < mAmm1ChannelModel->count() ? mAmm1BypassDriver : mAmm2BypassDriver;
}

#include "moc_QtAmmManager.cpp"
