// Ends a press under way that a permission cover comes up over, so that a drag stops writing the moment
// its right is withdrawn and the refusal is told once per press, whichever cover ends it.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;

Q_MOC_INCLUDE(<QQuickItem>)

class cCoveredPressCanceller : public QObject
{
    Q_OBJECT
    // The cover: the item that takes every press while the right is missing, up while it is enabled and
    // visible.
    Q_PROPERTY(QQuickItem* cover READ cover WRITE setCover NOTIFY coverChanged)

public:
    explicit cCoveredPressCanceller(QObject* parent = nullptr);

    QQuickItem* cover() const;
    void setCover(QQuickItem* Cover);

    // The item that holds a press under way beneath the cover loses it. Answers whether the refusal is to
    // be told: true once per press, also when the item lost the press by itself (a control disabled by
    // the same withdrawal). Called when the cover comes up.
    bool CancelPressBeneath();

    // Whether a refusal told from outside any cover (a write stopped when it was sent) is to be told:
    // once per press while a press is under way, whichever cover or write tells it first; always when
    // no press is (a write a timer or a question's answer made).
    static bool ClaimRefusal();

    // Whether Upper is painted over Lower in their window (a child over its parent, a later or higher
    // sibling branch over an earlier one).
    static bool PaintsOver(const QQuickItem* Upper, const QQuickItem* Lower);

signals:
    void coverChanged();
    // The cover came up over a press under way and ended it: the refusal is to be told.
    void pressEnded();

private slots:
    void CoverStateChangedSlot();

private:
    bool CoverIsUp() const;

    QPointer<QQuickItem> mCover;
};
