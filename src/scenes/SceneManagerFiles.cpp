// Scene files: one 128 KiB state image per file, in a show folder, the current show and the working
// folder's scene folder; the storage list of the working folder and the copies between it and the slots.
#include "SceneManager.h"

#include "ConsoleLog.h"
#include "DataFolderLock.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtSceneDriver.h"
#include "QtWorkingFSManager.h"
#include "SceneMenuItem.h"
#include "SceneMessages.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// Byte 0 of a scene file; it lies outside the checksum's range.
constexpr UBYTE kSceneFileMarker = 0xA1;

// The result is a temporary at each call here: constData() is taken inside the LOG_ERROR
// statement, and the bytes live until that full expression ends. Don't keep the pointer longer.
QByteArray LocalPath(const QString& path)
{
    return path.toLocal8Bit();
}

} // namespace

// Numbers are zero-based and padded with zeros to three digits, so 7 gives SCENE007.DAT. The fixed
// width makes name order the same as number order, which NextFreeSceneFileNumber needs.
QString cSceneManager::SceneFileName(int Number)
{
    return QStringLiteral("SCENE%1.DAT").arg(Number, 3, 10, QLatin1Char('0'));
}

// Returns bare file names in name order, not paths, so callers join the folder themselves. A
// folder that does not exist gives an empty list rather than an error.
QStringList cSceneManager::ListSceneFiles(const QString& Folder)
{
    // The wildcard below takes any three characters, so this narrows it to digits: SCENE012.DAT
    // stays and SCENEABC.DAT drops out. The wildcard has already fixed the length of the name, so
    // the expression needs no anchors.
    static const QRegularExpression threeDigits(QStringLiteral("SCENE\\d{3}.DAT"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QStringList candidates = QDir(Folder).entryList({QStringLiteral("SCENE???.DAT")}, QDir::Files, QDir::Name);
    QStringList names;
    for (const QString& name : candidates)
        if (threeDigits.match(name).hasMatch())
            names.append(name);
    return names;
}

// A file that can't be read gives a default summary instead of an error code, so the caller sees
// one kind of result and tests bValid.
sSceneSummary cSceneManager::ReadSceneSummary(const QString& Path)
{
    auto scene = std::make_unique<cNVData>();
    if (InitSceneFromPath(scene.get(), Path) != 0)
        return {};
    return sSceneSummary(*scene);
}

// Unreadable and invalid files get an entry too, marked by their valid flag, so the list shows
// what the folder holds. RebuildStorageSceneModelAtPath turns that flag into a disabled item.
void cSceneManager::GetSceneDirsAndNames(const QString& Folder, QList<sSceneFileEntry>& Entries, bool Sort)
{
    Entries.clear();
    for (const QString& name : ListSceneFiles(Folder)) {
        const QString path = Folder + QLatin1Char('/') + name;
        const sSceneSummary summary = ReadSceneSummary(path);
        if (!summary.bValid)
            LOG_ERROR("%s Invalid scene found at path:%s", "GetSceneDirsAndNames", LocalPath(path).constData());
        Entries.append({SceneMessages::SummaryName(summary), name, summary.bValid});
    }
    // The sort is stable, so scenes whose names differ at most in case keep their file order: two
    // called "Intro" in SCENE003.DAT and SCENE010.DAT stay in that order. Without Sort the entries
    // stay in file name order.
    if (Sort)
        std::stable_sort(Entries.begin(), Entries.end(), [](const sSceneFileEntry& a, const sSceneFileEntry& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
}

// Returns the lowest unused number, or -1 when there is none to give. With files 0, 1 and 3,
// previous runs from -1 to 1, then 3 > 2 and the answer is 2. An empty folder gives 0.
int cSceneManager::NextFreeSceneFileNumber(const QString& Folder)
{
    // The highest number handed out. When 997 is the last of an unbroken run the result is 998;
    // after 998 it is -1, so 999 is not given out even though ListSceneFiles would accept such a
    // file.
    constexpr int kLastNumber = 998;
    int previous = -1;
    for (const QString& name : ListSceneFiles(Folder)) {
        const int number = cQtWorkingFSManager::FileNumberFromName(name);
        if (number > previous + 1)
            return previous + 1;
        previous = number;
    }
    return previous < kLastNumber ? previous + 1 : -1;
}

// Files that don't fit the scene name pattern stay. A failed delete is logged and the loop goes
// on, and the caller gets no result, so it must not assume that the folder is now free of scenes.
void cSceneManager::DeleteAllScenesAtPath(const QString& Folder)
{
    for (const QString& name : ListSceneFiles(Folder)) {
        const QString path = Folder + QLatin1Char('/') + name;
        if (cFileIO::DeleteFile(path) != 0)
            LOG_ERROR("Delete %s FAILED!", LocalPath(path).constData());
    }
}

// Has three outcomes because an empty slot is not a write error: SaveSceneToCurrentShow deletes
// the archived file on Empty but reports to the user on Failed. On Empty the file at Path is not
// touched.
cSceneManager::eSlotFile cSceneManager::WriteSlotFile(int Slot, const QString& Path)
{
    // Bytes that GetSceneImage might leave alone reach the file as 0xFF, not as random memory.
    QByteArray image(static_cast<qsizetype>(NVImage::kImageSize), char(0xFF));
    if (!GetSceneImage(reinterpret_cast<UBYTE*>(image.data()), Slot))
        return eSlotFile::Empty;
    // Set after the image is fetched, because GetSceneImage writes into the same buffer and could
    // replace byte 0.
    image[0] = char(kSceneFileMarker);
    if (cFileIO::SaveToFile(image, Path) != 0) {
        LOG_ERROR("%s Failed to save scene:%s", "SaveLocalSceneToPath", LocalPath(Path).constData());
        return eSlotFile::Failed;
    }
    return eSlotFile::Written;
}

// Folder must end with a separator, since the name is joined on directly; the callers here pass
// folder + '/'. False covers a negative number, an empty slot and a failed write alike.
bool cSceneManager::SaveLocalSceneToPath(const QString& Folder, int Slot, int Number)
{
    return Number >= 0 && WriteSlotFile(Slot, Folder + SceneFileName(Number)) == eSlotFile::Written;
}

// Works in two passes: it first finds the stored slots and queues one writer for each, then hands
// the queue and the folder's present scene files to ReplaceFolderFiles. Slot and file numbers are
// the same, so slot 12 goes to SCENE012.DAT.
bool cSceneManager::SaveAllLocalScenesToPath(const QString& Folder, QStringList* Written)
{
    std::vector<cFileIO::sFileWrite> files;
    // Only the return value of GetSceneImage matters here. One buffer serves all the slots and its
    // content is not written anywhere.
    QByteArray probe(static_cast<qsizetype>(NVImage::kImageSize), char(0));
    for (int slot = 0; slot < kNumScenes; ++slot) {
        // Only a stored slot is written; an empty one is not a failure.
        if (!GetSceneImage(reinterpret_cast<UBYTE*>(probe.data()), slot))
            continue;
        // The writer captures the slot number, not the image, so WriteSlotFile fetches the image
        // again when the writer runs. A slot emptied in between then counts as a failed write. The
        // captured this must outlive the queue.
        files.push_back({SceneFileName(slot), [this, slot](const QString& path) {
                             return WriteSlotFile(slot, path) == eSlotFile::Written;
                         }});
    }
    return cFileIO::ReplaceFolderFiles(Folder, files, ListSceneFiles(Folder), Written);
}

// Returns NOT_FOUND when the file can't be read, and BAD_DATA when the reader refuses it, its
// checks fail, the slot is out of range or the store is refused. The list item changes only after
// the image is in the slot, so the two stay in step.
int cSceneManager::AddLocalSceneFromFileToIndex(const QString& Path, unsigned Slot)
{
    auto scene = std::make_unique<cNVData>();
    const int read = InitSceneFromPath(scene.get(), Path);
    if (read != 0)
        return read == kSceneFileRefused ? BAD_DATA : NOT_FOUND;
    // Slot is unsigned, so a negative index from a caller arrives as a huge number and fails this
    // one comparison. The null item then stops the condition below before StoreSceneImage is
    // reached.
    cSceneMenuItem* item = Slot < unsigned(kNumScenes) ? SceneItem(int(Slot)) : nullptr;
    // The slot takes the image only once its checks passed: a corrupt file never replaces a good scene.
    if (!item || !scene->IsValid() || !StoreSceneImage(*scene, int(Slot))) {
        LOG_ERROR("%s(%s,%d) Scene->IsValid() -> false", "AddLocalSceneFromFileToIndex", LocalPath(Path).constData(),
                  int(Slot));
        return BAD_DATA;
    }
    const sSceneSummary summary(*scene);
    item->setButtonText(SceneMessages::SummaryName(summary));
    item->setType(STORED);
    item->setSubtext(Path);
    item->setImageSource(summary.bHasFilter ? QString::fromLatin1(kFilterIcon) : QString());
    return SUCCESS;
}

// Two imports in a row with the same count emit only once, so the signal can't serve as a sign
// that an import has ended.
void cSceneManager::SetLastImportFailureCount(int Count)
{
    if (Count == mLastImportFailureCount)
        return;
    mLastImportFailureCount = Count;
    emit lastImportFailureCountChanged();
}

// The file number picks the slot: SCENE007.DAT goes to slot 7. SCENE450.DAT fits the name pattern
// but lies beyond the 300 slots, so it counts as a failure. An empty or missing folder leaves all
// slots cleared and a count of 0.
void cSceneManager::LoadAllScenesFromPath(const QString& Folder)
{
    // Clearing first means that slots without a file, or with a bad one, end up empty instead of
    // keeping a scene of the previous show.
    ClearAllScenes();
    int failures = 0;
    for (const QString& name : ListSceneFiles(Folder)) {
        const int number = cQtWorkingFSManager::FileNumberFromName(name);
        if (AddLocalSceneFromFileToIndex(Folder + QLatin1Char('/') + name, unsigned(number)) != 0)
            ++failures;
    }
    SetLastImportFailureCount(failures);
    // ClearAllScenes has already asked for a refresh of the emptied slots; this one covers the
    // loaded scenes.
    mDriver->RequestStatusRefresh();
}

// Empties the list items and then the slots behind them. The filtered scene list holds the same
// item objects, so it follows without a rebuild. Cue items are not touched here.
void cSceneManager::ClearAllScenes()
{
    for (int i = 0; i < kNumScenes; ++i) {
        if (cSceneMenuItem* item = SceneItem(i)) {
            item->setButtonText(QString());
            item->setType(EMPTY);
            item->setImageSource(QString());
        }
    }
    ClearAllSceneSlots();
    mDriver->RequestStatusRefresh();
}

// ---- the current show ----

bool cSceneManager::SaveSceneToCurrentShow(int Index)
{
    // Without a data folder nothing of the current show is kept, as the person was told at the start.
    if (IsConnectedOnline() || cDataFolderLock::DataFolderUnmade())
        return true;
    // The file name uses the zero-based index while messages count from 1: slot 4 is SCENE004.DAT,
    // and the user reads "scene 5".
    const QString folder = cFileIO::CurrentShowPath();
    const QString path = folder + QLatin1Char('/') + SceneFileName(Index);
    switch (WriteSlotFile(Index, path)) {
    case eSlotFile::Written:
        return true;
    // An empty slot must not leave its old file behind, or the next load of the archive would
    // bring the scene back.
    case eSlotFile::Empty:
        return DeleteSceneFromCurrentShow(Index);
    case eSlotFile::Failed:
        break;
    }
    // The archived file keeps the slot's previous scene; the user learns that the archive is behind.
    FileErrorMessage::Report(QStringLiteral("Current Show"),
                             QStringLiteral("Failed to save scene %1 to the current show: %2")
                                 .arg(Index + 1)
                                 .arg(cFileIO::WhyNotWritten(folder, qint64(NVImage::kImageSize))));
    // False speaks of the archive only: the slot itself keeps its new scene. copyWorkingToLocal
    // and overwriteLocal pass this result on.
    return false;
}

// Makes no online check of its own; SceneStoreClearSlot tests for that before calling. A file that
// is already gone counts as success, so clearing an empty slot stays quiet.
bool cSceneManager::DeleteSceneFromCurrentShow(int Index)
{
    if (cDataFolderLock::DataFolderUnmade())
        return true;
    const QString folder = cFileIO::CurrentShowPath();
    const QString path = folder + QLatin1Char('/') + SceneFileName(Index);
    const QFileInfo file(path);
    // QFileInfo::exists() follows links and is false for a link whose target is gone, so the link
    // is tested for separately and deleted as well.
    if ((!file.exists() && !file.isSymLink()) || cFileIO::DeleteFile(path) == 0)
        return true;
    // The next offline start loads what the archive holds: an emptied slot whose file stays comes back.
    FileErrorMessage::Report(QStringLiteral("Current Show"),
                             QStringLiteral("Failed to clear scene %1 from the current show: %2. The current show "
                                            "still holds scene %1, and it comes back when offline work resumes.")
                                 .arg(Index + 1)
                                 .arg(cFileIO::WhyNotRemoved(path)));
    return false;
}

// ---- the working folder's scene list ----

QString cSceneManager::WorkingScenesFolder() const
{
    return mWorkingFolder ? mWorkingFolder->WorkingScenesString() : QString();
}

// Position is a row of the list, which is sorted by scene name, not a file number; the number is
// the item's value(). Don't use the pointer after a rebuild, which clears the list.
iQtMenuItemInterface* cSceneManager::StorageItem(int Position) const
{
    if (Position < 0 || Position >= mStorageSceneMenuModel->items()->count())
        return nullptr;
    return mStorageSceneMenuModel->ItemAt(Position);
}

// The list is cleared before any check, so each early return leaves it empty, and bClear asks for
// just that. The selection is carried over by file number because rows shift when names change.
void cSceneManager::RebuildStorageSceneModelAtPath(QString Path, bool bClear)
{
    const iQtMenuItemInterface* selected = mStorageSceneMenuModel->itemAtCurrentIndex();
    const bool hadSelection = selected != nullptr;
    // Copied now because the selected item leaves the list with the clear() below.
    const int selectedValue = hadSelection ? selected->value() : 0;
    mStorageSceneMenuModel->items()->clear();
    // A read-only working folder lists what it holds, to be copied from: only writes refuse.
    if (!mWorkingFolder || (!mWorkingFolder->evaluateWorkingDirIsValid() && !mWorkingFolder->workingDirIsReadOnly()))
        return;
    QList<sSceneFileEntry> entries;
    GetSceneDirsAndNames(Path, entries, true);
    if (bClear || !cFileIO::IsReadableDirectory(Path))
        return;
    QList<iQtMenuItemInterface*> items;
    items.reserve(entries.size());
    for (const sSceneFileEntry& entry : entries) {
        // A scene without a name shows its file name. The path goes into the subtext, which the
        // copies to a local slot read, and the file number into the value, which overwriteWorking
        // and deleteWorking use to build the name.
        auto* item =
            new cMenuItem(entry.name.isEmpty() ? entry.fileName : entry.name, Path + QLatin1Char('/') + entry.fileName,
                          0, cQtWorkingFSManager::FileNumberFromName(entry.fileName), mStorageSceneMenuModel->items());
        item->setEnabled(entry.valid);
        items.append(item);
    }
    mStorageSceneMenuModel->AppendItems(items);
    if (hadSelection) {
        // Looked up by file number, as the scene may now stand in another row. If its file is gone
        // the result is negative and no row is selected.
        const int row = mStorageSceneMenuModel->indexForValue(selectedValue);
        if (row >= 0)
            mStorageSceneMenuModel->setCurrentIndex(row);
    }
}

// Writes the slot to the lowest free file number and selects the new entry. It never replaces a
// file that ListSceneFiles finds; overwriteWorking does that.
bool cSceneManager::copyLocalToWorking(int LocalIndex)
{
    const QString folder = WorkingScenesFolder();
    // QDir takes an empty path as the program's current directory, so a missing working folder is
    // turned into -1 before any folder is searched.
    const int number = folder.isEmpty() ? -1 : NextFreeSceneFileNumber(folder);
    if (number < 0) {
        FileErrorMessage::Report(QStringLiteral("Copy to Working"),
                                 QStringLiteral("Failed to save scene to file. Exceeded Maximum Scenes."));
        LOG_ERROR("%s Failed to save scene:%d Maximum Exceeded", "copyLocalToWorking", LocalIndex);
        return false;
    }
    if (!SaveLocalSceneToPath(folder + QLatin1Char('/'), LocalIndex, number)) {
        FileErrorMessage::Report(QStringLiteral("Copy to Working"),
                                 QStringLiteral("Failed to save scene: ") +
                                     cFileIO::WhyNotWritten(folder, qint64(NVImage::kImageSize)));
        return false;
    }
    // Taken before the append, so it is the row the new item will get: with 5 items listed, the
    // new one is row 5.
    const int position = mStorageSceneMenuModel->items()->count();
    mStorageSceneMenuModel->AppendItem(new cMenuItem(QString(), QString(), 0, number, mStorageSceneMenuModel->items()));
    mStorageSceneMenuModel->setCurrentIndex(position);
    return true;
}

// The reading, the validity check and the search for a free slot come before StoreSceneImage, so a
// failure in any of them leaves the slots as they were.
bool cSceneManager::copyWorkingToLocal(int WorkingIndex)
{
    const iQtMenuItemInterface* source = StorageItem(WorkingIndex);
    if (!source)
        return false;
    auto scene = std::make_unique<cNVData>();
    if (InitSceneFromPath(scene.get(), source->subtext()) != 0)
        return false;
    if (!scene->IsValid()) {
        // A file that fails its checks never becomes a stored scene.
        LOG_ERROR("%s(%s,%d) Scene->IsValid() -> false", "copyWorkingToLocal", LocalPath(source->subtext()).constData(),
                  WorkingIndex);
        FileErrorMessage::Report(QStringLiteral("Scene Copy Local"),
                                 QStringLiteral("Invalid scene file: ") + source->subtext());
        return false;
    }
    // The row is used as the slot number, which holds because FillModel puts item i at row i of
    // this list.
    const int slot = mFullSceneMenuModel->indexForType(EMPTY);
    if (slot < 0) {
        FileErrorMessage::Report(QStringLiteral("Scene Copy Local"), QStringLiteral("No free slots for scene"));
        return false;
    }
    if (!StoreSceneImage(*scene, slot)) {
        FileErrorMessage::Report(QStringLiteral("Scene Copy Local"),
                                 QStringLiteral("Scene file refused: ") + source->subtext());
        return false;
    }
    // The result is kept until the end, so the lists are refreshed even if the archive write
    // failed: the scene is in the slot either way.
    const bool archived = SaveSceneToCurrentShow(slot);
    for (int i = 0; i < kNumScenes; ++i) {
        RefreshSceneMenuModelElementFromScene(i);
        RefreshCueMenuModelElementFromScene(i);
    }
    emit sceneMenuModelChanged();
    return archived;
}

// Keeps the target's file number and replaces only the content, so the file's name stays the same
// while the scene's name may change.
bool cSceneManager::overwriteWorking(int DestWorkingIndex, int SourceLocalIndex)
{
    const iQtMenuItemInterface* target = StorageItem(DestWorkingIndex);
    if (!target)
        return false;
    const QString folder = WorkingScenesFolder();
    if (!SaveLocalSceneToPath(folder + QLatin1Char('/'), SourceLocalIndex, target->value())) {
        FileErrorMessage::Report(QStringLiteral("Scene Overwrite Working"),
                                 QStringLiteral("Failed to save scene: ") +
                                     cFileIO::WhyNotWritten(folder, qint64(NVImage::kImageSize)));
        return false;
    }
    // The new scene name may belong in another row, so the list is built anew. The target pointer
    // must not be used after this.
    RebuildStorageSceneModelAtPath(folder);
    return true;
}

bool cSceneManager::overwriteLocal(int DestLocalIndex, int SourceWorkingIndex)
{
    const QString title = QStringLiteral("Scene Overwrite Local");
    const iQtMenuItemInterface* source = StorageItem(SourceWorkingIndex);
    if (!source) {
        FileErrorMessage::Report(title, QStringLiteral("Source out of range or missing"));
        return false;
    }
    // A negative DestLocalIndex becomes a huge unsigned value, fails the slot range check and
    // comes back as BAD_DATA.
    const int result = AddLocalSceneFromFileToIndex(source->subtext(), unsigned(DestLocalIndex));
    if (result == SUCCESS) {
        const bool archived = SaveSceneToCurrentShow(DestLocalIndex);
        // Emitted whether or not the archive write worked, because the slot's scene has changed in
        // both cases.
        emit sceneMenuModelChanged();
        return archived;
    }
    if (result == NOT_FOUND) {
        FileErrorMessage::Report(title, QStringLiteral("Failed to load file from working"));
    } else {
        FileErrorMessage::Report(title, QStringLiteral("Unexpected Result:") + QString::number(result));
        LOG_ERROR("%s Unexpected Result:%d", "overwriteLocal", result);
    }
    return false;
}

// The list is rebuilt only after the file is gone; on failure it stays as it is, and so does the
// selection.
bool cSceneManager::deleteWorking(int DestWorkingIndex)
{
    const iQtMenuItemInterface* target = StorageItem(DestWorkingIndex);
    if (!target)
        return false;
    const QString folder = WorkingScenesFolder();
    const QString path = folder + QLatin1Char('/') + SceneFileName(target->value());
    if (cFileIO::DeleteFile(path) != 0) {
        FileErrorMessage::Report(QStringLiteral("Scene Delete Working"),
                                 QStringLiteral("Failed to delete scene file: ") + cFileIO::WhyNotRemoved(path));
        return false;
    }
    RebuildStorageSceneModelAtPath(folder);
    return true;
}
