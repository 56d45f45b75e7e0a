// The two scene recall filters the screens edit: the global one and the one of a chosen scene.
#pragma once

#include <QObject>

class cSceneFilterDriverHolder;

Q_MOC_INCLUDE("SceneFilterDriverHolder.h")

class cQtSceneFilterManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSceneFilterDriverHolder* sceneFilterDrivers READ sceneFilterDrivers CONSTANT)
    Q_PROPERTY(cSceneFilterDriverHolder* globalFilterDrivers READ globalFilterDrivers CONSTANT)

public:
    // GUI thread. The connection interface that owns it is named, not made its parent: it deletes the
    // manager itself, under the data lock, before its own members go.
    explicit cQtSceneFilterManager(QObject* ConnectionInterface);
    ~cQtSceneFilterManager() override;

    cSceneFilterDriverHolder* sceneFilterDrivers() const { return mSceneFilterDrivers; }
    cSceneFilterDriverHolder* globalFilterDrivers() const { return mGlobalFilterDrivers; }

private:
    cSceneFilterDriverHolder* mGlobalFilterDrivers = nullptr;
    cSceneFilterDriverHolder* mSceneFilterDrivers = nullptr;
};
