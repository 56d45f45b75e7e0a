// Ends a press under way that a permission cover comes up over.
#include "CoveredPressCanceller.h"

#include "PressRecord.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The branch of Item's ancestry directly below Ancestor.
const QQuickItem* BranchBelow(const QQuickItem* Ancestor, const QQuickItem* Item)
{
    // The climb starts at Item itself, so a direct child of Ancestor is its own branch. Null means
    // that Ancestor is not above Item.
    for (const QQuickItem* node = Item; node; node = node->parentItem()) {
        if (node->parentItem() == Ancestor)
            return node;
    }
    return nullptr;
}

bool IsAncestor(const QQuickItem* Ancestor, const QQuickItem* Item)
{
    return cPressRecord::IsAncestor(Ancestor, Item);
}

} // namespace

cCoveredPressCanceller::cCoveredPressCanceller(QObject* parent) : QObject(parent)
{
    // ClaimRefusal makes the same call, because it is static and can run before any canceller
    // exists.
    cPressRecord::Instance().FollowDevices();
}

QQuickItem* cCoveredPressCanceller::cover() const
{
    return mCover;
}

void cCoveredPressCanceller::setCover(QQuickItem* Cover)
{
    if (mCover == Cover)
        return;
    // Without this the old cover's changes would still run the slot, which would then judge the
    // new cover.
    if (mCover)
        disconnect(mCover, nullptr, this, nullptr);
    mCover = Cover;
    if (mCover) {
        // A mouse area's own "enabled" (whether it takes presses) is not the item's: both are followed.
        const QMetaObject* cover = mCover->metaObject();
        const QMetaProperty enabled = cover->property(cover->indexOfProperty("enabled"));
        // The notify signal is known only at run time, so the connection needs the slot as a
        // meta-method. It is looked up by its signature text, which must change along with the
        // slot's name.
        const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSlot("CoverStateChangedSlot()"));
        if (enabled.hasNotifySignal())
            connect(mCover, enabled.notifySignal(), this, changed);
        connect(mCover, &QQuickItem::enabledChanged, this, &cCoveredPressCanceller::CoverStateChangedSlot);
        connect(mCover, &QQuickItem::visibleChanged, this, &cCoveredPressCanceller::CoverStateChangedSlot);
    }
    emit coverChanged();
}

bool cCoveredPressCanceller::CoverIsUp() const
{
    // isEnabled and isVisible also take the parents into account, while the property read gives
    // the cover type's own "enabled". The cover is up when all three hold.
    return mCover && mCover->isVisible() && mCover->isEnabled() && mCover->property("enabled").toBool();
}

void cCoveredPressCanceller::CoverStateChangedSlot()
{
    if (CoverIsUp() && CancelPressBeneath())
        emit pressEnded();
}

bool cCoveredPressCanceller::PaintsOver(const QQuickItem* Upper, const QQuickItem* Lower)
{
    if (!Upper || !Lower || Upper == Lower || IsAncestor(Upper, Lower))
        return false;
    if (IsAncestor(Lower, Upper))
        return true;
    // Climbs from Lower to the nearest ancestor the two items share; items in separate trees have
    // none and answer false.
    const QQuickItem* common = Lower->parentItem();
    while (common && !IsAncestor(common, Upper))
        common = common->parentItem();
    if (!common)
        return false;
    // Neither branch is null, as the shared item is above both, and they differ because it is the
    // nearest one. Their z alone counts here: a high z deeper inside a branch does not lift it
    // over its sibling.
    const QQuickItem* upper = BranchBelow(common, Upper);
    const QQuickItem* lower = BranchBelow(common, Lower);
    if (upper->z() != lower->z())
        return upper->z() > lower->z();
    // At equal z the later child is painted on top: with children list, dialog, the dialog at
    // index 1 lies over the list at index 0.
    const QList<QQuickItem*> children = common->childItems();
    return children.indexOf(const_cast<QQuickItem*>(upper)) > children.indexOf(const_cast<QQuickItem*>(lower));
}

bool cCoveredPressCanceller::CancelPressBeneath()
{
    cPressRecord& press = cPressRecord::Instance();
    QQuickItem* item = press.PressedItem();
    if (!mCover || !item || !mCover->window() || item->window() != mCover->window())
        return false;
    // The two items may have different parents, so their rectangles are compared in scene
    // coordinates. These are comparable within one window, hence the window test above.
    const QRectF covered = mCover->mapRectToScene(mCover->boundingRect());
    const QRectF pressed = item->mapRectToScene(item->boundingRect());
    if (!covered.intersects(pressed) || !PaintsOver(mCover, item))
        return false;
    // The press ends even when its refusal has already been told; that affects the answer alone.
    press.EndPress(item);
    if (press.Told())
        return false;
    // The record is shared, so marking it here makes other cancellers and ClaimRefusal stay silent
    // for this press.
    press.SetTold();
    return true;
}

bool cCoveredPressCanceller::ClaimRefusal()
{
    cPressRecord& press = cPressRecord::Instance();
    press.FollowDevices();
    if (!press.PressedItem())
        return true;
    if (press.Told())
        return false;
    press.SetTold();
    return true;
}

#include "moc_CoveredPressCanceller.cpp"
