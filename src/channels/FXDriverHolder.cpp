// FX holder: binding to the selected FX unit, the program's display data, tap tempo and global key.
#include "FXDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "DynEQDriverHolder.h"
#include "EQBandTables.h"
#include "FXDefinitions.h"
#include "FXRecipient.h"
#include "FXTapHelper.h"
#include "FxBinding.h"
#include "FxSideChainDriverPackage.h"
#include "MBCDriverHolder.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "QtFXPresetNameDriver.h"
#include "QtFxBackPanelDriver.h"
#include "QtTapTempoTimer.h"
#include "SystemDataLock.h"

#include <cstring>

using namespace FxBinding;
using namespace AppDomain::Metering;
using EQBand::DropMember;

namespace {

// Dry and wet level are addressed like the slot drivers, with the FX unit as channel, but by
// parameter numbers of their own.
constexpr UBYTE kFxDryLevelParam = 13;
constexpr UBYTE kFxWetLevelParam = 14;

// Keys of the two key rows (pitch classes 0-11, C to B); the sharp row has a spacer at button 2.
constexpr int kKeySpacer = -1;
// The array index is the button position and the value is the key: sharp button 3 gives 6, while
// button 2 holds the spacer and gives no key.
constexpr int kSharpRowKeys[cFXDriverHolder::kSharpKeys] = {1, 3, kKeySpacer, 6, 8, 10};
constexpr int kNaturalRowKeys[cFXDriverHolder::kNaturalKeys] = {0, 2, 4, 5, 7, 9, 11};

// One row pairs a program type reported by the DSP with the panel that shows it.
struct sProgUiType {
    UBYTE mProgType;
    cFXDriverHolder::eUIFxType mUiType;
};
// The program types have gaps and do not follow the panel numbers, so the table is searched and
// not indexed. Types 2 to 5 share one panel. A type without a row ends up as NONE, so a new
// program needs a row here before its panel can appear.
constexpr sProgUiType kProgUiTypes[] = {
    {2, cFXDriverHolder::REVERB},
    {3, cFXDriverHolder::REVERB},
    {4, cFXDriverHolder::REVERB},
    {5, cFXDriverHolder::REVERB},
    {6, cFXDriverHolder::FLANGE},
    {7, cFXDriverHolder::CHORUS},
    {8, cFXDriverHolder::ADT},
    {9, cFXDriverHolder::SYMP_CHORUS},
    {10, cFXDriverHolder::VOVEDEZA},
    {11, cFXDriverHolder::GATED_VERB},
    {12, cFXDriverHolder::PHASER},
    {13, cFXDriverHolder::DE_ESSER},
    {17, cFXDriverHolder::DYN_EQ},
    {18, cFXDriverHolder::MULTI_BAND_4},
    {19, cFXDriverHolder::MULTI_BAND_3},
    {21, cFXDriverHolder::BUCKETBRIGADE},
    {22, cFXDriverHolder::DELAY},
    {23, cFXDriverHolder::ECHO},
    {28, cFXDriverHolder::DUV_SPACES},
    {29, cFXDriverHolder::DUV_PLATE},
    {30, cFXDriverHolder::DUV_VOCAL_TUNER},
    {34, cFXDriverHolder::DUV_HARMONISER4},
    {35, cFXDriverHolder::DUV_HARMONISER2},
    {36, cFXDriverHolder::DUV_VOCAL_SHIFTER},
    {40, cFXDriverHolder::DUV_VOCAL_GRIDDER},
    {42, cFXDriverHolder::DUV_AMPCABDISTORTION},
    {43, cFXDriverHolder::DUV_SATURATOR},
    {46, cFXDriverHolder::DUV_ONEKNOB_SATURATOR},
    {47, cFXDriverHolder::DUV_ONEKNOB_SPACES_ROOM},
    {48, cFXDriverHolder::DUV_ONEKNOB_PLATE},
    {49, cFXDriverHolder::DUV_ONEKNOB_SPACES_HALL},
    {50, cFXDriverHolder::DUV_ONEKNOB_PLATE_VOCAL},
};

// A text field of the definitions, up to its first NUL.
QString FixedText(const char* text, std::size_t size)
{
    // The length is capped at the field size, so a name that fills its field without a closing NUL
    // is not read past its end.
    return QString::fromLatin1(text, qsizetype(strnlen(text, size)));
}

} // namespace

