// A folder replaced whole: its new contents are written into a hidden staging folder beside it, which
// this process owns and holds while it writes, and which is then checked and put in the folder's place
// in one step, or placed under a new name that nothing else has taken. Where the file system cannot swap
// two folders, the folder replaced is moved aside first, held while it is aside, and the staging folder
// carries a mark naming it, so that only the folder made from it can ever stand for it.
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
        Replaced,   // put in place, then at once replaced by another save's folder
        Taken,      // (a new name) something of that name is already there
        Failed,     // the renames failed; the target is as it was, in its place
        MovedAside, // the target's folder was moved aside and its place taken meanwhile: it is at AsidePath()
    };

    // Makes ".<Target's name>.new-<process id>-XXXXXX" beside Target; invalid when it cannot be made.
    explicit cStagingFolder(const QString& Target);
    // Removes the staging folder unless it was placed; lets go of a folder moved aside.
    ~cStagingFolder();
    cStagingFolder(const cStagingFolder&) = delete;
    cStagingFolder& operator=(const cStagingFolder&) = delete;

    bool IsValid() const { return mDescriptor >= 0; }
    QString Path() const { return mPath; }
    QString Target() const { return mTarget; }
    // Where the target's folder was left after MovedAside (the caller finds it a place).
    QString AsidePath() const { return mAside; }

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
    // Whether the staging folder just placed is still in place and whole there.
    eResult CheckPlaced() const;
    // Replace where the two folders cannot be swapped: the target is moved aside, then replaced.
    eResult ReplaceThroughAside();
    bool IsHeldFolder(const QString& Folder) const;
    void Close();

    QString mTarget;
    QString mPath;
    int mDescriptor = -1;
    // The folder moved aside, held from before it is moved until it is gone or placed.
    QString mAside;
    int mAsideDescriptor = -1;
    bool mPlaced = false;
    QSet<QString> mExpected;
};
