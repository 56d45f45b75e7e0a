// The library manager QML reaches as ConnectionInterface.libraryManager: factory and user libraries as
// menus per type, the working folder's library files, the copies between the user slots ("local") and
// the working folder ("working"), library files on disk, the recall options and the console requests.
#pragma once

#include "ImageFileReader.h"
#include "KXTypes.h"
#include "QtWorkingFSManager.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class cDriverCleaner;
class cKXLibraryQmlHelper;
class cLibrary;
class cLibraryFxModel;
class cLibraryManagerRecipient;
class cMenuItem;
class cMenuModel;
class cParamDriver;
class cQtLibraryManagerDriver;

Q_MOC_INCLUDE("KXLibraryQmlHelper.h")
Q_MOC_INCLUDE("LibraryFxModel.h")
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cLibraryManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* userLibModel READ userLibModel NOTIFY userLibModelChanged)
    Q_PROPERTY(cMenuModel* storageUserLibModel READ storageUserLibModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* factoryLibraryMVFXModel READ factoryLibraryMVFXModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* userLibraryMVFXModel READ userLibraryMVFXModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* factoryLibraryDUVModel READ factoryLibraryDUVModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* userLibraryDUVModel READ userLibraryDUVModel CONSTANT)
    Q_PROPERTY(cParamDriver* optionHpfDriver READ optionHpfDriver NOTIFY optionHpfDriverChanged)
    Q_PROPERTY(cParamDriver* optionPreampDriver READ optionPreampDriver NOTIFY optionPreampDriverChanged)
    Q_PROPERTY(cParamDriver* optionNameDriver READ optionNameDriver NOTIFY optionNameDriverChanged)
    Q_PROPERTY(cParamDriver* optionColourDriver READ optionColourDriver NOTIFY optionColourDriverChanged)
    Q_PROPERTY(int lastImportFailureCount READ lastImportFailureCount NOTIFY lastImportFailureCountChanged)
    Q_PROPERTY(cKXLibraryQmlHelper* qmlHelper READ qmlHelper NOTIFY qmlHelperChanged)

public:
    static constexpr int kUserSlots = 512;
    static constexpr qsizetype kLibraryFileSize = cImageFileReader::kLibraryFileSize;

    // What one library file holds, without its image.
    struct sLibraryFileInfo {
        QString name;
        UBYTE type = 0;
        bool valid = false;
    };

    // The working-folder manager is not owned and outlives this object.
    explicit cLibraryManager(cQtWorkingFSManager* WorkingFSManager, QObject* parent = nullptr);
    ~cLibraryManager() override;

    cMenuModel* userLibModel() const { return mUserLibModel; }
    cMenuModel* storageUserLibModel() const { return mStorageUserLibModel; }
    cLibraryFxModel* factoryLibraryMVFXModel() const { return mFactoryLibraryMVFXModel; }
    cLibraryFxModel* userLibraryMVFXModel() const { return mUserLibraryMVFXModel; }
    cLibraryFxModel* factoryLibraryDUVModel() const { return mFactoryLibraryDUVModel; }
    cLibraryFxModel* userLibraryDUVModel() const { return mUserLibraryDUVModel; }
    cParamDriver* optionHpfDriver() const { return mOptionHpfDriver; }
    cParamDriver* optionPreampDriver() const { return mOptionPreampDriver; }
    cParamDriver* optionNameDriver() const { return mOptionNameDriver; }
    cParamDriver* optionColourDriver() const { return mOptionColourDriver; }
    int lastImportFailureCount() const { return mLastImportFailureCount; }
    cQtLibraryManagerDriver* Driver() const { return mLibraryDriver; }
    cKXLibraryQmlHelper* qmlHelper() const { return mQmlHelper; }
    // The helper QML asks about libraries; it is made by the owner of the manager, as its child.
    void SetQmlHelper(cKXLibraryQmlHelper* Helper);

    Q_INVOKABLE QString substringForFileType(UBYTE LibType) const;
    Q_INVOKABLE void recallLibrary(int presetIndex, int libType, int channelIndex, bool UserLib);
    Q_INVOKABLE void recallLibrary(int presetIndex, int libType, int channelIndex)
    {
        recallLibrary(presetIndex, libType, channelIndex, false);
    }
    Q_INVOKABLE bool copyWorkingToLocal(int WorkingIndex);
    Q_INVOKABLE bool copyLocalToWorking(int LocalIndex);
    // Each is true when the slot and every file it touched changed; a failed file operation is reported,
    // and a slot changes only together with its current-show file.
    Q_INVOKABLE bool overwriteLocal(int DestLocalIndex, int SourceWorkingIndex);
    Q_INVOKABLE bool overwriteWorking(int DestWorkingIndex, int SourceLocalIndex);
    Q_INVOKABLE bool deleteWorking(int DestWorkingIndex);

    bool StoreUserLibrary(int LibType, int Channel, const QString& Name);
    bool OverwriteUserLibrary(int Index, int Channel);
    bool DeleteUserLibrary(int Index);
    bool RenameUserLibrary(int Index, const QString& Name);
    cMenuModel* ModelForLibraryType(int LibType, bool UserLib) const;
    bool UserLibrariesFull() const;
    void OfflineModeConnected(const QString& CurrentShowPath, bool Load);
    void ClearAllUserLibraries();

    // The library destination of the published system, null without one.
    static cLibraryManagerRecipient* SystemRecipient();
    // Folder + "/" + Name; a folder that ends with "/" gets none added.
    static QString FilePath(const QString& Folder, const QString& Name);

    // ---- library files ----
    // The image of a library file, exactly kLibraryFileSize bytes: false (logged) when the file cannot be
    // read or is shorter; of a longer file the first image, the rest logged as ignored.
    static bool ReadLibraryFile(QByteArray& Bytes, const QString& Path);
    // True when the file's image passed its checks and is now Library, image kept; false (logged) when
    // the file cannot be read, is too short or its image is refused: Library is then left as it was.
    static bool InitLibraryFromPath(cLibrary* Library, const QString& Path);
    // False (logged) when the file could not be written; a previous file stays as it was.
    static bool SaveLibraryToPath(const cLibrary& Library, const QString& Path);
    static QString LibraryFileName(int Number);
    static QStringList LibraryFileNames(const QString& Path);
    static sLibraryFileInfo LibraryFileInfo(const QString& Path);
    static void GetLibDirsAndNames(const QString& Path, QList<cQtWorkingFSManager::sWorkingFSEntry>& Entries,
                                   bool bSort);
    // The lowest number 0 to 511 that no listed file uses, -1 when there is none.
    static int FirstFreeLibraryNumber(const QString& Path);
    static void DeleteAllLibrariesAtPath(const QString& Path);
    // Path ends with "/". False when a library file could not be written; the folder then keeps every
    // file it had. Written (when given) gets the names written.
    bool SaveAllLibrariesToPath(const QString& Path, QStringList* Written = nullptr);
    void LoadLibrariesFromPath(const QString& Path, bool Load);

