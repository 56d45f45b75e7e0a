// The application's one way to the disk: the atomic save and the load of every data file, deletion,
// the application's own folders, the working folder's checks, folder copy and comparison; and, as the
// object the screens reach, the folder watcher, reveal in the file browser and the volume changes.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

class cMacVolumeMonitor;

class cFileIO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFileSystemWatcher* fileSystemWatcher READ fileSystemWatcher CONSTANT)
    Q_PROPERTY(QString revealFileString READ revealFileString CONSTANT)
    // Where the folder chooser starts while no valid working folder is set.
    Q_PROPERTY(QUrl homeFolderUrl READ homeFolderUrl CONSTANT)

public:
    enum eFileStatus {
        CANNOT_OPEN = -1,
        SUCCESS = 0,
        ALREADY_EXISTS = 1,
    };
    Q_ENUM(eFileStatus)

    // The label of the reveal action in the screens.
    static constexpr const char* kRevealFileString = "Show in Finder";

    explicit cFileIO(QObject* parent = nullptr);
    ~cFileIO() override;

    // The working-folder manager adds and removes the paths it watches; this object adds none.
    QFileSystemWatcher* fileSystemWatcher() { return &mFileSystemWatcher; }
    QString revealFileString() const { return QString::fromLatin1(kRevealFileString); }
    QUrl homeFolderUrl() const;

    // True when the URL's local file is a folder whose own name is Name, letter case included.
    Q_INVOKABLE bool compareDirectoryName(const QUrl& Path, const QString& Name) const;
    // The parent folder of a folder other than the root; an empty URL for the root, a file or a
    // missing path.
    Q_INVOKABLE QUrl getParentDirectory(const QUrl& Path) const;
    // Whether a resource ("qrc:/...") or a local file ("file:/...") exists; any other address does not.
    // Screens ask before they hand an address to a loader that would log a missing document.
    Q_INVOKABLE bool fileExists(const QUrl& Address) const;
    // Opens the folder that holds the item (the item itself when it is a folder) in the desktop's
    // file browser. Both flag values behave the same.
    Q_INVOKABLE void revealInFileBrowser(const QString& path, bool justSelectDirectory);
    Q_INVOKABLE void revealInFileBrowser(const QString& path);

    // The static operations keep no state and may run on any thread; callers serialise their own
    // use of one file. Failures are logged and returned, never thrown.

    // Atomic save: the file is replaced in one step or keeps its previous contents. The bytes go into a
    // hidden temporary file beside it, named for this process and held by it while it writes (see
    // RemoveAbandonedTemporaries). 0 success; -1 the file cannot be opened; -2 the write fails or is
    // short; -3 the commit fails.
    static int SaveToFile(const QByteArray& data, const QString& path);
    // Reads the whole file (MaxLength 0) or at most MaxLength bytes from its start into out. 0
    // success (also after a short read); -1 the file cannot be opened, out unchanged.
    static int LoadFromFile(QByteArray& out, const QString& path, qint64 MaxLength);
    // 0 success, -1 failure.
    static int DeleteFile(const QString& path);
    // Removes the folder with everything in it. 0 success, -1 failure.
    static int RemoveDirectory(const QString& path);

    // One file of a set that replaces a folder's files of one kind: its name in the folder and how it is
    // written to a path (false, logged, on failure).
    struct sFileWrite {
        QString name;
        std::function<bool(const QString& path)> write;
    };
    // Writes every file of Files into Folder, then deletes the files of Existing (names in Folder) that
    // Files does not name. Every write is attempted; when any fails nothing is deleted, so the folder
    // keeps every file it had, each either replaced whole or untouched. False when a write failed.
    // Written (when given) gets the names written.
    static bool ReplaceFolderFiles(const QString& Folder, const std::vector<sFileWrite>& Files,
                                   const QStringList& Existing, QStringList* Written = nullptr);

    // Links (or, where the file system has no links, copies) into Staging every entry of Target whose
    // name Owned does not hold, sub-folders with all they hold: what a replacement does not write itself
    // stays. Only what a save of Target itself left at its top (SaveOwnership::LeftoverOfFolder), which
    // a start-up removes, is not carried; every other entry, and everything in a sub-folder, is the
    // person's. Carried (when given) gets the names carried. True when Target is missing or everything
    // was carried.
    static bool CarryOverFolder(const QString& Target, const QString& Staging, const QStringList& Owned,
                                QStringList* Carried = nullptr);
    // After a replacement cut short (a crash, a lost volume): in Parent, for the folders whose whole name
    // Targets matches, removes their staging folders, and puts a folder moved aside back where its
    // replacement never arrived. A folder moved aside is removed only when the folder in its place carries
    // its mark (the replacement made from it); one whose place another folder has taken is kept, and its
    // path returned for the caller to place. Only what no living process owns is touched (a save of
    // another copy of the application still writing is passed by); nothing else is.
    static QStringList RecoverInterruptedReplacements(const QString& Parent, const QRegularExpression& Targets);
    // Removes from the top of Folder what a save of Folder itself left and no longer needs (see
    // SaveOwnership::LeftoverOfFolder): the temporary files of its data files' saves cut short that no
    // living process owns, and its mark of a folder moved aside that is gone. Nothing else.
    static void RemoveAbandonedTemporaries(const QString& Folder);

    static bool IsWritableDirectory(const QString& path);
    static bool IsReadableDirectory(const QString& path);
    // Why a write of Bytes (a file made, replaced or removed) into Folder failed, as the person is told:
    // the folder is not there, is read-only, or its disk has no room for it; else that a file could not
    // be written. Asked after the failure, of the folder as it is then.
    static QString WhyNotWritten(const QString& Folder, qint64 Bytes = 0);
    // Why the file at Path could not be removed, in the same words: it is gone already, or its folder is
    // not there or is read-only; else that it could not be removed.
    static QString WhyNotRemoved(const QString& Path);
    // The scratch folder: the temporary location, "/", the application name; created (one level).
    static QString WritableTempPath();
    static QString WritableAppDataPath();
    // The current show's folder below the application data location, created with its parents.
    static QString CurrentShowPath();

    // The path and its library, scene and show sub-folders are writable folders.
    static bool IsValidWorkingDirectory(const QString& path);
    // The path and its three sub-folders are folders that can be read, written or not: a working folder
    // on a read-only medium or share still lists and opens what it holds.
    static bool IsReadableWorkingDirectory(const QString& path);
    // Creates what is missing of the four folders; true when all exist afterwards.
    static bool CreateValidWorkingDirectory(const QString& path);

    // Copies the plain files of Source into Destination (made when missing), never overwriting.
    // Verify 0: no check; 1: the two folders list the same names; 2: and the files match byte for byte.
    // 1 success, 0 failure.
    static int CopyDirectory(const QString& Source, const QString& Destination, int Verify);
    // Both folders list the same names (hidden entries left out); with CompareContents, files at the
    // same position also hold the same bytes. Sub-folders are compared by name only.
    static bool CompareDirectories(const QString& A, const QString& B, bool CompareContents);
    static bool CompareFiles(const QString& A, const QString& B);

public slots:
    // Accept a path and do nothing; the working-folder manager listens to the watcher itself.
    void DirectoryChangedSlot(const QString& Path);
    void FileChangedSlot(const QString& Path);

signals:
    // A volume was mounted or unmounted at DevicePath (its mount point).
    void volumeChanged(QString DevicePath, bool bIsMounted);

private:
    // One folder moved aside (Aside) of Target: removed when Target is its marked replacement, put back
    // when Target is missing or empty; false (kept) otherwise.
    static bool RecoverAside(const QString& Aside, const QString& Target);

    QFileSystemWatcher mFileSystemWatcher;
    cMacVolumeMonitor* mVolumeMonitor = nullptr;
};
