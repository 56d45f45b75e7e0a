// The base of the connection interface, the application's root object as QML sees it; so far its
// process-wide instance.
#pragma once

#include <QObject>

class cConnectionInterfaceBase : public QObject
{
    Q_OBJECT

public:
    // The process-wide interface; never creates one (null, logged, until QML first asks for it).
    static cConnectionInterfaceBase* Instance();

protected:
    explicit cConnectionInterfaceBase(QObject* parent = nullptr);
};
