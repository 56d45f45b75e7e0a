// Channel configuration driver: the change report and the GUI-side copy.
#include "ChannelConfigDriver.h"

namespace {
// Holds a second copy of the configuration, apart from the base's mutex-guarded one, so the
// queries below take no lock. A reported change emits DrvConfigChanged, whose connected slot
// UpdateConfig refreshes the copy and then emits ConfigChanged, so listeners of ConfigChanged find
// the new data in place.
constexpr unsigned kBitsPerWord = 32;
}

cChannelConfigDriver::cChannelConfigDriver(QObject* parent) : QObject(parent)
{
    // Connected before the forced Update, whose DrvConfigChanged would otherwise reach no slot and
    // leave the copy empty.
    connect(this, &cChannelConfigDriver::DrvConfigChanged, this, &cChannelConfigDriver::UpdateConfig);
    Update(true, 0);
}

void cChannelConfigDriver::ConfigUpdated(bool changed, UBYTE nvUpdateType)
{
    if (changed)
        emit DrvConfigChanged(nvUpdateType);
    else
        emit NoConfigChange(nvUpdateType);
}

void cChannelConfigDriver::UpdateConfig(UBYTE NVUpdateType)
{
    mBusConfig = GetConfig(mChannelPairLinks, mMixStereo);
    emit ConfigChanged(NVUpdateType);
}

bool cChannelConfigDriver::Bit(const tStereoWords& words, unsigned index)
{
    // Index 70 is bit 6 of word 2.
    return (words[index / kBitsPerWord] >> (index % kBitsPerWord)) & 1u;
}

bool cChannelConfigDriver::IsChannelValid(unsigned channel) const
{
    // With pair 3 linked, channel 6 is valid and channel 7 is not.
    return channel >= kNumInputChannels || channel % 2 == 0 || !Bit(mChannelPairLinks, channel / 2);
}

bool cChannelConfigDriver::IsChannelStereo(unsigned channel) const
{
    // The range test also keeps Bit inside its four words: channel 256 would ask for bit 128, in
    // word 4.
    return channel < kNumInputChannels && Bit(mChannelPairLinks, channel / 2);
}

bool cChannelConfigDriver::IsMixStereo(unsigned mix) const
{
    return mix < kNumMixes && Bit(mMixStereo, mix);
}

#include "moc_ChannelConfigDriver.cpp"
