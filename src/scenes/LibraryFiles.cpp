// Library files: one kept 2,048-byte image per "LIB%03d.DAT" file, the listing of a folder, and the
// bulk save and load of the user slots.
#include "LibraryManager.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "FileIO.h"
#include "ImageFileReader.h"
#include "Library.h"
#include "LibraryImageLayout.h"
#include "LibraryManagerRecipient.h"
#include "RegistryDest.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <map>
#include <memory>

namespace {

// SaveLibraryToPath sizes its buffer by the first constant and CopyImage fills it by the image
// layout, so a difference between the two has to stop the build.
static_assert(cLibraryManager::kLibraryFileSize == qsizetype(LibImage::kImageSize));

QByteArray Latin1(const QString& text)
{
    return text.toLatin1();
}

// The pointer leads into the array's own buffer: it holds only while Bytes lives and is not
// modified.
const UBYTE* ImageOf(const QByteArray& Bytes)
{
    return reinterpret_cast<const UBYTE*>(Bytes.constData());
}

} // namespace

// Null both without a system and when the recipient is of another class, so callers test the
// result before they take the lock.
cLibraryManagerRecipient* cLibraryManager::SystemRecipient()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER)) : nullptr;
}

QString cLibraryManager::FilePath(const QString& Folder, const QString& Name)
{
    return Folder.endsWith(QLatin1Char('/')) ? Folder + Name : Folder + QLatin1Char('/') + Name;
}

bool cLibraryManager::ReadLibraryFile(QByteArray& Bytes, const QString& Path)
{
    return cImageFileReader::ReadLibraryFile(Bytes, Path);
}

bool cLibraryManager::InitLibraryFromPath(cLibrary* Library, const QString& Path)
{
    return cImageFileReader::ReadLibrary(Library, Path);
}

// Takes no lock, so callers pass a copy of a slot and not the slot itself. The buffer starts
// zeroed, so any byte CopyImage leaves alone reaches the file as zero.
bool cLibraryManager::SaveLibraryToPath(const cLibrary& Library, const QString& Path)
{
    QByteArray image(kLibraryFileSize, char(0));
    Library.CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    if (cFileIO::SaveToFile(image, Path) != 0) {
        LOG_ERROR("cLibraryManager::%s ERROR Failed to save Library File: %s", "SaveLibraryToPath",
                  Latin1(Path).constData());
        return false;
    }
    return true;
}

// Number 7 gives "LIB007.DAT". The width is a minimum: 1000 would give "LIB1000.DAT", which the
// three-character wildcard of LibraryFileNames does not match.
QString cLibraryManager::LibraryFileName(int Number)
{
    return QStringLiteral("LIB%1.DAT").arg(Number, 3, 10, QLatin1Char('0'));
}

QStringList cLibraryManager::LibraryFileNames(const QString& Path)
{
    // Without QDir::CaseSensitive the wildcard ignores letter case.
    return QDir(Path).entryList({QStringLiteral("LIB???.DAT")}, QDir::Files, QDir::Name);
}

// An unreadable file returns the defaults. A file that was read but refused by Deserialise still
// gets its name and type filled in, with valid false, so that the listing can show it.
cLibraryManager::sLibraryFileInfo cLibraryManager::LibraryFileInfo(const QString& Path)
{
    sLibraryFileInfo info;
    QByteArray bytes;
    if (!ReadLibraryFile(bytes, Path))
        return info;
    cLibrary library;
    info.valid = library.Deserialise(ImageOf(bytes), true);
    info.name = QString::fromStdString(library.GetName());
    info.type = UBYTE(library.GetType());
    return info;
}

// Each file listed gets an entry, refused ones too: the flag in the entry lets the storage list
// show such a row disabled.
void cLibraryManager::GetLibDirsAndNames(const QString& Path, QList<cQtWorkingFSManager::sWorkingFSEntry>& Entries,
                                         bool bSort)
{
    Q_UNUSED(bSort) // the listing's name order is the order kept
    Entries.clear();
    for (const QString& name : LibraryFileNames(Path)) {
        const QString path = FilePath(Path, name);
        const sLibraryFileInfo info = LibraryFileInfo(path);
        if (!info.valid)
            LOG_ERROR("Invalid library found at path:%s", Latin1(path).constData());
        Entries.append({info.name, name, info.type, info.valid});
    }
}

