// The concrete menu: built from a table of rows or item by item, its items owned by its list.
#pragma once

#include "MenuItemInterfaceModel.h"

#include <initializer_list>

class cChannel;
class cChannelMenuItem;
class cMenuItem;

// One row of a menu table; every field is given, so a brace row picks its table type by its length.
struct sMenuModelRow {
    sMenuModelRow(const QString& buttonText, const QString& subtext, int type, int value)
        : mButtonText(buttonText), mSubtext(subtext), mType(type), mValue(value)
    {
    }
    QString mButtonText;
    QString mSubtext;
    int mType;
    int mValue;
};

// One row of a menu table without a second line.
struct sMenuModelRowNoSubtext {
    sMenuModelRowNoSubtext(const QString& buttonText, int type, int value)
        : mButtonText(buttonText), mType(type), mValue(value)
    {
    }
    QString mButtonText;
    int mType;
    int mValue;
};

class cMenuModel : public cMenuItemInterfaceModel
{
    Q_OBJECT

public:
    explicit cMenuModel(const QString& modelName, QObject* parent = nullptr);
    // One item per row, announced as one insertion.
    cMenuModel(const QString& modelName, std::initializer_list<sMenuModelRow> rows, QObject* parent = nullptr);
    cMenuModel(const QString& modelName, std::initializer_list<sMenuModelRowNoSubtext> rows, QObject* parent = nullptr);

    cMenuItem* AddItem(const QString& buttonText, int type, int value);
    cMenuItem* AddItemWithSubtext(const QString& buttonText, const QString& subtext, int type, int value);
    cMenuItem* AddItemWithImage(const QString& buttonText, const QString& subtext, const QString& imageSource, int type,
                                int value, bool enabled = true);
    cChannelMenuItem* AddChannelItem(cChannel* channel);
    cChannelMenuItem* AddChannelItem(cChannel* channel, int type, int value);
    // Items with the texts and values first .. first + count - 1.
    void AddNumberItems(int first, int count);

    // The row of the first channel item listing the channel, -1 when none does.
    int IndexForChannel(const cChannel* channel) const;
    // The channel of the current item when that is a channel item, else null.
    cChannel* CurrentChannel() const;

private:
    cMenuItem* Add(cMenuItem* item);
};
