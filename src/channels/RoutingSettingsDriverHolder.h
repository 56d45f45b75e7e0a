// The routing-settings screen's drivers for the selected channel: the inputs' direct-out tap point and
// follow switches, a mix's send tap point, and a mix's four bulk send switches.
#pragma once

#include "DriverHolder.h"
#include "KXTypes.h"

// Offers QML the menu and drivers that fit the selected channel, as pointers that can be null.
// SetChannel is the way in: it swaps the tap-point menu and driver through SetSource and binds the
// bulk switches through BindBulk, and the notify signals make QML reread a pointer that changed.
// The cleaner looks after the driver members, while the source pair merely points at objects other
// members hold.
class cDriverCleaner;
class cMenuModel;
class cParamDriver;
class iQtValueDriverInterface;

// The properties use types that are only forward-declared here; these lines make the moc output
// include the full headers.
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtValueDriverInterface.h")

class cRoutingSettingsDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* sourceMenuDriver READ sourceMenuDriver NOTIFY sourceMenuDriverChanged)
    Q_PROPERTY(cMenuModel* sourceMenuModel READ sourceMenuModel NOTIFY sourceMenuModelChanged)
    Q_PROPERTY(
        cParamDriver* directOutFollowMuteDriver READ directOutFollowMuteDriver NOTIFY directOutFollowMuteDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowFaderDriver READ directOutFollowFaderDriver NOTIFY
                   directOutFollowFaderDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowDcaMuteDriver READ directOutFollowDcaMuteDriver NOTIFY
                   directOutFollowDcaMuteDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowDcaFaderDriver READ directOutFollowDcaFaderDriver NOTIFY
                   directOutFollowDcaFaderDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowMuteGroupMuteDriver READ directOutFollowMuteGroupMuteDriver NOTIFY
                   directOutFollowMuteGroupMuteDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allOnDriver READ allOnDriver NOTIFY allOnDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allOffDriver READ allOffDriver NOTIFY allOffDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allPreDriver READ allPreDriver NOTIFY allPreDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allPostDriver READ allPostDriver NOTIFY allPostDriverChanged)

public:
    // The caller holds the data lock.
    cRoutingSettingsDriverHolder(cAudioChannel* channel, cChannelManager* manager, QObject* parent);
    // Takes the data lock itself around the release of the drivers.
    ~cRoutingSettingsDriverHolder() override;

    // The caller holds the data lock.
    void SetChannel(cAudioChannel* channel) override;

    // Null for a channel type without a tap point; otherwise the direct-out driver or the mix's
    // own.
    cParamDriver* sourceMenuDriver() const { return mSourceMenuDriver; }
    cMenuModel* sourceMenuModel() const { return mSourceMenuModel; }
    // The five follow drivers are global to the mixer: the constructor makes them, and selecting
    // another channel does not touch them.
    cParamDriver* directOutFollowMuteDriver() const { return mFollowMute; }
    cParamDriver* directOutFollowFaderDriver() const { return mFollowFader; }
    cParamDriver* directOutFollowDcaMuteDriver() const { return mFollowDcaMute; }
    cParamDriver* directOutFollowDcaFaderDriver() const { return mFollowDcaFader; }
    cParamDriver* directOutFollowMuteGroupMuteDriver() const { return mFollowMuteGroupMute; }
    // Null until the first aux, group, FX send or DUV send is bound; for the pre and post switches
    // a group does not count.
    iQtValueDriverInterface* allOnDriver() const { return mAllOn; }
    iQtValueDriverInterface* allOffDriver() const { return mAllOff; }
    iQtValueDriverInterface* allPreDriver() const { return mAllPre; }
    iQtValueDriverInterface* allPostDriver() const { return mAllPost; }

signals:
    void sourceMenuDriverChanged();
    void sourceMenuModelChanged();
    void directOutFollowMuteDriverChanged();
    void directOutFollowFaderDriverChanged();
    void directOutFollowDcaMuteDriverChanged();
    void directOutFollowDcaFaderDriverChanged();
    void directOutFollowMuteGroupMuteDriverChanged();
    // The four bulk signals are raised when BindBulk creates a switch, not when it moves to
    // another mix.
    void allOnDriverChanged();
    void allOffDriverChanged();
    void allPreDriverChanged();
    void allPostDriverChanged();

private:
    void SetSource(cMenuModel* model, cParamDriver* driver);
    // The definition can stay in the .cpp because SetChannel, its caller, is there too.
    template <class Driver>
    void BindBulk(iQtValueDriverInterface*& member, void (cRoutingSettingsDriverHolder::*notify)(), UBYTE mix,
                  bool polarity);

    // Holds the addresses of the driver members below, so they must still exist when
    // CleanProperties runs.
    cDriverCleaner* mCleaner;
    // Two menus are needed because the numbers differ: Post PEQ is 4 for an input but 1 for a mix.
    cMenuModel* mInputSourceMenu;
    cMenuModel* mMixSourceMenu;
    // Has no getter of its own; QML reaches it through sourceMenuDriver while an input is
    // selected.
    cParamDriver* mDirectOutSource = nullptr;
    cParamDriver* mMixSendSource = nullptr;
    // Alias of mDirectOutSource or mMixSendSource, or null; it is not registered with the cleaner.
    cParamDriver* mSourceMenuDriver = nullptr;
    cMenuModel* mSourceMenuModel = nullptr;
    cParamDriver* mFollowMute = nullptr;
    cParamDriver* mFollowFader = nullptr;
    cParamDriver* mFollowDcaMute = nullptr;
    cParamDriver* mFollowDcaFader = nullptr;
    cParamDriver* mFollowMuteGroupMute = nullptr;
    // Each bulk switch has a fixed polarity: true for on and pre, false for off and post.
    iQtValueDriverInterface* mAllOn = nullptr;
    iQtValueDriverInterface* mAllOff = nullptr;
    iQtValueDriverInterface* mAllPre = nullptr;
    iQtValueDriverInterface* mAllPost = nullptr;
};
