// A text that follows a channel's name, or its designator while it has none.
#pragma once

#include "StringContainer.h"

#include <QPointer>

class cChannelStringContainer : public cStringContainer
{
    Q_OBJECT

public:
    // The channel is not owned; it is read through its "channelName" and "designator" properties.
    explicit cChannelStringContainer(QObject* channel, QObject* parent = nullptr);

private slots:
    void ChannelNameChangedSlot();

private:
    static QString TextOf(const QObject* channel);

    QPointer<QObject> mChannel;
};
