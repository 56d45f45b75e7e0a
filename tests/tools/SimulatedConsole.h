// The console the simulator plays: the project's own protocol system holds the console's state, its
// offline responders answer as the console does, and what only a console sends (the handshake replies,
// the pulls, the show sync, the cue list, the firmware update) is built from that state. Every whole
// frame of the application goes in; the console's answers come out as frames.
#pragma once

#include "ConsoleLink.h"
#include "ConsoleReplies.h"
#include "ConsoleSimOptions.h"
#include "DestinationResponder.h"
#include "SimulatedFirmwareUpdate.h"
#include "SimulatedMeters.h"
#include "SimulatedUsbDrive.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class cCMNet2System;
class cKXMessageResponder;
class cNVData;

class SimulatedConsole : public QObject, public iResponderAnswerListener, public iConsoleLink
{
    Q_OBJECT

public:
    SimulatedConsole();
    ~SimulatedConsole() override;
    SimulatedConsole(const SimulatedConsole&) = delete;
    SimulatedConsole& operator=(const SimulatedConsole&) = delete;

    // Builds and publishes the process-wide system with the console's content; empty when built,
    // otherwise why not (a state file that cannot be read).
    QString Build(const ConsoleSimOptions& options);
    const ConsoleIdentity& Identity() const { return mIdentity; }
    // One line: model, version and content.
    QString Summary() const;

    // The console's answers to one whole frame of the application, in order.
    QList<QByteArray> Take(const QByteArray& frame);

    // The console's own actions; each answers the frames that tell the application.
    QList<QByteArray> SetParameter(quint8 dest, quint8 param, quint8 channel, quint8 mix, quint16 value);
    QList<QByteArray> RenameChannel(quint8 channel, const QByteArray& name);
    // False (and nothing to send) when the slot holds no scene.
    bool RecallScene(quint16 index, QList<QByteArray>& frames);
    // One right of a user granted or withdrawn, as the console's user setup does it: the per-right message
    // with the user's whole set. User -1 is the user the application logged in as. False (and nothing to
    // send) with the reason when the console would not: the administrator's rights, or nobody named.
    bool SetUserPermission(int user, int permission, bool granted, QList<QByteArray>& frames, QString& refusal);
    // A value of the console's state; false for a destination without a recipient.
    bool Value(quint8 dest, quint8 param, quint8 channel, quint8 mix, quint32& value) const;
    // The scenes and user libraries stored now: "N scenes (i j ...), M user libraries (k ...)".
    QString Holdings() const;

    void AnswerGiven(const cCMNetMessage& answer) override;
    // What the console's own objects send with themselves as source (a library recall, a stereo copy, a
    // gang copy, a corrected threshold) goes out to the application as the console's change.
    void SendMessageToConsole(const cCMNetMessage& message) override;

    // The meter stream: laid out anew for the session's state, then one frame of messages at a time.
    void LayOutMeters();
    QList<QByteArray> MeterFrames();
    // False when started with --no-meters: no meter frame at all, not even a still one.
    bool StreamsMeters() const { return mStreamsMeters; }
    // Played time moves on for the USB transports; answers the reports that tell it.
    QList<QByteArray> UsbTick();
    // A session ended: nobody follows the analysers any more.
    void SessionEnded();

signals:
    // A frame the console sends later on its own (the firmware update's progress).
    void Unprompted(QByteArray frame);
    // The console restarts (after a firmware update): its connection ends.
    void Restarting();
    // A line for the simulator's log (a command the console refuses).
    void Note(QString line);

private:
    class Peer;

    QString LoadState(const ConsoleSimOptions& options, std::unique_ptr<cNVData>& record);
    void FillScenes(int count);
    void FillUsers(const ConsoleSimOptions& options);
    void FillLibraries();

    QList<QByteArray> TakeParam(cCMNetMessage& message);
    bool TakePull(const cCMNetMessage& message, QList<QByteArray>& frames);
    QList<QByteArray> Dispatch(cCMNetMessage& message);
    void ApplyFromConsole(cCMNetMessage& message);
    // The answer in the form a console sends it, where the offline form differs.
    QList<QByteArray> OnlineForm(const cCMNetMessage& answer);

    QByteArray LiveImage() const;
    QByteArray SceneImage(quint16 index) const;
    QByteArray UsersFrame() const;
    QByteArray SceneCacheFrame() const;
    QByteArray SceneStatusFrame() const;
    QByteArray UserCatalogueFrame() const;
    QByteArray FactoryCatalogueFrame(bool fx) const;
    QList<QByteArray> DriveFrames(quint8 dest, quint8 param) const;

    cCMNet2System* mSystem = nullptr;
    cKXMessageResponder* mResponders = nullptr;
    std::unique_ptr<Peer> mPeer;
    ConsoleIdentity mIdentity;
    QString mModelName;
    bool mUsb = false;
    int mScenes = 0;
    int mLibraries = 0;
    int mStereoInputs = 0;
    int mUsers = 0;
    // The user the application last told it logged in as, -1 before it has.
    int mLoggedInUser = -1;
    bool mHasPassword = false;
    bool mStreamsMeters = true;
    SimulatedFirmwareUpdate mFirmware;
    SimulatedMeters mMeters;
    SimulatedUsbDrive mUsbDrive;
    bool mAnalyserFollowed = false;
    // The responders' answers to the message being taken, and that message, which is the
    // application's own and never goes back to it.
    QList<QByteArray> mAnswers;
    const cCMNetMessage* mTaking = nullptr;
    bool mCollecting = false;
};
