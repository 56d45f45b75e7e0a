// The user's local preferences (locks, follow and display options, last connection, working folder,
// offline model, licence acceptance, window geometry, custom strips), each kept in the settings store
// of this release, with the import of an earlier release's store.
#pragma once

#include "KXTypes.h"
#include "MenuModel.h"
#include "PersistentSettingBool.h"
#include "PersistentSettingInt.h"
#include "PersistentSettingString.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <compare>

// Gives QML and C++ a single object through which the stored preferences are reached. Nearly all
// preferences are separate setting objects handed out as constant pointers, so a new value is
// announced by the setting object itself and not by this class. The window geometry and the
// offline box id are plain integers with their own change signals. Each geometry value has a
// pending twin next to the applied one that the getters return. An earlier store is found by
// FindSettingsStores, ranked by the version in its name, and imported by that name.
class QTimer;

// A release's version as read from its store name; 0.0.0 when the name carries none.
struct sSettingsVersion {
    int mMajor = 0;
    int mMinor = 0;
    int mPatch = 0;
    // Compares the fields in the order they are declared, so the major number decides first. 1.4.3
    // is greater than 1.3.9, and 1.10.0 is greater than 1.9.9 because the parts are numbers and
    // not text. Reordering the fields would change which release counts as newer.
    auto operator<=>(const sSettingsVersion&) const = default;
};

// CONSTANT tells QML that the pointer behind a property stays the same, so a binding does not
// fetch it again. Replacing a setting object later would leave such bindings on the old one;
// change its value instead.
class cPersistentLocalSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* availableSettings READ availableSettings CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* eulaAccepted READ eulaAccepted CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lockBankScrolling READ lockBankScrolling CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* masterFaderListenMode READ masterFaderListenMode CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* showRTA READ showRTA CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* showLineRTA READ showLineRTA CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* rtaFollowMe READ rtaFollowMe CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* mixFaderLocked READ mixFaderLocked CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* mixLock READ mixLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* peqLock READ peqLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* geqLock READ geqLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* compressorLock READ compressorLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followSelectChannel READ followSelectChannel CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followSelectMix READ followSelectMix CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* displayMixName READ displayMixName CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* offlineMetering READ offlineMetering CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* doubleClickMenu READ doubleClickMenu CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* ioPatchButton READ ioPatchButton CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* ioPatchReassignConfirm READ ioPatchReassignConfirm CONSTANT)
    Q_PROPERTY(cPersistentSettingString* lastConnectedHost READ lastConnectedHost CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOffline READ lastSessionWasOffline CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOther READ lastSessionWasOther CONSTANT)
    Q_PROPERTY(cPersistentSettingInt* numberOfChannelsInTray READ numberOfChannelsInTray CONSTANT)
    Q_PROPERTY(cPersistentSettingString* workingShowDir READ workingShowDir CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* otaHideMessage READ otaHideMessage CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* otaHideTabIndicator READ otaHideTabIndicator CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followDeskLayers READ followDeskLayers CONSTANT)
    Q_PROPERTY(int windowX READ windowX NOTIFY windowXChanged)
    Q_PROPERTY(int windowY READ windowY NOTIFY windowYChanged)
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(int offlineBoxID READ offlineBoxID WRITE setOfflineBoxID NOTIFY offlineBoxIDChanged)

