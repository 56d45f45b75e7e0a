// A folder replaced whole: its new contents are written into a hidden staging folder beside it, which
// this process owns and holds while it writes, and which is then checked and put in the folder's place
// in one step, or placed under a new name that nothing else has taken.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class cStagingFolder
{
public:
    enum class eResult {
        Done,       // checked whole; placed, where it was to be placed
        Vanished,   // the staging folder is gone or is no longer the one made here
        Incomplete, // the staging folder lacks something written or carried into it, or holds more
        Changed,    // put in place, but found incomplete there afterwards
        Taken,      // (a new name) something of that name is already there
        Failed,     // the renames failed; the target is as it was
    };

    // Makes ".<Target's name>.new-<process id>-XXXXXX" beside Target; invalid when it cannot be made.
    explicit cStagingFolder(const QString& Target);
    // Removes the staging folder unless it was placed.
    ~cStagingFolder();
    cStagingFolder(const cStagingFolder&) = delete;
    cStagingFolder& operator=(const cStagingFolder&) = delete;

    bool IsValid() const { return mDescriptor >= 0; }
    QString Path() const { return mPath; }
    QString Target() const { return mTarget; }

    // Carries into the staging folder every entry of the target whose name Owned does not hold (see
    // cFileIO::CarryOverFolder). True when the target is missing or everything was carried.
    bool CarryOver(const QStringList& Owned);
    // The names the save wrote into the staging folder.
    void AddWritten(const QStringList& Names);

    // Whether the staging folder still is the one made here and holds exactly what was carried and written.
    eResult Check() const;
    // Puts the checked staging folder in the target's place, whose earlier contents go.
    eResult Replace();
    // Puts the checked staging folder at NewTarget, which must not exist; Taken when it does.
    eResult PlaceAsNew(const QString& NewTarget);

private:
    eResult CheckAt(const QString& Folder) const;
    bool IsHeldFolder(const QString& Folder) const;
    void Close();

    QString mTarget;
    QString mPath;
    int mDescriptor = -1;
    bool mPlaced = false;
    QSet<QString> mExpected;
};
