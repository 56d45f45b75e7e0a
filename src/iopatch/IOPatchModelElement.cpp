// Patch rows: plain and named rows, and channel rows that follow their channel's name and colour.
#include "IOPatchModelElement.h"

#include "AudioChannel.h"

// driverIndex is left out, so two sources that differ only there give the same text.
QString sQtSrcInfo::description() const
{
    return QStringLiteral("Idx:%1 SktType:%2 ChType:%3").arg(index).arg(int(socketType)).arg(int(channelType));
}

cIOPatchModelElement::cIOPatchModelElement(const QString& text, bool isStereo, bool isRight, int isDestination,
                                           const sQtSrcInfo& source, QObject* parent)
    : QObject(parent), mIsDestination(isDestination), mText(text), mIsStereo(isStereo), mIsRight(isRight),
      mSource(source)
{
}

cIOPatchModelElement::cIOPatchModelElement(const QString& text, QObject* parent)
    : cIOPatchModelElement(text, false, false, 0, sQtSrcInfo{}, parent)
{
}

void cIOPatchModelElement::SetSource(const sQtSrcInfo& source)
{
    mSource = source;
    emit sourceChanged();
}

// The early return means a mask applied to a whole list signals just the rows whose state changes.
void cIOPatchModelElement::SetEnabled(bool enabled)
{
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    emit enabledChanged();
}

void cIOPatchModelElement::SetCannotBeStereo(bool cannotBeStereo)
{
    if (mCannotBeStereo == cannotBeStereo)
        return;
    mCannotBeStereo = cannotBeStereo;
    emit cannotBeStereoChanged();
}

// Stereo is read from the channel once, here, and is constant afterwards; a channel that changes
// width needs new rows. The base text stays empty because text() asks the channel instead.
cIOPatchModelAudioElement::cIOPatchModelAudioElement(cAudioChannel* channel, bool isRight, int isDestination,
                                                     const sQtSrcInfo& source, QObject* parent)
    : cIOPatchModelElement(QString(), channel && channel->isStereo(), isRight, isDestination, source, parent),
      mChannel(channel)
{
    // Without a channel there is nothing to follow: the row is mono, with empty text and the base
    // colour.
    if (!channel)
        return;
    // Signal to signal: the row caches neither name nor colour, so a view told of the change calls
    // text() or colorId() again and reads the channel's current value.
    connect(channel, &cChannel::channelNameChanged, this, &cIOPatchModelElement::textChanged);
    connect(channel, &cChannel::channelColorIdChanged, this, &cIOPatchModelElement::colorIdChanged);
}

cIOPatchModelAudioElement::cIOPatchModelAudioElement(cAudioChannel* channel, bool isRight, QObject* parent)
    : cIOPatchModelAudioElement(channel, isRight, 0, sQtSrcInfo{}, parent)
{
}

int cIOPatchModelAudioElement::colorId() const
{
    return mChannel ? mChannel->channelColorId() : cIOPatchModelElement::colorId();
}

QString cIOPatchModelAudioElement::text() const
{
    if (!mChannel)
        return {};
    // An unnamed channel falls back to its designator. With designator "7", a stereo source's
    // right row reads "7 R", while its destination row reads "7".
    QString text = mChannel->channelName();
    if (text.isEmpty())
        text = mChannel->shortDesignator();
    // A stereo channel is one destination but two sources.
    if (mIsDestination == 0 && isStereo())
        text += isRight() ? QStringLiteral(" R") : QStringLiteral(" L");
    return text;
}

QString cIOPatchModelAudioElement::shortText() const
{
    return mChannel ? mChannel->shortDesignator() : QString();
}

#include "moc_IOPatchModelElement.cpp"
