// MIDI manager: the edit state beside the console's values, the clash rule of the DUV units and the
// reload after a recall, which is handed from the system-call thread to the GUI thread.
#include "QtMidiManager.h"

#include "CMNet2SystemBase.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "GlobalRecall.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "MidiRecipient.h"
#include "ParamDriver.h"
#include "RecipientBase.h"
#include "SystemDataLock.h"

#include <QMetaObject>

#include <array>
#include <cstddef>

namespace {

// Holds a local edit copy of the MIDI channels and the fader law beside the drivers that carry the
// console's values. Edits change only the copy; each one updates the clash flags and then compares
// the copy with the mirror to decide whether apply and cancel are offered. applyChanges writes the
// copy to the drivers, and cancelChanges fills the copy from them again. Parameter messages enter
// through EntrypointMessage, go to the drivers and come back through their valueChanged signals,
// while a recall reloads the whole copy. The DAW control channel must be updated before the clash
// flags, which depend on it.
constexpr int kLinearTaper = 0;
constexpr int kAudioTaper = 1;

// mCount is the number of names in use. The harmonisers fill two of the six places and the rest
// are null pointers, so an index has to be checked against mCount before mNames is read.
struct sDuvParameterNames {
    cFXDriverHolder::eUIFxType mType;
    std::size_t mCount;
    std::array<const char*, 6> mNames;
};

const sDuvParameterNames kDuvParameterNames[] = {
    {cFXDriverHolder::DUV_VOCAL_GRIDDER, 6, {"Key", "Scale", "Speed", "Time Tolerance", "Pitch Tolerance", "Bypass"}},
    {cFXDriverHolder::DUV_VOCAL_TUNER, 6, {"Key", "Scale", "Retune", "Transition", "Correction", "Bypass"}},
    // The hybrid shifter has no key: its two voices' pitch and formant, their spread and the bypass.
    {cFXDriverHolder::DUV_VOCAL_SHIFTER,
     6,
     {"Left Semitone", "Left Formant", "Right Semitone", "Right Formant", "Width", "Bypass"}},
    {cFXDriverHolder::DUV_HARMONISER2, 2, {"Key", "Scale"}},
    {cFXDriverHolder::DUV_HARMONISER4, 2, {"Key", "Scale"}},
};

// True for the messages after which the edit state is reloaded as a whole instead of passing one
// value to one driver.
bool IsRecallOrRefresh(UBYTE dest, UBYTE param)
{
    return (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) ||
           (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL));
}

} // namespace

