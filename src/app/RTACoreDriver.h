// Points one of the console's two real-time analysers at its source (PAFL, the selected channel or a
// fixed channel) and tells the analyser screens what it is pointed at. In the selected-channel mode
// the console's analyser can follow this application's selection, a user right of its own.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"

#include <QObject>

class cChannelManager;
class cConnectionManager;
class cQtUserPermissionManager;

class cRTACoreDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool selectedIsCurrent READ selectedIsCurrent NOTIFY selectedIsCurrentChanged)
    Q_PROPERTY(bool rtaFollowingMe READ rtaFollowingMe WRITE setRtaFollowingMe NOTIFY rtaFollowingMeChanged)

public:
    enum eFollowMode : UBYTE { FOLLOW_PAFL = 0, FOLLOW_SELECTED = 1, FOLLOW_FIXED = 2 };

    // GUI thread; subscribes under the data lock. The managers are not owned and outlive the driver.
    cRTACoreDriver(UBYTE RtaNumber, cConnectionManager* Connection, cChannelManager* Channels,
                   cQtUserPermissionManager* Permissions);
    ~cRTACoreDriver() override;

    UBYTE rtaNumber() const { return mRtaNumber; }
    UBYTE followMode() const { return mFollowMode; }
    UBYTE currentChannel() const { return mCurrentChannel; }
    UBYTE selectedChannel() const { return mSelectedChannel; }
    bool selectedIsCurrent() const { return mSelectedIsCurrent; }
    bool rtaFollowingMe() const { return mRtaFollowingMe; }
    // Stores the setting; following also tells the console. The caller has checked the user right.
    void setRtaFollowingMe(bool Following);

    // GUI thread. A mode above 2 is refused with a log line.
    void SetFollowMode(UBYTE Mode, UBYTE FixedChannel);
    void SetFixedChannel(UBYTE Channel);

    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void UpdateRTAStatusSlot(UBYTE FollowMode, UBYTE Channel);
    void SelectedChannelChangedSlot();
    void RtaFollowSettingsChangedSlot();

signals:
    void rtaFollowingMeChanged();
    void selectedIsCurrentChanged();
    // From the system-call thread: the console's status of this analyser.
    void UpdateRTAStatus(UBYTE FollowMode, UBYTE ChannelIndex);
    // From the system-call thread: the channels the analyser can be pointed at may have changed.
    void InvalidateChannelModel();
    void UpdateModels(UBYTE RtaMode, UBYTE ChannelIndex);

private:
    // The 7-byte message to destination 50 with bytes 3 to 6 as given, queued for the next tick.
    void Queue(UBYTE Param, UBYTE Byte3, UBYTE Byte4, UBYTE Byte5, UBYTE Byte6);
    bool FollowAllowed() const;
    UBYTE SelectionIndex() const;
    void UpdateSelectedIsCurrent();

    const UBYTE mRtaNumber;
    cConnectionManager* mConnection;
    cChannelManager* mChannels;
    cQtUserPermissionManager* mPermissions;
    UBYTE mFollowMode;
    UBYTE mCurrentChannel;
    UBYTE mSelectedChannel;
    bool mSelectedIsCurrent = true;
    bool mRtaFollowingMe = false;
    cDriverMessageQueue mQueue;
};
