// The FX panels' test rig on the process-wide console system.
#include "FxPanelRig.h"

#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "ConsoleLog.h"
#include "FXDefinitions.h"
#include "FXDriverHolder.h"
#include "FXRecipient.h"
#include "FxBinding.h"
#include "GlobalUpdate.h"
#include "InProcessConsoleSystem.h"
#include "MessageFrames.h"
#include "MessageResponderSet.h"
#include "MessageTypes.h"
#include "MeterMessageLayout.h"
#include "MixChannel.h"
#include "NVData.h"
#include "ParamDriver.h"
#include "ProtocolUnits.h"
#include "QQmlObjectListModel.h"
#include "Recorders.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <thread>

using namespace AppDomain::Metering;

namespace {

// The rig puts the console system's FX data into a known state, injects messages as if the console
// had sent them, and records what the slot drivers report and what went out on the link. prepare()
// takes the snapshot that reset() restores, and selecting a return points the drivers at a unit
// and starts watching them. Changes to the record and injected messages pass through
// OnSystemThread(), which runs them on a short-lived thread under the data lock and then delivers
// the resulting posted events to the caller's thread.
enum eReturnList { FX_RETURNS, DUV_RETURNS };

// Long enough for every word the 2.0 layout places in a mix-selector meter message.
constexpr quint32 kMeterMessageLength = 2048;

// Null when there is no connection interface or no channel manager yet, so callers test the result
// before using it.
cSelectionManager* Selection()
{
    cConnectionInterface* connection = cConnectionInterface::ExistingInterface();
    cChannelManager* channels = connection ? connection->channelManager() : nullptr;
    return channels ? channels->selected() : nullptr;
}

// The cast gives null both for a missing system and for one of another type, so callers have a
// single case to check.
cCMNet2System* System()
{
    return dynamic_cast<cCMNet2System*>(GetCMNet2System());
}

// One entry of an edit list: the numbers of a [a, b, ...] list, or none when it is shorter than count.
bool Numbers(const QVariant& entry, int count, std::array<int, 3>& out)
{
    // An entry that is not a list converts to an empty one and is refused here. Elements beyond
    // count are ignored, and places in out beyond count keep what an earlier entry left there.
    const QVariantList list = entry.toList();
    if (list.size() < count)
        return false;
    for (int i = 0; i < count; ++i)
        out[std::size_t(i)] = list[i].toInt();
    return true;
}

// As the console announces a recall: the drivers read the record again.
void SendRecallNotice(cCMNet2System& system)
{
    // Goes out after the record has been edited, inside the same edit. Sent earlier, it could make
    // the drivers read the old values.
    cCMNetMessage notice =
        InProcessConsoleSystem::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0, DEST_SCENEMANAGER);
    system.SendLocalMessage(notice, nullptr);
}

// Guards the indexing of the per-unit arrays, and also turns away the -1 that selectedUnit() gives
// for no unit.
bool IsUnit(int unit)
{
    return unit >= 0 && unit < int(NVImage::kNumFXUnits);
}

} // namespace

// What reset() returns the rack to: the units, their routes and the globals as prepare() found them.
struct FxPanelRig::sRackState {
    sNVFXPreset mUnits[NVImage::kNumFXUnits];
    sNVFXRoutes mRoutes[NVImage::kNumFXUnits];
    sNVFXGlobals mGlobals;
    // The version is kept separately because it comes from the box info and not from the NV
    // record.
    std::uint64_t mMajor = 0;
    UBYTE mMinor = 0;
    UBYTE mPatch = 0;
};

// The link may be null: sent() then returns an empty list and clearSent() does nothing.
FxPanelRig::FxPanelRig(RecordingLink* link, QObject* parent) : QObject(parent), mLink(link) {}

// Defined here, where sRackState is a complete type, because the owning pointer needs that to
// delete it.
FxPanelRig::~FxPanelRig() = default;

