// The QML singleton "ConnectionInterface": the root through which the screens reach the application,
// its managers and drivers, and the firmware version the application carries.
#pragma once

#include "ConnectionInterfaceBase.h"

#include <QString>

// Gives QML one root object whose properties hand out pointers to managers and drivers, which the
// screens then work on directly. The base class builds the units helper, the permissions and the
// channel and connection managers first, so they are in place before the objects declared here. A
// binding does not follow a CONSTANT property, so its object must exist before QML first reads it.
// A property with a NOTIFY signal may change later, provided the signal follows the change. The
// remaining methods deal with the carried firmware version and react to connection, channel and
// offline changes.
class cApplication;
class cChannel;
class cCopyPasteResetDriver;
class cFileIO;
class cIndicatorManager;
class cIOPatchManager;
class cMenuManager;
class cMixerConfigManager;
class cOTAUpdateDriver;
class cQtAmmManager;
class cQtLayerManager;
class cQtMidiManager;
class cQtSceneFilterManager;
class cQtDiagnosticsDriver;
class cQtKXUSBDriveDriver;
class cQtMonitorFaderModeDriver;
class cQtResetMixSettingsDriver;
class cQtUTCDriver;
class cQtGangManager;
class cSetupDriverModels;
class cSurfaceOptionsDriverHolder;
class cLibraryManager;
class cQtWorkingFSManager;
class cSceneManager;
class cShowManager;
class cSoftKeyManager;
class cSoftRotaryManager;
class cUSBConfigManager;
class QJSEngine;
class QQmlEngine;

// The code moc generates for a pointer property needs the complete type, while this header gets by
// with forward declarations. A new pointer property therefore needs both a forward declaration and
// a line here. cQtUTCDriver and cQtResetMixSettingsDriver appear in no property and so have none.
Q_MOC_INCLUDE("Application.h")
Q_MOC_INCLUDE("CopyPasteResetDriver.h")
Q_MOC_INCLUDE("FileIO.h")
Q_MOC_INCLUDE("IndicatorManager.h")
Q_MOC_INCLUDE("IOPatchManager.h")
Q_MOC_INCLUDE("MenuManager.h")
Q_MOC_INCLUDE("MixerConfigManager.h")
Q_MOC_INCLUDE("OTAUpdateDriver.h")
Q_MOC_INCLUDE("QtAmmManager.h")
Q_MOC_INCLUDE("QtLayerManager.h")
Q_MOC_INCLUDE("QtMidiManager.h")
Q_MOC_INCLUDE("QtSceneFilterManager.h")
Q_MOC_INCLUDE("QtDiagnosticsDriver.h")
Q_MOC_INCLUDE("QtMonitorFaderModeDriver.h")
Q_MOC_INCLUDE("LibraryManager.h")
Q_MOC_INCLUDE("QtWorkingFSManager.h")
Q_MOC_INCLUDE("QtKXUSBDriveDriver.h")
Q_MOC_INCLUDE("USBConfigManager.h")
Q_MOC_INCLUDE("SceneManager.h")
Q_MOC_INCLUDE("ShowManager.h")
Q_MOC_INCLUDE("SoftKeyManager.h")
Q_MOC_INCLUDE("SoftRotaryManager.h")
Q_MOC_INCLUDE("QtGangManager.h")
Q_MOC_INCLUDE("SetupDriverModels.h")
Q_MOC_INCLUDE("SurfaceOptionsDriverHolder.h")

