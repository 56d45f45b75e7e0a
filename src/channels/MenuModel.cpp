// The concrete menu model.
#include "MenuModel.h"

#include "MenuItem.h"

cMenuModel::cMenuModel(const QString& modelName, QObject* parent) : cMenuItemInterfaceModel(modelName, parent) {}

cMenuModel::cMenuModel(const QString& modelName, std::initializer_list<sMenuModelRow> rows, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{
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

void cMenuModel::AddNumberItems(int first, int count)
{
    for (int n = first; n < first + count; ++n)
        AppendItem(new cMenuItem(QString::number(n), QString(), 0, n, items()));
}
