// Show folders and their files: "SHOW%1" folders holding SHOW.DAT (the name) and NVDATA.DAT (the state
// image) beside the show's scene and library files.
#include "ShowManager.h"

#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "FileIO.h"
#include "LibraryManager.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "RecordUpgrade.h"
#include "SaveOwnership.h"
#include "SceneManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const char* kShowFile = "SHOW.DAT";
const char* kStateFile = "NVDATA.DAT";

// The bytes come back by value, so a constData() pointer taken from them is good only until the
// end of the full expression, which is why each log call converts inside its own argument list.
QByteArray Local(const QString& text)
{
    return text.toLocal8Bit();
}

// Writes Name's Latin-1 bytes (at most 16) into the first 17 bytes of Bytes, the rest of those zero,
// every non-printable byte shown as ".".
void PutShowName(QByteArray& Bytes, const QString& Name)
{
    // The cut is made on Latin-1 bytes, one per character, so it cannot split a character as a cut
    // of UTF-8 bytes could.
    const QByteArray latin1 = Name.toLatin1().left(cShowManager::kShowNameBytes);
    // The loop includes index kShowNameBytes itself, so a 16-byte name still gets its terminator,
    // and Bytes must already hold at least 17 bytes. Writing "Gig" sets three letters and fourteen
    // zeros, which wipes the tail of a longer name stored before.
    for (qsizetype i = 0; i <= cShowManager::kShowNameBytes; ++i) {
        UBYTE byte = i < latin1.size() ? UBYTE(latin1[i]) : 0;
        // Zero is let through because it ends the name. Whatever else remains is plain ASCII, so
        // ShowNameFromFolder can read it as UTF-8: an "é" (0xE9) is stored as "." and not as a
        // broken sequence.
        if (byte != 0 && (byte < 0x20 || byte > 0x7E))
            byte = 0x2E;
        Bytes[i] = char(byte);
    }
}

} // namespace

// Pads to four digits, so 7 gives "SHOW0007". A number above 9999 would give five digits, which
// ShowFolderList does not match.
QString cShowManager::ShowFolderName(int Number)
{
    return QStringLiteral("SHOW%1").arg(Number, 4, 10, QLatin1Char('0'));
}