public:
    // (UI channel type, channel index) of each channel of a custom strip.
    using tCustomStripChannels = QList<QPair<UWORD, UWORD>>;

    static constexpr int kGeometryDebounceMs = 500;

    // The process-wide object, made on first use from any thread; it lives on the GUI thread.
    static cPersistentLocalSettings* Instance();
    // Writes the window geometry.
    ~cPersistentLocalSettings() override;

    // The getters from here to followDeskLayers hand out the member pointer itself, so all callers
    // share one object. A pointer is null until its member has been assigned.
    cMenuModel* availableSettings() const { return mAvailableSettings; }
    cPersistentSettingBool* eulaAccepted() const { return mEulaAccepted; }
    cPersistentSettingBool* lockBankScrolling() const { return mLockBankScrolling; }
    cPersistentSettingBool* masterFaderListenMode() const { return mMasterFaderListenMode; }
    cPersistentSettingBool* showRTA() const { return mShowRTA; }
    cPersistentSettingBool* showLineRTA() const { return mShowLineRTA; }
    cPersistentSettingBool* rtaFollowMe() const { return mRTAFollowMe; }
    cPersistentSettingBool* mixFaderLocked() const { return mMixFaderLocked; }
    cPersistentSettingBool* mixLock() const { return mMixLock; }
    cPersistentSettingBool* peqLock() const { return mPeqLock; }
    cPersistentSettingBool* geqLock() const { return mGeqLock; }
    cPersistentSettingBool* compressorLock() const { return mCompressorLock; }
    cPersistentSettingBool* followSelectChannel() const { return mFollowSelectChannel; }
    cPersistentSettingBool* followSelectMix() const { return mFollowSelectMix; }
    cPersistentSettingBool* displayMixName() const { return mDisplayMixName; }
    cPersistentSettingBool* offlineMetering() const { return mOfflineMetering; }
    cPersistentSettingBool* doubleClickMenu() const { return mDoubleClickMenu; }
    cPersistentSettingBool* ioPatchButton() const { return mIOPatchButton; }
    cPersistentSettingBool* ioPatchReassignConfirm() const { return mIOPatchReassignConfirm; }
    cPersistentSettingString* lastConnectedHost() const { return mLastConnectedHost; }
    cPersistentSettingBool* lastSessionWasOffline() const { return mLastSessionWasOffline; }
    cPersistentSettingBool* lastSessionWasOther() const { return mLastSessionWasOther; }
    cPersistentSettingInt* numberOfChannelsInTray() const { return mNumberOfChannelsInTray; }
    cPersistentSettingString* workingShowDir() const { return mWorkingShowDir; }
    cPersistentSettingBool* otaHideMessage() const { return mOtaHideMessage; }
    cPersistentSettingBool* otaHideTabIndicator() const { return mOtaHideTabIndicator; }
    cPersistentSettingBool* followDeskLayers() const { return mFollowDeskLayers; }

    // Returns the applied value and not the pending one: with mWindowX at 100 and mPendingWindowX
    // at 140, a reader still gets 100. The four geometry properties have no WRITE, so QML changes
    // them through the Set slots.
    int windowX() const { return mWindowX; }
    int windowY() const { return mWindowY; }
    int windowWidth() const { return mWindowWidth; }
    int windowHeight() const { return mWindowHeight; }

    // The stored offline model when it is a valid box id, else 13.
    int offlineBoxID() const;
    // Refuses ids that are not box ids of a console model.
    void setOfflineBoxID(int boxId);

    // Every setting object, in the order made.
    const QList<cPersistentSetting*>& SettingList() const { return mSettingList; }

    Q_INVOKABLE void restoreWindowState();
    // Imports an earlier release's store by its name and copies its current show; refuses this
    // release's own store.
    Q_INVOKABLE bool upgradeSettingsFromVersion(const QString& SettingsString);
    // QML may call this without an argument, which is the same as passing true.
    Q_INVOKABLE void resetSettings(bool ReInit = true);

    // retrieveCustomStrip finds a strip by this index and not by its name, so the caller has to
    // keep the index. That call appends to the list it is given, so pass it an empty one.
    void storeCustomStrip(UWORD index, const QString& name, UWORD typeId, const tCustomStripChannels& channels);
    // False for a missing or corrupt strip; channels read before a corrupt element stay appended.
    bool retrieveCustomStrip(UWORD index, QString& name, UWORD& typeId, tCustomStripChannels& channels);

    // The names of the settings stores of releases found beside this release's store, by file name.
    static QStringList FindSettingsStores();
    // The 0.0.0 of a name without a version compares below 1.3.0 and 1.4.3, so such a store ranks
    // as the oldest.
    static sSettingsVersion VersionFromSettingsName(const QString& name);

