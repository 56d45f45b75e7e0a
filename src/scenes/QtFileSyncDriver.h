// The Qt face of a file transfer of a show sync: progress, the file in transfer, the end of a run and
// each received file that failed its own check, all emitted on the system-call thread.
#pragma once

#include "FileSyncDriver.h"

#include <QObject>
#include <QString>

class iQtProgress : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void progressChanged(float progress);
    void currentFileChanged(QString fileName);
};

class cQtFileSyncDriver : public iQtProgress, public cFileSyncDriver
{
    Q_OBJECT

public:
    // No QObject parent: the show sync driver that runs it deletes it.
    explicit cQtFileSyncDriver(UBYTE ReplyParam);

signals:
    void completeSignal();
    void failSignal(QString Reason);
    void invalidFile(QString Reason);

protected:
    void SyncFinished(int State) override;
};