// With LIB000, LIB001 and LIB003 present the result is 2. When every number below kUserSlots is
// taken it is -1, which the caller must test before making a file name.
int cLibraryManager::FirstFreeLibraryNumber(const QString& Path)
{
    // Every listed name counts, whatever its place in the name order: a number in use is never reused.
    QSet<int> used;
    for (const QString& name : LibraryFileNames(Path))
        used.insert(cQtWorkingFSManager::FileNumberFromName(name));
    for (int number = 0; number < kUserSlots; ++number)
        if (!used.contains(number))
            return number;
    return -1;
}

// A file that cannot be deleted is logged and the loop goes on with the rest; the caller is not
// told.
void cLibraryManager::DeleteAllLibrariesAtPath(const QString& Path)
{
    for (const QString& name : LibraryFileNames(Path)) {
        const QString path = FilePath(Path, name);
        if (cFileIO::DeleteFile(path) != 0)
            LOG_ERROR("Delete %s FAILED!", Latin1(path).constData());
    }
}

// The valid slots are copied under the data lock and written after its release, so slow file work
// does not hold up other users of the lock. An invalid slot adds no file to the list.
bool cLibraryManager::SaveAllLibrariesToPath(const QString& Path, QStringList* Written)
{
    std::vector<std::pair<int, std::unique_ptr<cLibrary>>> copies;
    if (cLibraryManagerRecipient* libraries = SystemRecipient()) {
        QMutexLocker lock(&GetCMNet2System()->DataLock());
        for (int slot = 0; slot < kUserSlots; ++slot) {
            const cLibrary* library = libraries->GetUserLibrary(std::size_t(slot));
            if (library->IsValid())
                copies.emplace_back(slot, std::make_unique<cLibrary>(*library));
        }
    }
    std::vector<cFileIO::sFileWrite> files;
    files.reserve(copies.size());
    for (const auto& [slot, library] : copies) {
        // The lambda holds a plain pointer into copies, so it may run only while this function has
        // not returned.
        const cLibrary* copy = library.get();
        files.push_back(
            {LibraryFileName(slot), [copy](const QString& path) { return SaveLibraryToPath(*copy, path); }});
    }
    return cFileIO::ReplaceFolderFiles(Path, files, LibraryFileNames(Path), Written);
}

// With Load false no file is read, so the map stays empty and each slot becomes invalid. The files
// are read before the lock is taken.
void cLibraryManager::LoadLibrariesFromPath(const QString& Path, bool Load)
{
    std::map<int, std::unique_ptr<cLibrary>> loaded;
    int failures = 0;
    if (Load) {
        for (const QString& name : LibraryFileNames(Path)) {
            auto library = std::make_unique<cLibrary>();
            if (!InitLibraryFromPath(library.get(), FilePath(Path, name))) {
                // A refused file does not claim its number, so a second name with the same number
                // can still fill the slot.
                ++failures;
                continue;
            }
            // The first accepted file of a number wins.
            const int number = cQtWorkingFSManager::FileNumberFromName(name);
            if (!loaded.count(number))
                loaded.emplace(number, std::move(library));
        }
    }
    if (cLibraryManagerRecipient* libraries = SystemRecipient()) {
        QMutexLocker lock(&GetCMNet2System()->DataLock());
        for (int slot = 0; slot < kUserSlots; ++slot) {
            cLibrary* target = libraries->GetUserLibrary(std::size_t(slot));
            // Numbers outside the slot range match no slot and are dropped with the map.
            const auto found = loaded.find(slot);
            if (found != loaded.end())
                *target = *found->second;
            else
                target->SetValid(false);
        }
    }
    if (failures != mLastImportFailureCount) {
        mLastImportFailureCount = failures;
        emit lastImportFailureCountChanged();
    }
    // The locker's scope has ended here; the rebuild takes the data lock itself.
    RebuildUserLibModelsSlot();
}
