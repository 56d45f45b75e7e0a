// Ends a press under way that a permission cover comes up over.
#include "CoveredPressCanceller.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {

// The item that took the pointer of the press under way, kept after it loses the pointer until the press
// ends, and whether a cover has told the refusal for this press. One for the application: the pointing
// devices report every grab, and a press is one person's.
class cPressRecord : public QObject
{
public:
    static cPressRecord& Instance()
    {
        static cPressRecord* record = new cPressRecord(qApp);
        return *record;
    }

    // Devices appear when the platform finds them: each is followed from the first look after.
    void FollowDevices()
    {
        for (const QInputDevice* device : QInputDevice::devices()) {
            const auto* pointing = qobject_cast<const QPointingDevice*>(device);
            if (!pointing || mFollowed.contains(pointing))
                continue;
            mFollowed.insert(pointing);
            connect(pointing, &QPointingDevice::grabChanged, this, &cPressRecord::GrabChanged);
        }
    }

    QPointer<QQuickItem> mItem;
    bool mMouse = false;
    bool mTold = false;

private:
    explicit cPressRecord(QObject* parent) : QObject(parent) {}

    void GrabChanged(QObject* grabber, QPointingDevice::GrabTransition transition, const QPointerEvent* event,
                     const QEventPoint& point)
    {
        // A pointer handler grabs for the item it belongs to.
        auto* item = qobject_cast<QQuickItem*>(grabber);
        if (!item && grabber)
            item = qobject_cast<QQuickItem*>(grabber->parent());
        if (transition == QPointingDevice::GrabExclusive && item) {
            if (point.state() == QEventPoint::Pressed)
                mTold = false;
            mItem = item;
            mMouse = !event || event->pointingDevice()->type() == QInputDevice::DeviceType::Mouse;
        } else if (transition == QPointingDevice::UngrabExclusive && item == mItem &&
                   point.state() == QEventPoint::Released) {
            mItem = nullptr;
        }
    }

    QSet<const QPointingDevice*> mFollowed;
};

// The branch of Item's ancestry directly below Ancestor.
const QQuickItem* BranchBelow(const QQuickItem* Ancestor, const QQuickItem* Item)
{
    for (const QQuickItem* node = Item; node; node = node->parentItem()) {
        if (node->parentItem() == Ancestor)
            return node;
    }
    return nullptr;
}

bool IsAncestor(const QQuickItem* Ancestor, const QQuickItem* Item)
{
    for (const QQuickItem* node = Item; node; node = node->parentItem()) {
        if (node == Ancestor)
            return true;
    }
    return false;
}

} // namespace

cCoveredPressCanceller::cCoveredPressCanceller(QObject* parent) : QObject(parent)
{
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
    if (mCover)
        disconnect(mCover, nullptr, this, nullptr);
    mCover = Cover;
    if (mCover) {
        // A mouse area's own "enabled" (whether it takes presses) is not the item's: both are followed.
        const QMetaObject* cover = mCover->metaObject();
        const QMetaProperty enabled = cover->property(cover->indexOfProperty("enabled"));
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
    const QQuickItem* common = Lower->parentItem();
    while (common && !IsAncestor(common, Upper))
        common = common->parentItem();
    if (!common)
        return false;
    const QQuickItem* upper = BranchBelow(common, Upper);
    const QQuickItem* lower = BranchBelow(common, Lower);
    if (upper->z() != lower->z())
        return upper->z() > lower->z();
    const QList<QQuickItem*> children = common->childItems();
    return children.indexOf(const_cast<QQuickItem*>(upper)) > children.indexOf(const_cast<QQuickItem*>(lower));
}

bool cCoveredPressCanceller::CancelPressBeneath()
{
    cPressRecord& press = cPressRecord::Instance();
    press.FollowDevices();
    QQuickItem* item = press.mItem;
    if (!mCover || !item || !mCover->window() || item->window() != mCover->window())
        return false;
    // A mouse press whose release nobody saw (its item had lost the pointer) is over.
    if (press.mMouse && QGuiApplication::mouseButtons() == Qt::NoButton) {
        press.mItem = nullptr;
        return false;
    }
    const QRectF covered = mCover->mapRectToScene(mCover->boundingRect());
    const QRectF pressed = item->mapRectToScene(item->boundingRect());
    if (!covered.intersects(pressed) || !PaintsOver(mCover, item))
        return false;
    if (mCover->window()->mouseGrabberItem() == item)
        item->ungrabMouse();
    item->ungrabTouchPoints();
    if (press.mTold)
        return false;
    press.mTold = true;
    return true;
}

bool cCoveredPressCanceller::ClaimRefusal()
{
    cPressRecord& press = cPressRecord::Instance();
    press.FollowDevices();
    const bool pressing = press.mItem && !(press.mMouse && QGuiApplication::mouseButtons() == Qt::NoButton);
    if (!pressing)
        return true;
    if (press.mTold)
        return false;
    press.mTold = true;
    return true;
}
