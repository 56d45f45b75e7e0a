// Send package: creating or re-targeting the five send drivers and reading the pair's capabilities.
#include "RoutingDriverPackage.h"

#include "BreakpointTables.h"
#include "CMNet2SystemBase.h"
#include "Channel.h"
#include "ChannelConfigTable.h"
#include "MixerRecipient.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"

namespace {

// A send's destination is addressed by its mix number.
constexpr int kFirstMixChannel = 72;

// An existing driver keeps its address and is re-aimed without a signal, since the property's
// pointer has not changed. The create callable and notify run only while the member is still null.
template <class Driver, class Create>
void CreateOrRetarget(Driver*& member, UBYTE channel, UBYTE mix, cRoutingDriverPackage* package,
                      void (cRoutingDriverPackage::*notify)(), Create create)
{
    if (member) {
        member->Reassign(channel, mix, channel, true);
        return;
    }
    member = create();
    emit(package->*notify)();
}

// Clears the member and notifies before deleting, so a binding that rereads the property gets null
// while the old driver is still alive.
template <class Driver>
void Release(Driver*& member, cRoutingDriverPackage* package, void (cRoutingDriverPackage::*notify)())
{
    Driver* driver = member;
    member = nullptr;
    emit(package->*notify)();
    delete driver;
}

} // namespace

cRoutingDriverPackage::cRoutingDriverPackage(cChannel* channel, cChannel* mix, QObject* parent) : QObject(parent)
{
    SetChannelAndMix(channel, mix);
}

cRoutingDriverPackage::~cRoutingDriverPackage()
{
    // The drivers are ticked and informed on the system-call thread.
    LockSystemData();
    Release(mLevelCCDriver, this, &cRoutingDriverPackage::levelCCDriverChanged);
    Release(mLevelDriver, this, &cRoutingDriverPackage::levelDriverChanged);
    Release(mAssignDriver, this, &cRoutingDriverPackage::assignDriverChanged);
    Release(mPreDriver, this, &cRoutingDriverPackage::preDriverChanged);
    Release(mPanDriver, this, &cRoutingDriverPackage::panDriverChanged);
    UnlockSystemData();
}

unsigned cRoutingDriverPackage::SendFlags(int sourceIndex, int mixIndex)
{
    // A negative index would turn into a huge unsigned one in the casts below, so it yields no
    // capabilities instead.
    if (sourceIndex < 0 || mixIndex < 0)
        return 0;
    return SendKindFlags(ChannelKind(unsigned(sourceIndex)), ChannelKind(unsigned(mixIndex)));
}

// The first call creates the five drivers and later calls re-aim them, whatever controls the pair
// has; the flags set at the end tell which apply. Pan has a driver but no flag.
void cRoutingDriverPackage::SetChannelAndMix(cChannel* channel, cChannel* mix)
{
    if (!channel || !mix || (channel == mChannel && mix == mMix))
        return;
    const auto ch = UBYTE(channel->channelIndex());
    // Mixes are counted from console channel 72: channel 88 becomes mix 16 and channel 104 becomes
    // mix 32. An index below 72 would not give a valid mix number.
    const auto mixByte = UBYTE(mix->channelIndex() - kFirstMixChannel);
    const auto param = [&](UBYTE number) {
        return new cParamDriver(number, DEST_MIXER, ch, mixByte, mixByte, true, true, CMNET_OBJ_SCAN_ON_REQUEST);
    };
    // Two drivers stand on the same send level parameter: this one is given gFaderLaw, the plain
    // one after it is not.
    CreateOrRetarget(mLevelCCDriver, ch, mixByte, this, &cRoutingDriverPackage::levelCCDriverChanged, [&] {
        return new cNonLinearCCDriver(&gFaderLaw, PARAM_MIXER_SEND_LEVEL, DEST_MIXER, ch, mixByte, mixByte, true, true,
                                      CMNET_OBJ_SCAN_ON_REQUEST);
    });
    CreateOrRetarget(mLevelDriver, ch, mixByte, this, &cRoutingDriverPackage::levelDriverChanged,
                     [&] { return param(PARAM_MIXER_SEND_LEVEL); });
    CreateOrRetarget(mAssignDriver, ch, mixByte, this, &cRoutingDriverPackage::assignDriverChanged,
                     [&] { return param(PARAM_MIXER_SEND_ASSIGN); });
    CreateOrRetarget(mPreDriver, ch, mixByte, this, &cRoutingDriverPackage::preDriverChanged,
                     [&] { return param(PARAM_MIXER_SEND_PRE); });
    CreateOrRetarget(mPanDriver, ch, mixByte, this, &cRoutingDriverPackage::panDriverChanged,
                     [&] { return param(PARAM_MIXER_SEND_PAN); });

    // The pointers follow once the drivers are aimed, so a channelChanged handler already finds
    // the drivers on the new pair, though mix() still returns the old mix if both changed.
    if (channel != mChannel) {
        mChannel = channel;
        emit channelChanged();
    }
    if (mix != mMix) {
        mMix = mix;
        emit mixChanged();
    }
    const unsigned flags = SendFlags(channel->channelIndex(), mix->channelIndex());
    // Flags of 0x6 set level and assign and leave pre/post false; on a fresh package that raises
    // two signals.
    SetFlag(mHasLevel, (flags & kLevelBit) != 0, &cRoutingDriverPackage::hasLevelChanged);
    SetFlag(mHasAssign, (flags & kAssignBit) != 0, &cRoutingDriverPackage::hasAssignChanged);
    SetFlag(mHasPrePost, (flags & kPrePostBit) != 0, &cRoutingDriverPackage::hasPrePostChanged);
}

void cRoutingDriverPackage::SetFlag(bool& member, bool value, void (cRoutingDriverPackage::*notify)())
{
    if (member == value)
        return;
    member = value;
    emit(this->*notify)();
}

#include "moc_RoutingDriverPackage.cpp"
