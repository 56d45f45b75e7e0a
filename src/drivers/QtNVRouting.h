// One route (socket index, socket type, whether anything is patched) as read-only QML properties.
#pragma once

#include "KXTypes.h"
#include "NVCommon.h"

#include <QMetaType>
#include <QObject>

class cQtNVRouting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(bool assigned READ assigned NOTIFY assignedChanged)

public:
    explicit cQtNVRouting(QObject* parent = nullptr);
    cQtNVRouting(const sNVRouting& route, QObject* parent = nullptr);

    int index() const { return mIndex; }
    int type() const { return mType; }
    bool assigned() const { return mAssigned; }

    // Takes a route's index and type (type 0 is "not assigned"), signalling each member that changed,
    // index first, then type, then assigned.
    void SetRoute(const sNVRouting& route);

signals:
    void indexChanged();
    void typeChanged();
    void assignedChanged();

private:
    UWORD mIndex = 0;
    UBYTE mType = 0;
    bool mAssigned = false;
};

// Routing ends travel in queued signals and QML properties.
Q_DECLARE_METATYPE(sNVRouting)
