// Gate holder: the binding order of its drivers and package, and the gate meters of an input.
#include "GateDriverHolder.h"

#include "AudioChannel.h"
#include "ConsoleLog.h"
#include "EQBandTables.h"
#include "GateRecipient.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "RoutingType.h"
#include "SideChainDriverPackage.h"
#include "SystemDataLock.h"

using namespace AppDomain::Metering;

namespace {

// Stores the replacement (possibly null) and announces it before the old object goes, also when both
// are null: QML re-reads every gate meter on every binding.
template <class Object>
void ReplaceGateMember(cGateDriverHolder* owner, Object*& member, Object* replacement,
                       void (cGateDriverHolder::*notify)())
{
    // The replacement must not be the object already held, or it would be deleted while still
    // stored. A null old object is fine, as deleting null does nothing.
    Object* old = member;
    member = replacement;
    emit(owner->*notify)();
    delete old;
}

} // namespace

// All pointers start out null, and SetChannel fills them. A channel it rejects leaves the holder
// empty, without drivers, meters or side-chain package.
cGateDriverHolder::cGateDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent)
{
    SetChannel(Channel);
}

cGateDriverHolder::~cGateDriverHolder()
{
    using EQBand::DropMember;
    using H = cGateDriverHolder;
    // Held until the body ends, so every driver, meter and the side-chain package goes under the
    // one lock.
    sSystemDataLock lock;
    DropMember(this, mTypeDriver, &H::typeDriverChanged);
    DropMember(this, mThresholdDriver, &H::thresholdDriverChanged);
    DropMember(this, mDepthDriver, &H::depthDriverChanged);
    DropMember(this, mAttackDriver, &H::attackDriverChanged);
    DropMember(this, mHoldDriver, &H::holdDriverChanged);
    DropMember(this, mReleaseDriver, &H::releaseDriverChanged);
    DropMember(this, mGateSCMeterDriver, &H::gateSCMeterDriverChanged);
    DropMember(this, mGateLMeterDriver, &H::gateLMeterDriverChanged);
    DropMember(this, mGateRMeterDriver, &H::gateRMeterDriverChanged);
    DropMember(this, mGateHighestMeterDriver, &H::gateHighestMeterDriverChanged);
    DropMember(this, mGateSideChainDriverPackage, &H::gateSideChainDriverPackageChanged);
    DropMember(this, mSpeedControlDriver, &H::speedControlDriverChanged);
    DropMember(this, mRatioDriver, &H::ratioDriverChanged);
    DropMember(this, mDuckerAttackDriver, &H::duckerAttackDriverChanged);
    DropMember(this, mDuckerReleaseDriver, &H::duckerReleaseDriverChanged);
    DropMember(this, mDuckerThresholdDriver, &H::duckerThresholdDriverChanged);
    DropMember(this, mDuckerDepthDriver, &H::duckerDepthDriverChanged);
    DropMember(this, mDuckerHoldDriver, &H::duckerHoldDriverChanged);
    DropMember(this, mLowerThresholdDriver, &H::lowerThresholdDriverChanged);
    DropMember(this, mInDriver, &H::inDriverChanged);
    DropMember(this, mExpLinDriver, &H::expLinDriverChanged);
}