cQtMidiManager::cQtMidiManager(QObject* parent)
    : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mDuvMidiChannels(kNumDuvUnits, 0),
      mDuvMidiChannelUnavailable(kNumDuvUnits, false)
{
    mFaderLawModel = new cMenuModel(QStringLiteral("FaderLawModel"), this);
    // The fader law's driver value is used directly as the menu index, so the items have to be
    // added in the order of their values: linear at 0, audio at 1.
    mFaderLawModel->AddItem(QStringLiteral("Linear Taper"), 0, kLinearTaper);
    mFaderLawModel->AddItem(QStringLiteral("Audio Taper"), 0, kAudioTaper);
    {
        // The lock covers the drivers, their connections and the entry points. It is released
        // before the first evaluation below, where ReadMirror takes it for itself.
        sSystemDataLock lock;
        mCleaner = new cDriverCleaner(this);
        if (CreateOrReassignDriver(mCleaner, &mMainMidiChannelDriver, PARAM_MIDI_MAIN_CHANNEL, DEST_MIDI, 0, 0, 0,
                                   false, false, CMNET_OBJ_SCAN_ON_REQUEST))
            emit mainMidiChannelDriverChanged();
        for (int unit = 0; unit < kNumDuvUnits; ++unit) {
            // Units 0 to 3 are addressed as channels 8 to 11. ReadMirror, the entry points and
            // EntrypointMessage use the same offset and have to change together with this one.
            const auto channel = static_cast<UBYTE>(kFirstDuvChannel + unit);
            if (CreateOrReassignDriver(mCleaner, &mDuvMidiChannelDrivers[unit], PARAM_MIDI_DUV_CHANNEL, DEST_MIDI,
                                       channel, 0, channel, true, false, CMNET_OBJ_SCAN_ON_REQUEST))
                emit duvMidiChannelDriversChanged();
        }
        if (CreateOrReassignDriver(mCleaner, &mNprnFaderLawDriver, PARAM_MIDI_NRPN_FADER_LAW, DEST_MIDI, 0, 0, 0,
                                   false, false, CMNET_OBJ_SCAN_ON_REQUEST))
            emit nprnFaderLawDriverChanged();

        // Values the console changes replace the user's pending edit of that value.
        for (int unit = 0; unit < kNumDuvUnits; ++unit) {
            connect(mDuvMidiChannelDrivers[unit], &iQtValueDriverInterface::valueChanged, this, [this, unit] {
                if (mDuvMidiChannelDrivers[unit])
                    setDUVMidiChannels(static_cast<UBYTE>(unit),
                                       static_cast<UBYTE>(mDuvMidiChannelDrivers[unit]->value()));
            });
        }
        connect(mMainMidiChannelDriver, &iQtValueDriverInterface::valueChanged, this,
                &cQtMidiManager::SetMainMidiChannelSlot);
        connect(mNprnFaderLawDriver, &iQtValueDriverInterface::valueChanged, this,
                &cQtMidiManager::UpdateNPRNFaderLawModel);
        // The law's pending edit has no member of its own: it is the menu's current index. A pick
        // in the menu therefore reaches the apply and cancel decision only through this signal.
        connect(mFaderLawModel, &cMenuItemInterfaceModel::currentIndexChanged, this,
                &cQtMidiManager::SetShowApplyCancelSlot);

        // Registered after the drivers are made and still under the lock, so no message is handled
        // while they are being set up.
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
        AddEntrypoint(DEST_MIDI, PARAM_MIDI_MAIN_CHANNEL, 0);
        AddEntrypoint(DEST_MIDI, PARAM_MIDI_NRPN_FADER_LAW, 0);
        for (int unit = 0; unit < kNumDuvUnits; ++unit)
            AddEntrypoint(DEST_MIDI, PARAM_MIDI_DUV_CHANNEL, static_cast<UWORD>(kFirstDuvChannel + unit));
    }
    // The main channel and the units all start at 0, so the DAW control channel becomes 1 and
    // every unit that has a driver is first marked as clashing, until it gets another channel.
    UpdateDAWControlMidiChannel();
    for (int unit = 0; unit < kNumDuvUnits; ++unit)
        UpdateDUVMidiChannelUnavailable(static_cast<UBYTE>(unit));
    if (mFaderLawModel->items()->count() > 0 && mNprnFaderLawDriver)
        SetFaderLawIndex(mNprnFaderLawDriver->value());
    EvaluateShowApplyCancel();
}

cQtMidiManager::~cQtMidiManager()
{
    // EntrypointMessage runs under this lock too, so it cannot overlap with the teardown.
    sSystemDataLock lock;
    // The entry points go first, so that no recall reaches a manager being taken apart.
    ClearEntrypoints();
    mCleaner->CleanProperties();
    emit mainMidiChannelDriverChanged();
    emit duvMidiChannelDriversChanged();
    emit nprnFaderLawDriverChanged();
}

cParamDriver* cQtMidiManager::DuvMidiChannelDriver(int Unit) const
{
    return Unit >= 0 && Unit < kNumDuvUnits ? mDuvMidiChannelDrivers[Unit] : nullptr;
}

// One lock spans all the reads, so the values belong together. Without a system or a MIDI
// recipient mValid stays false; callers then offer no apply or cancel, or leave the edit state as
// it is.
cQtMidiManager::sMirror cQtMidiManager::ReadMirror()
{
    sMirror mirror;
    cCMNet2SystemBase* system = GetCMNet2System();
    const cRecipientBase* recipient = system ? system->GetRecipient(DEST_MIDI) : nullptr;
    if (!recipient)
        return mirror;
    sSystemDataLock lock;
    mirror.mValid = true;
    mirror.mMain = static_cast<UBYTE>(recipient->GetNVValueForParam(0, 0, PARAM_MIDI_MAIN_CHANNEL, nullptr));
    mirror.mFaderLaw = static_cast<UBYTE>(recipient->GetNVValueForParam(0, 0, PARAM_MIDI_NRPN_FADER_LAW, nullptr));
    for (int unit = 0; unit < kNumDuvUnits; ++unit)
        mirror.mDuv[unit] = static_cast<UBYTE>(
            recipient->GetNVValueForParam(UWORD(kFirstDuvChannel + unit), 0, PARAM_MIDI_DUV_CHANNEL, nullptr));
    return mirror;
}

