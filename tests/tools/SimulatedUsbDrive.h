// The console's two USB transports (stereo and multitrack), each with a play and a record side: the
// drive commands of destination 25 carried out on the drive's recordings, answered with the transport,
// playback-mode and state reports the application follows, and the played time moving on while a side
// plays or records.
#pragma once

#include "KXDriveTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class cCMNetMessage;

class SimulatedUsbDrive
{
public:
    // How often the played time is reported while a side runs.
    static constexpr int kTickMs = 250;

    struct sFile {
        const char* mName;
        quint32 mLengthMs;
    };

    // The drive's files: stereo recordings, then multitrack projects; none without a drive.
    void Insert(bool present);
    bool IsDriveCommand(const cCMNetMessage& message) const;
    // Carries out one command; answers the console's reports, or nothing with the reason.
    QList<cCMNetMessage> Take(const cCMNetMessage& message, QString& refusal);
    // Moves the running sides on by one tick; answers their reports.
    QList<cCMNetMessage> Tick();
    // Playback mode, play and record state of one kind, as the console tells them with its file lists.
    cCMNetMessage StateSummary(bool multitrack) const;

private:
    struct sTransport {
        KXDriveGlobal::eUsbAudioState mPlay = KXDriveGlobal::UAS_STOPPED;
        KXDriveGlobal::eUsbAudioState mRecord = KXDriveGlobal::UAS_STOPPED;
        eKXuDrivePlaybackMode mMode = KXDUA_MODE_PLAY_ALL;
        int mFile = 0;
        bool mLoaded = false; // a file is open: the transport rests armed on it
        quint32 mPlayedMs = 0;
        quint32 mRecordedMs = 0;
        int mRecordings = 0;
    };

    const QList<sFile>& Files(bool multitrack) const;
    QList<cCMNetMessage> Play(bool multitrack, quint8 operation, const cCMNetMessage& message, QString& refusal);
    QList<cCMNetMessage> Record(bool multitrack, quint8 operation, QString& refusal);
    void MoveToFile(bool multitrack, int file);
    // The end of a file under the playback mode: the next one, the same again, or stopped.
    void FileEnded(bool multitrack);

    cCMNetMessage PlayReport(bool multitrack) const;
    cCMNetMessage RecordReport(bool multitrack) const;
    cCMNetMessage ModeReport(bool multitrack) const;

    bool mPresent = false;
    QList<sFile> mStereoFiles;
    QList<sFile> mProjects;
    std::array<sTransport, 2> mTransports; // stereo, multitrack
};
