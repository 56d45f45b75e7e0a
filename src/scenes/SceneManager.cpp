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
        return -2;
    }
    // The reader takes exactly one image: nothing beyond it is needed, and a shorter file would be read
    // past its end. A built-in resource long enough is read where it lies, without a copy (a file on disk
    // is copied: one shortened under a mapping would fault).
    const auto imageSize = static_cast<qint64>(NVImage::kImageSize);
    if (path.startsWith(QLatin1Char(':')) && file.size() >= imageSize) {
        if (const uchar* mapped = file.map(0, imageSize)) {
            scene->LoadImage(mapped, true);
            return 0;
        }
    }
    const QByteArray bytes = file.read(imageSize);
    if (bytes.size() < imageSize) {
        LOG_ERROR("%s(Scene,%s) FAILED - %lld bytes, expected %zu", "InitSceneFromPath", path.toLatin1().constData(),
                  static_cast<long long>(bytes.size()), NVImage::kImageSize);
        return -2;
    }
    scene->LoadImage(reinterpret_cast<const UBYTE*>(bytes.constData()), true);
    return 0;
}

int cSceneManager::InitSceneFromResource(cNVData* scene, const QString& name)
{
    return InitSceneFromPath(scene, QStringLiteral(":/") + name);
}
