// A named list of menu items with a current index, as every picker and drop-down shows it.
#pragma once

#include "QQmlObjectListModel.h"
#include "QtMenuItemInterface.h"

#include <QList>
#include <QObject>
#include <QString>

class cMenuItemInterfaceModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<iQtMenuItemInterface>* items READ items CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString modelName READ modelName CONSTANT)
    Q_PROPERTY(iQtMenuItemInterface* itemAtCurrentIndex READ itemAtCurrentIndex NOTIFY currentIndexChanged)

public:
    explicit cMenuItemInterfaceModel(const QString& modelName, QObject* parent = nullptr);

    QQmlObjectListModel<iQtMenuItemInterface>* items() const { return mItems; }
    int currentIndex() const { return mCurrentIndex; }
    QString modelName() const { return mModelName; }
    // The item at the current index, null when the index is outside the list; never logs.
    iQtMenuItemInterface* itemAtCurrentIndex() const;

    // Any index is accepted; true when it changed.
    bool setCurrentIndex(int index);

    Q_INVOKABLE int indexForValue(int value) const;
    Q_INVOKABLE int indexForType(int type) const;
    int IndexForValueAndType(int value, int type) const;
    int IndexForSubtext(const QString& subtext) const;
    int IndexForButtonText(const QString& buttonText) const;
    iQtMenuItemInterface* ItemForValue(int value) const;

    // Like itemAtCurrentIndex, but an index past the end is logged.
    iQtMenuItemInterface* CurrentMenuItem() const;
    int CurrentValue() const;
    void CurrentItemHook() const;

    void AppendItem(iQtMenuItemInterface* item);
    void AppendItems(const QList<iQtMenuItemInterface*>& items);
    // Keeps the current item current when the new one lands at or before it.
    void InsertItem(int index, iQtMenuItemInterface* item);
    // Keeps the current item current (moving the index first), then removes the row; an item not in
    // the list changes nothing.
    void RemoveItem(iQtMenuItemInterface* item);

    void SetItemType(int type, int index);
    void SetItemSubtext(const QString& subtext, int index);
    void SetItemEnabled(bool enabled, int index);
    void SetTypeForAllItems(int type);

    virtual iQtMenuItemInterface* ItemAt(int index) const;

signals:
    void currentIndexChanged();

protected:
    // The first row whose item satisfies the test, -1 when none does.
    template <class Test> int FindIndex(Test test) const
    {
        for (int row = 0; row < mItems->count(); ++row) {
            iQtMenuItemInterface* item = mItems->at(row);
            if (item && test(item))
                return row;
        }
        return -1;
    }

private:
    QQmlObjectListModel<iQtMenuItemInterface>* mItems;
    int mCurrentIndex = -1;
    const QString mModelName;
};
