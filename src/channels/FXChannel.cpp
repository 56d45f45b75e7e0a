// FX strips.
#include "FXChannel.h"

#include "ChannelParams.h"

using namespace ChannelParams;

cFXChannel::cFXChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
                       const QString& typeName, int defaultColourId)
    : cAudioChannel(parent, channelIndex, channelNumber, type, typeName, defaultColourId)
{
}

void cFXChannel::setStripIsVisible(bool visible)
{
    // Skips the signal when nothing changes, which also stops a QML binding from looping back
    // through the setter.
    if (mStripIsVisible == visible)
        return;
    mStripIsVisible = visible;
    emit stripIsVisibleChanged();
}

// With prefix FX, number text 3 and suffix Rtn this gives FX3Rtn. Prefix and suffix are read as
// Latin-1.
QString cFXChannel::Text(const char* prefix, const char* suffix) const
{
    return QLatin1String(prefix) + channelNumberString() + QLatin1String(suffix);
}

cFXReturnChannel::cFXReturnChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_RETURN, QStringLiteral("FX Return"), 2)
{
    SetStereo(true);
}

// Static because the DUV returns use it without deriving from cFXReturnChannel. The two settings
// passed on are equal, so a change to just one of them makes the cases differ.
cAudioChannel::sStripConfig cFXReturnChannel::ReturnStripConfig(const cAudioChannel* mix)
{
    return SendingStripConfig(mix, {kMainMix, kMainMix, true, true, false}, {kMainMix, kMainMix, true, true, false},
                              "cFXReturnChannel::StripConfig");
}

cDUVReturnChannel::cDUVReturnChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, DUV_RETURN, QStringLiteral("DUV Return"), 2)
{
    SetStereo(true);
}

// The one constructor of the four strip kinds that does not call SetStereo.
cFXSendChannel::cFXSendChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_SEND, QStringLiteral("FX Send"), 4)
{
    // Mono, yet shown with a left and a right meter.
    UpdateLeftRightMeters();
}

cDUVSendChannel::cDUVSendChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, DUV_SEND, QStringLiteral("DUV Send"), 4)
{
    SetStereo(true);
}

#include "moc_FXChannel.cpp"