QStringList cShowManager::ShowFolderList(const QString& Path)
{
    static const QRegularExpression fourDigits(QStringLiteral("SHOW\\d{4}"));
    QStringList shows;
    const QStringList candidates =
        QDir(Path).entryList({QStringLiteral("SHOW????")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : candidates)
        if (fourDigits.match(name).hasMatch())
            shows.append(name);
    return shows;
}

QList<int> cShowManager::ShowNumbersAside(const QString& Path)
{
    // Anchored, unlike the pattern in ShowFolderList: the target is parsed out of a longer hidden
    // name, so nothing else limits its length.
    static const QRegularExpression fourDigits(QStringLiteral("^SHOW\\d{4}$"));
    QList<int> numbers;
    const QStringList hidden =
        QDir(Path).entryList({QStringLiteral(".SHOW*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : hidden) {
        const std::optional<SaveOwnership::sOwnedName> owned = SaveOwnership::Parse(name);
        if (owned && owned->aside && fourDigits.match(owned->target).hasMatch())
            numbers << cQtWorkingFSManager::FileNumberFromName(owned->target);
    }
    return numbers;
}

int cShowManager::NextFreeShowNumber(const QString& Path)
{
    // A show moved aside keeps its number until it is back or replaced: a show stored under that number
    // meanwhile would leave it without a place.
    QList<int> taken = ShowNumbersAside(Path);
    for (const QString& name : ShowFolderList(Path))
        taken << cQtWorkingFSManager::FileNumberFromName(name);
    // The lowest gap wins: with 0, 1 and 3 taken the answer is 2. Nothing is reserved here, so the
    // number may be gone by the time the show is placed; StoreNewShowFolder therefore moves on to
    // the next one when its rename finds the name taken.
    for (int number = 0; number < kMaxShows; ++number)
        if (!taken.contains(number))
            return number;
    return -1;
}

QByteArray cShowManager::ShowFileBytes(const QString& Name)
{
    QByteArray bytes(kShowFileSize, char(0));
    PutShowName(bytes, Name);
    return bytes;
}

// Folder may come with or without a closing slash, as a doubled one does no harm in a path.
// StoreNewShowFolder also calls this on a folder already staged, to rewrite a name that follows
// the show's number.
bool cShowManager::SaveShowFileToFile(const QString& Name, const QString& Folder)
{
    if (cFileIO::SaveToFile(ShowFileBytes(Name), Folder + QLatin1Char('/') + QString::fromLatin1(kShowFile)) != 0) {
        LOG_ERROR("%s Failed to save show:%s", "SaveShowFileToFile", Local(Name).constData());
        return false;
    }
    return true;
}

// There is no result to test: a failed load shows as empty FileBytes, which is why they are
// cleared again after an error. The show then has an empty name, and the list falls back to its
// folder name.
void cShowManager::LoadShowFileFromFile(QByteArray& FileBytes, const QString& Folder)
{
    FileBytes.clear();
    if (cFileIO::LoadFromFile(FileBytes, Folder + QLatin1Char('/') + QString::fromLatin1(kShowFile), kShowFileSize) !=
        0) {
        LOG_ERROR("%s(FileBytes,%s) FAILED", "LoadShowFileFromFile", Local(Folder).constData());
        FileBytes.clear();
    }
}

QString cShowManager::ShowNameFromFolder(const QString& Folder)
{
    QByteArray bytes;
    LoadShowFileFromFile(bytes, Folder);
    // Only the bytes read are scanned: a short file gives a short name.
    const QByteArray name = bytes.left(kShowNameBytes);
    // A name that fills all 16 bytes has no zero within the part scanned, so end is -1 and the
    // whole part is taken.
    const qsizetype end = name.indexOf('\0');
    return QString::fromUtf8(end < 0 ? name : name.left(end));
}

int cShowManager::RenameShowFile(const QString& Name, const QString& Folder)
{
    const QString path = Folder + QLatin1Char('/') + QString::fromLatin1(kShowFile);
    QByteArray bytes;
    // A missing file is refused, not created, so a rename cannot add a name file to a folder
    // without one.
    if (!QFile::exists(path) || cFileIO::LoadFromFile(bytes, path, 0) != 0) {
        LOG_ERROR("%s Cannot open path: %s", "RenameShowFile", Local(path).constData());
        return -1;
    }
    // A short file is completed to the full size so that the name and its terminator fit.
    if (bytes.size() < kShowFileSize)
        bytes.append(QByteArray(kShowFileSize - bytes.size(), char(0)));
    // The name field alone is changed; bytes loaded from behind it go back to the file as they
    // were.
    PutShowName(bytes, Name);
    if (cFileIO::SaveToFile(bytes, path) != 0) {
        LOG_ERROR("%s Cannot open path: %s", "RenameShowFile", Local(path).constData());
        return -1;
    }
    return 0;
}

void cShowManager::LoadShowDataFromFile(QByteArray& FileBytes, const QString& Folder)
{
    FileBytes.clear();
    if (cFileIO::LoadFromFile(FileBytes, Folder + QLatin1Char('/') + QString::fromLatin1(kStateFile),
                              qint64(NVImage::kImageSize)) != 0) {
        LOG_ERROR("%s(FileBytes,%s) FAILED", "LoadShowDataFromFile", Local(Folder).constData());
        FileBytes.clear();
    }
}

// Gives 1 for an image with V1 sentinels, 2 for one with current sentinels and 0 for anything
// else, a missing or short file included. It becomes the type of the show's list entry.
int cShowManager::ShowImageKind(const QString& Folder)
{
    QByteArray bytes;
    LoadShowDataFromFile(bytes, Folder);
    // The size is tested before the cast because the sentinel checks get a bare pointer and no
    // length.
    if (bytes.size() < qsizetype(NVImage::kImageSize))
        return 0;
    const auto* image = reinterpret_cast<const UBYTE*>(bytes.constData());
    if (cNVData::HasV1Sentinels(image))
        return 1;
    return cNVData::HasCurrentSentinels(image) ? 2 : 0;
}

int cShowManager::GetCurrentStateFromFilePath(cNVData& Image, const QString& File)
{
    // Every way out other than SUCCESS marks Image invalid. RestoreCurrentStateArchive relies on
    // an invalid image to stand for "no saved state" when it sets the current scene.
    const int read = cSceneManager::InitSceneFromPath(&Image, File);
    if (read == cSceneManager::kSceneFileUnreadable) {
        LOG_ERROR("%s NVDATA.DAT not found!", "GetCurrentStateFromFilePath");
        Image.SetValid(false);
        return NOT_FOUND;
    }
    if (read == cSceneManager::kSceneFileShort) {
        // The file is there: a cut-off state is damaged data, not a missing file.
        LOG_ERROR("%s NVDATA.DAT too short!", "GetCurrentStateFromFilePath");
        Image.SetValid(false);
        return INVALID_DATA;
    }
    if (read == 0 && Image.IsValid()) {
        // Repaired here, where a show is read, so that a recall finds settings a console holds.
        if (RepairZeroedAnalysers(Image.mData)) {
            // The repair is made in memory; the file read keeps its bytes until the show is saved
            // again.
            Image.SerialiseScene();
            LOG_INFO("%s %s holds no analyser settings: the defaults are taken", "GetCurrentStateFromFilePath",
                     File.toLocal8Bit().constData());
        }
        return SUCCESS;
    }
    // A refused image leaves Image as it was, which must not pass for the show's state.
    Image.SetValid(false);
    LOG_ERROR("%s Sentinel or checksum error", "GetCurrentStateFromFilePath");
    return INVALID_DATA;
}

void cShowManager::GetShowDirsAndNames(const QString& Path, QList<cQtWorkingFSManager::sWorkingFSEntry>& Entries,
                                       bool bSort)
{
    Entries.clear();
    for (const QString& folder : ShowFolderList(Path)) {
        const QString showFolder = Path + QLatin1Char('/') + folder;
        Entries.append({ShowNameFromFolder(showFolder), folder, UBYTE(ShowImageKind(showFolder)), true});
    }
    // Without the sort the entries keep the folder order, which is by number.
    if (bSort)
        std::stable_sort(
            Entries.begin(), Entries.end(),
            [](const cQtWorkingFSManager::sWorkingFSEntry& a, const cQtWorkingFSManager::sWorkingFSEntry& b) {
                // "gig" and "Gig" compare as equal, and the stable sort then leaves them in number
                // order. Shows with an empty name come first, although the list displays their
                // folder name.
                return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
            });
}

bool cShowManager::SaveCurrentStateToPath(const QString& Folder)
{
    QByteArray image(qsizetype(NVImage::kImageSize), char(0));
    {
        auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
        if (!system || !system->GetNVData()) {
            LOG_ERROR("%s Failed to save scene:%s", "SaveCurrentStateToPath", Local(Folder).constData());
            return false;
        }
        // The lock covers just the serialising and the copy into the local buffer. The file is
        // written after the block ends, so a slow disk does not hold up users of the live data.
        QMutexLocker lock(&system->DataLock());
        cNVData* live = system->GetNVData();
        // Must come before CopyImage, so that the copied image includes the latest live settings.
        live->SerialiseScene();
        live->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    }
    // No separator is added here, unlike in the other functions of this group: Folder must end in
    // "/", as StageShowFolder passes it.
    const QString path = Folder + QString::fromLatin1(kStateFile);
    if (cFileIO::SaveToFile(image, path) != 0) {
        LOG_ERROR("%s Failed to save scene:%s", "SaveCurrentStateToPath", Local(path).constData());
        return false;
    }
    return true;
}

bool cShowManager::SaveShowToFolder(const QString& Name, const QString& Folder, bool bKeepShowFile, bool bScenes,
                                    bool bLibraries, QStringList* Written)
{
    QStringList names;
    // A failed part does not stop the rest. Each later call stands to the left of "&& written", so
    // it runs even after a failure, while the failure still reaches the result.
    bool written = true;
    if (!bKeepShowFile) {
        const bool saved = SaveShowFileToFile(Name, Folder);
        if (saved)
            names << QString::fromLatin1(kShowFile);
        written = saved && written;
    }
    // A missing manager counts as nothing to write, not as a failure; the same goes for the
    // libraries.
    if (bScenes && mSceneManager)
        written = mSceneManager->SaveAllLocalScenesToPath(Folder, &names) && written;
    if (bLibraries && mLibraryManager)
        written = mLibraryManager->SaveAllLibrariesToPath(Folder, &names) && written;
    const bool state = SaveCurrentStateToPath(Folder);
    if (state)
        names << QString::fromLatin1(kStateFile);
    // The names are appended even when a part failed, because StageShowFolder hands them to the
    // staging folder before it checks what is still there.
    if (Written)
        *Written += names;
    return state && written;
}
