// Atomic save and load, deletion, the application's folders, the working folder's checks, folder
// copy and comparison, and the object the screens reach.
#include "FileIO.h"

#include "ConsoleLog.h"
#include "FileStorageFormat.h"
#include "MacVolumeMonitor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace {

QString SubFolder(const QString& path, const char* name)
{
    return path + "/" + QLatin1String(name);
}

// The working folder's sub-folders in the order they are tested and created.
constexpr const char* kWorkingSubFolders[] = {FileStorageFormat::kLibraryFolder, FileStorageFormat::kSceneFolder,
                                              FileStorageFormat::kShowFolder};

// Make-path from the file-system root, so a relative path is never taken from the current folder.
bool MakePath(const QString& path)
{
    return QDir::root().mkpath(path);
}

int SaveFailed(const QSaveFile& file, const char* verb, int result)
{
    LOG_ERROR("%s Cannot %s file: %s", "SaveToFile", verb, file.fileName().toLatin1().constData());
    return result;
}

} // namespace

cFileIO::cFileIO(QObject* parent) : QObject(parent), mVolumeMonitor(new cMacVolumeMonitor(this))
{
    connect(mVolumeMonitor, &cMacVolumeMonitor::macVolumeChanged, this, &cFileIO::volumeChanged);
}

cFileIO::~cFileIO() = default;

bool cFileIO::compareDirectoryName(const QUrl& Path, const QString& Name) const
{
    const QString local = Path.toLocalFile();
    return QFileInfo(local).isDir() && QDir(local).dirName() == Name;
}

QUrl cFileIO::getParentDirectory(const QUrl& Path) const
{
    const QString local = Path.toLocalFile();
    if (!QFileInfo(local).isDir())
        return {};
    QDir folder(local);
    if (folder.isRoot() || !folder.cdUp())
        return {};
    return QUrl::fromLocalFile(folder.absolutePath());
}

void cFileIO::revealInFileBrowser(const QString& path, bool)
{
    // The path travels as a URL, never through a shell or script text, so no name can inject one.
    const QFileInfo item(path);
    const QString folder = item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        LOG_ERROR("%s Cannot open folder: %s", "revealInFileBrowser", folder.toLatin1().constData());
}

void cFileIO::revealInFileBrowser(const QString& path)
{
    revealInFileBrowser(path, false);
}

void cFileIO::DirectoryChangedSlot(const QString&) {}

void cFileIO::FileChangedSlot(const QString&) {}

int cFileIO::SaveToFile(const QByteArray& data, const QString& path)
{
    // The save file writes a temporary file beside the target and renames it over the target at the
    // commit; until then the target is untouched, and the temporary file goes with any failure.
    QSaveFile file(path);
    // Unbuffered: the bytes reach the file in this write, whose count is checked. Through the write
    // buffer they would reach it only at the commit, whose flush failure Qt 6.4 loses, committing a
    // cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveFailed(file, "open", -1);
    // A short count (a full disk, a size limit) is a failure too: committing it would replace a good
    // file with a cut one.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return SaveFailed(file, "write", -2);
    }
    if (!file.commit())
        return SaveFailed(file, "commit", -3);
    return 0;
}

int cFileIO::LoadFromFile(QByteArray& out, const QString& path, qint64 MaxLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("%s Cannot open path: %s", "LoadFromFile", path.toLatin1().constData());
        return -1;
    }
    out = MaxLength == 0 ? file.readAll() : file.read(MaxLength);
    return 0;
}

int cFileIO::DeleteFile(const QString& path)
{
    if (QFile::remove(path))
        return 0;
    LOG_ERROR("%s Cannot delete path: %s", "DeleteFile", path.toLatin1().constData());
    return -1;
}

int cFileIO::RemoveDirectory(const QString& path)
{
    if (QDir(path).removeRecursively())
        return 0;
    LOG_ERROR("%s Cannot delete path: %s", "RemoveDirectory", path.toLatin1().constData());
    return -1;
}

bool cFileIO::ReplaceFolderFiles(const QString& Folder, const std::vector<sFileWrite>& Files,
                                 const QStringList& Existing)
{
    const QDir folder(Folder);
    bool written = true;
    QSet<QString> kept;
    for (const sFileWrite& file : Files) {
        written = file.write(folder.filePath(file.name)) && written;
        kept.insert(file.name);
    }
    // A folder that lost its old files before the new ones were all in place would cost stored work.
    if (!written)
        return false;
    for (const QString& name : Existing) {
        if (kept.contains(name))
            continue;
        const QString path = folder.filePath(name);
        if (DeleteFile(path) != 0)
            LOG_ERROR("Delete %s FAILED!", path.toLatin1().constData());
    }
    return true;
}

bool cFileIO::IsWritableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isWritable();
}

bool cFileIO::IsReadableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isReadable();
}

QString cFileIO::WritableTempPath()
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/" + QCoreApplication::applicationName();
    QDir().mkdir(path);
    return path;
}

QString cFileIO::WritableAppDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString cFileIO::CurrentShowPath()
{
    const QString path = SubFolder(WritableAppDataPath(), FileStorageFormat::kCurrentShowFolder);
    if (!IsWritableDirectory(path))
        MakePath(path);
    return path;
}

bool cFileIO::IsValidWorkingDirectory(const QString& path)
{
    if (!IsWritableDirectory(path))
        return false;
    for (const char* name : kWorkingSubFolders) {
        if (!IsWritableDirectory(SubFolder(path, name)))
            return false;
    }
    return true;
}

bool cFileIO::CreateValidWorkingDirectory(const QString& path)
{
    if (!IsWritableDirectory(path) && !MakePath(path))
        return false;
    for (const char* name : kWorkingSubFolders) {
        const QString folder = SubFolder(path, name);
        if (!IsWritableDirectory(folder) && !MakePath(folder))
            return false;
    }
    return true;
}

int cFileIO::CopyDirectory(const QString& Source, const QString& Destination, int Verify)
{
    const QDir source(Source);
    if (!source.exists())
        return 0;
    if (!QDir(Destination).exists())
        QDir().mkpath(Destination);
    const QStringList files = source.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : files) {
        // QFile::copy refuses an existing target, so nothing already there is overwritten.
        if (!QFile::copy(Source + "/" + name, Destination + "/" + name))
            return 0;
    }
    if (Verify == 0)
        return 1;
    return CompareDirectories(Source, Destination, Verify == 2) ? 1 : 0;
}

bool cFileIO::CompareDirectories(const QString& A, const QString& B, bool CompareContents)
{
    const QDir::Filters filter = QDir::AllEntries; // "." and ".." included, hidden entries not
    const QFileInfoList listA = QDir(A).entryInfoList(filter, QDir::Name);
    const QFileInfoList listB = QDir(B).entryInfoList(filter, QDir::Name);
    if (listA.size() != listB.size())
        return false;
    for (qsizetype i = 0; i < listA.size(); ++i) {
        const QFileInfo& a = listA.at(i);
        const QFileInfo& b = listB.at(i);
        if (a.fileName() != b.fileName())
            return false;
        if (CompareContents && a.isFile() && b.isFile()) {
            if (a.size() != b.size() || !CompareFiles(a.filePath(), b.filePath()))
                return false;
        }
    }
    return true;
}

bool cFileIO::CompareFiles(const QString& A, const QString& B)
{
    QFile a(A);
    QFile b(B);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}