void FxPanelRig::prepare()
{
    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    cCMNet2System* system = System();
    if (!system) {
        LOG_ERROR("FxPanelRig: no console system");
        return;
    }
    // A responder that is already installed stays, so a repeated prepare() does not install a
    // second set.
    if (!system->GetMessageResponder())
        InstallMessageResponders();
    mPrepared = std::make_unique<sRackState>();
    // One lock spans all the copies, so units, routes, globals and version belong to the same
    // moment.
    QMutexLocker lock(&system->DataLock());
    const sNVData& data = system->GetNVData()->mData;
    std::copy(std::begin(data.mFXUnits), std::end(data.mFXUnits), mPrepared->mUnits);
    std::copy(std::begin(data.mRoutingTables.mFXUnits), std::end(data.mRoutingTables.mFXUnits), mPrepared->mRoutes);
    mPrepared->mGlobals = data.mFXGlobals;
    const cBoxInfo* box = system->GetBoxInfo();
    mPrepared->mMajor = box->GetMajorVersion();
    mPrepared->mMinor = box->GetMinorVersion();
    mPrepared->mPatch = box->GetPatchVersion();
}

bool FxPanelRig::selectFxReturn(int number)
{
    return Select(FX_RETURNS, number);
}

bool FxPanelRig::selectDuvReturn(int number)
{
    return Select(DUV_RETURNS, number);
}

// Numbers count from 1: number 1 picks list entry 0, while 0 or anything above the count is logged
// and refused with the selection unchanged. The watching comes after the selection because the
// driver holder is reached through it.
bool FxPanelRig::Select(int listIndex, int number)
{
    cConnectionInterface* connection = cConnectionInterface::ExistingInterface();
    cChannelManager* channels = connection ? connection->channelManager() : nullptr;
    if (!channels)
        return false;
    QQmlObjectListModel<cChannel>* list = listIndex == FX_RETURNS ? channels->fxReturns() : channels->duvReturns();
    if (number < 1 || number > list->count()) {
        LOG_ERROR("FxPanelRig: no return %d", number);
        return false;
    }
    channels->selected()->setChannel(list->at(number - 1));
    WatchSlotDrivers();
    return true;
}

void FxPanelRig::reset()
{
    if (cSelectionManager* selection = Selection())
        selection->SelectMainLR();
    // setConsoleVersion() raises mVersionChanged itself, so the flag can be lowered only after
    // this call.
    if (mPrepared && mVersionChanged)
        setConsoleVersion(int(mPrepared->mMajor), mPrepared->mMinor, mPrepared->mPatch);
    mVersionChanged = false;
    OnSystemThread([this](cCMNet2System& system) {
        sNVData& data = system.GetNVData()->mData;
        if (mPrepared) {
            std::copy(std::begin(mPrepared->mUnits), std::end(mPrepared->mUnits), data.mFXUnits);
            std::copy(std::begin(mPrepared->mRoutes), std::end(mPrepared->mRoutes), data.mRoutingTables.mFXUnits);
            data.mFXGlobals = mPrepared->mGlobals;
        }
        // Runs with or without a snapshot, and after the restore. Program types and slots
        // therefore end at zero whatever prepare() found, while the units' other fields keep their
        // restored values.
        for (sNVFXPreset& unit : data.mFXUnits) {
            unit.mProgType = 0;
            std::fill(std::begin(unit.mParams), std::end(unit.mParams), UWORD(0));
        }
        SendRecallNotice(system);
    });
    // Cleared last, because the recall notice can make drivers report changes, and
    // OnSystemThread() has delivered those by the time it returns.
    mWrites.clear();
    clearSent();
}

void FxPanelRig::setConsoleVersion(int major, int minor, int patch)
{
    cCMNet2System* system = System();
    if (!system)
        return;
    mVersionChanged = true;
    QMutexLocker lock(&system->DataLock());
    const cBoxInfo* box = system->GetBoxInfo();
    // Only the three version numbers change; the box's ID, revision and extra byte are passed back
    // as they were.
    system->SetBoxInfo(box->GetBoxID(), std::uint64_t(major), UBYTE(minor), UBYTE(patch), box->GetRevision(),
                       box->GetExtraByte());
}

