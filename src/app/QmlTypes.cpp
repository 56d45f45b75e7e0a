// QML registrations of the application shell, over those of the drivers.
#include "QmlTypes.h"

#include "CCDriver.h"
#include "ChannelQmlTypes.h"
#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "DriverQmlTypes.h"
#include "EditorSettings.h"
#include "FileIO.h"
#include "FontSettings.h"
#include "GraphQmlTypes.h"
#include "GuiSettings.h"
#include "FxPictureKeeper.h"
#include "IdleIncubationController.h"
#include "IOPatchQmlTypes.h"
#include "IndicatorManager.h"
#include "KXDriveTypes.h"
#include "MainActivity.h"
#include "MenuItem.h"
#include "MenuManager.h"
#include "MenuModel.h"
#include "MeteringQmlTypes.h"
#include "OTAUpdateDriver.h"
#include "ParamDriver.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PersistentSettingInt.h"
#include "PersistentSettingString.h"
#include "ProcessingType.h"
#include "QQmlObjectListModel.h"
#include "QmlRegistration.h"
#include "QtBoxInfo.h"
#include "QtColorProxy.h"
#include "PaflSetupDriverModel.h"
#include "QtGangManager.h"
#include "QtGlobalFlashTimer.h"
#include "QtMonitorFaderModeDriver.h"
#include "QtMuteAssertBitField.h"
#include "QtSceneFilterDriver.h"
#include "QtSceneFilterManager.h"
#include "SceneFilterDriverHolder.h"
#include "QtValueDriverInterface.h"
#include "RTACoreDriver.h"
#include "RTAManager.h"
#include "KXLibraryQmlHelper.h"
#include "LibraryFxModel.h"
#include "LibraryManager.h"
#include "QtWorkingFSManager.h"
#include "SyncManager.h"
#include "SceneManager.h"
#include "SceneMenuItem.h"
#include "Show.h"
#include "ShowManager.h"
#include "SessionInfo.h"
#include "SetupDriverModels.h"
#include "SigGenDriverModel.h"
#include "SurfaceOptionsDriverHolder.h"
#include "UnitFinderModel.h"
#include "UsbQmlTypes.h"
#include "UsersQmlTypes.h"

#include <QMetaType>
#include <QJSEngine>
#include <QQmlEngine>
#include <qqml.h>

#include <cstdint>

using namespace QmlRegistration;

namespace {

// Adapts Instance(), which is called without arguments, to the callback signature that
// qmlRegisterSingletonType expects. The engine arguments are not needed, because the settings
// object is the same whichever engine asks.
cPersistentLocalSettings* PersistentLocalSettingsProvider(QQmlEngine*, QJSEngine*)
{
    return cPersistentLocalSettings::Instance();
}

} // namespace

