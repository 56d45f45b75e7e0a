// Mute-group strips.
#include "MuteGroupChannel.h"

#include "ChannelParams.h"
#include "ParamDriver.h"
#include "QtChannelNameDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;

// Creates a mute-group strip's two console drivers, one for the mute and one for the name, both
// addressed by the channel index; the name driver's change signal is forwarded as the strip's own,
// and both drivers are deleted with the strip.
cMuteGroupChannel::cMuteGroupChannel(QObject* parent, int channelIndex, int channelNumber)
    : cChannel(parent, channelIndex, channelNumber, MUTEGROUP, QStringLiteral("Mute Grp"), 1)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mMuteDriver =
        new cParamDriver(kMuteGroupMute, DEST_MIXER, ch, 0, kNoExtraChannel, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mNameDriver =
        new cQtChannelNameDriver(kNameRequest, DEST_NAMECOLOUR, ch, kMuteGroupNames, CMNET_OBJ_SCAN_ON_REQUEST);
    connect(mNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
}

cMuteGroupChannel::~cMuteGroupChannel()
{
    // The constructor gives neither driver a parent object, so they are deleted by hand here.
    delete mMuteDriver;
    delete mNameDriver;
}

QString cMuteGroupChannel::channelName() const
{
    return mNameDriver ? mNameDriver->channelName() : QString();
}

void cMuteGroupChannel::setChannelName(const QString& name)
{
    if (mNameDriver)
        mNameDriver->setChannelName(name);
}

#include "moc_MuteGroupChannel.cpp"
