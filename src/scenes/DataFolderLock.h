// One running copy of the application per data folder: a lock file in the folder, taken at start-up
// before anything in it is read or changed and held until the ordered shutdown. A lock left by a copy that
// has ended (a crash, a kill) is taken over; one of a living copy is not, however old it is.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

class cDataFolderLock
{
public:
    enum class eResult {
        Taken,         // this copy holds the folder
        HeldByAnother, // another living copy holds it
        Unavailable,   // no lock file could be made (an unwritable folder): the copy goes on without one
    };

    // Folder: the application's data folder (made, with its parents, when the lock is taken).
    explicit cDataFolderLock(const QString& Folder);
    ~cDataFolderLock();
    cDataFolderLock(const cDataFolderLock&) = delete;
    cDataFolderLock& operator=(const cDataFolderLock&) = delete;

    eResult Take();
    void Release();
    QString FilePath() const { return mFilePath; }
    // The process id of the copy that holds the lock, when another does; 0 when unknown.
    qint64 HolderPid() const;

private:
    QString mFolder;
    QString mFilePath;
    std::unique_ptr<QLockFile> mLock;
};
