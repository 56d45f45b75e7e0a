// The share of a zipped folder. The desktop has no share picker here: the archive's copy is shown in
// the file browser instead.
#include "MacFileSharer.h"

#include "ConsoleLog.h"
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "ZipHelper.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// Packs a folder into an archive in the sharing folder, then puts a copy in the system's temporary
// folder and opens that folder. SafeArchiveName and SharingFolder give the archive's path, and
// ShareFile delivers it. Only a failed zip comes back as text: an empty result does not prove that
// the copy was shown.
QString cMacFileSharer::ZipAndShare(const QString& Folder, const QString& Name, QQuickItem* Anchor)
{
    const QString archive = SharingFolder() + "/" + SafeArchiveName(Name) + FileStorageFormat::kArchiveSuffix;
    if (QFileInfo::exists(archive))
        cFileIO::DeleteFile(archive);
    const QString error = cZipHelper::ZipDirectory(Folder, archive);
    if (!error.isEmpty())
        return error;
    ShareFile(archive, Anchor);
    return {};
}

QString cMacFileSharer::ShareDirectory(const QString& Folder, QQuickItem* Anchor)
{
    return ZipAndShare(Folder, QDir(Folder).dirName(), Anchor);
}

void cMacFileSharer::ShareFile(const QString& Path, QQuickItem* Anchor)
{
    if (!Anchor)
        return;
    QByteArray bytes;
    if (cFileIO::LoadFromFile(bytes, Path, 0) != 0)
        return;
    const QString folder = QDir::tempPath();
    QFile copy(folder + "/" + QFileInfo(Path).fileName());
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size()) {
        LOG_ERROR("%s Cannot write file: %s", "ShareFile", copy.fileName().toLatin1().constData());
        return;
    }
    // Closing flushes buffered bytes, so the copy is complete before the file browser opens.
    copy.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString cMacFileSharer::SharingFolder()
{
    const QString folder = cFileIO::WritableTempPath() + "/" + FileStorageFormat::kSharingFolder;
    // mkdir makes one level only, so the scratch folder must already exist; a false result for an
    // existing folder is harmless.
    QDir().mkdir(folder);
    return folder;
}

QString cMacFileSharer::SafeArchiveName(const QString& Name)
{
    QString name = Name;
    name.replace('/', '_').replace('\\', '_');
    // Separators are already replaced here, so "../x" has become ".._x" and ends as "___x"; later
    // dots, as in "a.b", stay.
    for (QChar& c : name) {
        if (c != '.')
            break;
        c = '_';
    }
    return name;
}

#include "moc_MacFileSharer.cpp"
