// Library manager: the per-type menus, the working list, the local and working copies and the console
// requests. The data lock is held only while the recipient's slots or preset lists are read or written.
#include "LibraryManager.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "DataFolderLock.h"
#include "DriverCleaner.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "Library.h"
#include "LibraryFxModel.h"
#include "LibraryManagerRecipient.h"
#include "MenuItem.h"
#include "MenuItemCompare.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "QtLibraryManagerDriver.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

struct sTypeName {
    int type;
    const char* name;
};

// In the order the models are made.
constexpr sTypeName kTypeModels[] = {
    {LIB_INPUTCHANNEL, "Input Channel"},
    {LIB_MIXCHANNEL, "Mix Channel"},
    {LIB_PREAMPMODEL, "Preamp Model"},
    {LIB_GATE, "Gate"},
    {LIB_PEQ, "PEQ"},
    {LIB_GEQ, "GEQ"},
    {LIB_COMP, "Compressor"},
    {LIB_USERPERMISSIONS, "User Permissions"},
    {LIB_INPUTPATCH, "Input Channel Patch"},
    {LIB_FX, "FX"},
};

// Appends each type's items, sorted in the natural order, in ascending type order; items the shown list
// holds keep their order among those that sort alike.
QList<iQtMenuItemInterface*> SortedByType(QMap<int, QList<iQtMenuItemInterface*>>& Pending,
                                          const QList<iQtMenuItemInterface*>& Shown = {})
{
    // Pending is a QMap, so walking it gives the types in ascending order.
    QList<iQtMenuItemInterface*> combined;
    for (auto it = Pending.begin(); it != Pending.end(); ++it) {
        // Sorts the caller's own list, since it.value() refers into Pending.
        cMenuItemCompare::SortFromShown(it.value(), Shown);
        combined.append(it.value());
    }
    return combined;
}

} // namespace