signals:
    void offlineBoxIDChanged();
    // As the NOTIFY of windowX, this has to follow a change of mWindowX, or QML bindings keep
    // showing the old number. The same holds for the other three geometry signals.
    void windowXChanged();
    void windowYChanged();
    void windowWidthChanged();
    void windowHeightChanged();
    // Belongs to no property, so it refreshes no binding by itself; a listener has to connect to
    // it.
    void settingsReset();

public slots:
    void WindowStateChanged(Qt::WindowState State);
    void SetWindowX(int X);
    void SetWindowY(int Y);
    void SetWindowWidth(int Width);
    void SetWindowHeight(int Height);
    // Takes no argument, so it can be connected to a timer's timeout as well as called directly.
    void ApplyGeometryChange();

private:
    // Private, so code outside the class has to go through Instance().
    cPersistentLocalSettings();

    // Setting appears only in the return type and cannot be deduced, so the caller names it, while
    // Value follows from the default: MakeSetting<cPersistentSettingBool>(key, false) has Value as
    // bool.
    template <class Setting, class Value> Setting* MakeSetting(const char* key, const Value& defaultValue);
    void RunStartupMigration();
    void CopyPreviousShow(const QString& SettingsString);
    void ReInitialise();
    void RestoreGeometry();
    // Takes the pending field by reference, so one helper serves all four:
    // SetPending(mPendingWindowX, 40) can change that field and leave its three siblings alone.
    void SetPending(int& pending, int value);

    cMenuModel* mAvailableSettings = nullptr;
    cPersistentSettingBool* mEulaAccepted = nullptr;
    cPersistentSettingBool* mLockBankScrolling = nullptr;
    cPersistentSettingBool* mMasterFaderListenMode = nullptr;
    cPersistentSettingBool* mShowRTA = nullptr;
    cPersistentSettingBool* mShowLineRTA = nullptr;
    cPersistentSettingBool* mRTAFollowMe = nullptr;
    cPersistentSettingBool* mMixFaderLocked = nullptr;
    cPersistentSettingBool* mMixLock = nullptr;
    cPersistentSettingBool* mPeqLock = nullptr;
    cPersistentSettingBool* mGeqLock = nullptr;
    cPersistentSettingBool* mCompressorLock = nullptr;
    cPersistentSettingBool* mFollowSelectChannel = nullptr;
    cPersistentSettingBool* mFollowSelectMix = nullptr;
    cPersistentSettingBool* mDisplayMixName = nullptr;
    cPersistentSettingBool* mOfflineMetering = nullptr;
    cPersistentSettingBool* mDoubleClickMenu = nullptr;
    cPersistentSettingBool* mIOPatchButton = nullptr;
    cPersistentSettingBool* mIOPatchReassignConfirm = nullptr;
    cPersistentSettingString* mLastConnectedHost = nullptr;
    cPersistentSettingBool* mLastSessionWasOffline = nullptr;
    cPersistentSettingBool* mLastSessionWasOther = nullptr;
    cPersistentSettingInt* mNumberOfChannelsInTray = nullptr;
    cPersistentSettingString* mWorkingShowDir = nullptr;
    cPersistentSettingBool* mOtaHideMessage = nullptr;
    cPersistentSettingBool* mOtaHideTabIndicator = nullptr;
    cPersistentSettingBool* mFollowDeskLayers = nullptr;
    // The eight geometry integers and mOfflineBoxID have no initial value here, unlike the members
    // around them, so the constructor has to set them before anything reads them.
    int mWindowX;
    int mPendingWindowX;
    int mWindowY;
    int mPendingWindowY;
    int mWindowWidth;
    int mPendingWindowWidth;
    int mWindowHeight;
    int mPendingWindowHeight;
    int mOfflineBoxID;
    // Holds a Qt::WindowState as an integer; 0 is Qt::WindowNoState, the normal window.
    int mWindowState = 0;
    // Starts true, so a new object counts as restoring until this is cleared.
    bool mRestoring = true;
    QTimer* mGeometryTimer = nullptr;
    // Holds the settings by their base class, so one loop can call Reload on each whatever its
    // value type. The typed members above are still needed to reach a value.
    QList<cPersistentSetting*> mSettingList;
};
