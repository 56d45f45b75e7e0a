// Atomic save and load, deletion, folders replaced whole, the application's folders, the working
// folder's checks, folder copy and comparison, and the object the screens reach.
#include "FileIO.h"

#include "ConsoleLog.h"
#include "FileStorageFormat.h"
#include "MacVolumeMonitor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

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

QByteArray Local(const QString& path)
{
    return path.toLocal8Bit();
}

// A staging folder's name and that of a folder moved aside: "." + the folder's name + the mark and six
// characters (the earlier fixed names had neither the dash nor the characters).
constexpr QLatin1StringView kStagingMark(".new-");
constexpr QLatin1StringView kAsideMark(".old-");

// Captures the folder's name and "new" or "old".
const QRegularExpression& StagingName()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.(new|old)(-\\w{6})?$"));
    return name;
}

QString AsideName(const QString& Staging)
{
    const qsizetype mark = Staging.lastIndexOf(kStagingMark);
    return mark < 0 ? QString() : Staging.left(mark) + kAsideMark + Staging.mid(mark + kStagingMark.size());
}

// Swaps two folders in one step where the system can; false (nothing changed) elsewhere.
bool ExchangeFolders(const QString& A, const QString& B)
{
#ifdef Q_OS_LINUX
    return ::renameat2(AT_FDCWD, QFile::encodeName(A).constData(), AT_FDCWD, QFile::encodeName(B).constData(),
                       RENAME_EXCHANGE) == 0;
#else
    (void)A;
    (void)B;
    return false;
#endif
}

// A second name for the same file where the file system allows it (no room taken, nothing written);
// a copy elsewhere.
bool LinkOrCopy(const QString& From, const QString& To)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) == 0)
        return true;
#endif
    return QFile::copy(From, To);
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

QUrl cFileIO::homeFolderUrl() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

bool cFileIO::compareDirectoryName(const QUrl& Path, const QString& Name) const
{
    const QString local = Path.toLocalFile();
    return QFileInfo(local).isDir() && QDir(local).dirName() == Name;
}

bool cFileIO::fileExists(const QUrl& Address) const
{
    if (Address.scheme() == QLatin1String("qrc"))
        return QFile::exists(QLatin1Char(':') + Address.path());
    return Address.isLocalFile() && QFile::exists(Address.toLocalFile());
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

QString cFileIO::MakeStagingFolder(const QString& Target)
{
    const QFileInfo target(Target);
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() + kStagingMark +
                          QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        LOG_ERROR("%s Cannot create a staging folder beside:%s", "MakeStagingFolder", Local(Target).constData());
        return {};
    }
    staging.setAutoRemove(false);
    return staging.path();
}

bool cFileIO::CarryOverFolder(const QString& Target, const QString& Staging, const QStringList& Owned)
{
    if (!QFileInfo(Target).isDir())
        return true;
    const QDir from(Target);
    const QDir to(Staging);
    const auto entries = from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (Owned.contains(entry.fileName()))
            continue;
        const QString destination = to.filePath(entry.fileName());
        const bool carried = entry.isDir() && !entry.isSymLink()
                                 ? to.mkdir(entry.fileName()) && CarryOverFolder(entry.filePath(), destination, {})
                                 : LinkOrCopy(entry.filePath(), destination);
        if (!carried) {
            LOG_ERROR("%s Cannot carry over:%s", "CarryOverFolder", Local(entry.filePath()).constData());
            return false;
        }
    }
    return true;
}

bool cFileIO::ReplaceFolder(const QString& Staging, const QString& Target)
{
    const QFileInfo target(Target);
    if (!target.exists() && !target.isSymLink()) {
        if (QDir().rename(Staging, Target))
            return true;
        LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Local(Target).constData());
        return false;
    }
    if (!target.isDir() || target.isSymLink()) {
        LOG_ERROR("%s Not a folder:%s", "ReplaceFolder", Local(Target).constData());
        return false;
    }
    if (ExchangeFolders(Staging, Target)) {
        // Staging now holds what Target held.
        RemoveDirectory(Staging);
        return true;
    }
    const QString aside = AsideName(Staging);
    if (aside.isEmpty() || QFileInfo::exists(aside) || !QDir().rename(Target, aside)) {
        LOG_ERROR("%s Cannot move aside:%s", "ReplaceFolder", Local(Target).constData());
        return false;
    }
    if (!QDir().rename(Staging, Target)) {
        LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Local(Target).constData());
        if (!QDir().rename(aside, Target))
            LOG_ERROR("%s Previous folder left at:%s", "ReplaceFolder", Local(aside).constData());
        return false;
    }
    RemoveDirectory(aside);
    return true;
}

void cFileIO::RecoverInterruptedReplacements(const QString& Parent, const QRegularExpression& Targets)
{
    const QDir parent(Parent);
    const auto entries = parent.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = StagingName().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || !Targets.match(match.captured(1)).hasMatch())
            continue;
        const QString target = parent.filePath(match.captured(1));
        const bool aside = match.captured(2) == QLatin1String("old");
        // An empty folder in the target's place was made afresh since (a start-up makes its folders): the
        // folder moved aside is the one to keep.
        if (aside && QFileInfo(target).isDir() &&
            QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            QDir().rmdir(target);
        if (aside && !QFileInfo::exists(target) && QDir().rename(entry.filePath(), target)) {
            LOG_ERROR("%s Put back the folder moved aside:%s", "RecoverInterruptedReplacements",
                      Local(target).constData());
            continue;
        }
        LOG_INFO("%s Removing what an interrupted save left:%s", "RecoverInterruptedReplacements",
                 Local(entry.filePath()).constData());
        RemoveDirectory(entry.filePath());
    }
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
