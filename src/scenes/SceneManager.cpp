// Scene files: reading a whole state image into a record.
#include "SceneManager.h"

#include "ImageFileReader.h"

int cSceneManager::InitSceneFromPath(cNVData* scene, const QString& path)
{
    return cImageFileReader::ReadScene(scene, path);
}

int cSceneManager::InitSceneFromResource(cNVData* scene, const QString& name)
{
    return InitSceneFromPath(scene, QStringLiteral(":/") + name);
}

#include "moc_SceneManager.cpp"