// The models are made before the signal of the working folder is connected and before the first
// rebuilds, because the rebuild slots use them without a null test.
cLibraryManager::cLibraryManager(cQtWorkingFSManager* WorkingFSManager, QObject* parent)
    : QObject(parent), mWorkingFSManager(WorkingFSManager), mLibraries(SystemRecipient()),
      mDriverCleaner(new cDriverCleaner(this))
{
    // One item per slot for the manager's whole life. RebuildUserLibModelsSlot indexes this vector
    // by slot, so its length must stay kUserSlots.
    mUserItems.reserve(kUserSlots);
    for (int slot = 0; slot < kUserSlots; ++slot)
        mUserItems.push_back(new cMenuItem(QString(), QString(), 0, slot, this));
    // The drivers are made only with a recipient and under the data lock. The request methods
    // below therefore test mLibraryDriver before each use.
    if (mLibraries) {
        sSystemDataLock lock;
        mOptionPreampDriver =
            new cParamDriver(PARAM_LIBRARYMANAGER_OPTION_PREAMP, DEST_LIBRARYMANAGER, CMNET_OBJ_SCAN_ON_REQUEST);
        mOptionNameDriver =
            new cParamDriver(PARAM_LIBRARYMANAGER_OPTION_NAME, DEST_LIBRARYMANAGER, CMNET_OBJ_SCAN_ON_REQUEST);
        mOptionColourDriver =
            new cParamDriver(PARAM_LIBRARYMANAGER_OPTION_COLOUR, DEST_LIBRARYMANAGER, CMNET_OBJ_SCAN_ON_REQUEST);
        mOptionHpfDriver =
            new cParamDriver(PARAM_LIBRARYMANAGER_OPTION_HPF, DEST_LIBRARYMANAGER, CMNET_OBJ_SCAN_ON_REQUEST);
        mLibraryDriver = new cQtLibraryManagerDriver();
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryStoreDoneSignal, this,
                &cLibraryManager::LibraryStoreDoneSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryClearSignal, this, &cLibraryManager::LibraryClearSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryCachePullReplySignal, this,
                &cLibraryManager::LibraryCachePullReplySlot);
        // A factory reply needs no more than the rebuild, and a recall status is passed straight
        // on as this object's own signal; store and clear go through slots that do both.
        connect(mLibraryDriver, &cQtLibraryManagerDriver::FactoryLibraryCachePullReplySignal, this,
                &cLibraryManager::RebuildFactoryLibModelsSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryRecallStatusSignal, this,
                &cLibraryManager::libraryRecallStatusSignal);
    }
    // The cleaner is given the addresses of the member pointers, not their values. The destructor
    // has it clean them up, so a new driver member needs a line here too.
    mDriverCleaner->AddProperty(&mLibraryDriver);
    mDriverCleaner->AddProperty(&mOptionPreampDriver);
    mDriverCleaner->AddProperty(&mOptionNameDriver);
    mDriverCleaner->AddProperty(&mOptionColourDriver);
    mDriverCleaner->AddProperty(&mOptionHpfDriver);
    for (const sTypeName& row : kTypeModels)
        AddLibraryTypeModels(row.type, QString::fromLatin1(row.name));
    mUserLibModel = new cMenuModel(QStringLiteral("UserLib"), this);
    mStorageUserLibModel = new cMenuModel(QStringLiteral("StorageUserLib"), this);
    mFactoryLibraryMVFXModel = new cFactoryLibraryFxModel(this, false);
    mUserLibraryMVFXModel = new cUserLibraryFxModel(this, false);
    mFactoryLibraryDUVModel = new cFactoryLibraryFxModel(this, true);
    mUserLibraryDUVModel = new cUserLibraryFxModel(this, true);
    if (mWorkingFSManager)
        connect(mWorkingFSManager, &cQtWorkingFSManager::RebuildLibsAtPath, this,
                qOverload<QString, bool>(&cLibraryManager::RebuildStorageLibModelAtPath));
    // Only the factory and storage lists are filled here. The user lists wait for a load from a
    // folder, a clear of all slots, or a store, clear or cache reply from the driver.
    RebuildFactoryLibModelsSlot();
    RebuildStorageLibModelAtPath(WorkingLibPath(), false);
}

// The drivers go first, under the lock as when they were made. The lists that show the slot items
// are emptied next, while those items still exist: they are children of this object and are
// deleted only by the QObject destructor.
cLibraryManager::~cLibraryManager()
{
    {
        sSystemDataLock lock;
        mDriverCleaner->CleanProperties();
    }
    mUserLibModel->items()->clear();
    for (cMenuModel* model : std::as_const(mUserModels))
        model->items()->clear();
    cMenuModel* userLibModel = mUserLibModel;
    // The member is null before the model is deleted and the signal sent, so nothing that reads it
    // from then on gets the dead model.
    mUserLibModel = nullptr;
    delete userLibModel;
    emit userLibModelChanged();
}

// Empty without a working folder manager; RebuildStorageLibModelAtPath then returns before it uses
// the path.
QString cLibraryManager::WorkingLibPath() const
{
    return mWorkingFSManager ? mWorkingFSManager->WorkingLibsString() : QString();
}

// Each type gets two models of the same name, one for the user's libraries and one for the
// factory's, both keyed by type.
void cLibraryManager::AddLibraryTypeModels(int LibType, const QString& Name)
{
    mUserModels.insert(LibType, new cMenuModel(Name, this));
    mFactoryModels.insert(LibType, new cMenuModel(Name, this));
}

void cLibraryManager::SetQmlHelper(cKXLibraryQmlHelper* Helper)
{
    if (mQmlHelper == Helper)
        return;
    mQmlHelper = Helper;
    emit qmlHelperChanged();
}

// Null for a type that has no row in kTypeModels.
cMenuModel* cLibraryManager::ModelForLibraryType(int LibType, bool UserLib) const
{
    return (UserLib ? mUserModels : mFactoryModels).value(LibType, nullptr);
}

