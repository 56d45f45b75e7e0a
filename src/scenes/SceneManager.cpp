// Scene files: reading a whole state image into a record.
#include "SceneManager.h"

#include "ConsoleLog.h"
#include "NVData.h"
#include "NVImageLayout.h"

#include <QByteArray>
#include <QFile>

int cSceneManager::InitSceneFromPath(cNVData* scene, const QString& path)
{
    QFile file(path);
    if (!scene || !file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("%s(Scene,%s) FAILED", "InitSceneFromPath", path.toLatin1().constData());
        return kSceneFileUnreadable;
    }
    // The reader takes exactly one image: nothing beyond it is needed, and a shorter file would be read
    // past its end.
    const qint64 fileSize = file.size();
    const QByteArray bytes = file.read(static_cast<qint64>(NVImage::kImageSize));
    if (bytes.size() < static_cast<qsizetype>(NVImage::kImageSize)) {
        LOG_ERROR("%s(Scene,%s) FAILED - %lld bytes, expected %zu", "InitSceneFromPath", path.toLatin1().constData(),
                  static_cast<long long>(bytes.size()), NVImage::kImageSize);
        return kSceneFileUnreadable;
    }
    if (fileSize != static_cast<qint64>(NVImage::kImageSize))
        LOG_ERROR("%s(Scene,%s) %lld bytes, expected %zu - reading the first image only", "InitSceneFromPath",
                  path.toLatin1().constData(), static_cast<long long>(fileSize), NVImage::kImageSize);
    if (!scene->LoadImage(reinterpret_cast<const UBYTE*>(bytes.constData()), true)) {
        LOG_ERROR("%s(Scene,%s) refused: %s", "InitSceneFromPath", path.toLatin1().constData(),
                  scene->GetErrorText().c_str());
        return kSceneFileRefused;
    }
    return 0;
}

int cSceneManager::InitSceneFromResource(cNVData* scene, const QString& name)
{
    return InitSceneFromPath(scene, QStringLiteral(":/") + name);
}
