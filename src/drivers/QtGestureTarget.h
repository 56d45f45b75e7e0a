// Binds a press to what it was pressed on: a press under way in the item that holds this object ends
// when one of its targets (the drivers the item's gestures write) is re-aimed at another parameter or
// replaced by another object, as a cancelled press ends. The item then hears nothing more of that press,
// so it writes nothing more and shows its new target's own value; the press is not taken up again.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class QQuickItem;

class cQtGestureTarget : public QObject
{
    Q_OBJECT
    // What the item's gestures write: objects that announce a re-aim with a targetChanged() signal (the
    // drivers and the blocks that write through them), or any other object, followed by identity (a
    // binding that answers another object, or none, ends the press).
    Q_PROPERTY(QVariantList targets READ targets WRITE setTargets NOTIFY targetsChanged)

public:
    // Made by QML inside the item it watches: the QObject parent is that item.
    explicit cQtGestureTarget(QObject* parent = nullptr);

    QVariantList targets() const;
    void setTargets(const QVariantList& Targets);

signals:
    void targetsChanged();
    // A press under way in the item ended because its target changed.
    void pressEnded();
    // A target was re-aimed, replaced by another object, or went, pressed or not: what the item was made
    // to write is no longer what it would write (a popup opened on it closes unanswered).
    void targetMoved();

private slots:
    void TargetChangedSlot();
    void TargetGoneSlot();

private:
    // Ends the press under way when the item or one of its children holds it.
    void EndPressWithin();

    QList<QPointer<QObject>> mTargets;
};
