// Array strips.
#include "ArrayChannel.h"

#include "QQmlObjectListModel.h"

// Builds a strip that reads its start index and its first and last numbers from the members once,
// at construction. Only the two ends count, so members must come in ascending order; numbers 1 to
// 4 give "1:4".
cArrayChannel::cArrayChannel(QObject* parent, int index, const QList<cChannel*>& members, eUIChannelType type,
                             const QString& longName, const QString& shortName, int colourId)
    : cChannel(parent, index, 0, type, longName, colourId), mChannels(new QQmlObjectListModel<cChannel>(this)),
      mShortName(shortName), mStartIndex(members.isEmpty() ? 0 : members.first()->channelIndex()),
      mFirstNumber(members.isEmpty() ? 0 : members.first()->channelNumber()),
      mLastNumber(members.isEmpty() ? 0 : members.last()->channelNumber())
{
    mChannels->append(members);
}

QString cArrayChannel::channelNumberString() const
{
    return QStringLiteral("%1:%2").arg(mFirstNumber).arg(mLastNumber);
}

QObject* cArrayChannel::channelsObject() const
{
    // The conversion to QObject needs the complete list type, which the header only
    // forward-declares.
    return mChannels;
}

#include "moc_ArrayChannel.cpp"
