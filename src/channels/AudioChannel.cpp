// Audio strips: their drivers, meters, mix re-targeting and stereo handling.
#include "AudioChannel.h"

#include "BreakpointTables.h"
#include "CCDriver.h"
#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "ChannelTexts.h"
#include "ConsoleLog.h"
#include "HistoryMeteringDriver.h"
#include "MeteringDriver.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QtChannelColorDriver.h"
#include "QtChannelNameDriver.h"
#include "QtMuteGroupBfAssignDriver.h"
#include "QtScanOnlyParamDriver.h"
#include "RegistryDest.h"
#include "RoutingChannelSendDriverHolder.h"
#include "SystemDataLock.h"

using namespace ChannelParams;
using namespace AppDomain::Metering;

namespace {

// Ties an audio strip to the console through drivers it owns by raw pointer. The constructor makes
// the drivers that depend on the strip alone; UpdateSelectedMix makes or re-targets assign, pre,
// fader and pan for the mix in view, following the sStripConfig that StripConfig returns.
// GetMeterSourceParameters turns type and channel index into a meter address for the constructor
// and for UpdateLeftRightMeters, which SetStereo calls after switching the other meters. The
// destructor and UpdateLeftRightMeters take the data lock themselves; the constructor and
// UpdateSelectedMix do not.
constexpr eCMNetObjectScanStyle kScan = CMNET_OBJ_SCAN_ON_REQUEST;

// Nulls the member first, so that QML reading it on the signal sees no dying driver.
template <class D, class Signal> void DropDriver(cAudioChannel* channel, D*& member, Signal signal)
{
    D* driver = member;
    member = nullptr;
    // A null signal leaves the announcement to the caller: UpdateSelectedMix drops the old driver,
    // makes the new one and then emits once.
    if (signal)
        emit(channel->*signal)();
    delete driver;
}

} // namespace

cAudioChannel::cAudioChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
                             const QString& typeName, int defaultColourId)
    : cKXuChannel(parent, channelIndex, channelNumber, type, typeName, defaultColourId)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mMuteDriver = new cParamDriver(kMute, DEST_MIXER, ch, 0, ch, true, false, kScan);
    mPaflDriver = new cQtScanOnlyParamDriver(kPafl, DEST_MONITOR, ch, 0, 0, 0, kScan);

    eMeterSource source;
    int index = 0;
    // source has no value until this call returns true. A type without a meter row gets no gate or
    // compressor drivers either, since they are made inside this branch.
    if (GetMeterSourceParameters(source, index)) {
        // The two send types are metered at a point of their own.
        const eMeterPoints point = (type == FX_SEND || type == DUV_SEND) ? METER_POINT_SEND_STRIP : METER_POINT_STRIP;
        mMeterDriver = new cMeteringDriver(source, index, point, METERING_SIDE_LEFT);
        if (hasGate()) {
            mGateGRMeterDriver = new cHistoryMeteringDriver(source, index, METER_POINT_GATE_GR, METERING_SIDE_LEFT);
            mGateInDriver = new cParamDriver(kProcessingIn, DEST_GATE, ch, 0, ch, true, false, kScan);
        }
        if (hasComp()) {
            mCompGRMeterDriver = new cHistoryMeteringDriver(source, index, METER_POINT_COMP_GR, METERING_SIDE_LEFT);
            mCompInDriver = new cParamDriver(kProcessingIn, DEST_COMP, ch, 0, ch, true, false, kScan);
        }
    }
    // Entries may be null, for a strip without gate or compressor, so users of the list test each
    // one. The left and right meters stay out of it because their side is fixed.
    mMeters = {mMeterDriver, mGateGRMeterDriver, mCompGRMeterDriver};

    mNameDriver = new cQtChannelNameDriver(kNameRequest, DEST_NAMECOLOUR, ch, kAudioNames, kScan);
    connect(mNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
    mColourDriver = new cQtChannelColorDriver(kColour, DEST_NAMECOLOUR, ch, kAudioNames, kScan);
    connect(mColourDriver, &iQtValueDriverInterface::valueChanged, this, &cAudioChannel::UpdateCurrentColorIndex);
    // The driver read the mirror before the connection existed.
    UpdateCurrentColorIndex();

    mDCABfAssignDriver = new cQtMuteGroupBfAssignDriver(kDCAAssign, DEST_MIXER, ch, true);
    mMuteGroupBfAssignDriver = new cQtMuteGroupBfAssignDriver(kMuteGroupAssign, DEST_MIXER, ch, false);
    mSafeDriver = new cParamDriver(kSafe, DEST_SCENEFILTER, ch, 0, 0, true, false, kScan);
}

