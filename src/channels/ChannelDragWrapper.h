// A channel with an in-use flag, for lists whose entries are dragged between places.
#pragma once

#include <QObject>

// Pairs a channel pointer with a flag for QML and signals when either one really changes. The
// wrapper does not own the channel: replacing it or destroying the wrapper leaves the channel
// alive, so the channel has to outlive its use here.
class cChannel;

Q_MOC_INCLUDE("Channel.h")

class cChannelDragWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(bool inUse READ inUse WRITE setInUse NOTIFY inUseChanged)

public:
    explicit cChannelDragWrapper(QObject* parent = nullptr) : QObject(parent) {}
    cChannelDragWrapper(cChannel* channel, bool inUse, QObject* parent)
        : QObject(parent), mChannel(channel), mInUse(inUse)
    {
    }

    cChannel* channel() const { return mChannel; }
    bool inUse() const { return mInUse; }
    void setChannel(cChannel* channel)
    {
        if (mChannel == channel)
            return;
        mChannel = channel;
        emit channelChanged();
    }
    void setInUse(bool inUse)
    {
        if (mInUse == inUse)
            return;
        mInUse = inUse;
        emit inUseChanged();
    }

signals:
    void channelChanged();
    void inUseChanged();

private:
    // Null in a default-built wrapper until setChannel() is called, so readers must allow for it.
    cChannel* mChannel = nullptr;
    bool mInUse = false;
};
