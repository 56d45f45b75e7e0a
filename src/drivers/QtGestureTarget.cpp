// A press ended when what it writes is re-aimed or replaced.
#include "QtGestureTarget.h"

#include "PressRecord.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace {

// Ends a press held inside the parent item when one of the watched targets announces a change, is
// destroyed, or the list is replaced. setTargets rewires the connections, and the setter and both
// slots all go through EndPressWithin, which asks the shared press record which item is pressed.
// The press is ended before targetMoved goes out, so listeners find it already over.
QList<QObject*> ObjectsOf(const QVariantList& list)
{
    QList<QObject*> objects;
    for (const QVariant& entry : list) {
        if (QObject* object = entry.value<QObject*>())
            objects.append(object);
    }
    return objects;
}

} // namespace

cQtGestureTarget::cQtGestureTarget(QObject* parent) : QObject(parent)
{
    cPressRecord::Instance().FollowDevices();
}

QVariantList cQtGestureTarget::targets() const
{
    QVariantList list;
    for (const QPointer<QObject>& target : mTargets)
        list.append(QVariant::fromValue(target.data()));
    return list;
}

void cQtGestureTarget::setTargets(const QVariantList& Targets)
{
    const QList<QObject*> next = ObjectsOf(Targets);
    QList<QObject*> current;
    for (const QPointer<QObject>& target : std::as_const(mTargets))
        current.append(target.data());
    // A destroyed target reads as null in current but is left out of next, so a list naming just
    // the survivors still differs and is wired again.
    if (next == current)
        return;
    for (QObject* target : std::as_const(current)) {
        if (target)
            disconnect(target, nullptr, this, nullptr);
    }
    const bool replaced = !mTargets.isEmpty();
    mTargets.clear();
    const QMetaMethod moved = metaObject()->method(metaObject()->indexOfSlot("TargetChangedSlot()"));
    for (QObject* target : next) {
        mTargets.append(target);
        // Looked up by name at run time, so targets need no common base class; one without the
        // signal is followed through destruction and replacement alone.
        const int signal = target->metaObject()->indexOfSignal("targetChanged()");
        if (signal >= 0)
            connect(target, target->metaObject()->method(signal), this, moved);
        connect(target, &QObject::destroyed, this, &cQtGestureTarget::TargetGoneSlot);
    }
    emit targetsChanged();
    // Another object in the list: a press on the old one has lost what it was pressed on. The first list
    // given moves nothing.
    EndPressWithin();
    if (replaced)
        emit targetMoved();
}

void cQtGestureTarget::TargetChangedSlot()
{
    EndPressWithin();
    emit targetMoved();
}

void cQtGestureTarget::TargetGoneSlot()
{
    EndPressWithin();
    emit targetMoved();
}

void cQtGestureTarget::EndPressWithin()
{
    auto* owner = qobject_cast<QQuickItem*>(parent());
    QQuickItem* pressed = cPressRecord::Instance().PressedItem();
    // A press held outside the parent item is left alone, and pressEnded stays silent.
    if (!owner || !pressed || !cPressRecord::IsAncestor(owner, pressed))
        return;
    cPressRecord::Instance().EndPress(pressed);
    emit pressEnded();
}

#include "moc_QtGestureTarget.cpp"