// Works through the layers from the bottom up: driver, metering, channel and graph types first,
// then the singletons, then the shell's own types. The strings given here are what QML documents
// import and name, so changing one breaks the QML that uses it even though the C++ still compiles.
void RegisterQmlTypes()
{
    // The driver layer's types, with the integer and record meta-types "UWORD" to "sNVRouting" first.
    RegisterDriverQmlTypes();
    RegisterMeteringQmlTypes();
    RegisterChannelQmlTypes();
    RegisterGraphQmlTypes();
    // Registers the type under the alias as well, so that a signal or property whose signature
    // spells it "u64" can be resolved by name at run time, for example in a queued connection.
    qRegisterMetaType<std::uint64_t>("u64");

    // Each singleton gets a module of its own: QML imports "MainActivitySingleton" 1.0 and then
    // uses the name MainActivity. Only the callback is stored here; the object is fetched when an
    // engine first needs it, so registration does not require these objects to exist yet.
    qmlRegisterSingletonType<cMainActivity>("MainActivitySingleton", 1, 0, "MainActivity", &cMainActivity::Instance);
    qmlRegisterSingletonType<cConnectionInterface>("ConnectionInterfaceSingleton", 1, 0, "ConnectionInterface",
                                                   &cConnectionInterface::QmlInstance);
    qmlRegisterSingletonType<cPersistentLocalSettings>("PersistentLocalSettingsSingleton", 1, 0,
                                                       "PersistentLocalSettings", &PersistentLocalSettingsProvider);
    qmlRegisterSingletonType<cGuiSettings>("GuiSettingsSingleton", 1, 0, "GuiSettings", &cGuiSettings::Instance);
    qmlRegisterSingletonType<cIdleIncubationController>("IdleIncubationSingleton", 1, 0, "IdleIncubation",
                                                        &cIdleIncubationController::QmlInstance);
    qmlRegisterSingletonType<cFxPictureKeeper>("FxPicturesSingleton", 1, 0, "FxPictures", &cFxPictureKeeper::QmlInstance);

    // Objects of these types are made in C++ and handed to QML. Registering them lets QML name the
    // type, read its enums and use its properties, while an attempt to create one in a document is
    // an error.
    Uncreatable<cConnectionManager>("ConnectionManager");
    Uncreatable<cConnectionStatus>("ConnectionStatus");
    Uncreatable<cSessionInfo>("SessionInfo");
    Uncreatable<cUnitFinderModel>("UnitFinderModel");
    Uncreatable<cQtGlobalFlashTimer>("QtGlobalFlashTimer");
    Uncreatable<cQtMuteAssertBitField>("QtMuteAssertBitField");
    RegisterUsersQmlTypes();
    RegisterUsbQmlTypes();
    // The gang editor and the surface options, which only the connection interface creates.
    Uncreatable<cQtGangManager>("QtGangManager");
    Uncreatable<cSurfaceOptionsDriverHolder>("SurfaceOptionsDriverHolder", kDirectReason);
    Uncreatable<cSurfaceOptionsDriverHolder>("SurfaceOptionsDriverHolder", kDirectReason);
    RegisterIOPatchQmlTypes();

    // KXDriveGlobal is registered through its meta-object alone, since only its enums are wanted.
    // QML reads them as KXDriveGlobal.<enumerator>, and the message is what a document gets if it
    // tries to create one.
    qmlRegisterUncreatableMetaObject(KXDriveGlobal::staticMetaObject, "KXDriveGlobal", 1, 0, "KXDriveGlobal",
                                     QStringLiteral("Error: only enums"));
    // The unqualified name is registered because the meta-object system looks types up by their
    // spelling, and a signature may name the enum without its scope.
    qRegisterMetaType<KXDriveGlobal::eUsbAudioState>("eUsbAudioState");

    Uncreatable<cFontSettings>("FontSettings", "Cannot instantiate FontSetting objects from qml");
    Uncreatable<cMenuModel>("MenuModel");
    Uncreatable<cMenuItemInterfaceModel>("MenuItemInterfaceModel", "Cannot instantiate MenuModel objects from qml");
    Uncreatable<iQtMenuItemInterface>("MenuItemInterface");
    Uncreatable<cSceneMenuItem>("SceneMenuItem");
    // QML reaches the settings as objects that already exist, because their constructors need a
    // key and a default value that a QML declaration could not pass.
    Uncreatable<cPersistentSettingBool>("PersistentSettingBool");
    Uncreatable<cPersistentSettingInt>("PersistentSettingInt");
    Uncreatable<cPersistentSettingString>("PersistentSettingString");

    // Each element type makes a separate C++ class out of the list template, so each needs its own
    // line. These lists get a meta-type but no QML name here: QML can receive them through
    // properties and use them as models, but cannot name them in a document.
    qRegisterMetaType<QQmlObjectListModel<iQtValueDriverInterface>*>();
    qRegisterMetaType<QQmlObjectListModel<cQtColorProxy>*>();
    qRegisterMetaType<QQmlObjectListModel<cParamDriver>*>();
    qRegisterMetaType<QQmlObjectListModel<cCCDriver>*>();

    qRegisterMetaType<QQmlObjectListModel<cMenuItem>*>();
    qRegisterMetaType<QQmlObjectListModel<iQtMenuItemInterface>*>();

    Uncreatable<cMenuManager>("MenuManager");
    Uncreatable<cIndicatorManager>("IndicatorManager");
    Uncreatable<cSceneManager>("SceneManager");
    Uncreatable<cShowManager>("ShowManager");
    Uncreatable<cSyncManager>("SyncManager");
    Uncreatable<cFileIO>("FileIO");
    Uncreatable<cQtWorkingFSManager>("QtWorkingFSManager");
    Uncreatable<cKXLibraryQmlHelper>("KXLibraryQmlHelper");
    Uncreatable<cLibSelection>("LibSelection");
    Uncreatable<cLibraryManager>("LibraryManager");
    Uncreatable<cLibraryFxModel>("LibraryFxModel");
    Uncreatable<cShow>("Show");
    // The one type in this function that QML may create itself. Its constructor can be called
    // without arguments, which a QML element needs, and its QML name drops the Qt prefix of the
    // class.
    Creatable<cQtBoxInfo>("BoxInfo");
    Uncreatable<cQtMonitorFaderModeDriver>("QtMonitorFaderModeDriver");
    Uncreatable<cQtSceneFilterDriver>("QtSceneFilterDriver");
    Uncreatable<cSceneFilterDriverHolder>("SceneFilterDriverHolder");
    Uncreatable<cQtSceneFilterManager>("QtSceneFilterManager");
    Uncreatable<cRTACoreDriver>("RTACoreDriver");
    Uncreatable<cRTAManager>("RTAManager", "Cannot instantiate RTAManager objects from qml");
    qRegisterMetaType<cOTAUpdateDriver*>(); // reached only as ConnectionInterface.otaUpdateDriver
    Uncreatable<cEditorSettings>("EditorSettings");
    Uncreatable<cSetupDriverModels>("SetupDriverModels");
    Uncreatable<cSigGenDriverModel>("SigGenDriverModel");
    Uncreatable<cPaflSetupDriverModel>("PaflSetupDriverModel");
    // The list is registered as a meta-type and its element as a named type, so a delegate can use
    // both the model and the entries in it.
    qRegisterMetaType<QQmlObjectListModel<cProcessingType>*>();
    Uncreatable<cProcessingType>("ProcessingType", "Cannot instantiate cProcessingType objects from qml");
    // Keeps the class scope in the registered name, to match signatures that spell the enum in
    // full; compare eUsbAudioState above, which is registered without its scope.
    qRegisterMetaType<cProcessingType::eProcessingTypeId>("cProcessingType::eProcessingTypeId");
}
