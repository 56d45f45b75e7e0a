// The concrete menu model.
#include "MenuModel.h"

#include "ChannelMenuItem.h"
#include "MenuItem.h"

namespace {
// The item as a channel item, recognised by its kind; null for any other item.
const cChannelMenuItem* AsChannelItem(const iQtMenuItemInterface* item)
{
    // The kind is tested before the cast, so other kinds of item are turned away without one.
    if (!item || item->ItemKind() != iQtMenuItemInterface::MENU_ITEM_KIND_CHANNEL)
        return nullptr;
    return qobject_cast<const cChannelMenuItem*>(item);
}
} // namespace

cMenuModel::cMenuModel(const QString& modelName, QObject* parent) : cMenuItemInterfaceModel(modelName, parent) {}

cMenuModel::cMenuModel(const QString& modelName, std::initializer_list<sMenuModelRow> rows, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{
    // The items are gathered first and handed over in a single call, which is what keeps a whole
    // table to one insertion.
    QList<iQtMenuItemInterface*> built;
    for (const sMenuModelRow& row : rows)
        built.append(new cMenuItem(row.mButtonText, row.mSubtext, row.mType, row.mValue, items()));
    AppendItems(built);
}

cMenuModel::cMenuModel(const QString& modelName, std::initializer_list<sMenuModelRowNoSubtext> rows, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{
    QList<iQtMenuItemInterface*> built;
    for (const sMenuModelRowNoSubtext& row : rows)
        built.append(new cMenuItem(row.mButtonText, QString(), row.mType, row.mValue, items()));
    AppendItems(built);
}

// Last step shared by the plain item methods. The item must have been created with items() as its
// parent; the returned pointer lets the caller adjust it, but the list keeps ownership.
cMenuItem* cMenuModel::Add(cMenuItem* item)
{
    AppendItem(item);
    return item;
}

cMenuItem* cMenuModel::AddItem(const QString& buttonText, int type, int value)
{
    return Add(new cMenuItem(buttonText, QString(), type, value, items()));
}

cMenuItem* cMenuModel::AddItemWithSubtext(const QString& buttonText, const QString& subtext, int type, int value)
{
    return Add(new cMenuItem(buttonText, subtext, type, value, items()));
}

cMenuItem* cMenuModel::AddItemWithImage(const QString& buttonText, const QString& subtext, const QString& imageSource,
                                        int type, int value, bool enabled)
{
    return Add(new cMenuItem(buttonText, subtext, imageSource, type, value, enabled, items()));
}

cChannelMenuItem* cMenuModel::AddChannelItem(cChannel* channel)
{
    // Zero stands in for both type and value when the caller gives none.
    return AddChannelItem(channel, 0, 0);
}

cChannelMenuItem* cMenuModel::AddChannelItem(cChannel* channel, int type, int value)
{
    auto* item = new cChannelMenuItem(channel, type, value, items());
    AppendItem(item);
    return item;
}

int cMenuModel::IndexForChannel(const cChannel* channel) const
{
    // Channels are compared by pointer, not by number or name, and rows that are not channel items
    // are passed over. A null argument matches a channel item that has no channel.
    return FindIndex([channel](iQtMenuItemInterface* item) {
        const cChannelMenuItem* channelItem = AsChannelItem(item);
        return channelItem && channelItem->channel() == channel;
    });
}

cChannel* cMenuModel::CurrentChannel() const
{
    const cChannelMenuItem* channelItem = AsChannelItem(CurrentMenuItem());
    return channelItem ? channelItem->channel() : nullptr;
}

void cMenuModel::AddNumberItems(int first, int count)
{
    // With first 5 and count 3 the rows read 5, 6 and 7 and carry the same numbers as values; a
    // count of zero or less adds nothing. Each row is appended separately, unlike the rows of a
    // table.
    for (int n = first; n < first + count; ++n)
        AppendItem(new cMenuItem(QString::number(n), QString(), 0, n, items()));
}

#include "moc_MenuModel.cpp"