class cConnectionInterface : public cConnectionInterfaceBase
{
    Q_OBJECT
    Q_PROPERTY(QString bundleVersionString READ bundleVersionString CONSTANT)
    Q_PROPERTY(cIOPatchManager* ioPatchManager READ ioPatchManager CONSTANT)
    Q_PROPERTY(cSceneManager* sceneManager READ sceneManager CONSTANT)
    Q_PROPERTY(cApplication* application READ application CONSTANT)
    Q_PROPERTY(cSetupDriverModels* setupDriverModels READ setupDriverModels CONSTANT)
    Q_PROPERTY(cSoftKeyManager* softKeyManager READ softKeyManager NOTIFY softKeyManagerChanged)
    Q_PROPERTY(cSoftRotaryManager* softRotaryManager READ softRotaryManager NOTIFY softRotaryManagerChanged)
    Q_PROPERTY(cMenuManager* menu READ menu CONSTANT)
    Q_PROPERTY(cQtLayerManager* layerManager READ layerManager CONSTANT)
    Q_PROPERTY(cQtAmmManager* ammManager READ ammManager CONSTANT)
    Q_PROPERTY(cMixerConfigManager* mixerConfigManager READ mixerConfigManager CONSTANT)
    Q_PROPERTY(cQtMidiManager* midiManager READ midiManager CONSTANT)
    Q_PROPERTY(cQtSceneFilterManager* sceneFilterManager READ sceneFilterManager CONSTANT)
    Q_PROPERTY(cIndicatorManager* indicators READ indicators CONSTANT)
    Q_PROPERTY(cQtDiagnosticsDriver* diagnostics READ diagnostics CONSTANT)
    Q_PROPERTY(cSurfaceOptionsDriverHolder* surfaceOptionsDriver READ surfaceOptionsDriver CONSTANT)
    Q_PROPERTY(cCopyPasteResetDriver* copyPasteResetDriver READ copyPasteResetDriver NOTIFY copyPasteResetDriverChanged)
    Q_PROPERTY(cQtMonitorFaderModeDriver* monitorFaderModeDriver READ monitorFaderModeDriver NOTIFY
                   monitorFaderModeDriverChanged)
    Q_PROPERTY(cQtGangManager* gangManager READ gangManager NOTIFY gangManagerChanged)
    Q_PROPERTY(QString debugText READ debugText NOTIFY debugTextChanged)
    Q_PROPERTY(cFileIO* fileIO READ fileIO CONSTANT)
    Q_PROPERTY(cQtWorkingFSManager* workingFSManager READ workingFSManager CONSTANT)
    Q_PROPERTY(cLibraryManager* libraryManager READ libraryManager CONSTANT)
    Q_PROPERTY(cShowManager* showManager READ showManager CONSTANT)
    Q_PROPERTY(bool bundledVersionNewer READ bundledVersionNewer NOTIFY boxInfoChanged)
    Q_PROPERTY(cUSBConfigManager* usbConfigManager READ usbConfigManager CONSTANT)
    Q_PROPERTY(cQtKXUSBDriveDriver* kxdrivedriver READ kxdrivedriver CONSTANT)
    Q_PROPERTY(cOTAUpdateDriver* otaUpdateDriver READ otaUpdateDriver CONSTANT)

public:
    // The console firmware the application carries.
    static constexpr const char* kBundleVersionString = "V2.0.3 r7040";
    // These four numbers repeat kBundleVersionString in comparable form: "V2.0.3 r7040" is
    // hardware 2, feature 0, maintenance 3, revision 7040. Nothing ties them together at compile
    // time, so a new firmware bundle must change the string and the numbers in the same step.
    static constexpr std::uint64_t kBundleHardwareVersion = 2;
    static constexpr UBYTE kBundleFeatureVersion = 0;
    static constexpr UBYTE kBundleMaintenanceVersion = 3;
    static constexpr std::uint64_t kBundleRevision = 7040;

    // The QML singleton provider: the first call creates the process-wide interface with the network
    // singleton; the QML engine owns it.
    static cConnectionInterface* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The process-wide interface when one exists; never creates one, never logs.
    static cConnectionInterface* ExistingInterface() { return qobject_cast<cConnectionInterface*>(ExistingInstance()); }

    // The base has no default constructor and takes the network itself, so its managers are built
    // before this constructor's body runs. The channel manager may still be null there, when no
    // console system exists.
    explicit cConnectionInterface(cNetworkConnection* network);
    // Runs before the base destructor, and the remaining children go last, in QObject's
    // destructor. Whatever is deleted here can therefore still reach the base's managers while it
    // is being taken down.
    ~cConnectionInterface() override;

    // Comes from a compile-time constant, so it is valid without a console and the property can be
    // CONSTANT.
    QString bundleVersionString() const { return QString::fromLatin1(kBundleVersionString); }
    cSceneManager* sceneManager() const { return mSceneManager; }
    cIOPatchManager* ioPatchManager() const { return mIOPatchManager; }
    // The one manager-like getter without a field in this class behind it, hence defined out of
    // line.
    cApplication* application() const;
    cSetupDriverModels* setupDriverModels() const { return mSetupDriverModels; }
    // The property has a NOTIFY signal: if the pointer is replaced after QML has read it,
    // softKeyManagerChanged must follow, or bindings keep using the old object.
    cSoftKeyManager* softKeyManager() const { return mSoftKeyManager; }
    cSoftRotaryManager* softRotaryManager() const { return mSoftRotaryManager; }
    cMenuManager* menu() const { return mMenu; }
    cQtLayerManager* layerManager() const { return mLayerManager; }
    cQtAmmManager* ammManager() const { return mAmmManager; }
    cMixerConfigManager* mixerConfigManager() const { return mMixerConfigManager; }
    cQtMidiManager* midiManager() const { return mMidiManager; }
    // The object has no QObject parent. Handing it out through a property leaves its ownership in
    // C++; returned from an invokable method, a parentless object would pass to the QML engine,
    // which could then delete it.
    cQtSceneFilterManager* sceneFilterManager() const { return mSceneFilterManager; }
    cIndicatorManager* indicators() const { return mIndicators; }
    cQtDiagnosticsDriver* diagnostics() const { return mDiagnostics; }
    cSurfaceOptionsDriverHolder* surfaceOptionsDriver() const { return mSurfaceOptionsDriver; }
    // Null only without a channel manager.
    cQtGangManager* gangManager() const { return mGangManager; }
    cCopyPasteResetDriver* copyPasteResetDriver() const { return mCopyPasteResetDriver; }
    cQtMonitorFaderModeDriver* monitorFaderModeDriver() const { return mMonitorFaderModeDriver; }
    QString debugText() const { return mDebugText; }
    cFileIO* fileIO() const { return mFileIO; }
    cQtWorkingFSManager* workingFSManager() const { return mWorkingFSManager; }
    cLibraryManager* libraryManager() const { return mLibraryManager; }
    cShowManager* showManager() const { return mShowManager; }
    cUSBConfigManager* usbConfigManager() const { return mUSBConfigManager; }
    cQtKXUSBDriveDriver* kxdrivedriver() const { return mKXDriveDriver; }
    cOTAUpdateDriver* otaUpdateDriver() const { return mOTAUpdateDriver; }
    // Its property is refreshed by boxInfoChanged, inherited from the base, which is emitted for
    // changes of the current and of the pending box information alike.
    bool bundledVersionNewer() const;
    // Whether firmware H.F.M rR is older than the carried one.
    static bool BundledVersionNewer(std::uint64_t H, UBYTE F, UBYTE M, std::uint64_t R);