cAudioChannel::~cAudioChannel()
{
    // Held to the end of the destructor, so slots on the signals below run with the lock taken.
    sSystemDataLock lock;
    DropDriver(this, mFaderDriver, &cAudioChannel::faderDriverChanged);
    DropDriver(this, mPanDriver, &cAudioChannel::panDriverChanged);
    DropDriver(this, mMuteDriver, &cAudioChannel::muteDriverChanged);
    // The cast gives the template a member pointer type to deduce; a bare nullptr would not
    // compile in the emit expression.
    DropDriver(this, mColourDriver, static_cast<void (cAudioChannel::*)()>(nullptr));
    DropDriver(this, mAssignDriver, &cAudioChannel::assignDriverChanged);
    DropDriver(this, mPreDriver, &cAudioChannel::preDriverChanged);
    // The list holds plain copies of the three meter pointers, so it is emptied before they are
    // deleted.
    mMeters.clear();
    DropDriver(this, mMeterDriver, &cAudioChannel::meterDriverChanged);
    DropDriver(this, mLeftMeterDriver, &cAudioChannel::leftMeterDriverChanged);
    DropDriver(this, mRightMeterDriver, &cAudioChannel::rightMeterDriverChanged);
    DropDriver(this, mGateGRMeterDriver, &cAudioChannel::gateGRMeterDriverChanged);
    DropDriver(this, mGateInDriver, &cAudioChannel::gateInDriverChanged);
    DropDriver(this, mCompGRMeterDriver, &cAudioChannel::compGRMeterDriverChanged);
    DropDriver(this, mCompInDriver, &cAudioChannel::compInDriverChanged);
    DropDriver(this, mSafeDriver, &cAudioChannel::safeDriverChanged);
    DropDriver(this, mDCABfAssignDriver, &cAudioChannel::dcaBfAssignDriverChanged);
    DropDriver(this, mMuteGroupBfAssignDriver, &cAudioChannel::muteGroupBfAssignDriverChanged);
    DropDriver(this, mPaflDriver, &cAudioChannel::paflDriverChanged);
    DropDriver(this, mFaderValueDriver, &cAudioChannel::faderValueDriverChanged);
    DropDriver(this, mPanValueDriver, static_cast<void (cAudioChannel::*)()>(nullptr));
    // Goes last, so a slot on one of the signals above can still read the channel name; after this
    // channelName returns an empty string.
    DropDriver(this, mNameDriver, &cAudioChannel::channelNameDriverChanged);
}

QString cAudioChannel::channelName() const
{
    return mNameDriver ? mNameDriver->channelName() : QString();
}

void cAudioChannel::setChannelName(const QString& name)
{
    if (mNameDriver)
        mNameDriver->setChannelName(name);
}

void cAudioChannel::setChannelColorId(int id)
{
    if (mColourDriver)
        mColourDriver->setValue(static_cast<UWORD>(id));
    StoreColourId(id);
}

void cAudioChannel::UpdateCurrentColorIndex()
{
    if (mColourDriver)
        SetColorIndex(mColourDriver->value());
}

QString cAudioChannel::faderValueString() const
{
    // Reads the separate value driver, which UpdateSelectedMix points at the same kSendLevel
    // parameter and mix as the fader's own driver.
    return ChannelTexts::FaderValue(mFaderValueDriver);
}

QString cAudioChannel::panValueString() const
{
    return ChannelTexts::PanValue(mPanValueDriver);
}

bool cAudioChannel::GetMeterSourceParameters(eMeterSource& source, int& index) const
{
    // base is the channel index at which the type's strips begin, and the meter index counts from
    // there: an AUX strip with channel index 90 gives 90 - 88 = 2. A change in the channel
    // numbering must be repeated in these rows.
    struct sRow {
        eUIChannelType type;
        eMeterSource source;
        int base;
    };
    static constexpr sRow kRows[] = {
        {INPUT, METER_SOURCE_INPUT, 0},         {AUX, METER_SOURCE_AUX, 88},
        {GROUP, METER_SOURCE_GROUP, 72},        {FX_RETURN, METER_SOURCE_FX_RETURN, 64},
        {FX_SEND, METER_SOURCE_FX_SEND, 107},   {DUV_RETURN, METER_SOURCE_DUV_RETURN, 48},
        {DUV_SEND, METER_SOURCE_DUV_SEND, 103}, {MATRIX, METER_SOURCE_MATRIX, 115},
        {MAIN_LR, METER_SOURCE_MAIN, 104},
    };
    // An unused strip borrows the first input's meter address, so it gets a meter driver and logs
    // no error.
    if (uiChannelType() == UNUSED) {
        source = METER_SOURCE_INPUT;
        index = 0;
        return true;
    }
    for (const sRow& row : kRows) {
        if (row.type == uiChannelType()) {
            source = row.source;
            index = channelIndex() - row.base;
            return true;
        }
    }
    // source and index are left untouched here, so callers must check the result before using
    // them.
    LOG_ERROR("Metering not done yet for channel type %d", static_cast<int>(uiChannelType()));
    return false;
}