// The order matters: the cleaner must exist before the first CreateOrReassignDriver call and the
// tap limits before the timers that take them. SetChannel comes last because it uses the
// side-chain package, the slot list, the meter lists and the timers made above it.
cFXDriverHolder::cFXDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mChannel(Channel)
{
    // Channel numbers are turned into a zero-based unit, so number 1 gives unit 0; without a
    // channel unit 0 is used. This is only a starting value, since SetChannel points the package
    // at the unit from FxUnitOf.
    const auto unit = static_cast<UBYTE>(Channel ? Channel->channelNumber() - 1 : 0);
    mFxSideChainDriverPackage = new cFxSideChainDriverPackage(ChannelManager, unit, nullptr);
    mFxParamDriverList = new QQmlObjectListModel<cParamDriver>(this);
    // The sizes set here decide how many meters UpdateDUVMeterDrivers binds, as its loops run over
    // the lists. The entries are null until the first FX strip is bound.
    mDuvHarm4VoiceMeters.resize(4);
    mDuvHarm2VoiceMeters.resize(2);
    mDuvSaturatorMeters.resize(4);
    mCleaner = new cDriverCleaner(this);
    mTapMin = cFXTapHelper::GetTapTempoMin();
    mTapMax = cFXTapHelper::GetTapTempoMax();

    // Global tap time belongs to the console and not to a unit, so it is bound once here and
    // SetChannel leaves it alone.
    CreateOrReassignDriver(mCleaner, &mGlobalTapDriver, PARAM_FX_GLOBAL_DELAY_TIME, DEST_FX, 0, 0, 0, false, false,
                           CMNET_OBJ_SCAN_ON_REQUEST);
    mGlobalTapTempoTimer = new cQtTapTempoTimer(mGlobalTapDriver, mTapMin, mTapMax);
    // The side timers start without a driver and with an empty range; UpdateTapTempoDrivers
    // supplies both once a tap-delay program is found.
    mLeftTapTempoTimer = new cQtTapTempoTimer(nullptr, 0, 0);
    mRightTapTempoTimer = new cQtTapTempoTimer(nullptr, 0, 0);

    // Unlike the left and right LED meters, this one does not depend on the selected strip and is
    // kept until destruction.
    mGlobalTapLedMeter = new cMeteringDriver(METER_SOURCE_TAP_TEMPO, 0, METER_POINT_TAP_TEMPO, METERING_SIDE_LEFT);
    connect(mGlobalTapLedMeter, &cMeteringDriver::gainChanged, this, &cFXDriverHolder::globalTapTempoLedOnChanged);

    // Both rows get their full length now, so that later writes by button index stay inside the
    // lists. All zeros means that no key is lit.
    mGlobalKeyNatural = QList<UBYTE>(kNaturalKeys, 0);
    mGlobalKeySharp = QList<UBYTE>(kSharpKeys, 0);
    emit fxSideChainDriverPackageChanged();
    // Inside the constructor this runs this class's own SetChannel, even for a derived object.
    // With a null or non-audio channel it returns at once, leaving a holder that waits for its
    // first strip.
    SetChannel(Channel);
}