public slots:
    void RebuildFactoryLibModelsSlot();
    void RebuildUserLibModelsSlot();
    void RebuildStorageLibModelAtPath(QString WorkingLibPath, bool bClear);
    void RebuildStorageLibModelAtPath(QString WorkingLibPath) { RebuildStorageLibModelAtPath(WorkingLibPath, false); }
    void LibraryStoreDoneSlot(UWORD Index, bool Success, QString Name);
    void LibraryClearSlot(UWORD Index, bool Success);
    void LibraryCachePullReplySlot();

signals:
    void userLibModelChanged();
    void optionHpfDriverChanged();
    void optionPreampDriverChanged();
    void optionNameDriverChanged();
    void optionColourDriverChanged();
    void lastImportFailureCountChanged();
    void qmlHelperChanged();
    void libraryRecallStatusSignal(bool Success);
    void libraryStoreDoneSignal(UWORD index, bool success, QString name);
    void libraryClearSignal(UWORD index, bool success);

private:
    // What a menu item shows of one library, copied under the data lock.
    struct sLabel {
        int index; // slot number or preset index
        int type;
        std::string name;
    };

    QString WorkingLibPath() const;
    void AddLibraryTypeModels(int LibType, const QString& Name);
    // The image of the working row's file when the row exists and the file holds a whole image.
    bool ReadWorkingRow(int WorkingIndex, QByteArray& Bytes) const;
    // The user slot a row of userLibModel stands for, -1 when there is no such row.
    int LocalSlotForRow(int LocalIndex) const;
    // A copy of a valid user slot, or false.
    bool CopyOfValidSlot(int Slot, cLibrary& Copy) const;
    // Stores image bytes into Slot, keeping the image; true when the slot then holds them. Takes the
    // (recursive) data lock itself.
    bool StoreImageInSlot(const QByteArray& Bytes, int Slot);
    // Writes Bytes as Slot's current-show file; when that fails, puts Previous back into the slot and
    // reports under Title. True when the file was written.
    bool ArchiveSlotOrRestore(const QByteArray& Bytes, int Slot, const cLibrary& Previous, const QString& Title);

    cQtWorkingFSManager* mWorkingFSManager; // not owned
    cLibraryManagerRecipient* mLibraries;   // not owned
    cDriverCleaner* mDriverCleaner;
    cQtLibraryManagerDriver* mLibraryDriver = nullptr;
    cParamDriver* mOptionHpfDriver = nullptr;
    cParamDriver* mOptionPreampDriver = nullptr;
    cParamDriver* mOptionNameDriver = nullptr;
    cParamDriver* mOptionColourDriver = nullptr;
    std::vector<cMenuItem*> mUserItems;
    QMap<int, cMenuModel*> mFactoryModels;
    QMap<int, cMenuModel*> mUserModels;
    cMenuModel* mUserLibModel = nullptr;
    cMenuModel* mStorageUserLibModel = nullptr;
    cLibraryFxModel* mFactoryLibraryMVFXModel = nullptr;
    cLibraryFxModel* mUserLibraryMVFXModel = nullptr;
    cLibraryFxModel* mFactoryLibraryDUVModel = nullptr;
    cLibraryFxModel* mUserLibraryDUVModel = nullptr;
    int mLastImportFailureCount = 0;
    cKXLibraryQmlHelper* mQmlHelper = nullptr; // child
};
