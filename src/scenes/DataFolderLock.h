// One running copy of the application per data folder: a lock file in the folder, taken at start-up
// before anything in it is read or changed and held until the ordered shutdown. The holder keeps a lock
// of the file system on the lock file and on the folder for its life; a lock file nobody holds is
// abandoned (a crash, a kill, a power cut, a folder restored or synced from another computer) and is
// taken over whatever it holds. Where the file system cannot tell, the person is told which file to
// remove. Where the folder is held but no lock file can be made or opened there (something else has its
// name, or the folder is read-only), the held folder alone keeps other copies out, and both the holder
// and a copy refused are told what is in the way. Where the data folder itself cannot be made (a
// locked-down home), the nearest folder above it that is there is held instead, so that copies still run
// one at a time, and the person is told that nothing of the current show is kept. A lock file removed
// under the holder is made again, and a shutdown removes only its own.
#pragma once

#include <QString>

#include <memory>

class QTimer;

class cDataFolderLock
{
public:
    enum class eResult {
        Taken,         // this copy holds the folder
        HeldByAnother, // another living copy holds it
        CannotTell,    // a lock file is there, and the file system cannot tell whether anyone holds it
        Unavailable,   // no lock file could be made (an unwritable folder): the copy goes on without one
    };

    // Folder: the application's data folder (made, with its parents, when the lock is taken).
    explicit cDataFolderLock(const QString& Folder);
    // Releases the lock.
    ~cDataFolderLock();
    cDataFolderLock(const cDataFolderLock&) = delete;
    cDataFolderLock& operator=(const cDataFolderLock&) = delete;

    eResult Take();
    // Lets go; the lock file goes only while it is still the one this copy holds.
    void Release();
    QString FilePath() const { return mFilePath; }
    // The process id the lock file names (of the copy that holds it, when another does); 0 when unknown.
    qint64 HolderPid() const;
    // The line the person is told when this copy cannot start (HeldByAnother or CannotTell).
    QString Refusal(eResult Result, const QString& ApplicationName) const;
    // The sentence that names what is in the way of the lock file and how the person clears it, where
    // this copy holds the folder without its lock file (it runs all the same) or was refused by a copy
    // that does; empty otherwise.
    QString Obstacle(const QString& ApplicationName) const;
    // Where the data folder could not be made: what the person is told, once, of it and of what follows
    // (the path, why, and that nothing of the current show is kept); empty otherwise.
    QString Unmade(const QString& ApplicationName) const;
    // True from a Take that could not make its data folder to its Release: the current show has nowhere
    // to be kept, which the person has been told once, so its writes are left out rather than failing.
    static bool DataFolderUnmade();

    // While the lock is taken: true when its lock file is still this copy's, or was removed and is made
    // again now; false, with why in Why, when another copy holds the folder since. A taken lock checks
    // itself every few seconds, and every save into the data folder asks first (Keeping).
    bool Keep(QString* Why = nullptr);
    // Keep of the lock this process has taken; true when it has taken none.
    static bool Keeping(QString* Why);

private:
    // Why no lock file can be used at the lock file's path.
    enum class eObstacle {
        None,
        Folder,         // a folder has its name
        Link,           // a symbolic link has its name (to a file, or dangling)
        NotPermitted,   // a file this user may not open for writing (mode 000, another user's)
        ReadOnlyFolder, // there is none, and none can be made in the folder
        Other,
    };

    eResult TakeFile();
    // Where the data folder cannot be made: holds the nearest folder above it that is there instead.
    eResult TakeAbove();
    eObstacle ObstacleAtFile() const;
    void WriteOwner();
    void CloseAll();

    QString mFolder;
    QString mFilePath;
    int mFolderDescriptor = -1;
    int mFileDescriptor = -1;
    // Another copy holds the lock file made since this one's was removed.
    bool mLost = false;
    // What keeps the lock file from being used, found where this copy holds the folder without it or
    // is refused by the copy that holds it.
    eObstacle mObstacle = eObstacle::None;
    // Why the data folder could not be made, and the folder held instead; both empty while it is there.
    QString mUnmadeWhy;
    QString mHeldAbove;
    // This lock set DataFolderUnmade (a copy that runs), and clears it at its release.
    bool mMarkedUnmade = false;
    std::unique_ptr<QTimer> mWatch;
};
