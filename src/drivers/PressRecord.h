// The press under way in the application: the item that took the pointer with it, kept after it loses the
// pointer until the press ends, and the end of that press from outside it. One for the application: the
// pointing devices report every grab, and a press is one person's.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPointingDevice>
#include <QSet>

class QEventPoint;
class QPointerEvent;
class QQuickItem;

class cPressRecord : public QObject
{
public:
    static cPressRecord& Instance();

    // Devices appear when the platform finds them: each is followed from the first look after.
    void FollowDevices();
    // The item that took the press under way, null when none is under way. A mouse press whose release
    // nobody saw (its item had lost the pointer) is over.
    QQuickItem* PressedItem();
    // Whether a refusal was told for the press under way; set once told.
    bool Told() const { return mTold; }
    void SetTold() { mTold = true; }

    // The item that took the press under way loses its pointer, as when the press is cancelled: it hears
    // no more of that press, the release included.
    void EndPress(QQuickItem* Item);
    static bool IsAncestor(const QQuickItem* Ancestor, const QQuickItem* Item);

private:
    explicit cPressRecord(QObject* parent) : QObject(parent) {}

    void GrabChanged(QObject* grabber, int transition, const QPointerEvent* event, const QEventPoint& point);

    QPointer<QQuickItem> mItem;
    // The device and point of the press, whose grab EndPress takes back.
    QPointer<const QPointingDevice> mDevice;
    int mPointId = 0;
    bool mMouse = false;
    bool mTold = false;
    QSet<const QPointingDevice*> mFollowed;
};
