// A strip that stands for a block of mute groups or soft keys ("MGs1:4").
#pragma once

#include "Channel.h"

#include <QList>

template <class T> class QQmlObjectListModel;

class cArrayChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(QObject* channels READ channelsObject CONSTANT)
    Q_PROPERTY(int startIndex READ startIndex CONSTANT)

public:
    // members: at least one channel; the array does not own them.
    cArrayChannel(QObject* parent, int index, const QList<cChannel*>& members, eUIChannelType type,
                  const QString& longName, const QString& shortName, int colourId);

    QString channelNumberString() const override;
    QString shortDesignator() const override { return mShortName + channelNumberString(); }

    QQmlObjectListModel<cChannel>* channels() const { return mChannels; }
    int startIndex() const { return mStartIndex; }

private:
    QObject* channelsObject() const;

    QQmlObjectListModel<cChannel>* mChannels;
    QString mShortName;
    int mStartIndex;
    int mFirstNumber;
    int mLastNumber;
};