cFXDriverHolder::~cFXDriverHolder()
{
    {
        const sSystemDataLock lock;
        // This has to be set before CleanProperties, whose property reads would otherwise go
        // through the program lookup in uiFxType.
        mReleasing = true;
        mCleaner->CleanProperties();
        DropMember(this, mPresetNameDriver, &cFXDriverHolder::presetNameDriverChanged);
        DropMember(this, mFxBackPanelDriver, &cFXDriverHolder::fxBackPanelDriverChanged);
        // The timer properties are CONSTANT and have no change signal, so the timers are deleted
        // directly and their pointers cleared.
        delete mGlobalTapTempoTimer;
        delete mLeftTapTempoTimer;
        delete mRightTapTempoTimer;
        mGlobalTapTempoTimer = mLeftTapTempoTimer = mRightTapTempoTimer = nullptr;

        // Each row ties a meter member to the signal that tells QML it is gone. The address of the
        // member is stored, so DropMember works on the member itself and not on a copy. A new
        // single meter needs a row here as well.
        const std::pair<cMeteringDriver**, tNotify> meters[] = {
            {&mFxSpaceEchoMeter, &cFXDriverHolder::fxSpaceEchoMeterChanged},
            {&mFxVoveDezaInfraMeter, &cFXDriverHolder::fxVoveDezaInfraMeterChanged},
            {&mFxVoveDezaSubMeter, &cFXDriverHolder::fxVoveDezaSubMeterChanged},
            {&mFxPhaserLFOLMeter, &cFXDriverHolder::fxPhaserLFOLMeterChanged},
            {&mFxPhaserLFORMeter, &cFXDriverHolder::fxPhaserLFORMeterChanged},
            {&mFxDeEsserMeterDriver, &cFXDriverHolder::fxDeEsserMeterDriverChanged},
            {&mLeftTapTempoMeterDriver, &cFXDriverHolder::leftTapTempoMeterDriverChanged},
            {&mRightTapTempoMeterDriver, &cFXDriverHolder::rightTapTempoMeterDriverChanged},
            {&mDuvGridderPitchCorrCent, &cFXDriverHolder::duvGridderPitchCorrCentChanged},
            {&mDuvGridderPitchCorrNote, &cFXDriverHolder::duvGridderPitchCorrNoteChanged},
            {&mDuvTunerPitchCorrCent, &cFXDriverHolder::duvTunerPitchCorrCentChanged},
            {&mDuvTunerPitchCorrNote, &cFXDriverHolder::duvTunerPitchCorrNoteChanged},
            {&mDuvHarm2Confidence, &cFXDriverHolder::duvHarm2ConfidenceChanged},
            {&mDuvHarm2KeyDetection, &cFXDriverHolder::duvHarm2KeyDetectionChanged},
        };
        for (const auto& [member, notify] : meters)
            DropMember(this, *member, notify);
        const std::pair<QList<cMeteringDriver*>*, tNotify> lists[] = {
            {&mDuvHarm4VoiceMeters, &cFXDriverHolder::duvHarm4VoiceMetersChanged},
            {&mDuvHarm2VoiceMeters, &cFXDriverHolder::duvHarm2VoiceMetersChanged},
            {&mDuvSaturatorMeters, &cFXDriverHolder::duvSaturatorMetersChanged},
        };
        // Entries are taken by reference for the same reason: the list's own pointer has to be
        // handed over, because QML may read the list again while it is being emptied.
        for (const auto& [list, notify] : lists) {
            for (cMeteringDriver*& entry : *list)
                DropMember(this, entry, notify);
        }
        // This meter is not published itself; only the LED state is, and LedOn reads a null meter
        // as off.
        delete mGlobalTapLedMeter;
        mGlobalTapLedMeter = nullptr;
        // Both holders are children of this object, yet they are dropped here because QObject
        // would delete them only after this scope has released the lock.
        DropMember(this, mDynamicEqDrivers, &cFXDriverHolder::dynamicEqDriversChanged);
        DropMember(this, mMultibandDrivers, &cFXDriverHolder::multibandDriversChanged);
        // Only the rows go here, under the lock; the model is a child of this object and is
        // deleted with it later.
        mFxParamDriverList->deleteAll();
    }
    // Takes the data lock itself.
    DropMember(this, mFxSideChainDriverPackage, &cFXDriverHolder::fxSideChainDriverPackageChanged);
}

