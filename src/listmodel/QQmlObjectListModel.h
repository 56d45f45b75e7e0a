// The list model of QObject items of one class T, whose properties are its roles; behind every list
// that the screens show.
#pragma once

#include "QQmlObjectListModelBase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>
#include <QSet>

#include <type_traits>

template <class T> class QQmlObjectListModel : public QQmlObjectListModelBase
{
    static_assert(std::is_base_of_v<QObject, T> && !std::is_same_v<T, QObject>,
                  "items are objects of one QObject class");

public:
    static constexpr int kObjectRole = Qt::UserRole;            // 256 "qtObject": the item itself
    static constexpr int kFirstPropertyRole = Qt::UserRole + 1; // 257 + property index

    // With a display-role name, that property is also served as role 0; with a uid-role name,
    // get(QString) finds items by the text of that property.
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = {},
                                 const QByteArray& uidRole = {});
    // Sends nothing: items the model owns go with it as its children, the others stay.
    ~QQmlObjectListModel() override = default;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Writes the item's property; the row refreshes through the property's notify signal.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override { return mRoles; }

    int size() const override { return mCount; }
    int count() const override { return mCount; }
    bool isEmpty() const override { return mItems.isEmpty(); }
    bool contains(QObject* item) const override { return mItems.contains(qobject_cast<T*>(item)); }
    int indexOf(QObject* item) const override { return mItems.indexOf(qobject_cast<T*>(item)); }
    int lastIndexOf(QObject* item) const override { return mItems.lastIndexOf(qobject_cast<T*>(item)); }
    int roleForName(const QByteArray& name) const override { return mRoleForName.value(name, -1); }
    void clear() override;
    void append(QObject* item) override { append(qobject_cast<T*>(item)); }
    void prepend(QObject* item) override { prepend(qobject_cast<T*>(item)); }
    void insert(int idx, QObject* item) override { insert(idx, qobject_cast<T*>(item)); }
    void move(int idx, int pos) override;
    void remove(QObject* item) override;
    void remove(int idx) override;
    QObject* get(int idx) const override { return at(idx); }
    QObject* get(const QString& uid) const override { return mItemByUid.value(uid, nullptr); }
    QObject* getFirst() const override { return mItems.isEmpty() ? nullptr : mItems.first(); }
    QObject* getLast() const override { return mItems.isEmpty() ? nullptr : mItems.last(); }
    QVariantList toVarArray() const override;
    void onItemPropertyChanged() override;

    // Typed operations for the application's classes; a null item is ignored.
    void append(T* item) { insertAt(static_cast<int>(mItems.size()), item); }
    void prepend(T* item) { insertAt(0, item); }
    // idx from 0 to the count; another index is ignored.
    void insert(int idx, T* item);
    // One insertion for the whole list; null entries enter as rows too.
    void append(const QList<T*>& items);
    // Empties the model and deletes each of its items once, whoever owned them.
    void deleteAll();
    // Makes the rows those of `wanted`, in its order, with as few row changes as it takes: rows of items
    // no longer wanted leave, kept items move into place, new ones enter; a view keeps the delegates of
    // every row that stays. Null entries are dropped; a list holding an item twice is set in one reset.
    void assign(const QList<T*>& wanted);

    // The item of a row; null outside 0 .. count - 1.
    T* at(int idx) const { return idx >= 0 && idx < mItems.size() ? mItems.at(idx) : nullptr; }
    const QList<T*>& items() const { return mItems; }
    typename QList<T*>::const_iterator begin() const { return mItems.cbegin(); }
    typename QList<T*>::const_iterator end() const { return mItems.cend(); }

protected:
    // Adopts an item that has no parent.
    virtual void takeOwnership(QObject* item);
    // The first connection to dataChanged connects the notify signals of the items already listed.
    void connectNotify(const QMetaMethod& signal) override;