QString cLibraryManager::substringForFileType(UBYTE LibType) const
{
    // Indexed by the distance from LIB_INPUTCHANNEL, which itself gives index 0 and "IpCh". The
    // texts must follow the order of the type values without a gap up to LIB_INPUTPATCH, or the
    // index runs wrong or past the end.
    static const char* const kTexts[] = {"IpCh", "MixCh", "PreMod", "Gate", "PEQ",
                                         "GEQ",  "Comp",  "FX",     "User", "IpPatch"};
    if (LibType < LIB_INPUTCHANNEL || LibType > LIB_INPUTPATCH)
        return QStringLiteral("LIB_NULL");
    return QString::fromLatin1(kTexts[LibType - LIB_INPUTCHANNEL]);
}

// ---- models ----

void cLibraryManager::RebuildFactoryLibModelsSlot()
{
    // Only index, type and name are copied under the lock; the menu items are made after its
    // release.
    std::vector<sLabel> presets;
    if (mLibraries) {
        sSystemDataLock lock;
        for (std::size_t index = 0; index < mLibraries->GetFactoryProcessingLibraryCount(); ++index) {
            const cLibrary* preset = mLibraries->GetFactoryProcessingLibrary(index);
            if (preset->IsValid())
                presets.push_back({int(index), int(preset->GetType()), preset->GetName()});
        }
    }
    QMap<int, QList<iQtMenuItemInterface*>> pending;
    for (const sLabel& preset : presets) {
        // The model is found before the item is made, as its list becomes the item's parent. A
        // preset of a type without a model is logged and skipped.
        cMenuModel* model = mFactoryModels.value(preset.type, nullptr);
        if (!model) {
            LOG_ERROR("%s Invalid Type:%d", "RebuildFactoryLibModelsSlot", preset.type);
            continue;
        }
        pending[preset.type].append(
            new cMenuItem(QString::fromStdString(preset.name), QString(), preset.type, preset.index, model->items()));
    }
    // The rows are not sorted: they keep the order of the recipient's preset indexes.
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        cMenuModel* model = mFactoryModels.value(it.key());
        model->items()->clear();
        model->AppendItems(it.value());
    }
    // The FX presets are a separate list of the recipient, which these two read under a lock of
    // their own.
    mFactoryLibraryMVFXModel->Rebuild();
    mFactoryLibraryDUVModel->Rebuild();
}

// Runs in three steps: labels are copied under the lock, the slot items are relabelled and sorted,
// and the lists are brought in line by assign. It takes the lock itself, and must come after any
// change to a slot for the menus to show it.
void cLibraryManager::RebuildUserLibModelsSlot()
{
    std::vector<sLabel> stored;
    if (mLibraries) {
        sSystemDataLock lock;
        for (int slot = 0; slot < kUserSlots; ++slot) {
            const cLibrary* library = mLibraries->GetUserLibrary(std::size_t(slot));
            if (library->IsValid() && mUserModels.contains(int(library->GetType())))
                stored.push_back({slot, int(library->GetType()), library->GetName()});
        }
    }
    // Each slot keeps its item: a store or a clear relabels, adds or drops the rows of its own slots, and
    // the lists' other rows (and the delegates a view made for them) stay as they are.
    QMap<int, QList<iQtMenuItemInterface*>> pending;
    for (const sLabel& label : stored) {
        cMenuItem* item = mUserItems[std::size_t(label.index)];
        item->setButtonText(QString::fromStdString(label.name));
        item->setSubtext(QString());
        item->setType(label.type);
        // The slot number is what LocalSlotForRow reads back, since a row's place in the list says
        // nothing of its slot.
        item->setValue(label.index);
        pending[label.type].append(item);
    }
    // Sorts each type's list in place, which the lists of the types show too; from the order the rows
    // showed, so that only what was stored, renamed or added is placed.
    const QList<iQtMenuItemInterface*> combined = SortedByType(pending, mUserLibModel->items()->items());
    // A type with nothing stored is assigned an empty list, which drops its last row after a
    // clear. The same item objects stand here and in the combined list, so a new label shows in
    // both.
    for (auto it = mUserModels.cbegin(); it != mUserModels.cend(); ++it)
        it.value()->items()->assign(pending.value(it.key()));
    mUserLibModel->items()->assign(combined);
    mUserLibraryMVFXModel->Rebuild();
    mUserLibraryDUVModel->Rebuild();
}