void cQtMidiManager::EvaluateShowApplyCancel()
{
    const sMirror mirror = ReadMirror();
    bool differs = false;
    if (mirror.mValid) {
        // A value without a driver is left out of the comparison, since it could not be applied.
        for (int unit = 0; unit < kNumDuvUnits; ++unit)
            differs = differs || (mDuvMidiChannelDrivers[unit] && mDuvMidiChannels[unit] != mirror.mDuv[unit]);
        if (mMainMidiChannelDriver)
            differs = differs || mMainMidiChannel != mirror.mMain;
        if (mNprnFaderLawDriver)
            differs = differs || mFaderLawModel->currentIndex() != mirror.mFaderLaw;
    }
    // One clashing unit withholds apply and cancel for all settings. With a unit on 6, editing the
    // main channel from 2 to 5 moves the DAW control channel to 6, so nothing is offered although
    // the main channel differs.
    const bool show = differs && !mDuvMidiChannelUnavailable.contains(true);
    if (show == mShowApplyCancel)
        return;
    mShowApplyCancel = show;
    emit showApplyCancelChanged();
}

void cQtMidiManager::setMainMidiChannel(UBYTE Channel)
{
    if (Channel != mMainMidiChannel) {
        mMainMidiChannel = Channel;
        emit mainMidiChannelChanged();
        // This has to come before the units are checked. When the main channel goes from 4 to 5, a
        // unit on 6 clashes with the new DAW control channel, which a check against the old value
        // 5 would miss.
        UpdateDAWControlMidiChannel();
        for (int unit = 0; unit < kNumDuvUnits; ++unit)
            UpdateDUVMidiChannelUnavailable(static_cast<UBYTE>(unit));
    }
    // Runs for an unchanged channel as well, because the mirror may have moved since the last
    // comparison.
    EvaluateShowApplyCancel();
}

void cQtMidiManager::setDUVMidiChannels(UBYTE Index, UBYTE DUVMidiChannels)
{
    if (Index >= kNumDuvUnits)
        return;
    if (DUVMidiChannels != mDuvMidiChannels[Index]) {
        mDuvMidiChannels[Index] = DUVMidiChannels;
        emit duvMidiChannelsChanged();
        UpdateDUVMidiChannelUnavailable(Index);
    }
    EvaluateShowApplyCancel();
}

void cQtMidiManager::UpdateDUVMidiChannelUnavailable(UBYTE DUVUnit)
{
    if (DUVUnit >= kNumDuvUnits || !mDuvMidiChannelDrivers[DUVUnit])
        return;
    const UBYTE channel = mDuvMidiChannels[DUVUnit];
    // With the main channel at 15 the DAW control channel is 0, so a unit on either is
    // unavailable. Units are not compared with each other. A unit set to 255 never matches the DAW
    // control channel, which stays below 16.
    const bool unavailable = channel == mMainMidiChannel || channel == mDawControlMidiChannel;
    if (unavailable == mDuvMidiChannelUnavailable[DUVUnit])
        return;
    mDuvMidiChannelUnavailable[DUVUnit] = unavailable;
    emit duvMidiChannelUnavailableChanged();
    // The flag takes part in the decision, so a change of it can show or hide apply and cancel
    // even when no edited value changed.
    EvaluateShowApplyCancel();
}

void cQtMidiManager::UpdateDAWControlMidiChannel()
{
    // The channel after the main one, wrapping at the end: 4 gives 5 and 15 gives 0.
    const auto daw = static_cast<UBYTE>((mMainMidiChannel + 1) % kNumMidiChannels);
    if (daw == mDawControlMidiChannel)
        return;
    mDawControlMidiChannel = daw;
    emit dawControlMidiChannelChanged();
}

void cQtMidiManager::SetFaderLawIndex(int Index)
{
    mFaderLawModel->setCurrentIndex(Index);
}

void cQtMidiManager::UpdateNPRNFaderLawModel()
{
    if (mFaderLawModel->items()->count() > 0 && mNprnFaderLawDriver)
        SetFaderLawIndex(mNprnFaderLawDriver->value());
    EvaluateShowApplyCancel();
}

void cQtMidiManager::SetMainMidiChannelSlot()
{
    if (mMainMidiChannelDriver)
        setMainMidiChannel(static_cast<UBYTE>(mMainMidiChannelDriver->value()));
}

void cQtMidiManager::SetShowApplyCancelSlot()
{
    EvaluateShowApplyCancel();
}