private:
    // The roles follow from T and from whether a display role is asked for, so every model of one item
    // class shares one set of tables (copies of an implicitly shared hash cost a reference count).
    struct sRoleTables {
        QHash<int, QByteArray> mRoles;
        QHash<QByteArray, int> mRoleForName;
        QHash<int, int> mSignalIndexToRole;
        QList<QByteArray> mReservedNames; // skipped properties, warned about by each new model
    };
    static sRoleTables BuildRoleTables(bool withDisplayRole);
    static const sRoleTables& RoleTables(bool withDisplayRole);
    static int HandlerIndex();
    static const QSet<QByteArray>& ReservedRoleNames();

    void insertAt(int row, T* item);
    // Connects the item's notify signals to the row refresh (once, however often it is listed).
    void connectItem(T* item);
    // Every time an item enters a row.
    void referenceItem(T* item);
    // Only when an item's last row has gone: an item standing in several rows stays connected and
    // alive while any of them holds it.
    void dereferenceItem(T* item);
    void updateCount();
    void indexUid(T* item);
    void dropUid(T* item);

    int mCount = 0;
    const QByteArray mDisplayRoleName;
    const QByteArray mUidRoleName;
    // A row refresh only matters to whoever listens to dataChanged, and most lists are never shown: the
    // items' notify signals are connected from the first such listener on, or from the start when the
    // uid index must follow them.
    bool mItemsWatched = false;
    QHash<int, QByteArray> mRoles;
    QHash<QByteArray, int> mRoleForName;
    QHash<int, int> mSignalIndexToRole;
    QList<T*> mItems;
    QHash<QString, T*> mItemByUid;
    QHash<T*, QString> mUidOfItem;
};

// Names the pointer type after its item class ("QQmlObjectListModel<cChannel>*"), so that every
// instantiation registers a meta-type of its own rather than sharing the base's name.
template <class T> struct QMetaTypeId<QQmlObjectListModel<T>*> {
    enum { Defined = 1 };
    static int qt_metatype_id()
    {
        static QBasicAtomicInt known = Q_BASIC_ATOMIC_INITIALIZER(0);
        if (const int id = known.loadAcquire())
            return id;
        const QByteArray name = QByteArray("QQmlObjectListModel<") + T::staticMetaObject.className() + ">*";
        const int id = qRegisterNormalizedMetaType<QQmlObjectListModel<T>*>(name);
        known.storeRelease(id);
        return id;
    }
};

template <class T> const QSet<QByteArray>& QQmlObjectListModel<T>::ReservedRoleNames()
{
    static const QSet<QByteArray> names{"id", "index", "class", "model", "modelData"};
    return names;
}

template <class T>
typename QQmlObjectListModel<T>::sRoleTables QQmlObjectListModel<T>::BuildRoleTables(bool withDisplayRole)
{
    sRoleTables tables;
    if (withDisplayRole)
        tables.mRoles.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
    tables.mRoles.insert(kObjectRole, QByteArrayLiteral("qtObject"));

    const QMetaObject& meta = T::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QByteArray name(property.name());
        if (ReservedRoleNames().contains(name)) {
            // The number stays used: the next property keeps 257 plus its own index.
            tables.mReservedNames.append(name);
            continue;
        }
        const int role = kFirstPropertyRole + i;
        tables.mRoles.insert(role, name);
        if (property.hasNotifySignal())
            tables.mSignalIndexToRole.insert(property.notifySignalIndex(), role);
    }
    for (auto it = tables.mRoles.cbegin(); it != tables.mRoles.cend(); ++it)
        tables.mRoleForName.insert(it.value(), it.key());
    return tables;
}

template <class T>
const typename QQmlObjectListModel<T>::sRoleTables& QQmlObjectListModel<T>::RoleTables(bool withDisplayRole)
{
    static const sRoleTables withDisplay = BuildRoleTables(true);
    static const sRoleTables withoutDisplay = BuildRoleTables(false);
    return withDisplayRole ? withDisplay : withoutDisplay;
}

template <class T> int QQmlObjectListModel<T>::HandlerIndex()
{
    static const int index = QQmlObjectListModelBase::staticMetaObject.indexOfMethod("onItemPropertyChanged()");
    return index;
}

template <class T>
QQmlObjectListModel<T>::QQmlObjectListModel(QObject* parent, const QByteArray& displayRole, const QByteArray& uidRole)
    : QQmlObjectListModelBase(parent), mDisplayRoleName(displayRole), mUidRoleName(uidRole),
      mItemsWatched(!uidRole.isEmpty())
{
    const sRoleTables& tables = RoleTables(!mDisplayRoleName.isEmpty());
    for (const QByteArray& name : tables.mReservedNames)
        qWarning() << "Can't have" << name << "as a role name in QQmlObjectListModel<"
                   << QByteArray(T::staticMetaObject.className()) << ">";
    mRoles = tables.mRoles;
    mRoleForName = tables.mRoleForName;
    mSignalIndexToRole = tables.mSignalIndexToRole;
}

template <class T> int QQmlObjectListModel<T>::rowCount(const QModelIndex&) const
{
    return static_cast<int>(mItems.size());
}

