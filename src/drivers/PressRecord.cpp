// The press under way, followed through the pointing devices' grabs.
#include "PressRecord.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QTouchEvent>

cPressRecord& cPressRecord::Instance()
{
    // Never deleted: the objects the application deletes as it ends ask for it to the last (a gesture
    // target hears its target go), and as a child of the application it went among the first of them.
    static cPressRecord* record = new cPressRecord(nullptr);
    return *record;
}

void cPressRecord::FollowDevices()
{
    for (const QInputDevice* device : QInputDevice::devices()) {
        const auto* pointing = qobject_cast<const QPointingDevice*>(device);
        if (!pointing || mFollowed.contains(pointing))
            continue;
        mFollowed.insert(pointing);
        connect(pointing, &QPointingDevice::grabChanged, this,
                [this](QObject* grabber, QPointingDevice::GrabTransition transition, const QPointerEvent* event,
                       const QEventPoint& point) { GrabChanged(grabber, int(transition), event, point); });
    }
}

void cPressRecord::GrabChanged(QObject* grabber, int transition, const QPointerEvent* event, const QEventPoint& point)
{
    // A pointer handler grabs for the item it belongs to.
    auto* item = qobject_cast<QQuickItem*>(grabber);
    if (!item && grabber)
        item = qobject_cast<QQuickItem*>(grabber->parent());
    if (transition == QPointingDevice::GrabExclusive && item) {
        if (point.state() == QEventPoint::Pressed)
            mTold = false;
        mItem = item;
        mDevice = event ? event->pointingDevice() : nullptr;
        mPointId = point.id();
        mMouse = !mDevice || mDevice->type() == QInputDevice::DeviceType::Mouse;
    } else if (transition == QPointingDevice::UngrabExclusive && item == mItem &&
               point.state() == QEventPoint::Released) {
        mItem = nullptr;
    }
}

QQuickItem* cPressRecord::PressedItem()
{
    FollowDevices();
    if (mItem && mMouse && QGuiApplication::mouseButtons() == Qt::NoButton)
        mItem = nullptr;
    return mItem;
}

void cPressRecord::EndPress(QQuickItem* Item)
{
    if (!Item || Item != mItem)
        return;
    // The grab is the device's: taken from it directly, it ends whatever event the window is delivering at
    // the time (a hover that a layout change made, or none), as a cancel that the item hears at once.
    if (mDevice) {
        auto* device = const_cast<QPointingDevice*>(mDevice.data());
        if (mMouse) {
            QMouseEvent carrier(QEvent::MouseMove, QPointF(), QPointF(), QPointF(), Qt::NoButton,
                                QGuiApplication::mouseButtons(), Qt::NoModifier, device);
            if (carrier.exclusiveGrabber(carrier.point(0)) == Item)
                carrier.setExclusiveGrabber(carrier.point(0), nullptr);
        } else {
            QTouchEvent carrier(QEvent::TouchUpdate, device, Qt::NoModifier,
                                {QEventPoint(mPointId, QEventPoint::Updated, QPointF(), QPointF())});
            if (carrier.exclusiveGrabber(carrier.point(0)) == Item)
                carrier.setExclusiveGrabber(carrier.point(0), nullptr);
        }
    }
    Item->ungrabTouchPoints();
}

bool cPressRecord::IsAncestor(const QQuickItem* Ancestor, const QQuickItem* Item)
{
    for (const QQuickItem* node = Item; node; node = node->parentItem()) {
        if (node == Ancestor)
            return true;
    }
    return false;
}
