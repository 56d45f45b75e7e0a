// Announces removable volumes that are mounted or unmounted, as the Qt signal macVolumeChanged; the
// changes come from the mount-table monitor, on its own thread.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class cMountTableMonitor;

class cMacVolumeMonitor : public QObject
{
    Q_OBJECT
public:
    // Watches the mount table named by MountTablePath().
    explicit cMacVolumeMonitor(QObject* parent = nullptr);
    // Stops the watch: nothing is emitted once the destructor has begun.
    ~cMacVolumeMonitor() override;

    // The mount table that monitors created afterwards read: the process's own mount table unless a
    // test names a fixture file in the same format; an empty path restores the default.
    static QString MountTablePath();
    static void SetMountTablePath(const QString& path);

signals:
    // Emitted on the monitor's thread, so receivers elsewhere get it queued. DevicePath is the volume's
    // mount point.
    void macVolumeChanged(QString DevicePath, bool bIsMounted);

private:
    // The monitor's callback: Context is the cMacVolumeMonitor, null ends it without effect.
    static void Report(void* Context, const char* Utf8Path, bool bIsMounted);

    std::unique_ptr<cMountTableMonitor> mMonitor;
};