// A null or non-audio channel leaves the previous binding untouched and announces nothing. An
// audio strip that is no FX strip becomes the bound channel but skips the unit block, so the slot
// drivers and mFxUnit stay on the last FX unit while tap tempo is switched off.
void cFXDriverHolder::SetChannel(cAudioChannel* Channel)
{
    if (!Channel || !Channel->isAudioChannel())
        return;
    mChannel = Channel;
    mIsFxStrip = IsFxStrip(Channel);
    // Set before any driver is re-targeted, so that a program change heard on the way is noted in
    // mProgramMoved and not announced halfway through the move.
    mBinding = true;
    mProgramMoved = false;
    bool unitMoved = false;
    emit bindingChanged();
    if (mIsFxStrip) {
        const UBYTE unit = FxUnitOf(Channel);
        // The initial -1 equals no UBYTE, so the first FX strip counts as a change of unit. It
        // does not count as a move, because no unit was bound before: going from -1 to 3 leaves
        // unitMoved false, going from 3 to 5 sets it.
        if (mFxUnit != unit) {
            unitMoved = mFxUnit >= 0;
            mFxUnit = unit;
            emit fxUnitChanged();
        }
        BindParamList(unit);

        // An existing driver is re-targeted in place, so the pointer QML holds stays good and
        // needs no change signal.
        if (mPresetNameDriver) {
            mPresetNameDriver->Reassign(unit, true);
        } else {
            mPresetNameDriver = new cQtFXPresetNameDriver(unit, nullptr);
            emit presetNameDriverChanged();
        }
        if (CreateOrReassignDriver(mCleaner, &mDryLevelDriver, kFxDryLevelParam, DEST_FX, unit, 0, unit, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit dryLevelDriverChanged();
        if (CreateOrReassignDriver(mCleaner, &mWetLevelDriver, kFxWetLevelParam, DEST_FX, unit, 0, unit, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit wetLevelDriverChanged();

        // The key and scale are console-wide 32-bit settings: no channel to filter on. Made at the first
        // FX binding and announced then, so that QML bound while another strip was selected sees them.
        if (CreateOrReassignDriver(mCleaner, &mGlobalKeyDriver, PARAM_FX_GLOBAL_KEY, DEST_FX, 0, 0, 0, false, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST)) {
            // Clearing the old connections first keeps one key change from running the sync twice.
            disconnect(mGlobalKeyDriver, nullptr, this, nullptr);
            connect(mGlobalKeyDriver, &cParamDriver::valueChanged, this, &cFXDriverHolder::SyncGlobalKeyFromDriver,
                    Qt::UniqueConnection);
            // The connection reports later changes only, so the current key is read once by hand,
            // before the driver is announced, and the button rows already agree with it.
            SyncGlobalKeyFromDriver();
            emit globalKeyDriverChanged();
        }
        if (CreateOrReassignDriver(mCleaner, &mGlobalScaleDriver, PARAM_FX_GLOBAL_SCALE, DEST_FX, 0, 0, 0, false,
                                   false, CMNET_OBJ_SCAN_ON_REQUEST))
            emit globalScaleDriverChanged();

        // A re-targeted program-type driver announces a different program itself.
        if (CreateOrReassignDriver(mCleaner, &mProgTypeDriver, cCMNet2System::kParamFXProgType, DEST_REGISTRY, unit,
                                   0, unit, true, false, CMNET_OBJ_SCAN_NONE)) {
            connect(mProgTypeDriver, &cParamDriver::valueChanged, this, &cFXDriverHolder::ProgTypeChanged);
            // The first program is taken in by hand for the same reason. mBinding is still true
            // here, so a first program of type 3 against the initial 0 sets mProgramMoved, and
            // targetChanged follows at the end even though unitMoved is false.
            ProgTypeChanged();
            emit progTypeDriverChanged();
        }

        if (mFxBackPanelDriver) {
            mFxBackPanelDriver->Reassign(unit, true);
        } else {
            mFxBackPanelDriver = new cQtFxBackPanelDriver(unit, ChannelManager());
            emit fxBackPanelDriverChanged();
        }
        // The package exists since construction, so it is only pointed at the new unit; it also
        // needs the strip's channel index.
        mFxSideChainDriverPackage->updateDrivers(unit, static_cast<UBYTE>(Channel->channelIndex()));

        // Announced when made, so that QML bound before the first FX selection sees them.
        if (mDynamicEqDrivers) {
            mDynamicEqDrivers->SetChannel(Channel);
        } else {
            mDynamicEqDrivers = new cDynEQDriverHolder(Channel, ChannelManager(), this);
            emit dynamicEqDriversChanged();
        }
        if (mMultibandDrivers) {
            mMultibandDrivers->SetChannel(Channel);
        } else {
            mMultibandDrivers = new cMBCDriverHolder(Channel, ChannelManager(), this);
            emit multibandDriversChanged();
        }
        // The program meters are bound whichever program is loaded, so a later program change has
        // no meters to rebind. BindStripMeter reads mChannel, which therefore had to be set above.
        UpdateMVFXMeterDrivers();
        UpdateDUVMeterDrivers();
    }
    // These two calls sit outside the FX block on purpose: for any other audio strip they remove
    // the side LED meters and clear hasTapTempo.
    UpdateTapTempoMeterDrivers(mChannel);
    // Needed even after ProgTypeChanged may have run: if the old and new units hold the same
    // program, the type value does not differ, yet the tap and BPM drivers must still move to the
    // new unit.
    UpdateTapTempoDrivers();
    mBinding = false;
    emit bindingChanged();
    // Sent after binding has gone back to false, so listeners see a finished move, and sent once
    // even if both the unit and the program changed.
    if (unitMoved || mProgramMoved)
        emit targetChanged();
    mProgramMoved = false;
}

// Makes one driver per slot on the first call and re-targets the same drivers afterwards. Row
// number and slot number are equal, which ties each row to the same index in mFxParams.
void cFXDriverHolder::BindParamList(UBYTE Unit)
{
    if (mFxParamDriverList->count() > 0) {
        for (int slot = 0; slot < mFxParamDriverList->count(); ++slot)
            mFxParamDriverList->at(slot)->Reassign(Unit, UBYTE(slot), Unit, true);
        return;
    }
    QList<cParamDriver*> drivers;
    drivers.reserve(int(FXDefs::kNumSlots));
    for (std::size_t slot = 0; slot < FXDefs::kNumSlots; ++slot)
        drivers.append(new cParamDriver(PARAM_FX_PARAM_VALUE, DEST_FX, Unit, UBYTE(slot), Unit, true, true,
                                        CMNET_OBJ_SCAN_ON_REQUEST));
    // All rows are added in one call, so views on the model do not see a half-filled list.
    mFxParamDriverList->append(drivers);
}

// Refreshes all that depends on the program, and repeats those signals even if the type is
// unchanged; only targetChanged needs a real change. It runs from the driver's valueChanged and
// directly from SetChannel.
void cFXDriverHolder::ProgTypeChanged()
{
    if (!mProgTypeDriver)
        return;
    const UBYTE previous = mProgType;
    // Only the low byte carries the type here: 0x0116 would give 0x16, which is 22 and selects
    // DELAY.
    mProgType = static_cast<UBYTE>(mProgTypeDriver->GetValue() & 0xFF);
    const bool moved = mProgType != previous;
    // Done before the name and panel signals, so that a panel reacting to them finds the tap
    // drivers of the new program.
    UpdateTapTempoDrivers();
    const sMVFXProgramDefinition& program = GetFXProgramDefinition(mProgType);
    mProgName = FixedText(program.mName, sizeof program.mName);
    emit progNameChanged();
    // The names and ranges have no signal of their own, so the table must be refilled before
    // uiFxTypeChanged brings up a panel that asks for them.
    UpdateParamTable();
    emit uiFxTypeChanged();
    // This relies on the DUV panels being numbered from DUV_SPACES upwards: type 28 gives 16 and
    // true, type 22 gives DELAY, 2, and false.
    mDuvBackPanelOptions = uiFxTypeFromDSPProgType(mProgType) >= DUV_SPACES;
    emit duvBackPanelOptionsChanged();
    if (moved && mBinding)
        mProgramMoved = true;
    else if (moved)
        emit targetChanged();
}

void cFXDriverHolder::UpdateParamTable()
{
    for (std::size_t slot = 0; slot < FXDefs::kNumSlots; ++slot) {
        const std::uint32_t id = GetFXProgramParamSlot(mProgType, std::uint32_t(slot)).mParamType;
        sFxParam& entry = mFxParams[slot];
        // Id 0 or one beyond the definitions marks a slot without a parameter. The whole entry is
        // reset, since the name and range of the previous program would otherwise remain, and the
        // lookup below is not made with an index out of range.
        if (id == 0 || id >= FXDefs::kNumParamTypes) {
            entry = {};
            continue;
        }
        const sMVFXParamDefinition& param = GetFXParamDefinition(id);
        entry = {true, FixedText(param.mName, sizeof param.mName), param.mMin, param.mMax};
    }
}

cFXDriverHolder::eUIFxType cFXDriverHolder::uiFxTypeFromDSPProgType(UBYTE ProgType)
{
    for (const sProgUiType& row : kProgUiTypes) {
        if (row.mProgType == ProgType)
            return row.mUiType;
    }
    // An empty or bypassed rack is a unit's ordinary state, read on every look at the strip; only a
    // program type the family does not know is worth a line.
    if (ProgType != MVFX_PROG_EMPTY_RACK && ProgType != MVFX_PROG_BYPASS)
        LOG_ERROR("%s Unknown DSPProgType:%d", "uiFxTypeFromDSPProgType", int(ProgType));
    return NONE;
}

void cFXDriverHolder::UpdateTapTempoDrivers()
{
    const auto progType = static_cast<eMVFXProgType>(mProgType);
    // The strip test also protects FxUnitOf below, which is asked only for FX strips.
    const bool tap = mIsFxStrip && cFXTapHelper::IsTapDelayProgType(progType);
    if (tap != mHasTapTempo) {
        mHasTapTempo = tap;
        emit hasTapTempoChanged();
    }
    // Without tap tempo the slot drivers and timers keep their last target; hasTapTempo tells the
    // panels not to use them.
    if (!mHasTapTempo)
        return;
    const UBYTE unit = FxUnitOf(mChannel);
    bool leftBpmMade = false;
    bool rightBpmMade = false;
    {
        // ProgTypeChanged can arrive by signal, so the lock is taken here too; on the way through
        // SetChannel it nests inside the caller's lock. The two flags carry the BPM results out,
        // so that the signals are sent after this scope ends.
        const sSystemDataLock lock;
        // The slot that holds the delay time differs by program and side, so it is looked up anew
        // on each call; true asks for the left side.
        BindSlotDriver(mCleaner, mLeftTapDelayDriver, unit,
                       UBYTE(cFXTapHelper::GetTapDelayParameter(progType, unit, true)));
        BindSlotDriver(mCleaner, mRightTapDelayDriver, unit,
                       UBYTE(cFXTapHelper::GetTapDelayParameter(progType, unit, false)));
        leftBpmMade = BindSlotDriver(mCleaner, mLeftBpmDriver, unit,
                                     UBYTE(cFXTapHelper::GetBpmDelayParameter(progType, unit, true)));
        rightBpmMade = BindSlotDriver(mCleaner, mRightBpmDriver, unit,
                                      UBYTE(cFXTapHelper::GetBpmDelayParameter(progType, unit, false)));
    }
    if (leftBpmMade)
        emit leftBpmDriverChanged();
    if (rightBpmMade)
        emit rightBpmDriverChanged();
    // The timers come last because they take the pointers bound just above.
    mLeftTapTempoTimer->SetDriver(mLeftTapDelayDriver, mTapMin, mTapMax);
    mRightTapTempoTimer->SetDriver(mRightTapDelayDriver, mTapMin, mTapMax);
}

// Announces a meter whether it was made or only re-targeted, and stays silent when binding failed.
// Callers that fill a list pass Announce as false and send one signal after the loop.
void cFXDriverHolder::BindStripMeter(cMeteringDriver*& Member, int Point, int Side, tNotify Notify, bool Announce)
{
    if (BindMeter(Member, mChannel, Point, static_cast<eMeteringSide>(Side)) != eMeterBind::Failed && Announce)
        emit(this->*Notify)();
}

void cFXDriverHolder::UpdateMVFXMeterDrivers()
{
    BindStripMeter(mFxSpaceEchoMeter, METER_POINT_FX_SPACE_ECHO, METERING_SIDE_LEFT,
                   &cFXDriverHolder::fxSpaceEchoMeterChanged);
    BindStripMeter(mFxVoveDezaInfraMeter, METER_POINT_FX_BASS_INFRA, METERING_SIDE_LEFT,
                   &cFXDriverHolder::fxVoveDezaInfraMeterChanged);
    BindStripMeter(mFxVoveDezaSubMeter, METER_POINT_FX_BASS_SUB, METERING_SIDE_LEFT,
                   &cFXDriverHolder::fxVoveDezaSubMeterChanged);
    BindStripMeter(mFxDeEsserMeterDriver, METER_POINT_FX_DE_ESSER, METERING_SIDE_LEFT,
                   &cFXDriverHolder::fxDeEsserMeterDriverChanged);
    BindStripMeter(mFxPhaserLFOLMeter, METER_POINT_FX_PHASER_LFO_LEFT, METERING_SIDE_LEFT,
                   &cFXDriverHolder::fxPhaserLFOLMeterChanged);
    BindStripMeter(mFxPhaserLFORMeter, METER_POINT_FX_PHASER_LFO_RIGHT, METERING_SIDE_RIGHT,
                   &cFXDriverHolder::fxPhaserLFORMeterChanged);
}

// Pitch, confidence and key readings use the raw-byte side, while the voice and saturator meters
// are bound as left-side levels.
void cFXDriverHolder::UpdateDUVMeterDrivers()
{
    BindStripMeter(mDuvGridderPitchCorrCent, METER_POINT_GRIDDER_PITCH_CENT, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvGridderPitchCorrCentChanged);
    BindStripMeter(mDuvGridderPitchCorrNote, METER_POINT_GRIDDER_PITCH_NOTE, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvGridderPitchCorrNoteChanged);
    BindStripMeter(mDuvTunerPitchCorrCent, METER_POINT_TUNER_PITCH_CENT, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvTunerPitchCorrCentChanged);
    BindStripMeter(mDuvTunerPitchCorrNote, METER_POINT_TUNER_PITCH_NOTE, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvTunerPitchCorrNoteChanged);
    // The list index is added to the first point, so voice 3 reads METER_POINT_HARM4_VOICE_1 + 3.
    // The points of one group must stay consecutive.
    for (int voice = 0; voice < mDuvHarm4VoiceMeters.size(); ++voice)
        BindStripMeter(mDuvHarm4VoiceMeters[voice], METER_POINT_HARM4_VOICE_1 + voice, METERING_SIDE_LEFT,
                       &cFXDriverHolder::duvHarm4VoiceMetersChanged, false);
    emit duvHarm4VoiceMetersChanged();
    for (int voice = 0; voice < mDuvHarm2VoiceMeters.size(); ++voice)
        BindStripMeter(mDuvHarm2VoiceMeters[voice], METER_POINT_HARM2_VOICE_1 + voice, METERING_SIDE_LEFT,
                       &cFXDriverHolder::duvHarm2VoiceMetersChanged);
    BindStripMeter(mDuvHarm2Confidence, METER_POINT_HARM2_CONFIDENCE, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvHarm2ConfidenceChanged);
    BindStripMeter(mDuvHarm2KeyDetection, METER_POINT_HARM2_KEY, METERING_SIDE_RAW_BYTE,
                   &cFXDriverHolder::duvHarm2KeyDetectionChanged);
    for (int meter = 0; meter < mDuvSaturatorMeters.size(); ++meter)
        BindStripMeter(mDuvSaturatorMeters[meter], METER_POINT_SATURATOR_1 + meter, METERING_SIDE_LEFT,
                       &cFXDriverHolder::duvSaturatorMetersChanged, false);
    emit duvSaturatorMetersChanged();
}

void cFXDriverHolder::ReplaceTapLedMeter(cMeteringDriver*& Member, int Source, int Index, int Side,
                                         tNotify LedNotify, tNotify MeterNotify)
{
    // The old meter is kept until both signals have run, so that bindings re-read the property and
    // let go of the old pointer before it is deleted. On a strip without FX the member stays null
    // and the LED reads as off.
    cMeteringDriver* old = Member;
    Member = nullptr;
    if (mIsFxStrip) {
        Member = new cMeteringDriver(static_cast<eMeterSource>(Source), Index, METER_POINT_TAP_TEMPO,
                                     static_cast<eMeteringSide>(Side));
        // A gain change is passed straight on as the LED signal; the state itself is worked out by
        // LedOn when it is read.
        connect(Member, &cMeteringDriver::gainChanged, this, LedNotify);
    }
    emit(this->*LedNotify)();
    emit(this->*MeterNotify)();
    delete old;
}

void cFXDriverHolder::UpdateTapTempoMeterDrivers(cAudioChannel* Strip)
{
    // Source has no value until GetMeterSourceParameters succeeds, so it must not be used before
    // that test. On failure the present LED meters are kept.
    eMeterSource source;
    int index = 0;
    if (!Strip || !Strip->GetMeterSourceParameters(source, index)) {
        LOG_ERROR("Unable to get meter source parameters");
        return;
    }
    // The LED meters are always made anew.
    ReplaceTapLedMeter(mLeftTapTempoMeterDriver, source, index, METERING_SIDE_LEFT,
                       &cFXDriverHolder::leftTapTempoLedOnChanged, &cFXDriverHolder::leftTapTempoMeterDriverChanged);
    ReplaceTapLedMeter(mRightTapTempoMeterDriver, source, index, METERING_SIDE_RIGHT,
                       &cFXDriverHolder::rightTapTempoLedOnChanged, &cFXDriverHolder::rightTapTempoMeterDriverChanged);
}

bool cFXDriverHolder::LedOn(const cMeteringDriver* Meter)
{
    // The limit itself counts as on: a gain of -1536 lights the LED and -1537 does not. With -6 dB
    // at -1536, one dB is 256 steps.
    return Meter && Meter->gain() >= kTapLedOnGain;
}

const cFXDriverHolder::sFxParam* cFXDriverHolder::ParamEntry(int fxParamIdx) const
{
    // QML may pass any index: outside the table reads as an empty entry.
    return fxParamIdx >= 0 && fxParamIdx < kParamTableSize ? &mFxParams[std::size_t(fxParamIdx)] : nullptr;
}

QString cFXDriverHolder::fxParamName(int fxParamIdx) const
{
    // An index outside the table and a slot without a parameter both give an empty name, so
    // callers cannot tell the two apart.
    const sFxParam* entry = ParamEntry(fxParamIdx);
    return entry ? entry->mName : QString();
}

UWORD cFXDriverHolder::fxParamMin(int fxParamIdx) const
{
    const sFxParam* entry = ParamEntry(fxParamIdx);
    return entry ? entry->mMin : UWORD(0);
}

UWORD cFXDriverHolder::fxParamMax(int fxParamIdx) const
{
    const sFxParam* entry = ParamEntry(fxParamIdx);
    return entry ? entry->mMax : UWORD(0);
}

QColor cFXDriverHolder::colorFromUIFxType(eUIFxType FxType) const
{
    constexpr QColor kGrey(117, 117, 117);
    switch (FxType) {
    case REVERB:
        return QColor(70, 0, 100);
    case DELAY:
        return QColor(35, 75, 131);
    case FLANGE:
        return QColor(186, 68, 179);
    case CHORUS:
        return QColor(136, 211, 214);
    case ADT:
        return QColor(76, 76, 76);
    case SYMP_CHORUS:
        return QColor(57, 59, 59);
    case GATED_VERB:
        return QColor(31, 31, 31);
    case PHASER:
        return kGrey;
    default:
        break;
    }
    // A test on enum numbers, 13 to 23 inclusive, so moving a panel into or out of that span
    // changes its colour. DYN_EQ at 12 and DUV_SATURATOR at 24 fall through to transparent.
    if (FxType >= VOVEDEZA && FxType <= DUV_HARMONISER4)
        return kGrey;
    // NONE, the dynamics programs and the later DUV programs draw no panel colour.
    return QColor(0, 0, 0, 0);
}

// Ignored until the first FX strip has been bound, as the key driver does not exist before that.
// Sharp button 4, for example, lights that button and writes key 8.
void cFXDriverHolder::setGlobalKey(UBYTE Index, bool SharpNote)
{
    if (!mGlobalKeyDriver)
        return;
    const int count = SharpNote ? kSharpKeys : kNaturalKeys;
    // Buttons outside the row, and the sharp row's spacer, are no keys.
    if (Index >= count)
        return;
    const int key = SharpNote ? kSharpRowKeys[Index] : kNaturalRowKeys[Index];
    if (key == kKeySpacer)
        return;
    // Both rows are cleared because the two share one key, so a press in one row must put out a
    // light in the other.
    mGlobalKeyNatural.fill(0);
    mGlobalKeySharp.fill(0);
    (SharpNote ? mGlobalKeySharp : mGlobalKeyNatural)[Index] = 1;
    // The rows are set before the write, so if the driver reports the change at once,
    // SyncGlobalKeyFromDriver arrives at the same lit button. An unchanged key is not written
    // again.
    if (mGlobalKeyDriver->GetValue() != key)
        mGlobalKeyDriver->setValue(UWORD(key));
    emit globalKeyChanged();
    emit globalKeyDriverChanged();
}

// The reverse of setGlobalKey: it searches both rows for the driver's value. Key 5 lights natural
// button 3 and key 10 lights sharp button 5; a value above 11 leaves both rows dark.
void cFXDriverHolder::SyncGlobalKeyFromDriver()
{
    if (!mGlobalKeyDriver)
        return;
    mGlobalKeyNatural.fill(0);
    mGlobalKeySharp.fill(0);
    const int key = mGlobalKeyDriver->GetValue();
    for (int i = 0; i < kSharpKeys; ++i) {
        if (kSharpRowKeys[i] == key)
            mGlobalKeySharp[i] = 1;
    }
    for (int i = 0; i < kNaturalKeys; ++i) {
        if (kNaturalRowKeys[i] == key)
            mGlobalKeyNatural[i] = 1;
    }
    emit globalKeyChanged();
}

#include "moc_FXDriverHolder.cpp"