    // An invokable method has no change signal, so a QML binding that calls it is not evaluated
    // again when the name changes; the caller has to ask again.
    Q_INVOKABLE QString deviceName();
    Q_INVOKABLE void resetMixSettings(UBYTE Type, UBYTE BoxId);

public slots:
    // A new console connection: a copy/paste/reset request the last one left unanswered is dropped.
    void ConnectionStateChanged();
    // The processing tabs follow the selected channel and the offline mode.
    void ChannelChangeSlot();
    void OfflineChangeSlot();
    // Connection clean-up: the main LR channel selected again, the menus back to their start.
    void CleanupSlot();

signals:
    // This signal and the next belong to no property: they announce events to connected handlers
    // and refresh no binding.
    void userSelectionRequiredSignal();
    void disconnectedSignal();
    // From here on the signals are NOTIFY signals. Emit them after the field has its new value,
    // because QML calls the getter in response.
    void softKeyManagerChanged();
    void softRotaryManagerChanged();
    void debugTextChanged();
    void copyPasteResetDriverChanged();
    void monitorFaderModeDriverChanged();
    void gangManagerChanged();

private:
    // The channel the processing tabs are built for: the main LR channel until channels can be selected.
    cChannel* SelectedChannel() const;

    QString mDebugText;
    // The pointers from here down start as null, so a getter called before the object is created
    // returns null and not an indeterminate address.
    cFileIO* mFileIO = nullptr;
    cQtWorkingFSManager* mWorkingFSManager = nullptr; // child
    cSceneManager* mSceneManager = nullptr; // child
    cLibraryManager* mLibraryManager = nullptr; // child
    cShowManager* mShowManager = nullptr;   // child
    cIOPatchManager* mIOPatchManager = nullptr; // child
    cMenuManager* mMenu = nullptr;          // child
    cSetupDriverModels* mSetupDriverModels = nullptr; // child
    cSurfaceOptionsDriverHolder* mSurfaceOptionsDriver = nullptr;
    cQtGangManager* mGangManager = nullptr;
    cQtLayerManager* mLayerManager = nullptr; // child
    cQtAmmManager* mAmmManager = nullptr;     // child
    cSoftKeyManager* mSoftKeyManager = nullptr;       // child
    cSoftRotaryManager* mSoftRotaryManager = nullptr; // child
    cMixerConfigManager* mMixerConfigManager = nullptr; // child
    // Deleting a child early is allowed: its destructor takes it off the parent's list, so
    // QObject's later clean-up does not delete it a second time.
    cQtMidiManager* mMidiManager = nullptr;   // child, deleted here under the data lock
    // Without a parent nothing else frees it, so the explicit delete must stay.
    cQtSceneFilterManager* mSceneFilterManager = nullptr; // no parent: deleted here under the data lock
    cIndicatorManager* mIndicators = nullptr; // child
    cQtDiagnosticsDriver* mDiagnostics = nullptr;
    cCopyPasteResetDriver* mCopyPasteResetDriver = nullptr;
    // No getter or property hands this driver out, so QML cannot reach it through this object; the
    // same holds for mResetMixSettingsDriver.
    cQtUTCDriver* mUTCDriver = nullptr;
    cQtMonitorFaderModeDriver* mMonitorFaderModeDriver = nullptr;
    cQtResetMixSettingsDriver* mResetMixSettingsDriver = nullptr;
    cUSBConfigManager* mUSBConfigManager = nullptr;
    cQtKXUSBDriveDriver* mKXDriveDriver = nullptr; // no parent: deleted here
    // Because its parent is not this object, the clean-up of the interface's children does not
    // reach it.
    cOTAUpdateDriver* mOTAUpdateDriver = nullptr;  // under a dummy parent: deleted here
};
