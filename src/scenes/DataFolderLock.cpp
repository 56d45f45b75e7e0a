// The lock file of the application data folder.
#include "DataFolderLock.h"

#include "ConsoleLog.h"
#include "FileStorageFormat.h"

#include <QDir>
#include <QLockFile>

cDataFolderLock::cDataFolderLock(const QString& Folder)
    : mFolder(Folder), mFilePath(Folder + QLatin1Char('/') + QLatin1String(FileStorageFormat::kDataFolderLock)),
      mLock(std::make_unique<QLockFile>(mFilePath))
{
    // A living holder keeps the folder however long it runs: only a lock whose process has ended is stale.
    mLock->setStaleLockTime(0);
}

cDataFolderLock::~cDataFolderLock() = default;

cDataFolderLock::eResult cDataFolderLock::Take()
{
    if (mLock->isLocked())
        return eResult::Taken;
    QDir::root().mkpath(mFolder);
    // Takes over the lock of a copy that has ended; refuses that of a living one at once.
    if (mLock->tryLock(0))
        return eResult::Taken;
    if (mLock->error() == QLockFile::LockFailedError)
        return eResult::HeldByAnother;
    LOG_ERROR("%s Cannot make the lock file (error %d): %s", "cDataFolderLock::Take", int(mLock->error()),
              mFilePath.toLocal8Bit().constData());
    return eResult::Unavailable;
}

void cDataFolderLock::Release()
{
    mLock->unlock();
}

qint64 cDataFolderLock::HolderPid() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return mLock->getLockInfo(&pid, &host, &application) ? pid : 0;
}
