/*
 * Keeps one process-wide image folder behind a mutex and joins it with a model's file name without
 * a separator, which is why the folder has to end in a slash.
 */
#include "OTAImageFolder.h"

#include "BoxInfo.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex gImageFolderMutex;
QString gImageFolder = QStringLiteral(":/");

} // namespace

void cOTAImageFolder::SetFolder(const QString& folder)
{
    QMutexLocker lock(&gImageFolderMutex);
    gImageFolder = folder;
}

QString cOTAImageFolder::Folder()
{
    QMutexLocker lock(&gImageFolderMutex);
    return gImageFolder;
}

QString cOTAImageFolder::NameForBox(UBYTE boxID)
{
    switch (boxID) {
    case BOXID_DESK_C1:
        return QStringLiteral("KX1PFW");
    case BOXID_DESK_C2:
        return QStringLiteral("KX2PFW");
    case BOXID_DESK_C3:
        return QStringLiteral("KX3PFW");
    default:
        return QString();
    }
}

bool cOTAImageFolder::HasImageFor(UBYTE boxID)
{
    const QString name = NameForBox(boxID);
    // The name is tested first, so a model without one never reaches the file system.
    return !name.isEmpty() && QFileInfo(Folder() + name).isFile();
}