void cLibraryManager::RebuildStorageLibModelAtPath(QString WorkingLibPath, bool bClear)
{
    // Emptied before any test, so the list ends up empty when the folder cannot be used or bClear
    // is set.
    mStorageUserLibModel->items()->clear();
    // A read-only working folder lists what it holds, to be copied from: only writes refuse.
    if (!mWorkingFSManager ||
        (!mWorkingFSManager->evaluateWorkingDirIsValid() && !mWorkingFSManager->workingDirIsReadOnly()))
        return;
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    GetLibDirsAndNames(WorkingLibPath, entries, false);
    if (bClear || !cFileIO::IsReadableDirectory(WorkingLibPath))
        return;
    QMap<int, QList<iQtMenuItemInterface*>> pending;
    for (const auto& entry : std::as_const(entries)) {
        // The item's subtext is the full path, and the copy, overwrite and delete methods find the
        // file through it. An unnamed library shows its file name instead.
        auto* item = new cMenuItem(
            entry.name.isEmpty() ? entry.fileName : entry.name, FilePath(WorkingLibPath, entry.fileName), entry.type,
            cQtWorkingFSManager::FileNumberFromName(entry.fileName), mStorageUserLibModel->items());
        // A refused file stays visible but disabled.
        item->setEnabled(entry.valid);
        pending[entry.type].append(item);
    }
    // No shown order is passed, since all the items are new.
    mStorageUserLibModel->AppendItems(SortedByType(pending));
}

// The rebuild comes before the signal, so a receiver already finds the new rows. It runs whether
// or not the store succeeded.
void cLibraryManager::LibraryStoreDoneSlot(UWORD Index, bool Success, QString Name)
{
    RebuildUserLibModelsSlot();
    emit libraryStoreDoneSignal(Index, Success, Name);
}

void cLibraryManager::LibraryClearSlot(UWORD Index, bool Success)
{
    RebuildUserLibModelsSlot();
    emit libraryClearSignal(Index, Success);
}

void cLibraryManager::LibraryCachePullReplySlot()
{
    RebuildUserLibModelsSlot();
}

// ---- console requests ----

void cLibraryManager::recallLibrary(int presetIndex, int libType, int channelIndex, bool UserLib)
{
    // Without a driver the call does nothing.
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryRecall(UWORD(presetIndex), UWORD(channelIndex), eLibraryType(libType), UserLib);
}

// The result is true even without a driver, so it does not tell whether anything was stored. The
// outcome comes later through LibraryStoreDoneSlot, which also refreshes the menus.
bool cLibraryManager::StoreUserLibrary(int LibType, int Channel, const QString& Name)
{
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryStore(UBYTE(Channel), UBYTE(LibType), Name);
    return true;
}

// Index is the slot number and not a row; a caller that has a row gets the slot from
// LocalSlotForRow.
bool cLibraryManager::OverwriteUserLibrary(int Index, int Channel)
{
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryOverwrite(UWORD(Index), UBYTE(Channel));
    return true;
}

// Removes no row itself: the menus change when LibraryClearSlot runs.
bool cLibraryManager::DeleteUserLibrary(int Index)
{
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryDelete(UWORD(Index));
    return true;
}

