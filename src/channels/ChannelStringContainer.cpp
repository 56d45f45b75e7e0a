// The string container over a channel's name.
#include "ChannelStringContainer.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariant>

// Keeps a text in step with a QObject's name by reading its properties and finding its notify
// signal through the meta-object. The base class receives the first text before mChannel is set,
// so TextOf is static and takes the object.
cChannelStringContainer::cChannelStringContainer(QObject* channel, QObject* parent)
    : cStringContainer(TextOf(channel), parent), mChannel(channel)
{
    if (!channel)
        return;
    const QMetaObject* meta = channel->metaObject();
    const int nameIndex = meta->indexOfProperty("channelName");
    // Without the property or its signal, the first text simply stays.
    if (nameIndex < 0 || !meta->property(nameIndex).hasNotifySignal())
        return;
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("ChannelNameChangedSlot()"));
    connect(channel, meta->property(nameIndex).notifySignal(), this, slot);
}

void cChannelStringContainer::ChannelNameChangedSlot()
{
    if (mChannel)
        SetText(TextOf(mChannel));
}

QString cChannelStringContainer::TextOf(const QObject* channel)
{
    if (!channel)
        return QString();
    const QString name = channel->property("channelName").toString();
    return name.isEmpty() ? channel->property("designator").toString() : name;
}

#include "moc_ChannelStringContainer.cpp"
