// One remembered library choice of the library popup (type, FX class and number), so that reopening the
// popup can select what was recalled last.
#pragma once

#include <QObject>

class cLibSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(int subType READ subType NOTIFY subTypeChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    explicit cLibSelection(QObject* parent = nullptr);

    int type() const { return mType; }
    int subType() const { return mSubType; }
    int index() const { return mIndex; }

    // Each setter notifies only when the value changes.
    void SetType(int Type);
    void SetSubType(int SubType);
    void SetIndex(int Index);
    // All three back to -1.
    void Reset();

signals:
    void typeChanged();
    void subTypeChanged();
    void indexChanged();

private:
    int mType = -1;
    int mSubType = -1;
    int mIndex = -1;
};