// The new name is not put on the slot's item here; the label follows the library's own name at the
// next rebuild.
bool cLibraryManager::RenameUserLibrary(int Index, const QString& Name)
{
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryRename(UWORD(Index), Name);
    return true;
}

// ---- the user slots ----

bool cLibraryManager::UserLibrariesFull() const
{
    // Without a recipient there are no slots to look at, and the answer is false.
    if (!mLibraries)
        return false;
    // The slots are made on first use: even a read goes under the lock.
    sSystemDataLock lock;
    for (int slot = 0; slot < kUserSlots; ++slot)
        if (!mLibraries->GetUserLibrary(std::size_t(slot))->IsValid())
            return false;
    return true;
}

// The order matters: the factory presets must be set up before the rebuild that reads them. The
// user menus need no call here, because LoadLibrariesFromPath ends with their rebuild.
void cLibraryManager::OfflineModeConnected(const QString& CurrentShowPath, bool Load)
{
    LoadLibrariesFromPath(CurrentShowPath, Load);
    if (mLibraries) {
        sSystemDataLock lock;
        mLibraries->InitOfflineFactoryPresets();
    }
    RebuildFactoryLibModelsSlot();
}

// Only the valid flags are cleared, in a single hold of the lock; no file is touched.
void cLibraryManager::ClearAllUserLibraries()
{
    if (mLibraries) {
        sSystemDataLock lock;
        for (int slot = 0; slot < kUserSlots; ++slot)
            mLibraries->GetUserLibrary(std::size_t(slot))->SetValid(false);
    }
    RebuildUserLibModelsSlot();
}

// Rows are sorted by type and name, so row 0 may well be slot 17. A row outside the list gives -1,
// which callers test before using it as a slot.
int cLibraryManager::LocalSlotForRow(int LocalIndex) const
{
    if (LocalIndex < 0 || LocalIndex >= mUserLibModel->items()->count())
        return -1;
    return mUserLibModel->ItemAt(LocalIndex)->value();
}

// The copy is made for any slot in range, also an invalid one, and the result tells which it was.
// The callers can then work on the copy without the lock.
bool cLibraryManager::CopyOfValidSlot(int Slot, cLibrary& Copy) const
{
    if (!mLibraries || Slot < 0 || Slot >= kUserSlots)
        return false;
    sSystemDataLock lock;
    Copy = *mLibraries->GetUserLibrary(std::size_t(Slot));
    return Copy.IsValid();
}

// The callee gets a pointer without a length, so a shorter buffer has to be refused here. Slot is
// not checked: callers pass only a number from 0 to kUserSlots - 1.
bool cLibraryManager::StoreImageInSlot(const QByteArray& Bytes, int Slot)
{
    if (!mLibraries || Bytes.size() < kLibraryFileSize)
        return false;
    sSystemDataLock lock;
    const cLibrary* stored = mLibraries->CopyAndReturnUserLibraryFromBuffer(
        reinterpret_cast<const UBYTE*>(Bytes.constData()), std::size_t(Slot), true);
    return stored && stored->IsValid();
}

// False for a row outside the list as well as for a file that cannot be read. The path comes from
// the row's subtext, set when the list was built.
bool cLibraryManager::ReadWorkingRow(int WorkingIndex, QByteArray& Bytes) const
{
    if (WorkingIndex < 0 || WorkingIndex >= mStorageUserLibModel->items()->count())
        return false;
    // Only the image goes on: into a slot, and from there into the current show's file.
    return ReadLibraryFile(Bytes, mStorageUserLibModel->ItemAt(WorkingIndex)->subtext());
}

// ---- copies between the user slots and the working folder ----