// Gives -1 when nothing is selected or the selection is not an FX strip; fillProgramSlots() and
// slot() test for it.
int FxPanelRig::selectedUnit() const
{
    cSelectionManager* selection = Selection();
    const cChannel* channel = selection ? selection->channel() : nullptr;
    return FxBinding::IsFxStrip(channel) ? FxBinding::FxUnitOf(channel) : -1;
}

void FxPanelRig::setProgram(int unit, int type)
{
    // One entry holding the pair: clang reads a list braced around one list as a copy of that list.
    const QVariant pair = QVariantList{unit, type};
    // For unit 2 and type 5 the edit is {"programs": [[2, 5]]}. The slots keep their values,
    // unlike in runProgram().
    recall({{QStringLiteral("programs"), QVariantList{pair}}});
}

// Builds one [unit, slot, default] entry for each slot and sends them with the program in a single
// recall, so the drivers never get a notice for the new program with the old slots.
void FxPanelRig::runProgram(int unit, int type)
{
    QVariantList slotEdits;
    for (int slot = 0; slot < int(NVImage::kNumFXParams); ++slot)
        slotEdits.append(QVariant(QVariantList{unit, slot, int(GetFXProgramSlotDefault(std::uint32_t(type), std::uint32_t(slot)))}));
    const QVariant pair = QVariantList{unit, type};
    recall({{QStringLiteral("programs"), QVariantList{pair}}, {QStringLiteral("slots"), slotEdits}});
}

// Applies whichever edits the map holds, then sends one notice for all of them, even if nothing
// was changed. A malformed or out-of-range entry is skipped by itself and the rest still apply.
void FxPanelRig::recall(const QVariantMap& edits)
{
    OnSystemThread([&edits](cCMNet2System& system) {
        sNVData& data = system.GetNVData()->mData;
        std::array<int, 3> n{};
        for (const QVariant& entry : edits.value(QStringLiteral("programs")).toList()) {
            if (Numbers(entry, 2, n) && IsUnit(n[0]))
                data.mFXUnits[n[0]].mProgType = UBYTE(n[1]);
        }
        for (const QVariant& entry : edits.value(QStringLiteral("slots")).toList()) {
            // The entry [0, 0, 500] writes 500 to the first slot of unit 0, while [0, -1, 500] is
            // dropped. The length check comes first because the indices are filled in by it.
            if (Numbers(entry, 3, n) && IsUnit(n[0]) && n[1] >= 0 && n[1] < int(NVImage::kNumFXParams))
                data.mFXUnits[n[0]].mParams[n[1]] = UWORD(n[2]);
        }
        for (const QVariant& entry : edits.value(QStringLiteral("routes")).toList()) {
            if (Numbers(entry, 3, n) && IsUnit(n[0]))
                data.mRoutingTables.mFXUnits[n[0]].mInput = {UWORD(n[1]), UBYTE(n[2]), 0};
        }
        for (const QVariant& entry : edits.value(QStringLiteral("sources")).toList()) {
            // The first number here is a channel and not an FX unit, hence the different bound.
            // Only the channel's first source route is replaced.
            if (Numbers(entry, 3, n) && n[0] >= 0 && n[0] < int(NVImage::kNumChannels))
                data.mChannels[n[0]].mSourceRoutes[0] = {UWORD(n[1]), UBYTE(n[2]), 0};
        }
        // A missing key would read as 0, so each global is tested for first; otherwise a recall of
        // slots alone would wipe the tap time, key and scale.
        if (edits.contains(QStringLiteral("tap")))
            data.mFXGlobals.mDelayTime = UWORD(edits.value(QStringLiteral("tap")).toInt());
        if (edits.contains(QStringLiteral("key")))
            data.mFXGlobals.mKey = UBYTE(edits.value(QStringLiteral("key")).toInt());
        if (edits.contains(QStringLiteral("scale")))
            data.mFXGlobals.mScale = UBYTE(edits.value(QStringLiteral("scale")).toInt());
        SendRecallNotice(system);
    });
}

