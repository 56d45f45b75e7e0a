// The menu item list model with its current index and look-ups.
#include "MenuItemInterfaceModel.h"

#include "ConsoleLog.h"

#include <algorithm>

cMenuItemInterfaceModel::cMenuItemInterfaceModel(const QString& modelName, QObject* parent)
    : QObject(parent), mItems(new QQmlObjectListModel<iQtMenuItemInterface>(this)), mModelName(modelName)
{
}

iQtMenuItemInterface* cMenuItemInterfaceModel::itemAtCurrentIndex() const
{
    return mItems->at(mCurrentIndex);
}

bool cMenuItemInterfaceModel::setCurrentIndex(int index)
{
    if (index == mCurrentIndex)
        return false;
    mCurrentIndex = index;
    emit currentIndexChanged();
    return true;
}

int cMenuItemInterfaceModel::indexForValue(int value) const
{
    return FindIndex([value](iQtMenuItemInterface* item) { return item->value() == value; });
}

int cMenuItemInterfaceModel::indexForType(int type) const
{
    return FindIndex([type](iQtMenuItemInterface* item) { return item->type() == type; });
}

int cMenuItemInterfaceModel::IndexForValueAndType(int value, int type) const
{
    return FindIndex(
        [value, type](iQtMenuItemInterface* item) { return item->value() == value && item->type() == type; });
}

int cMenuItemInterfaceModel::IndexForSubtext(const QString& subtext) const
{
    return FindIndex([&subtext](iQtMenuItemInterface* item) { return item->subtext() == subtext; });
}

int cMenuItemInterfaceModel::IndexForButtonText(const QString& buttonText) const
{
    return FindIndex([&buttonText](iQtMenuItemInterface* item) { return item->buttonText() == buttonText; });
}

iQtMenuItemInterface* cMenuItemInterfaceModel::ItemForValue(int value) const
{
    return mItems->at(indexForValue(value));
}

iQtMenuItemInterface* cMenuItemInterfaceModel::CurrentMenuItem() const
{
    if (mCurrentIndex < 0 || mItems->isEmpty())
        return nullptr;
    if (mCurrentIndex < mItems->count())
        return mItems->at(mCurrentIndex);
    LOG_ERROR("%s mCurrentIndex out of range (%d)", mModelName.toLatin1().constData(), mCurrentIndex);
    return nullptr;
}

int cMenuItemInterfaceModel::CurrentValue() const
{
    const iQtMenuItemInterface* item = CurrentMenuItem();
    return item ? item->value() : 0;
}

void cMenuItemInterfaceModel::CurrentItemHook() const
{
    if (iQtMenuItemInterface* item = CurrentMenuItem())
        item->ItemHook();
}

void cMenuItemInterfaceModel::AppendItem(iQtMenuItemInterface* item)
{
    mItems->append(item);
}

void cMenuItemInterfaceModel::AppendItems(const QList<iQtMenuItemInterface*>& items)
{
    mItems->append(items);
}

void cMenuItemInterfaceModel::InsertItem(int index, iQtMenuItemInterface* item)
{
    const int countBefore = mItems->count();
    mItems->insert(index, item);
    // A refused insertion (null item, index outside the list) moves nothing.
    if (mItems->count() == countBefore)
        return;
    if (mCurrentIndex >= index) {
        ++mCurrentIndex;
        emit currentIndexChanged();
    }
}

// The current item stays current: a current index after the removed row moves up by one, one before
// it stays, and -1 (nothing picked) stays -1. Removing the current row picks the row before it (the new
// first row when it was first, nothing when the list empties).
void cMenuItemInterfaceModel::RemoveItem(iQtMenuItemInterface* item)
{
    const int row = mItems->indexOf(item);
    if (row < 0)
        return;
    int newIndex = mCurrentIndex;
    if (mCurrentIndex > row)
        newIndex = mCurrentIndex - 1;
    else if (mCurrentIndex == row)
        newIndex = mItems->count() == 1 ? -1 : std::max(row - 1, 0);
    // Announced while the row still stands, so a reader of the old index finds a live item.
    setCurrentIndex(newIndex);
    mItems->remove(row);
}

void cMenuItemInterfaceModel::SetItemType(int type, int index)
{
    if (iQtMenuItemInterface* item = mItems->at(index))
        item->setType(type);
}

void cMenuItemInterfaceModel::SetItemSubtext(const QString& subtext, int index)
{
    if (iQtMenuItemInterface* item = mItems->at(index))
        item->setSubtext(subtext);
}

void cMenuItemInterfaceModel::SetItemEnabled(bool enabled, int index)
{
    if (iQtMenuItemInterface* item = mItems->at(index))
        item->setEnabled(enabled);
}

void cMenuItemInterfaceModel::SetTypeForAllItems(int type)
{
    for (int row = 0; row < mItems->count(); ++row) {
        if (iQtMenuItemInterface* item = mItems->at(row))
            item->setType(type);
    }
}

iQtMenuItemInterface* cMenuItemInterfaceModel::ItemAt(int index) const
{
    return mItems->at(index);
}

#include "moc_MenuItemInterfaceModel.cpp"