template <class T> QVariant QQmlObjectListModel<T>::data(const QModelIndex& index, int role) const
{
    T* item = at(index.row());
    const QByteArray name = role == Qt::DisplayRole ? mDisplayRoleName : mRoles.value(role);
    if (!item || name.isEmpty())
        return {};
    if (role == kObjectRole)
        return QVariant::fromValue(static_cast<QObject*>(item));
    return item->property(name.constData());
}

template <class T> bool QQmlObjectListModel<T>::setData(const QModelIndex& index, const QVariant& value, int role)
{
    T* item = at(index.row());
    const QByteArray name = role == Qt::DisplayRole ? mDisplayRoleName : mRoles.value(role);
    if (role == kObjectRole || !item || name.isEmpty())
        return false;
    return item->setProperty(name.constData(), value);
}

template <class T> void QQmlObjectListModel<T>::insertAt(int row, T* item)
{
    if (!item)
        return;
    beginInsertRows(QModelIndex(), row, row);
    mItems.insert(row, item);
    referenceItem(item);
    endInsertRows();
    updateCount();
}

template <class T> void QQmlObjectListModel<T>::insert(int idx, T* item)
{
    if (idx < 0 || idx > mItems.size())
        return;
    insertAt(idx, item);
}

template <class T> void QQmlObjectListModel<T>::append(const QList<T*>& items)
{
    if (items.isEmpty())
        return;
    const int first = static_cast<int>(mItems.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(items.size()) - 1);
    mItems.append(items);
    for (T* item : items)
        referenceItem(item);
    endInsertRows();
    updateCount();
}

template <class T> void QQmlObjectListModel<T>::remove(QObject* item)
{
    T* typed = qobject_cast<T*>(item);
    if (!typed)
        return;
    remove(static_cast<int>(mItems.indexOf(typed)));
}

template <class T> void QQmlObjectListModel<T>::remove(int idx)
{
    if (idx < 0 || idx >= mItems.size())
        return;
    beginRemoveRows(QModelIndex(), idx, idx);
    T* item = mItems.takeAt(idx);
    if (!mItems.contains(item))
        dereferenceItem(item);
    endRemoveRows();
    updateCount();
}

template <class T> void QQmlObjectListModel<T>::clear()
{
    if (mItems.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(mItems.size()) - 1);
    QSet<T*> done;
    for (T* item : std::as_const(mItems)) {
        if (item && !done.contains(item)) {
            done.insert(item);
            dereferenceItem(item);
        }
    }
    mItems.clear();
    endRemoveRows();
    updateCount();
}

template <class T> void QQmlObjectListModel<T>::deleteAll()
{
    const QList<T*> items = mItems;
    clear();
    QSet<T*> deleted;
    for (T* item : items) {
        if (item && !deleted.contains(item)) {
            deleted.insert(item);
            delete item; // its scheduled deletion, if any, goes with it
        }
    }
}

template <class T> void QQmlObjectListModel<T>::assign(const QList<T*>& wanted)
{
    QList<T*> target;
    target.reserve(wanted.size());
    QSet<T*> targetSet;
    bool twice = false;
    for (T* item : wanted) {
        if (!item)
            continue;
        twice = twice || targetSet.contains(item);
        targetSet.insert(item);
        target.append(item);
    }
    const QSet<T*> present(mItems.cbegin(), mItems.cend());
    if (twice || present.size() != mItems.size()) {
        // Rows that stand for the same item cannot be told apart: the plain way.
        clear();
        append(target);
        return;
    }
    for (int row = static_cast<int>(mItems.size()) - 1; row >= 0; --row) {
        if (!targetSet.contains(mItems.at(row)))
            remove(row);
    }
    QHash<T*, int> targetRow;
    for (int row = 0; row < target.size(); ++row)
        targetRow.insert(target.at(row), row);
    for (int row = 0; row < target.size(); ++row) {
        T* item = target.at(row);
        if (row < mItems.size() && mItems.at(row) == item)
            continue;
        // One item out of place ahead of the rest (a renamed entry sorting later): it moves, not they.
        if (row + 1 < mItems.size() && mItems.at(row + 1) == item) {
            const int later = targetRow.value(mItems.at(row)) + 1;
            const qsizetype before = later < target.size() ? mItems.indexOf(target.at(later), row + 2) : -1;
            move(row, static_cast<int>(before > row ? before : mItems.size()));
            continue;
        }
        const qsizetype from = mItems.indexOf(item, row + 1);
        if (from > row)
            move(static_cast<int>(from), row);
        else
            insertAt(row, item);
    }
}

