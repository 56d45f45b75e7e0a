// The QML face shared by every object list model: one type for QML whatever the item class.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>

// Holds the meta-object for a class template, since moc does not accept Q_OBJECT in one: the
// property, slots and signal are declared here and the template overrides the pure virtual slots.
// Items pass as QObject pointers, which the template casts to its own class. It finds
// onItemPropertyChanged by its text signature, so a rename must be made in both places.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit QQmlObjectListModelBase(QObject* parent = nullptr) : QAbstractListModel(parent) {}

public slots:
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject* item) const = 0;
    virtual int indexOf(QObject* item) const = 0;
    virtual int lastIndexOf(QObject* item) const = 0;
    virtual int roleForName(const QByteArray& name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject* item) = 0;
    virtual void prepend(QObject* item) = 0;
    virtual void insert(int idx, QObject* item) = 0;
    virtual void move(int idx, int pos) = 0;
    virtual void remove(QObject* item) = 0;
    virtual void remove(int idx) = 0;
    virtual QObject* get(int idx) const = 0;
    virtual QObject* get(const QString& uid) const = 0;
    virtual QObject* getFirst() const = 0;
    virtual QObject* getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;
    // Receives the notify signals of the items' properties.
    virtual void onItemPropertyChanged() = 0;

signals:
    // The template emits this after the rows have changed, and only when the number differs; a
    // move does not emit it.
    void countChanged();
};