// Takes each slot's minimum from the driver holder, which is reached through the selection, so a
// return has to be selected first. Without one it logs and leaves the record alone.
void FxPanelRig::fillProgramSlots()
{
    const int unit = selectedUnit();
    const cFXDriverHolder* holder = Holder();
    if (unit < 0 || !holder) {
        LOG_ERROR("FxPanelRig: no FX channel selected");
        return;
    }
    QVariantList slotEdits;
    for (int slot = 0; slot < int(NVImage::kNumFXParams); ++slot)
        slotEdits.append(QVariant(QVariantList{unit, slot, int(holder->fxParamMin(slot))}));
    recall({{QStringLiteral("slots"), slotEdits}});
}

// Changes one slot by a parameter message instead of a recall, with the slot number in the mix
// field. The unit comes from the selection, so an FX strip must be selected.
void FxPanelRig::setSlot(int slot, int raw)
{
    injectParam(DEST_FX, PARAM_FX_PARAM_VALUE, selectedUnit(), slot, raw);
}

void FxPanelRig::injectParam(int dest, int param, int channel, int mix, int value)
{
    cCMNetMessage message =
        InProcessConsoleSystem::ParamMessage(UBYTE(dest), UBYTE(param), UBYTE(channel), UBYTE(mix), UWORD(value));
    // Capturing the message by reference is sound because OnSystemThread() joins its thread before
    // it returns.
    OnSystemThread([&message](cCMNet2System& system) { system.SendLocalMessage(message, nullptr); });
}

void FxPanelRig::setGlobal(int param, int value)
{
    cCMNetMessage message = InProcessConsoleSystem::Param32Message(DEST_FX, UBYTE(param), uint32_t(value));
    OnSystemThread([&message](cCMNet2System& system) { system.SendLocalMessage(message, nullptr); });
}

// Writes one level into an otherwise cleared meter message, at the words the selected strip reads
// for this point. The strip supplies the source, which picks the column, and the index, which
// picks the block of words. An unknown point is logged and nothing is sent.
void FxPanelRig::injectFxMeter(int point, int gain)
{
    cSelectionManager* selection = Selection();
    const auto* strip = qobject_cast<const cAudioChannel*>(selection ? selection->channel() : nullptr);
    eMeterSource source = METER_SOURCE_INPUT;
    int index = 0;
    if (!FxBinding::IsFxStrip(strip) || !strip->GetMeterSourceParameters(source, index)) {
        LOG_ERROR("FxPanelRig: no FX channel selected");
        return;
    }
    // A gain travels offset-binary; minus infinity is the word 0.
    const UWORD word = gain <= MeterLayout::kGainMinusInfinity ? UWORD(0) : UWORD(gain ^ MeterLayout::kGainSignBit);
    UBYTE type = MV_MT_METER_B;
    int offsetA = 0;
    int offsetB = 0;
    if (point == METER_POINT_FX_SPACE_ECHO) {
        // The echo's level travels on the FX VU message, a word pair per unit.
        type = MV_MT_METER_C;
        offsetA = index * MeterLayout::kFXStride + MeterLayout::kSpaceEchoBase;
        offsetB = offsetA + MeterLayout::kSpaceEchoSecondWord;
    } else {
        // Sends read a row's first column, returns its second.
        const bool secondColumn = source == METER_SOURCE_FX_RETURN || source == METER_SOURCE_DUV_RETURN;
        const auto& rows = MeterLayoutV2::kFXRows;
        // The first row listing the point wins. Point 0 is ruled out explicitly, so a zero entry
        // in a row cannot match it.
        const auto row = std::find_if(rows.begin(), rows.end(), [point](const MeterLayout::sFXMeterRow& r) {
            return point != 0 && std::find(r.mPoints.begin(), r.mPoints.end(), point) != r.mPoints.end();
        });
        if (row == rows.end()) {
            LOG_ERROR("FxPanelRig: no FX meter point %d", point);
            return;
        }
        const MeterLayout::sWordPair& words = secondColumn ? row->mSecond : row->mFirst;
        offsetA = index * MeterLayout::kFXStride + words.mA;
        offsetB = index * MeterLayout::kFXStride + words.mB;
    }
    cCMNetMessage message(kMeterMessageLength, type);
    message.Clear();
    // Both words of the pair get the same level, low byte first: 0x8123 is stored as 0x23 and then
    // 0x81.
    for (const int offset : {offsetA, offsetB}) {
        message.Put(offset, UBYTE(word & 0xFF));
        message.Put(offset + 1, UBYTE(word >> 8));
    }
    OnSystemThread([&message](cCMNet2System& system) { system.SendLocalMessage(message, nullptr); });
    // Called once the message has been handled, so the update works with the new level.
    cGlobalUpdate::Instance()->UpdateTimer();
}