bool cLibraryManager::copyWorkingToLocal(int WorkingIndex)
{
    QByteArray bytes;
    // The file is read before the lock is taken.
    if (!ReadWorkingRow(WorkingIndex, bytes) || !mLibraries)
        return false;
    // One hold of the lock: the free slot found is the slot filled.
    int slot = -1;
    bool stored = false;
    cLibrary previous;
    {
        sSystemDataLock lock;
        // Stops at the first invalid slot: with 0 to 2 valid and 3 not, slot becomes 3. When all
        // are valid it stays -1 and nothing is stored.
        for (int candidate = 0; candidate < kUserSlots && slot < 0; ++candidate)
            if (!mLibraries->GetUserLibrary(std::size_t(candidate))->IsValid())
                slot = candidate;
        // Kept so that ArchiveSlotOrRestore can put it back if the file cannot be written.
        if (slot >= 0)
            previous = *mLibraries->GetUserLibrary(std::size_t(slot));
        // StoreImageInSlot takes the lock again while it is held here, so this relies on the lock
        // allowing nested holds by one thread.
        stored = slot >= 0 && StoreImageInSlot(bytes, slot);
    }
    if (!stored)
        return false;
    const bool archived = ArchiveSlotOrRestore(bytes, slot, previous, QStringLiteral("Library Copy Local"));
    // Runs after a failed save too, when the slot again holds its previous content.
    RebuildUserLibModelsSlot();
    return archived;
}

bool cLibraryManager::overwriteLocal(int DestLocalIndex, int SourceWorkingIndex)
{
    const QString title = QStringLiteral("Library Overwrite Local");
    if (SourceWorkingIndex < 0 || SourceWorkingIndex >= mStorageUserLibModel->items()->count()) {
        LOG_ERROR("%s Invalid working list index:%d", "overwriteLocal", SourceWorkingIndex);
        return false;
    }
    QByteArray bytes;
    if (!ReadWorkingRow(SourceWorkingIndex, bytes)) {
        FileErrorMessage::Report(title, QStringLiteral("Failed to load file from working"));
        return false;
    }
    // The row is turned into a slot before anything is changed, while the list still matches the
    // caller's index.
    const int slot = LocalSlotForRow(DestLocalIndex);
    if (slot < 0) {
        LOG_ERROR("%s local Library number:%d invalid", "overwriteLocal", slot);
        return false;
    }
    cLibrary previous;
    // The result is not needed: previous receives the slot's content even when that is not valid,
    // so a failed save restores it either way.
    CopyOfValidSlot(slot, previous);
    // A refused image leaves the slot's library as it was.
    if (!StoreImageInSlot(bytes, slot)) {
        FileErrorMessage::Report(title, QStringLiteral("Invalid library file: ") +
                                            mStorageUserLibModel->ItemAt(SourceWorkingIndex)->subtext());
        return false;
    }
    // The failure has already been reported and the slot put back, so the menus still match and
    // need no rebuild.
    if (!ArchiveSlotOrRestore(bytes, slot, previous, title))
        return false;
    RebuildUserLibModelsSlot();
    mUserLibModel->setCurrentIndex(DestLocalIndex);
    return true;
}

// Called after the slot has taken the new image. It writes the same bytes to the current show and,
// if that fails, puts Previous back and reports the reason. True means that the slot keeps the new
// library.
bool cLibraryManager::ArchiveSlotOrRestore(const QByteArray& Bytes, int Slot, const cLibrary& Previous,
                                           const QString& Title)
{
    // Without a data folder nothing of the current show is kept, as the person was told at the start.
    if (cDataFolderLock::DataFolderUnmade())
        return true;
    const QString folder = cFileIO::CurrentShowPath();
    // SaveToFile returns 0 on success. The file name comes from the slot: slot 5 is written as
    // LIB005.DAT.
    if (cFileIO::SaveToFile(Bytes, FilePath(folder, LibraryFileName(Slot))) == 0)
        return true;
    // The slot and its current-show file never disagree: the next offline start would load the old file.
    {
        sSystemDataLock lock;
        *mLibraries->GetUserLibrary(std::size_t(Slot)) = Previous;
    }
    // People count from 1, so slot 0 is reported as library 1.
    FileErrorMessage::Report(Title, QStringLiteral("Failed to save library %1 to the current show (%2); the library "
                                                   "was not changed")
                                        .arg(Slot + 1)
                                        .arg(cFileIO::WhyNotWritten(folder, Bytes.size())));
    return false;
}

