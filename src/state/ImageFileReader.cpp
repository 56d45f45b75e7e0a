// Reading scene and library files: whole images only, checked before anything is replaced.
#include "ImageFileReader.h"

#include "ConsoleLog.h"
#include "Library.h"
#include "LibraryImageLayout.h"
#include "NVData.h"
#include "NVImageLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

static_assert(cImageFileReader::kLibraryFileSize == qsizetype(LibImage::kImageSize));

int cImageFileReader::ReadScene(cNVData* scene, const QString& path)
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

bool cImageFileReader::ReadLibraryFile(QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("%s Cannot open path: %s", "LoadFromFile", path.toLatin1().constData());
        return false;
    }
    // One byte past the image tells a longer file without reading all of it.
    bytes = file.read(kLibraryFileSize + 1);
    if (bytes.size() < kLibraryFileSize) {
        LOG_ERROR("%s Library file is %lld bytes, shorter than an image:%s", "ReadLibraryFile",
                  static_cast<long long>(bytes.size()), path.toLatin1().constData());
        return false;
    }
    if (bytes.size() > kLibraryFileSize) {
        // The file is read at every listing and recall: said once per file in a session.
        static QMutex toldMutex;
        static QSet<QString> told;
        const QString file = QFileInfo(path).absoluteFilePath();
        QMutexLocker lock(&toldMutex);
        if (!told.contains(file)) {
            told.insert(file);
            LOG_ERROR("%s Library file is %lld bytes, expected %lld - the rest after the image is ignored:%s",
                      "ReadLibraryFile", static_cast<long long>(QFileInfo(path).size()),
                      static_cast<long long>(kLibraryFileSize), path.toLatin1().constData());
        }
        bytes.truncate(kLibraryFileSize);
    }
    return true;
}

bool cImageFileReader::ReadLibrary(cLibrary* library, const QString& path)
{
    QByteArray bytes;
    if (!ReadLibraryFile(bytes, path)) {
        LOG_ERROR("%s Cannot read library file:%s", "InitLibraryFromPath", path.toLatin1().constData());
        return false;
    }
    // Parsed into a copy: a refused image leaves the given library as it was, error text included.
    cLibrary parsed(*library);
    if (!cLibrary::DeserialiseKeepImage(parsed, reinterpret_cast<const UBYTE*>(bytes.constData()), true)) {
        LOG_ERROR("%s Library file refused:%s - %s", "InitLibraryFromPath", path.toLatin1().constData(),
                  parsed.GetErrorText().c_str());
        return false;
    }
    *library = parsed;
    return true;
}
