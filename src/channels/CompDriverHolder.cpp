// Compressor holder: the binding order of its drivers, the meter table by model and channel width, and
// the ratio texts.
#include "CompDriverHolder.h"

#include "AudioChannel.h"
#include "BreakpointTables.h"
#include "ChannelManager.h"
#include "CompRecipient.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "MeteringDriver.h"
#include "NonLinearCCDriver.h"
#include "ParallelPathDriverPackage.h"
#include "ParamDriver.h"
#include "RoutingType.h"
#include "SelectionManager.h"
#include "SideChainDriverPackage.h"
#include "SystemDataLock.h"

#include <QScopedValueRollback>

using namespace AppDomain::Metering;

namespace {

// Index = the value of the ratio parameter. The first text has two blanks before its colon.
const char* const kCompRatioTexts[] = {"1  : 1",   "1.03 : 1", "1.05 : 1", "1.07 : 1", "1.1 : 1", "1.15 : 1", "1.2 : 1",
                                       "1.25 : 1", "1.3 : 1",  "1.35 : 1", "1.4 : 1",  "1.5 : 1", "1.6 : 1",  "1.7 : 1",
                                       "1.8 : 1",  "1.9 : 1",  "2 : 1",    "2.3 : 1",  "2.5 : 1", "2.7 : 1",  "3 : 1",
                                       "3.3 : 1",  "3.5 : 1",  "3.7 : 1",  "4 : 1",    "4.3 : 1", "4.5 : 1",  "4.7 : 1",
                                       "5 : 1",    "5.3 : 1",  "5.5 : 1",  "5.7 : 1",  "6 : 1",   "7 : 1",    "8 : 1",
                                       "10 : 1",   "12 : 1",   "16 : 1",   "20 : 1",   "40 : 1",  "Infinity"};

// Says on which bindings a meter is made or re-targeted: on each one, only for a stereo channel,
// or only while a VU model is selected.
enum class eCompMeterMade { Always, StereoOnly, VUOnly };

// One compressor meter: its point for the other models and for the VU models, and its side on a mono
// and on a stereo channel.
struct sCompMeterRow {
    // Pointers to members name a field and a signal without naming a holder, so one static table
    // serves all instances.
    cMeteringDriver* cCompDriverHolder::*mMember;
    void (cCompDriverHolder::*mNotify)();
    eMeterPoints mPoint;
    eMeterPoints mVUPoint;
    eMeteringSide mMonoSide;
    eMeteringSide mStereoSide;
    eCompMeterMade mMade;
};

} // namespace

// Decides two things in UpdateMeterDrivers: which of a row's two meter points is used, and whether
// the VU gain reduction meter is made at all.
bool cCompDriverHolder::IsVUType(int type)
{
    return type == COMP_TYPE_OPTO || type == COMP_TYPE_16_VU || type == COMP_TYPE_AMPLIFIER_76 ||
           type == COMP_TYPE_LEVEL_AMP;
}

cCompDriverHolder::cCompDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mCleaner(new cDriverCleaner(this))
{
    for (const char* text : kCompRatioTexts)
        mRatioStrings.append(QString::fromLatin1(text));
    // Binds straight away. With a null or non-audio channel SetChannel returns early, and the
    // drivers stay null until a later call brings a usable one.
    SetChannel(Channel);
}

cCompDriverHolder::~cCompDriverHolder()
{
    sSystemDataLock lock;
    // Called while the lock is held; the cleaner, as a child object, would otherwise outlast this
    // body and the lock with it.
    mCleaner->CleanProperties();
}

