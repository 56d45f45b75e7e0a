// The working folder QML reaches as ConnectionInterface.workingFSManager: the folder the user chose for
// shows, scenes and libraries, its three sub-folders, its validity, the watch over the sub-folders and
// the rebuild requests that the show, scene and library lists follow.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class cFileIO;

class cQtWorkingFSManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString workingDirString READ workingDirString NOTIFY workingDirStringChanged)
    Q_PROPERTY(QUrl workingDirUrl READ workingDirUrl WRITE setWorkingDirUrl NOTIFY workingDirUrlChanged)
    Q_PROPERTY(bool workingDirIsValid READ workingDirIsValid NOTIFY workingDirIsValidChanged)
    // Not valid only for want of the right to write (a read-only medium or share): its lists are read
    // and what it holds can be opened, but nothing is written there.
    Q_PROPERTY(bool workingDirIsReadOnly READ workingDirIsReadOnly NOTIFY workingDirIsReadOnlyChanged)

public:
    // One scanned file or folder of a sub-folder.
    struct sWorkingFSEntry {
        QString name;     // display name read from the file, may be empty
        QString fileName; // inside the sub-folder
        UBYTE type = 0;
        bool valid = false;
    };

    // The persistent working folder, read and written as a local path.
    struct sSettingAccess {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
    };

    // FileIO is not owned; its watcher and volume signal are used. Without a setting the folder starts
    // empty and is not remembered.
    explicit cQtWorkingFSManager(cFileIO* FileIO, sSettingAccess Setting = {}, QObject* parent = nullptr);
    ~cQtWorkingFSManager() override;

    QString workingDirString() const { return mWorkingDirString; }
    QUrl workingDirUrl() const { return mWorkingDirUrl; }
    void setWorkingDirUrl(const QUrl& Url);
    bool workingDirIsValid() const { return mWorkingDirIsValid; }
    bool workingDirIsReadOnly() const { return mWorkingDirIsReadOnly; }

    QString WorkingShowsString() const { return mWorkingShowsString; }
    QString WorkingLibsString() const { return mWorkingLibsString; }
    QString WorkingScenesString() const { return mWorkingScenesString; }

    Q_INVOKABLE bool evaluateWorkingDirIsValid();
    Q_INVOKABLE bool isValidWorkingDirectory(const QUrl& Path) const;
    Q_INVOKABLE bool createValidWorkingDirectory(const QUrl& Path);
    // Moves show folders of the older layout into the shows sub-folder: their number, -1 on failure.
    Q_INVOKABLE int copyShowsToShowsDirectory(const QUrl& Path);
    Q_INVOKABLE void removeOriginalShows(const QUrl& Path);

    // The decimal number left when every non-digit is removed; 0 when none or too large for an int.
    static int FileNumberFromName(const QString& Name);

public slots:
    void DeviceVolumeChangedSlot(QString Volume, bool bIsMounted);
    void WorkingDirModifiedSlot(QString Path);
    void PersistentSettingsChangedSlot();

signals:
    void workingDirStringChanged();
    void workingDirUrlChanged();
    void workingDirIsValidChanged();
    void workingDirIsReadOnlyChanged();
    void RebuildShowsAtPath(QString Path, bool ClearOnly);
    void RebuildScenesAtPath(QString Path, bool ClearOnly);
    void RebuildLibsAtPath(QString Path, bool ClearOnly);

private:
    void SetWorkingDirPaths(const QString& Path);
    void WatchAndScanSubFolders();
    void RebuildAll(bool ClearOnly);
    // Valid, or else read-only when Readable (a folder that can be read but not written).
    void SetValid(bool valid, bool Readable = false);
    // The sub-folders "SHOW????" of Folder, sorted by name; false when Folder cannot be read.
    static bool ListShowFolders(const QString& Folder, QStringList& Names);

    bool mWorkingDirIsValid = false;
    bool mWorkingDirIsReadOnly = false;
    QString mWorkingShowsString;
    QString mWorkingLibsString;
    QString mWorkingScenesString;
    QString mWorkingDirString;
    QUrl mWorkingDirUrl;
    cFileIO* mFileIO; // not owned
    QStringList mLibFileNames;
    QStringList mSceneFileNames;
    QStringList mShowFolderNames;
    sSettingAccess mSetting;
};