// May be called again to move the holder to another channel. A null or non-audio channel changes
// nothing, so the previous binding stays in force.
void cGateDriverHolder::SetChannel(cAudioChannel* Channel)
{
    if (!Channel || !Channel->isAudioChannel())
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    using H = cGateDriverHolder;
    // Binds one member to a gate parameter of this channel and emits its signal only when
    // BindParamDriver returns true. The parameter and the signal must belong to the same member,
    // as nothing checks the pairing.
    const auto bind = [&](cParamDriver*& member, UBYTE param, void (H::*notify)()) {
        if (EQBand::BindParamDriver(member, param, DEST_GATE, index))
            emit(this->*notify)();
    };
    bind(mTypeDriver, PARAM_GATE_TYPE, &H::typeDriverChanged);
    bind(mThresholdDriver, PARAM_GATE_THRESHOLD, &H::thresholdDriverChanged);
    bind(mDepthDriver, PARAM_GATE_DEPTH, &H::depthDriverChanged);
    bind(mAttackDriver, PARAM_GATE_ATTACK, &H::attackDriverChanged);
    bind(mHoldDriver, PARAM_GATE_HOLD, &H::holdDriverChanged);
    bind(mReleaseDriver, PARAM_GATE_RELEASE, &H::releaseDriverChanged);
    // Made once and kept for the life of the holder. Later channels reach it through the
    // SetChannel call at the end, so views keep the same package object.
    if (!mGateSideChainDriverPackage) {
        mGateSideChainDriverPackage = new cSideChainDriverPackage(
            ChannelManager(), DEST_GATE, ROUTING_GATE_SC_L, PARAM_GATE_SC_SOURCE, PARAM_GATE_SC_FILTER_TYPE,
            PARAM_GATE_SC_FILTER_FREQ, PARAM_GATE_SC_FILTER_IN, Channel, this);
        emit gateSideChainDriverPackageChanged();
    }
    bind(mSpeedControlDriver, PARAM_GATE_SPEED_CONTROL, &H::speedControlDriverChanged);
    bind(mRatioDriver, PARAM_GATE_RATIO, &H::ratioDriverChanged);
    bind(mLowerThresholdDriver, PARAM_GATE_LOWER_THRESHOLD, &H::lowerThresholdDriverChanged);
    bind(mInDriver, PARAM_GATE_IN, &H::inDriverChanged);
    bind(mExpLinDriver, PARAM_GATE_EXP_LIN, &H::expLinDriverChanged);
    // The ducker model has its own driver objects on the parameters it shares with the gate.
    bind(mDuckerAttackDriver, PARAM_GATE_ATTACK, &H::duckerAttackDriverChanged);
    bind(mDuckerReleaseDriver, PARAM_GATE_RELEASE, &H::duckerReleaseDriverChanged);
    bind(mDuckerThresholdDriver, PARAM_GATE_THRESHOLD, &H::duckerThresholdDriverChanged);
    bind(mDuckerDepthDriver, PARAM_GATE_DEPTH, &H::duckerDepthDriverChanged);
    bind(mDuckerHoldDriver, PARAM_GATE_HOLD, &H::duckerHoldDriverChanged);
    UpdateMeterDrivers(Channel);
    // The package exists by now on every path, because the block above creates it when missing.
    // This also runs on the first binding, and still runs when the meters could not be made.
    mGateSideChainDriverPackage->SetChannel(Channel);
}

// Replaces all four gate meters for the channel. When the meter source cannot be found it returns
// before touching them, so the old ones stay.
void cGateDriverHolder::UpdateMeterDrivers(cAudioChannel* Channel)
{
    cMeteringDriver::eMeterSource source;
    int meterIndex = 0;
    if (!Channel->GetMeterSourceParameters(source, meterIndex)) {
        LOG_ERROR("Unable to get meter source parameters");
        return;
    }
    // Without a gate every meter becomes null, which also removes those left from an earlier
    // channel that had one.
    const bool input = Channel->hasGate();
    const bool stereo = Channel->isStereo();
    // A mono channel has just the left side to read, so its side-chain and highest meters use
    // that. On a stereo channel they follow the louder side.
    const eMeteringSide louder = stereo ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT;
    // Gives null for an unwanted meter, which ReplaceGateMember stores and announces like any
    // other value.
    const auto make = [&](bool wanted, eMeterPoints point, eMeteringSide side) {
        return wanted ? new cMeteringDriver(source, meterIndex, point, side) : nullptr;
    };
    using H = cGateDriverHolder;
    // The new meter is built before the old one is deleted, so both exist for a moment.
    ReplaceGateMember(this, mGateSCMeterDriver, make(input, METER_POINT_GATE_SIDE_CHAIN, louder),
                      &H::gateSCMeterDriverChanged);
    ReplaceGateMember(this, mGateLMeterDriver, make(input, METER_POINT_GATE, METERING_SIDE_LEFT),
                      &H::gateLMeterDriverChanged);
    // Needs a stereo channel as well as a gate. A mono input therefore ends with three meters and
    // a null right one, and a stereo input with four.
    ReplaceGateMember(this, mGateRMeterDriver, make(input && stereo, METER_POINT_GATE, METERING_SIDE_RIGHT),
                      &H::gateRMeterDriverChanged);
    ReplaceGateMember(this, mGateHighestMeterDriver, make(input, METER_POINT_GATE, louder),
                      &H::gateHighestMeterDriverChanged);
}

#include "moc_GateDriverHolder.cpp"
