// Item classes for the object list model tests: notifying, plain, reserved-name and unrelated
// properties.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>

// level and label notify; weight has no notify signal; uid names an item for the uid index.
class ListItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight)
    Q_PROPERTY(QString uid READ uid WRITE setUid NOTIFY uidChanged)

public:
    explicit ListItem(const QString& label = {}, QObject* parent = nullptr) : QObject(parent), mLabel(label)
    {
        ++sAlive;
    }
    ~ListItem() override { --sAlive; }

    int level() const { return mLevel; }
    void setLevel(int level)
    {
        if (level == mLevel)
            return;
        mLevel = level;
        emit levelChanged();
    }
    QString label() const { return mLabel; }
    void setLabel(const QString& label)
    {
        if (label == mLabel)
            return;
        mLabel = label;
        emit labelChanged();
    }
    int weight() const { return mWeight; }
    void setWeight(int weight) { mWeight = weight; }
    QString uid() const { return mUid; }
    void setUid(const QString& uid)
    {
        if (uid == mUid)
            return;
        mUid = uid;
        emit uidChanged();
    }

    static inline std::atomic<int> sAlive{0};

signals:
    void levelChanged();
    void labelChanged();
    void uidChanged();

private:
    int mLevel = 0;
    QString mLabel;
    int mWeight = 0;
    QString mUid;
};

// A subclass stands in a list of its base class, as drivers do in lists of their interface.
class DerivedListItem : public ListItem
{
    Q_OBJECT
    Q_PROPERTY(bool extra READ extra NOTIFY extraChanged)

public:
    using ListItem::ListItem;
    bool extra() const { return true; }

signals:
    void extraChanged();
};

// A property named like a QML delegate's own names.
class ReservedNameItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int after READ after CONSTANT)

public:
    int index() const { return 1; }
    int after() const { return 2; }
};

class UnrelatedItem : public QObject
{
    Q_OBJECT
};