cAudioChannel::sStripConfig cAudioChannel::StripConfig(cAudioChannel*)
{
    return {};
}

cAudioChannel::sStripConfig cAudioChannel::MainLevelOnly()
{
    // Level on the main mix with all three flags off: UpdateSelectedMix then makes no assign, pre
    // or pan driver.
    return {kMainMix, kMainMix, false, false, false};
}

cAudioChannel::sStripConfig cAudioChannel::SendingStripConfig(const cAudioChannel* mix, const sStripConfig& groupRow,
                                                              const sStripConfig& mainRow, const char* unhandledText)
{
    // No mix selected is a normal state and is not logged, unlike an unknown mix type below.
    if (!mix)
        return {};
    const int m = mix->mixNumber();
    // Aux, FX and DUV sends address the mix by its own number and differ in the fourth value
    // alone: set for a stereo aux, never for an FX send, always for a DUV send. The rows for
    // groups and main come from the caller, as they depend on the kind of strip that sends.
    switch (mix->uiChannelType()) {
    case AUX:
        return {m, m, true, mix->isStereo(), true};
    case GROUP:
        return groupRow;
    case FX_SEND:
        return {m, m, true, false, true};
    case DUV_SEND:
        return {m, m, true, true, true};
    case MAIN_LR:
        return mainRow;
    default:
        LOG_ERROR("%s - Unhandled Mix Type:%d", unhandledText, static_cast<int>(mix->uiChannelType()));
        return {};
    }
}

void cAudioChannel::UpdateSelectedMix(cAudioChannel* mix)
{
    // Two ways of following the mix: the assign, pre and pan drivers are deleted and made anew,
    // while the fader driver and the two value drivers are kept and reassigned, so pointers and
    // connections to them survive a change of mix.
    const sStripConfig config = StripConfig(mix);
    const auto ch = static_cast<UBYTE>(channelIndex());

    DropDriver(this, mAssignDriver, static_cast<void (cAudioChannel::*)()>(nullptr));
    // The mix is tested too because its number is read in the branch, and a configuration may ask
    // for an assign without one.
    if (config.hasAssign && mix) {
        const auto mixNumber = static_cast<UBYTE>(mix->mixNumber());
        mAssignDriver = new cParamDriver(kSendAssign, DEST_MIXER, ch, mixNumber, mixNumber, true, true, kScan);
    }
    emit assignDriverChanged();

    const auto faderMix = static_cast<UBYTE>(config.faderMix);
    DropDriver(this, mPreDriver, static_cast<void (cAudioChannel::*)()>(nullptr));
    if (config.hasPre)
        mPreDriver = new cParamDriver(kSendPre, DEST_MIXER, ch, faderMix, faderMix, true, true, kScan);
    emit preDriverChanged();

    // Compared before narrowing to UBYTE. Without a fader mix an existing driver is detached
    // rather than deleted, so faderDriver keeps its pointer; one that was never made stays null.
    if (config.faderMix == kNoMix) {
        if (mFaderDriver)
            mFaderDriver->Reassign(ch, kNoMix, kNoExtraChannel, false);
    } else {
        if (mFaderDriver) {
            mFaderDriver->Reassign(ch, faderMix, faderMix, true);
        } else {
            mFaderDriver =
                new cNonLinearCCDriver(&gFaderLaw, kSendLevel, DEST_MIXER, ch, faderMix, faderMix, true, true, kScan);
            // Emitted on creation only, since a reassigned driver is the same object.
            emit faderDriverChanged();
        }
        if (mFaderValueDriver) {
            mFaderValueDriver->Reassign(ch, faderMix, faderMix, true);
        } else {
            mFaderValueDriver = new cParamDriver(kSendLevel, DEST_MIXER, ch, faderMix, faderMix, true, true, kScan);
            connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this,
                    &cAudioChannel::faderValueStringChanged);
            emit faderValueDriverChanged();
        }
        // Announced on each re-targeting, not left to valueChanged, because the text now belongs
        // to another mix.
        emit faderValueStringChanged();
    }

    const auto panMix = static_cast<UBYTE>(config.panMix);
    DropDriver(this, mPanDriver, static_cast<void (cAudioChannel::*)()>(nullptr));
    if (config.hasPan)
        mPanDriver = new cCCDriver(0, kPanMax, kSendPan, DEST_MIXER, ch, panMix, panMix, true, true, kScan);
    emit panDriverChanged();

    // Depends on the fader mix and not on hasPan, so the pan text follows the mix even for a strip
    // that gets no pan driver.
    if (config.faderMix != kNoMix) {
        if (mPanValueDriver) {
            mPanValueDriver->Reassign(ch, panMix, panMix, true);
        } else {
            mPanValueDriver =
                new cParamDriver(kSendPan, DEST_MIXER, ch, panMix, panMix, true, true, CMNET_OBJ_SCAN_NONE);
            // No signal announces this driver itself; it serves the pan text.
            connect(mPanValueDriver, &iQtValueDriverInterface::valueChanged, this,
                    &cAudioChannel::panValueStringChanged);
        }
        emit panValueStringChanged();
    }
}