bool cLibraryManager::copyLocalToWorking(int LocalIndex)
{
    const int slot = LocalSlotForRow(LocalIndex);
    if (slot < 0) {
        LOG_ERROR("%s No local library found at index:%d", "copyLocalToWorking", LocalIndex);
        return false;
    }
    cLibrary copy;
    if (!CopyOfValidSlot(slot, copy)) {
        LOG_ERROR("%s local Library number:%d invalid", "copyLocalToWorking", slot);
        return false;
    }
    const QString folder = WorkingLibPath();
    // The number comes from what is free in the working folder, not from the slot: slot 12 goes to
    // LIB000.DAT when that folder is empty.
    const int number = FirstFreeLibraryNumber(folder);
    if (number < 0)
        return false;
    const bool saved = SaveLibraryToPath(copy, FilePath(folder, LibraryFileName(number)));
    // The folder is listed again even after a failed save, so the rows show what it really holds.
    RebuildStorageLibModelAtPath(folder, false);
    return saved;
}

bool cLibraryManager::overwriteWorking(int DestWorkingIndex, int SourceLocalIndex)
{
    if (DestWorkingIndex < 0 || DestWorkingIndex >= mStorageUserLibModel->items()->count()) {
        LOG_ERROR("%s Invalid working list index:%d", "overwriteWorking", DestWorkingIndex);
        return false;
    }
    const int slot = LocalSlotForRow(SourceLocalIndex);
    if (slot < 0) {
        LOG_ERROR("%s No local library found at source index:%d", "overwriteWorking", SourceLocalIndex);
        return false;
    }
    // The slot may have been cleared since the row was listed, so its validity is tested again on
    // the copy.
    cLibrary copy;
    if (!CopyOfValidSlot(slot, copy)) {
        LOG_ERROR("%s local Library number:%d invalid", "overwriteWorking", slot);
        return false;
    }
    // The row's own file: another name with the same number is another library.
    const QString path = mStorageUserLibModel->ItemAt(DestWorkingIndex)->subtext();
    // A failed save leaves the list and its selection as they were.
    if (!SaveLibraryToPath(copy, path)) {
        FileErrorMessage::Report(QStringLiteral("Library Overwrite Working"),
                                 QStringLiteral("Failed to save library: ") +
                                     cFileIO::WhyNotWritten(WorkingLibPath(), kLibraryFileSize));
        return false;
    }
    RebuildStorageLibModelAtPath(WorkingLibPath(), false);
    // The row is found again by its path, because the new library's name or type may have moved
    // it. The path was copied out beforehand, since the rebuild clears the items it came from.
    mStorageUserLibModel->setCurrentIndex(mStorageUserLibModel->IndexForSubtext(path));
    return true;
}

// The row goes only through the new listing after the file has been deleted. If the deletion fails
// the person is told why, and the list stays as it was.
bool cLibraryManager::deleteWorking(int DestWorkingIndex)
{
    if (DestWorkingIndex < 0 || DestWorkingIndex >= mStorageUserLibModel->items()->count()) {
        LOG_ERROR("%s Invalid working list index:%d", "deleteWorking", DestWorkingIndex);
        return false;
    }
    const QString path = mStorageUserLibModel->ItemAt(DestWorkingIndex)->subtext();
    if (cFileIO::DeleteFile(path) != 0) {
        FileErrorMessage::Report(QStringLiteral("Library Delete Working"),
                                 QStringLiteral("Failed to delete library file: ") + cFileIO::WhyNotRemoved(path));
        return false;
    }
    RebuildStorageLibModelAtPath(WorkingLibPath(), false);
    return true;
}

#include "moc_LibraryManager.cpp"