void cQtMidiManager::evaluateApplyCancelFromQML()
{
    EvaluateShowApplyCancel();
}

void cQtMidiManager::applyChanges()
{
    if (!mMainMidiChannelDriver || !mNprnFaderLawDriver)
        return;
    for (int unit = 0; unit < kNumDuvUnits; ++unit) {
        cParamDriver* driver = mDuvMidiChannelDrivers[unit];
        // Only values that differ from the driver's are written.
        if (driver && driver->value() != mDuvMidiChannels[unit])
            driver->setValue(mDuvMidiChannels[unit]);
    }
    if (mMainMidiChannelDriver->value() != mMainMidiChannel)
        mMainMidiChannelDriver->setValue(mMainMidiChannel);
    const int law = mFaderLawModel->currentIndex();
    // A negative index means no law is selected; cast to UWORD it would turn into a large value.
    if (law >= 0 && mNprnFaderLawDriver->value() != law)
        mNprnFaderLawDriver->setValue(static_cast<UWORD>(law));
    if (!mShowApplyCancel)
        return;
    mShowApplyCancel = false;
    emit showApplyCancelChanged();
}

void cQtMidiManager::cancelChanges()
{
    if (!mMainMidiChannelDriver || !mNprnFaderLawDriver)
        return;
    for (int unit = 0; unit < kNumDuvUnits; ++unit) {
        if (mDuvMidiChannelDrivers[unit])
            setDUVMidiChannels(static_cast<UBYTE>(unit), static_cast<UBYTE>(mDuvMidiChannelDrivers[unit]->value()));
    }
    // Updates the clash flags of all units again if the main channel changes, so it does not
    // matter that the units were restored against the edited one.
    setMainMidiChannel(static_cast<UBYTE>(mMainMidiChannelDriver->value()));
    SetFaderLawIndex(mNprnFaderLawDriver->value());
    EvaluateShowApplyCancel();
}

void cQtMidiManager::ReloadFromMirror()
{
    const sMirror mirror = ReadMirror();
    if (!mirror.mValid)
        return;
    setMainMidiChannel(mirror.mMain);
    for (int unit = 0; unit < kNumDuvUnits; ++unit)
        setDUVMidiChannels(static_cast<UBYTE>(unit), mirror.mDuv[unit]);
    // No closing evaluation is needed: both setters end with one, and a change of the menu index
    // starts another through its signal.
    SetFaderLawIndex(mirror.mFaderLaw);
}

void cQtMidiManager::EntrypointMessage(cCMNetMessage& message)
{
    // Checked before any byte of the message is read.
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    const UBYTE channel = message.At(ParamMsg::kChannel);
    // The mirror is read when the queued call runs, not here. With this object as the context, Qt
    // drops the call if the manager is destroyed first.
    if (IsRecallOrRefresh(dest, param)) {
        // The edit state and the fader-law model belong to the GUI thread.
        QMetaObject::invokeMethod(this, [this] { ReloadFromMirror(); }, Qt::QueuedConnection);
        return;
    }
    if (dest != DEST_MIDI)
        return;
    switch (param) {
    case PARAM_MIDI_MAIN_CHANNEL:
        mMainMidiChannelDriver->SetValue(channel, false);
        return;
    case PARAM_MIDI_NRPN_FADER_LAW:
        mNprnFaderLawDriver->SetValue(channel, false);
        return;
    case PARAM_MIDI_DUV_CHANNEL:
        // The range check guards the array index: channel 10 is unit 2, while 7 or 12 would fall
        // outside the four drivers.
        if (channel >= kFirstDuvChannel && channel < kFirstDuvChannel + kNumDuvUnits) {
            if (cParamDriver* driver = mDuvMidiChannelDrivers[channel - kFirstDuvChannel])
                driver->SetValue(message.At(ParamMsg::kValueLo), false);
        }
        return;
    default:
        return;
    }
}

QString cQtMidiManager::duvMidiParameters(cFXDriverHolder::eUIFxType UIFxType, UBYTE Index)
{
    for (const sDuvParameterNames& program : kDuvParameterNames) {
        // For the two-voice harmoniser, index 1 gives "Scale" and index 2 an empty string. A type
        // that is not in the table also gives an empty string.
        if (program.mType == UIFxType)
            return Index < program.mCount ? QString::fromLatin1(program.mNames[Index]) : QString();
    }
    return {};
}

#include "moc_QtMidiManager.cpp"