template <class T> void QQmlObjectListModel<T>::move(int idx, int pos)
{
    // Qt's rule: pos is the row before which the item lands; idx and idx + 1 leave the order as it is.
    if (idx < 0 || idx >= mItems.size() || pos < 0 || pos > mItems.size() || pos == idx || pos == idx + 1)
        return;
    if (!beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), pos))
        return;
    mItems.move(idx, pos > idx ? pos - 1 : pos);
    endMoveRows();
}

template <class T> QVariantList QQmlObjectListModel<T>::toVarArray() const
{
    QVariantList list;
    list.reserve(mItems.size());
    for (T* item : mItems)
        list.append(QVariant::fromValue(item));
    return list;
}

template <class T> void QQmlObjectListModel<T>::onItemPropertyChanged()
{
    // The sender is compared, never dereferenced: a queued signal may outlive its item.
    const QObject* sender = QObject::sender();
    int row = -1;
    for (int i = 0; i < mItems.size(); ++i) {
        if (mItems.at(i) && static_cast<const QObject*>(mItems.at(i)) == sender) {
            row = i;
            break;
        }
    }
    const int role = mSignalIndexToRole.value(senderSignalIndex(), -1);
    if (row < 0 || role < 0)
        return;
    const QModelIndex changed = index(row);
    const QByteArray& name = mRoles[role];
    QList<int> roles{role};
    if (!mDisplayRoleName.isEmpty() && name == mDisplayRoleName)
        roles.append(Qt::DisplayRole);
    emit dataChanged(changed, changed, roles);
    if (!mUidRoleName.isEmpty() && name == mUidRoleName)
        indexUid(mItems.at(row));
}

template <class T> void QQmlObjectListModel<T>::takeOwnership(QObject* item)
{
    if (item->parent())
        return;
    qDebug() << "WARNING - QQmlObjectListModel taking ownership!";
    item->setParent(this);
}

template <class T> void QQmlObjectListModel<T>::referenceItem(T* item)
{
    if (!item)
        return;
    takeOwnership(item);
    // An owned item that left the list and came back before its deferred deletion ran must not be
    // deleted under its new row.
    if (item->parent() == this)
        QCoreApplication::removePostedEvents(item, QEvent::DeferredDelete);
    if (mItemsWatched)
        connectItem(item);
    if (!mUidRoleName.isEmpty())
        indexUid(item);
}

template <class T> void QQmlObjectListModel<T>::connectItem(T* item)
{
    // By method index: the handler takes no arguments, so there is no signature to compare, and a list
    // of thousands of items connects each notify signal in a fraction of the time.
    for (auto it = mSignalIndexToRole.cbegin(); it != mSignalIndexToRole.cend(); ++it)
        QMetaObject::connect(item, it.key(), this, HandlerIndex(), Qt::UniqueConnection);
}

template <class T> void QQmlObjectListModel<T>::connectNotify(const QMetaMethod& signal)
{
    QQmlObjectListModelBase::connectNotify(signal);
    // Qt calls this after the connection is made, with its locks released, on the connecting thread:
    // the views and spies that connect live on the model's thread.
    if (mItemsWatched || signal != QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged))
        return;
    mItemsWatched = true;
    for (T* item : std::as_const(mItems))
        if (item)
            connectItem(item);
}

template <class T> void QQmlObjectListModel<T>::dereferenceItem(T* item)
{
    if (!item)
        return;
    QObject::disconnect(this, nullptr, item, nullptr);
    QObject::disconnect(item, nullptr, this, nullptr);
    if (!mUidRoleName.isEmpty())
        dropUid(item);
    if (item->parent() == this)
        item->deleteLater();
}

template <class T> void QQmlObjectListModel<T>::updateCount()
{
    if (mCount == mItems.size())
        return;
    mCount = static_cast<int>(mItems.size());
    emit countChanged();
}

template <class T> void QQmlObjectListModel<T>::indexUid(T* item)
{
    dropUid(item);
    const QString uid = item->property(mUidRoleName.constData()).toString();
    if (uid.isEmpty())
        return;
    if (T* previous = mItemByUid.value(uid, nullptr))
        mUidOfItem.remove(previous);
    mItemByUid.insert(uid, item);
    mUidOfItem.insert(item, uid);
}

template <class T> void QQmlObjectListModel<T>::dropUid(T* item)
{
    const auto it = mUidOfItem.constFind(item);
    if (it == mUidOfItem.cend())
        return;
    mItemByUid.remove(it.value());
    mUidOfItem.erase(it);
}