void cAudioChannel::SetStereo(bool stereo)
{
    // More than a shortcut: UpdateLeftRightMeters expects a real change, and a second call in the
    // same state would find the pair already made or already gone and log an error.
    if (mIsStereo == stereo)
        return;
    // Must be set before UpdateLeftRightMeters, which reads it to choose between making and
    // deleting the pair.
    mIsStereo = stereo;
    emit isStereoChanged();
    // A stereo strip shows the higher of its two sides on these single meters; a mono strip is
    // metered on the left.
    for (cMeteringDriver* meter : std::as_const(mMeters)) {
        if (meter)
            meter->SetMeteringSide(stereo ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT);
    }
    UpdateLeftRightMeters();
    emit targetChanged();
}

void cAudioChannel::CreateSendsHolder(cChannelManager* manager)
{
    // The member is cleared and announced while the old holder is still alive, so a binding lets
    // go of it before the delete.
    if (cRoutingChannelSendDriverHolder* old = mSends) {
        mSends = nullptr;
        emit sendsChanged();
        delete old;
    }
    mSends = new cRoutingChannelSendDriverHolder(this, manager, this);
}

void cAudioChannel::UpdateLeftRightMeters()
{
    // Used in the log messages only.
    const QByteArray name = channelName().toUtf8();
    // FX and DUV sends have the pair whatever their stereo flag says.
    if (mIsStereo || uiChannelType() == FX_SEND || uiChannelType() == DUV_SEND) {
        // Making a new pair over an existing one would lose the old drivers without deleting them,
        // so the call ends here.
        if (mLeftMeterDriver || mRightMeterDriver) {
            LOG_ERROR("Left/right meter drivers not nullptr channelIndex: %d channelName: %s", channelIndex(),
                      name.constData());
            return;
        }
        eMeterSource source;
        int index = 0;
        if (!GetMeterSourceParameters(source, index)) {
            LOG_ERROR("Problem getting meter source parameters");
            return;
        }
        {
            // The inner block releases the lock before the signals below, so their slots run
            // without it.
            sSystemDataLock lock;
            mLeftMeterDriver = new cMeteringDriver(source, index, METER_POINT_STRIP, METERING_SIDE_LEFT);
            mRightMeterDriver = new cMeteringDriver(source, index, METER_POINT_STRIP, METERING_SIDE_RIGHT);
        }
        emit leftMeterDriverChanged();
        emit rightMeterDriverChanged();
        return;
    }
    // Going back to mono requires the complete pair; if either meter is missing, nothing is
    // deleted.
    if (!mLeftMeterDriver || !mRightMeterDriver) {
        LOG_ERROR("Left/right meter drivers are nullptr channelIndex: %d channelName: %s", channelIndex(),
                  name.constData());
        return;
    }
    // Covers both deletions; here DropDriver emits while the lock is held, unlike the creation
    // above.
    sSystemDataLock lock;
    DropDriver(this, mLeftMeterDriver, &cAudioChannel::leftMeterDriverChanged);
    DropDriver(this, mRightMeterDriver, &cAudioChannel::rightMeterDriverChanged);
}

#include "moc_AudioChannel.cpp"
