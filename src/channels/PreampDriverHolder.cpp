// Preamp holder: binding of the input-stage drivers, the stereo drivers of even inputs and the meters.
#include "PreampDriverHolder.h"

#include "AudioChannel.h"
#include "ChannelSourceDriverHolder.h"
#include "DelayRecipient.h"
#include "EQBandTables.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "PreampRecipient.h"
#include "RoutingType.h"
#include "SystemDataLock.h"

using namespace AppDomain::Metering;

// Binds the input-stage drivers, the meters and the source holder to one audio channel, and moves
// them when SetChannel names another. Parameter drivers are rebound through one helper, while
// meters are made anew and swapped in by UpdateMeterDrivers. The destructor drops each of these
// members under the data lock.
cPreampDriverHolder::cPreampDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mPreampControls(new cChannelSourceDriverHolder(this))
{
    SetChannel(Channel);
}

cPreampDriverHolder::~cPreampDriverHolder()
{
    using EQBand::DropMember;
    using H = cPreampDriverHolder;
    sSystemDataLock lock;
    // mPreampControls is not in this list because it is a child object and goes with the QObject
    // part, after the lock is released.
    DropMember(this, mDelayDriver, &H::delayDriverChanged);
    DropMember(this, mDelayInDriver, &H::delayInDriverChanged);
    DropMember(this, mPolDriver, &H::polDriverChanged);
    DropMember(this, mTrimDriver, &H::trimDriverChanged);
    DropMember(this, mStereoModeDriver, &H::stereoModeDriverChanged);
    DropMember(this, mStereoWidthDriver, &H::stereoWidthDriverChanged);
    DropMember(this, mPreampLMeterDriver, &H::preampLMeterDriverChanged);
    DropMember(this, mPreampRMeterDriver, &H::preampRMeterDriverChanged);
    DropMember(this, mPreampHighestMeterDriver, &H::preampHighestMeterDriverChanged);
}

void cPreampDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // Tested before anything is bound, so a refused channel leaves every driver on the previous
    // one.
    if (!Channel || !Channel->isAudioChannel() || !Channel->hasPreamp())
        return;
    const int index = Channel->channelIndex();
    // The destination has the channel index in its low 16 bits and the routing type above them, so
    // channel 5 gives 5 plus the type shifted left by 16.
    mPreampControls->SetDestinationRouting(ULONG(index) | ULONG(ROUTING_CH_SOURCE) << 16, Channel);
    using H = cPreampDriverHolder;
    const auto bind = [&](cParamDriver*& member, UBYTE param, eRegistryDest dest, void (H::*notify)()) {
        if (EQBand::BindParamDriver(member, param, dest, UBYTE(index)))
            emit(this->*notify)();
    };
    bind(mDelayDriver, PARAM_DELAY_TIME, DEST_DELAY, &H::delayDriverChanged);
    bind(mDelayInDriver, PARAM_DELAY_IN, DEST_DELAY, &H::delayInDriverChanged);
    bind(mPolDriver, PARAM_PREAMP_POLARITY, DEST_PREAMP, &H::polDriverChanged);
    bind(mTrimDriver, PARAM_PREAMP_TRIM, DEST_PREAMP, &H::trimDriverChanged);
    // Stereo mode and width belong to an input pair and live on its even input; an odd input leaves
    // them on the last even input.
    if (Channel->uiChannelType() == cChannel::INPUT && index % 2 == 0) {
        // Going from input 4 to 5 leaves this pair on 4; going on to 6 binds it again.
        bind(mStereoModeDriver, PARAM_PREAMP_STEREO_MODE, DEST_PREAMP, &H::stereoModeDriverChanged);
        bind(mStereoWidthDriver, PARAM_PREAMP_STEREO_WIDTH, DEST_PREAMP, &H::stereoWidthDriverChanged);
    }
    UpdateMeterDrivers(Channel);
}

void cPreampDriverHolder::UpdateMeterDrivers(cAudioChannel* Channel)
{
    using EQBand::ReplaceMember;
    using H = cPreampDriverHolder;
    // The array starts without values, so it may be read only after MakeBlockMeters returns true.
    // Its order is left, right, highest.
    cMeteringDriver* meters[3];
    if (!EQBand::MakeBlockMeters(Channel, true, METER_POINT_PREAMP, meters))
        return;
    ReplaceMember(this, mPreampLMeterDriver, meters[0], &H::preampLMeterDriverChanged);
    ReplaceMember(this, mPreampRMeterDriver, meters[1], &H::preampRMeterDriverChanged);
    ReplaceMember(this, mPreampHighestMeterDriver, meters[2], &H::preampHighestMeterDriverChanged);
}

#include "moc_PreampDriverHolder.cpp"
