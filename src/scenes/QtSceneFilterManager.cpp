// Scene filter manager: makes the two holders under the data lock and deletes them, the scene's first.
#include "QtSceneFilterManager.h"

#include "SceneFilterDriverHolder.h"
#include "SystemDataLock.h"

cQtSceneFilterManager::cQtSceneFilterManager(QObject* /*ConnectionInterface*/) : QObject(nullptr)
{
    sSystemDataLock lock;
    mGlobalFilterDrivers = new cSceneFilterDriverHolder(cSceneFilterDriverHolder::MODE_GLOBAL, nullptr);
    mSceneFilterDrivers = new cSceneFilterDriverHolder(cSceneFilterDriverHolder::MODE_SCENE, nullptr);
}

cQtSceneFilterManager::~cQtSceneFilterManager()
{
    delete mSceneFilterDrivers;
    mSceneFilterDrivers = nullptr;
    delete mGlobalFilterDrivers;
    mGlobalFilterDrivers = nullptr;
}

#include "moc_QtSceneFilterManager.cpp"
