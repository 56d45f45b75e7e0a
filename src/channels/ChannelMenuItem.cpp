// The channel menu item.
#include "ChannelMenuItem.h"

#include "Channel.h"

cChannelMenuItem::cChannelMenuItem(cChannel* channel, int type, int value, QObject* parent)
    : cMenuItem(QString(), QString(), QString(), type, value, true, MENU_ITEM_KIND_CHANNEL, parent), mChannel(channel)
{
    // A renamed channel re-labels the item; a designator alone never changes while a name is shown.
    if (channel)
        connect(channel, &cChannel::channelNameChanged, this, &iQtMenuItemInterface::buttonTextChanged);
}

cChannelMenuItem::cChannelMenuItem(cChannel* channel, QObject* parent) : cChannelMenuItem(channel, 0, 0, parent) {}

QString cChannelMenuItem::buttonText() const
{
    if (!mChannel)
        return QString();
    const QString name = mChannel->channelName();
    return name.isEmpty() ? mChannel->designator() : name;
}

#include "moc_ChannelMenuItem.cpp"