// Reads the value from the console's side, through the FX recipient and under the data lock, so a
// test can compare it with what the panel shows. No system, no selected FX unit and no recipient
// all give -1.
int FxPanelRig::slot(int index) const
{
    cCMNet2System* system = System();
    const int unit = selectedUnit();
    if (!system || unit < 0)
        return -1;
    QMutexLocker lock(&system->DataLock());
    const cRecipientBase* fx = system->GetRecipient(DEST_FX);
    return fx ? int(fx->GetNVValueForParam(UWORD(unit), UBYTE(index), PARAM_FX_PARAM_VALUE, nullptr)) : -1;
}

QStringList FxPanelRig::sent() const
{
    QStringList frames;
    if (!mLink)
        return frames;
    // Each frame becomes lower-case hex with spaces, so the bytes 0x01 0xAB read "01 ab".
    for (const cCMNetMessage& message : mLink->Sent())
        frames << QString::fromLatin1(FrameOf(message).toHex(' '));
    return frames;
}

void FxPanelRig::clearSent()
{
    if (mLink)
        mLink->Clear();
}

cFXDriverHolder* FxPanelRig::Holder() const
{
    cSelectionManager* selection = Selection();
    cSelectedAudioChannelDriverHolder* drivers = selection ? selection->channelDrivers() : nullptr;
    return drivers ? drivers->fxDriverHolder() : nullptr;
}

// The holder keeps its slot drivers for the whole run and re-targets them, so they are watched once.
void FxPanelRig::WatchSlotDrivers()
{
    cFXDriverHolder* holder = Holder();
    QQmlObjectListModel<cParamDriver>* list = holder ? holder->fxParamDriverList() : nullptr;
    // Connecting to the same list again would record each change twice. An empty list is not
    // remembered, so the next selection tries again.
    if (!list || list == mWatched || list->count() == 0)
        return;
    mWatched = list;
    for (int slot = 0; slot < list->count(); ++slot) {
        cParamDriver* driver = list->at(slot);
        // The driver and slot are captured by value because they change with the loop. Passing the
        // rig as context ends the connection when the rig is destroyed.
        connect(driver, &cParamDriver::valueChanged, this, [this, driver, slot] {
            mWrites.append(QVariantMap{{QStringLiteral("slot"), slot}, {QStringLiteral("value"), int(driver->GetValue())}});
        });
    }
}

// Acts as a synchronous call, since it waits for the thread to finish. The caller must not hold
// the data lock, and an edit must not call this method again: the new thread would wait for a lock
// whose holder is waiting for that thread.
void FxPanelRig::OnSystemThread(const std::function<void(cCMNet2System&)>& edit) const
{
    cCMNet2System* system = System();
    if (!system) {
        LOG_ERROR("FxPanelRig: no console system");
        return;
    }
    std::thread systemCall([&] {
        QMutexLocker lock(&system->DataLock());
        edit(*system);
    });
    systemCall.join();
    // Signals queued from the other thread are still pending at this point. They are delivered
    // after the thread has released the lock, so the handlers can take it, and before the test
    // goes on to look at the results.
    QCoreApplication::sendPostedEvents();
}
