// The volume monitor over the mount-table watch.
#include "MacVolumeMonitor.h"

#include "MountTableMonitor.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Relays mount-table changes as a Qt signal: the watch thread calls Report, which emits on the
// object passed as context. The table path is shared by the whole process under a mutex, and each
// monitor copies it at construction.
QMutex gPathMutex;
QString gMountTablePath;

} // namespace

// The mounts read here are the baseline, so only later changes are announced.
cMacVolumeMonitor::cMacVolumeMonitor(QObject* parent)
    : QObject(parent),
      mMonitor(std::make_unique<cMountTableMonitor>(QFile::encodeName(MountTablePath()).toStdString(),
                                                    &cMacVolumeMonitor::Report, this))
{
}

cMacVolumeMonitor::~cMacVolumeMonitor()
{
    // The watch thread emits on this object: it ends before the QObject goes.
    mMonitor.reset();
}

QString cMacVolumeMonitor::MountTablePath()
{
    QMutexLocker lock(&gPathMutex);
    return gMountTablePath.isEmpty() ? QString::fromLatin1(cMountTableMonitor::kProcessMountTable) : gMountTablePath;
}

void cMacVolumeMonitor::SetMountTablePath(const QString& path)
{
    QMutexLocker lock(&gPathMutex);
    gMountTablePath = path;
}

void cMacVolumeMonitor::Report(void* Context, const char* Utf8Path, bool bIsMounted)
{
    if (!Context)
        return;
    // The QString copies the text, so queued receivers do not depend on the watch's own strings.
    emit static_cast<cMacVolumeMonitor*>(Context)->macVolumeChanged(QString::fromUtf8(Utf8Path), bIsMounted);
}

#include "moc_MacVolumeMonitor.cpp"
