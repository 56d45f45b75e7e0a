// A menu item that stands for a channel: its text is the channel's name, or its designator while unnamed.
#pragma once

#include "Channel.h"
#include "MenuItem.h"

#include <QPointer>

class cChannelMenuItem : public cMenuItem
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel CONSTANT)

public:
    // The channel is not owned; channels outlive every menu that lists them.
    cChannelMenuItem(cChannel* channel, int type, int value, QObject* parent = nullptr);
    explicit cChannelMenuItem(cChannel* channel, QObject* parent = nullptr);

    cChannel* channel() const { return mChannel; }
    QString buttonText() const override;

signals:
    // Declared for the screens; the channel of an item never changes.
    void channelChanged();

private:
    QPointer<cChannel> mChannel;
};
