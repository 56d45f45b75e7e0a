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
    // past its end. A built-in resource long enough is read where it lies, without a copy (a file on disk
    // is copied: one shortened under a mapping would fault).
    const auto imageSize = static_cast<qint64>(NVImage::kImageSize);
    const qint64 fileSize = file.size();
    const uchar* image = nullptr;
    QByteArray bytes;
    if (path.startsWith(QLatin1Char(':')) && fileSize >= imageSize)
        image = file.map(0, imageSize);
    if (!image) {
        bytes = file.read(imageSize);
        if (bytes.size() < imageSize) {
            LOG_ERROR("%s(Scene,%s) FAILED - %lld bytes, expected %zu", "InitSceneFromPath",
                      path.toLatin1().constData(), static_cast<long long>(bytes.size()), NVImage::kImageSize);
            return kSceneFileShort;
        }
        image = reinterpret_cast<const uchar*>(bytes.constData());
    }
    if (fileSize != imageSize)
        LOG_ERROR("%s(Scene,%s) %lld bytes, expected %zu - reading the first image only", "InitSceneFromPath",
                  path.toLatin1().constData(), static_cast<long long>(fileSize), NVImage::kImageSize);
    if (!scene->LoadImage(image, true)) {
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
