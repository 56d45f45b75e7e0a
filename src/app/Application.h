// The process-wide application object: owns the system-call thread and the action tick, runs LAN
// discovery for consoles and reports user-visible errors from any thread.
#pragma once

#include "ActionTickParent.h"

#include <QObject>
#include <QString>

class cActionTickController;
class cDummyMeterSourceDriver;
class cMultiUnitFinder;
class cSyscallThread;
class QQuickItem;

class cApplication : public QObject, public cActionTickParent
{
    Q_OBJECT
public:
    // Created on first use; construct it on the GUI thread.
    static cApplication* Instance();
    // Stops the action tick, then the system-call thread, and deletes the object; nothing when none.
    static void ReleaseInstance();

    // Any code on any thread may report an error; the main window shows it as an alert. Emitted on the
    // caller's thread, so receivers on the GUI thread get it queued.
    static void ErrorMessage(const QString& title, const QString& text);

    void StartSyscallThread();
    void StartActionTick();
    // Runs the offline meter replay while the application works offline.
    void SetOfflineMetering(bool active);
    // Zips Folder as "<Name>.zip" and shares it at Anchor; a failure is shown as an error message.
    void ShareFolderAsZip(const QString& Folder, const QString& Name, QQuickItem* Anchor);

    // Runs on the action-tick thread at the start of every tick; must return at once.
    void OnActionTick() override {}

    cSyscallThread* GetSyscallThread() const { return mSyscallThread; }
    cActionTickController* GetActionTickController() const { return mActionTickController; }
    cMultiUnitFinder* GetUnitFinder() const { return mUnitFinder; }
    cDummyMeterSourceDriver* GetDummyMeterSource() const { return mDummyMeterSource; }

    // The name without version; the LAN discovery object copies it into its connection-limit text.
    QString mApplicationName;

signals:
    void errorMessage(QString titleText, QString messageText);

public slots:
    // Restarts LAN discovery if it runs: every unit found so far is reported lost.
    void RefreshUnitFinder();
    // Before the process ends: archives the offline state.
    void AppMayTerminateSlot();

private:
    cApplication();
    ~cApplication() override;

    cSyscallThread* mSyscallThread = nullptr;
    cActionTickController* mActionTickController = nullptr;
    cMultiUnitFinder* mUnitFinder = nullptr;
    cDummyMeterSourceDriver* mDummyMeterSource = nullptr;
};
