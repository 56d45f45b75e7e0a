// A small filesystem that really fills, for the tests of saves on a full disk: a tmpfs mounted in a mount
// namespace of the test process's own where the machine allows it, else a file-size limit on the process
// (a write past it fails as on a full disk). Prepared before anything else of the process runs: a new
// namespace wants a process of one thread. The process also gives up the power to pass by a folder's
// modes (which root, or root of a user namespace, has), so that a folder made read-only binds it as it
// binds a person.
#pragma once

#include "FolderSnapshot.h"

#include <QDir>
#include <QString>

#include <sys/types.h>

namespace FullDisk {

enum class eKind {
    None,          // neither could be had: every test fails with the reason
    Tmpfs,         // a tmpfs of its own; temporary folders (TMPDIR) lie on it
    FileSizeLimit, // each file may grow only as far as the room allows
};

// Tries the tmpfs, then the file-size limit; sets TMPDIR to the folder the tests write into.
void Prepare();
eKind Kind();
// Which of the two the tests run on, and why not the tmpfs where they do not.
QString Description();
// Empty when a read-only folder refuses this process's writes; else why it does not.
QString ModesBind();

// Leaves this much room for the next writes: on the tmpfs, a ballast file takes the rest of the space;
// under the limit, no file may grow past it. Negative: room for everything. False when it cannot be had.
bool LeaveRoom(qint64 bytes);
// Lifts what LeaveRoom set.
void Release();
// The ballast's name below the temporary folder, which a snapshot passes by.
inline constexpr const char* kBallast = "ballast";
// The temporary folder as the tests' writes left it, the ballast passed by.
inline tSnapshot Disk()
{
    tSnapshot disk = Snapshot(QDir::tempPath());
    disk.remove(QString::fromLatin1(kBallast));
    return disk;
}

} // namespace FullDisk