// The first call makes the drivers and packages, and later calls move the same objects to the new
// channel, so pointers that a screen already holds stay valid. Parameter drivers come first, then
// the two packages, and the meters last.
void cCompDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // A null or non-audio channel changes nothing: drivers that exist keep following the channel
    // they had.
    if (!Channel || !Channel->isAudioChannel())
        return;
    // A type driver re-targeted to a channel of another model reports the change at once; the meters
    // follow below, once.
    QScopedValueRollback<bool> binding(mBinding, true);
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    using tNotify = void (cCompDriverHolder::*)();
    // The member is passed by reference so that a new driver is stored in the holder. The
    // property's signal goes out only when CreateOrReassignDriver returns true, and that result is
    // handed on for callers that have to connect the driver.
    const auto bind = [&](cParamDriver*& member, UBYTE param, tNotify notify) {
        const bool bound = CreateOrReassignDriver(mCleaner, &member, param, DEST_COMP, index, 0, index, true, false,
                                                  CMNET_OBJ_SCAN_ON_REQUEST);
        if (bound)
            emit(this->*notify)();
        return bound;
    };
    // The same for drivers that also take a lookup law. No result is returned, as none of these
    // drivers is connected to anything here.
    const auto bindLaw = [&](cNonLinearCCDriver*& member, const cNonLinearLookup& law, UBYTE param, tNotify notify) {
        if (CreateOrReassignDriver(mCleaner, &member, &law, param, DEST_COMP, index, 0, index, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit(this->*notify)();
    };
    bind(mThresholdDriver, PARAM_COMP_THRESHOLD, &cCompDriverHolder::thresholdDriverChanged);
    bind(mMakeUpGainDriver, PARAM_COMP_GAIN, &cCompDriverHolder::makeUpGainDriverChanged);
    bind(mRatioDriver, PARAM_COMP_RATIO, &cCompDriverHolder::ratioDriverChanged);
    bind(mAttackDriver, PARAM_COMP_ATTACK, &cCompDriverHolder::attackDriverChanged);
    bind(mReleaseDriver, PARAM_COMP_RELEASE, &cCompDriverHolder::releaseDriverChanged);
    bind(mSoftKneeDriver, PARAM_COMP_KNEE, &cCompDriverHolder::softKneeDriverChanged);
    // Connected only on a true result; a connection at every rebind would pile up and make one
    // change of model update the meters several times.
    if (bind(mTypeDriver, PARAM_COMP_TYPE, &cCompDriverHolder::typeDriverChanged))
        connect(mTypeDriver, &cParamDriver::valueChanged, this, &cCompDriverHolder::compTypeChangedSlot);
    bind(mOptoAttackStateDriver, PARAM_COMP_OPTO_ATTACK_STATE, &cCompDriverHolder::optoAttackStateDriverChanged);
    bind(mOptoRecoveryStateDriver, PARAM_COMP_OPTO_RECOVERY_STATE, &cCompDriverHolder::optoRecoveryStateDriverChanged);
    bind(mOptoBurnDriver, PARAM_COMP_OPTO_BURN, &cCompDriverHolder::optoBurnDriverChanged);
    bind(mOptoTransientDriver, PARAM_COMP_OPTO_TRANSIENT, &cCompDriverHolder::optoTransientDriverChanged);
    bind(mSignedGainDriver, PARAM_COMP_SIGNED_GAIN, &cCompDriverHolder::signedGainDriverChanged);
    bind(mDuckerAttackDriver, PARAM_COMP_DUCKER_ATTACK, &cCompDriverHolder::duckerAttackDriverChanged);
    bind(mDuckerReleaseDriver, PARAM_COMP_DUCKER_RELEASE, &cCompDriverHolder::duckerReleaseDriverChanged);
    bind(mDuckerThresholdDriver, PARAM_COMP_DUCKER_THRESHOLD, &cCompDriverHolder::duckerThresholdDriverChanged);
    bind(mDuckerDepthDriver, PARAM_COMP_DUCKER_DEPTH, &cCompDriverHolder::duckerDepthDriverChanged);
    bind(mDuckerHoldDriver, PARAM_COMP_DUCKER_HOLD, &cCompDriverHolder::duckerHoldDriverChanged);
    bind(mA76RatioStateDriver, PARAM_COMP_A76_RATIO_STATE, &cCompDriverHolder::a76RatioStateDriverChanged);
    bind(mA76ABStateDriver, PARAM_COMP_AB_STATE, &cCompDriverHolder::a76ABStateDriverChanged);
    bind(mLevelAmpPeakDriver, PARAM_COMP_LEVEL_AMP_PEAK, &cCompDriverHolder::levelAmpPeakDriverChanged);
    bind(mLevelAmpLimitDriver, PARAM_COMP_LEVEL_AMP_LIMIT, &cCompDriverHolder::levelAmpLimitDriverChanged);
    bind(mR37Driver, PARAM_COMP_SCF_PARAM, &cCompDriverHolder::r37DriverChanged);
    bindLaw(mNonLinearA76AttackDriver, gCompA76AttackLaw, PARAM_COMP_A76_ATTACK,
            &cCompDriverHolder::nonLinearA76AttackDriverChanged);
    bindLaw(mNonLinearA76ReleaseDriver, gCompA76ReleaseLaw, PARAM_COMP_A76_RELEASE,
            &cCompDriverHolder::nonLinearA76ReleaseDriverChanged);
    // The input gain parameter is bound three times in this method: with this law, with the second
    // law below, and as a plain driver after that. The output gain is handled in the same way, so
    // a change to either parameter touches three drivers.
    bindLaw(mNonLinearInGainDriver, gCompInGainLaw, PARAM_COMP_IN_GAIN,
            &cCompDriverHolder::nonLinearInGainDriverChanged);
    bindLaw(mNonLinearOutGainDriver, gCompOutGainLaw, PARAM_COMP_OUT_GAIN,
            &cCompDriverHolder::nonLinearOutGainDriverChanged);
    bindLaw(mNonLinearCompStortionInGainDriver, gCompInGainLaw2, PARAM_COMP_IN_GAIN,
            &cCompDriverHolder::nonLinearCompStortionInGainDriverChanged);
    bindLaw(mNonLinearCompStortionOutGainDriver, gCompOutGainLaw2, PARAM_COMP_OUT_GAIN,
            &cCompDriverHolder::nonLinearCompStortionOutGainDriverChanged);
    bind(mInGainDriver, PARAM_COMP_IN_GAIN, &cCompDriverHolder::inGainDriverChanged);
    bind(mOutGainDriver, PARAM_COMP_OUT_GAIN, &cCompDriverHolder::outGainDriverChanged);
    bind(mDynaDetectorDriver, PARAM_COMP_DYNA_COMP_DETECTOR, &cCompDriverHolder::dynaDetectorDriverChanged);
    bindLaw(mNonLinearDynaThreshDriver, gCompDynaThresholdLaw, PARAM_COMP_DYNA_THRESH_IN_GAIN,
            &cCompDriverHolder::nonLinearDynaThreshDriverChanged);
    bindLaw(mNonLinearDynaReleaseDriver, gCompDynaReleaseLaw, PARAM_COMP_DYNA_RELEASE,
            &cCompDriverHolder::nonLinearDynaReleaseDriverChanged);
    bind(mDistortionDriver, PARAM_COMP_DISTRESSOR_DISTORTION, &cCompDriverHolder::distortionDriverChanged);

    // The packages follow the same pattern as the drivers: an existing one is moved with
    // SetChannel, and a missing one gets the channel through its constructor and is then
    // announced.
    if (mCompSideChainDriverPackage) {
        mCompSideChainDriverPackage->SetChannel(Channel);
    } else {
        mCompSideChainDriverPackage = new cSideChainDriverPackage(
            ChannelManager(), DEST_COMP, ROUTING_COMP_SC_L, PARAM_COMP_SC_SOURCE, PARAM_COMP_SC_FILTER_TYPE,
            PARAM_COMP_SC_FILTER_FREQ, PARAM_COMP_SC_FILTER_IN, Channel, this);
        mCleaner->AddProperty(&mCompSideChainDriverPackage);
        emit compSideChainDriverPackageChanged();
    }
    if (mCompParallelPathDriverPackage) {
        mCompParallelPathDriverPackage->SetChannel(Channel);
    } else {
        mCompParallelPathDriverPackage = new cParallelPathDriverPackage(Channel, this);
        mCleaner->AddProperty(&mCompParallelPathDriverPackage);
        emit compParallelPathDriverPackageChanged();
    }
    // Has to come after the type driver is bound, because the choice of meter points reads the
    // model from that driver's value on the new channel.
    UpdateMeterDrivers(Channel);
}

// Called at the end of each binding and after a change of model. The channel is used without a
// null test, so both callers check it first.
void cCompDriverHolder::UpdateMeterDrivers(cAudioChannel* Channel)
{
    cMeteringDriver::eMeterSource source;
    int meterIndex = 0;
    // The call fills in source, which has no value before it, so nothing below may run when it
    // returns false. The meters then keep their last targets.
    if (!Channel->GetMeterSourceParameters(source, meterIndex)) {
        LOG_ERROR("Unable to get meter source parameters");
        return;
    }
    // A channel without a compressor leaves the meters as they are; none are made for it.
    if (!Channel->hasComp())
        return;
    // Without a type driver the model counts as not VU.
    const bool vu = mTypeDriver && IsVUType(mTypeDriver->value());
    const bool stereo = Channel->isStereo();
    using H = cCompDriverHolder;
    using M = eCompMeterMade;
    // On a mono channel both peak meters read the highest side, so left and right show the same
    // level; on a stereo channel each reads its own side. A new meter needs one row here, with its
    // member and its signal.
    static const sCompMeterRow kRows[] = {
        {&H::mCompPeakLMeterDriver, &H::compPeakLMeterDriverChanged, METER_POINT_COMP_PEAK, METER_POINT_COMP_PEAK,
         METERING_SIDE_HIGHEST, METERING_SIDE_LEFT, M::Always},
        {&H::mCompPeakRMeterDriver, &H::compPeakRMeterDriverChanged, METER_POINT_COMP_PEAK, METER_POINT_COMP_PEAK,
         METERING_SIDE_HIGHEST, METERING_SIDE_RIGHT, M::Always},
        {&H::mCompPeakSCMeterDriver, &H::compPeakSCMeterDriverChanged, METER_POINT_COMP_PEAK_SIDE_CHAIN,
         METER_POINT_COMP_PEAK_SIDE_CHAIN, METERING_SIDE_LEFT, METERING_SIDE_HIGHEST, M::Always},
        {&H::mCompPeakGRMeterDriver, &H::compPeakGRMeterDriverChanged, METER_POINT_COMP_PEAK_GR,
         METER_POINT_COMP_PEAK_GR, METERING_SIDE_LEFT, METERING_SIDE_HIGHEST, M::Always},
        {&H::mCompSCMeterDriver, &H::compSCMeterDriverChanged, METER_POINT_COMP_SIDE_CHAIN,
         METER_POINT_VU_COMP_SIDE_CHAIN, METERING_SIDE_LEFT, METERING_SIDE_HIGHEST, M::Always},
        {&H::mCompLMeterDriver, &H::compLMeterDriverChanged, METER_POINT_COMP, METER_POINT_VU_COMP, METERING_SIDE_LEFT,
         METERING_SIDE_LEFT, M::Always},
        {&H::mCompRMeterDriver, &H::compRMeterDriverChanged, METER_POINT_COMP, METER_POINT_VU_COMP, METERING_SIDE_RIGHT,
         METERING_SIDE_RIGHT, M::StereoOnly},
        {&H::mCompHighestMeterDriver, &H::compHighestMeterDriverChanged, METER_POINT_COMP, METER_POINT_VU_COMP,
         METERING_SIDE_LEFT, METERING_SIDE_HIGHEST, M::Always},
        {&H::mCompGRVUMeterDriver, &H::compGRVUMeterDriverChanged, METER_POINT_VU_COMP_GR, METER_POINT_VU_COMP_GR,
         METERING_SIDE_LEFT, METERING_SIDE_LOWEST, M::VUOnly},
    };
    // For example, a mono channel with a model that is not VU handles seven of the nine rows,
    // skipping the right-hand meter and the VU gain reduction meter. A stereo channel with a VU
    // model handles all nine.
    for (const sCompMeterRow& row : kRows) {
        // A meter this binding does not make keeps its last target.
        if ((row.mMade == M::StereoOnly && !stereo) || (row.mMade == M::VUOnly && !vu))
            continue;
        // The model matters only to the rows whose two points differ: the side chain, left, right
        // and highest meters. The peak rows name the same point twice.
        const eMeterPoints point = vu ? row.mVUPoint : row.mPoint;
        const eMeteringSide side = stereo ? row.mStereoSide : row.mMonoSide;
        // Has to be a reference to the holder's own pointer: the assignment below stores the new
        // meter through it, and the cleaner is given its address. A local copy would lose the
        // meter and leave the cleaner with a dangling address.
        cMeteringDriver*& meter = this->*row.mMember;
        if (meter) {
            // The meter object is kept, so the property's value does not change and no signal is
            // sent.
            meter->Reinitialise(source, meterIndex, point, side);
            continue;
        }
        meter = new cMeteringDriver(source, meterIndex, point, side);
        mCleaner->AddProperty(&meter);
        emit(this->*row.mNotify)();
    }
}

// Moves the meters between the normal and the VU points when the model of the bound channel
// changes.
void cCompDriverHolder::compTypeChangedSlot()
{
    // While SetChannel runs, mBinding is true and this returns, because SetChannel updates the
    // meters itself once all the drivers are bound.
    if (mBinding || !ChannelManager())
        return;
    // The channel is taken from the current selection, not remembered from SetChannel. No
    // selection, no selected channel or one that is not an audio channel ends the call with the
    // meters unchanged.
    const cSelectionManager* selection = ChannelManager()->selected();
    auto* channel = selection ? qobject_cast<cAudioChannel*>(selection->channel()) : nullptr;
    if (!channel || !channel->isAudioChannel())
        return;
    // UpdateMeterDrivers takes no lock itself. It is held here because a change to a VU model can
    // make a new meter and enter it with the cleaner.
    sSystemDataLock lock;
    UpdateMeterDrivers(channel);
}

#include "moc_CompDriverHolder.cpp"
