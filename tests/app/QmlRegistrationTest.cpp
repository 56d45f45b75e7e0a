// The application's QML contract under a real engine: the singletons are one object from every
// document, and each type is creatable or refused with its own reason.
#include "Application.h"
#include "Channel.h"
#include "CMNet2System.h"
#include "ConnectionInterface.h"
#include "CreateConsoleSystem.h"
#include "GuiSettings.h"
#include "MainActivity.h"
#include "NetworkConnection.h"
#include "PersistentLocalSettings.h"
#include "PrivateNetwork.h"
#include "QQmlObjectListModel.h"
#include "QtGangManager.h"
#include "QmlTypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads short QML documents from strings into a real QQmlEngine and compares what they read with
// values fixed in C++. The types are registered once for the suite, while each test gets its own
// console system and engine, torn down with the engine first. Create compiles a document and
// returns its root object or the text of the first error. A test then reads the root's properties
// by name, and two of them also call a function in the document and read again. Most numbers
// pinned here are start values, taken with no console connected.
class QmlRegistrationTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once, ahead of the first test. Qt keeps QML registrations for the whole
    // process and not per engine, so the fresh engine of each test finds the same types without
    // registering them again.
    static void SetUpTestSuite() { RegisterQmlTypes(); }
    // The system is built before the engine, the reverse of the teardown order, so it already
    // exists when a document first touches the interface whose drivers are attached to it.
    void SetUp() override
    {
        // Stands ahead of both creations, so if this check ends SetUp early there is no half-built
        // system or engine left behind.
        REQUIRE_PRIVATE_NETWORK();
        // The fixture owns the returned system through a plain pointer and must delete it itself
        // in TearDown.
        mSystem = CreateConsoleSystem();
        mEngine = std::make_unique<QQmlEngine>();
    }
    // GoogleTest calls this after a failed assertion in the body and also when SetUp ended early.
    // In the latter case mEngine is still empty and mSystem still null, so the reset and the
    // delete do nothing.
    void TearDown() override
    {
        // The engine owns the singletons; the interface's drivers leave the system before it goes.
        mEngine.reset();
        // The application and the network connection are reached through static calls and are not
        // held by the fixture. Dropping them here keeps one test's state out of the next, and it
        // happens while the system still exists.
        cApplication::ReleaseInstance();
        cNetworkConnection::DeleteInstance();
        // Clears the shared pointer to the system before the object is deleted, so that it does
        // not dangle between this test and the next SetUp.
        SetCMNet2System(nullptr);
        delete mSystem;
    }

    // The document's object, or null with the first error's text in error.
    std::unique_ptr<QObject> Create(const QByteArray& document, QString* error = nullptr)
    {
        // The component is needed just for loading and dies with this call, while the object it
        // made lives on. The engine has to outlive that object; the tests ensure this by holding
        // it in a local, which is destroyed before TearDown resets the engine.
        QQmlComponent component(mEngine.get());
        // Compiles straight from the bytes, so the component is either ready or in error by the
        // time create() is called. The URL is the base for relative names; the documents import
        // registered modules and leave it empty.
        component.setData(document, QUrl());
        // create() hands ownership to the caller, hence the unique_ptr. It returns null when the
        // document did not compile, which is how a refused or unknown type shows up.
        std::unique_ptr<QObject> object(component.create());
        // Writes to error on failure and leaves it untouched on success, so a caller that reuses
        // one string may still see older text. description() is the bare message without URL and
        // line, which lets tests compare it with a registered reason word for word.
        if (!object && error && !component.errors().isEmpty())
            *error = component.errors().first().description();
        return object;
    }

    // Null until SetUp has run, which makes the delete in TearDown harmless if SetUp stopped
    // early.
    cCMNet2System* mSystem = nullptr;
    // Reset by hand in TearDown instead of being left to the destructor: the fixture is destroyed
    // after TearDown, when the system is already gone.
    std::unique_ptr<QQmlEngine> mEngine;
};

// The four QtObject properties hold the singletons themselves, so their addresses can be compared
// from C++. The others read through a singleton into a nested object or a method call, which shows
// that those inner types are known to the engine too. Each singleton sits in a module of its own,
// so each needs its own import.
const QByteArray kSingletonReader = "import QtQml\n"
                                    "import MainActivitySingleton 1.0\n"
                                    "import ConnectionInterfaceSingleton 1.0\n"
                                    "import PersistentLocalSettingsSingleton 1.0\n"
                                    "import GuiSettingsSingleton 1.0\n"
                                    "QtObject {\n"
                                    "  property QtObject activity: MainActivity\n"
                                    "  property QtObject connection: ConnectionInterface\n"
                                    "  property QtObject settings: PersistentLocalSettings\n"
                                    "  property QtObject gui: GuiSettings\n"
                                    "  property bool offline: ConnectionInterface.connectionManager.offlineMode\n"
                                    "  property string bundle: ConnectionInterface.bundleVersionString\n"
                                    "  property bool newer: ConnectionInterface.bundledVersionNewer\n"
                                    "  property int normalFont: GuiSettings.fontSettings.normalPixelSize\n"
                                    "  property var panel: GuiSettings.panelColor\n"
                                    "  property int marginTop: GuiSettings.safeAreaMargins(null).top\n"
                                    "}\n";

} // namespace

// Loads the same document twice in one engine. The two root objects differ, but what they name as
// a singleton has to be the same address.
TEST_F(QmlRegistrationTest, SingletonsAreOneObjectFromEveryDocument)
{
    QString error;
    std::unique_ptr<QObject> first = Create(kSingletonReader, &error);
    // ASSERT and not EXPECT, because the lines below dereference the object. Streaming the error
    // puts the engine's own message into the test log.
    ASSERT_NE(first, nullptr) << error.toStdString();
    std::unique_ptr<QObject> second = Create(kSingletonReader, &error);
    ASSERT_NE(second, nullptr) << error.toStdString();

    // The names are the property names in the document. The list covers the object properties; the
    // plain values are checked once, on the first object.
    for (const char* name : {"activity", "connection", "settings", "gui"}) {
        QObject* object = first->property(name).value<QObject*>();
        // Checked apart from the equality below, since two null pointers would also compare equal.
        EXPECT_NE(object, nullptr) << name;
        EXPECT_EQ(second->property(name).value<QObject*>(), object) << name;
    }
    // The loop shows that the documents agree with each other. These four lines tie them to the
    // instances that C++ code gets, so a second object made just for QML would be caught.
    EXPECT_EQ(first->property("activity").value<QObject*>(), cMainActivity::Instance());
    EXPECT_EQ(first->property("connection").value<QObject*>(), cConnectionInterfaceBase::Instance());
    EXPECT_EQ(first->property("settings").value<QObject*>(), cPersistentLocalSettings::Instance());
    EXPECT_EQ(first->property("gui").value<QObject*>(), cGuiSettings::Instance());
    EXPECT_EQ(first->property("bundle").toString(), QStringLiteral("V2.0.3 r7040"));
    EXPECT_FALSE(first->property("newer").toBool()) << "no console yet: no image to offer for it";
    EXPECT_EQ(first->property("normalFont").toInt(), 28);
    // The document declares panel as var, so the colour arrives inside the QVariant as a QColor
    // and is compared as one, not as text.
    EXPECT_EQ(first->property("panel").value<QColor>(), QColor(QStringLiteral("#242830")));
    EXPECT_EQ(first->property("marginTop").toInt(), 0);
}

// Runs a table through one loop. Each row becomes a one-line document that must either create an
// object or fail with exactly the text in the row. The checks inside the loop are EXPECTs, so a
// wrong row is reported and the remaining rows still run.
TEST_F(QmlRegistrationTest, TypesAreCreatableOrRefusedWithTheirReason)
{
    // One row: the module to import, the type to name and the outcome expected. The pointers refer
    // to string literals, so the rows own nothing.
    struct sCase {
        const char* mModule;
        const char* mName;
        const char* mReason; // null: creatable
    };
    // Shared by the three rows whose reason is worded this way, so they cannot drift apart.
    const char* const direct = "This type should not be used directly in qml";
    // The reasons are written out in full because they do not follow from the type name.
    // FontSettings answers with "FontSetting", MenuItemInterfaceModel with "MenuModel",
    // ProcessingType with "cProcessingType" and QtUser with "UserPermissionDriver". A change to
    // such a text has to be made here and in the registration together. A new type needs a row
    // with its reason, or nullptr if QML may create it.
    const sCase cases[] = {
        {"VODaz", "ConnectionManager", "Cannot instantiate ConnectionManager objects from qml"},
        {"VODaz", "ConnectionStatus", "Cannot instantiate ConnectionStatus objects from qml"},
        {"VODaz", "UnitFinderModel", "Cannot instantiate UnitFinderModel objects from qml"},
        {"VODaz", "QtMonitorFaderModeDriver", "Cannot instantiate QtMonitorFaderModeDriver objects from qml"},
        {"VODaz", "RTACoreDriver", "Cannot instantiate RTACoreDriver objects from qml"},
        {"VODaz", "RTAManager", "Cannot instantiate RTAManager objects from qml"},
        {"VODaz", "PersistentSettingBool", "Cannot instantiate PersistentSettingBool objects from qml"},
        {"VODaz", "PersistentSettingString", "Cannot instantiate PersistentSettingString objects from qml"},
        {"VODaz", "QtGlobalFlashTimer", "Cannot instantiate QtGlobalFlashTimer objects from qml"},
        {"VODaz", "ParamDriver", "Cannot instantiate ParamDriver objects from qml"},
        {"VODaz", "QtValueDriverInterface", "Cannot instantiate QtValueDriverInterface objects from qml"},
        {"VODaz", "QtMuteAssertBitField", "Cannot instantiate QtMuteAssertBitField objects from qml"},
        {"VODaz", "QtDiagnosticsDriver", direct},
        {"VODaz", "QtSurfaceOptionsDriver", direct},
        {"VODaz", "SurfaceOptionsDriverHolder", direct},
        {"VODaz", "QtGangManager", "Cannot instantiate QtGangManager objects from qml"},
        {"VODaz", "QtAmmManager", "Cannot instantiate QtAmmManager objects from qml"},
        {"VODaz", "SoftKeyManager", "This type should not be created in qml"},
        {"VODaz", "SoftRotaryManager", "This type should not be created in qml"},
        {"VODaz", "MixerConfigManager", "Cannot instantiate MixerConfigManager objects from qml"},
        {"VODaz", "QtMidiManager", "Cannot instantiate QtMidiManager objects from qml"},
        {"VODaz", "SceneFilterDriverHolder", "Cannot instantiate SceneFilterDriverHolder objects from qml"},
        {"VODaz", "QtSceneFilterManager", "Cannot instantiate QtSceneFilterManager objects from qml"},
        {"VODaz", "SetupDriverModels", "Cannot instantiate SetupDriverModels objects from qml"},
        {"VODaz", "SigGenDriverModel", "Cannot instantiate SigGenDriverModel objects from qml"},
        {"VODaz", "PaflSetupDriverModel", "Cannot instantiate PaflSetupDriverModel objects from qml"},
        {"VODaz", "FontSettings", "Cannot instantiate FontSetting objects from qml"},
        {"VODaz", "MenuModel", "Cannot instantiate MenuModel objects from qml"},
        {"VODaz", "MenuItemInterfaceModel", "Cannot instantiate MenuModel objects from qml"},
        {"VODaz", "MenuItemInterface", "Cannot instantiate MenuItemInterface objects from qml"},
        {"VODaz", "SceneMenuItem", "Cannot instantiate SceneMenuItem objects from qml"},
        {"VODaz", "MenuManager", "Cannot instantiate MenuManager objects from qml"},
        {"VODaz", "IndicatorManager", "Cannot instantiate IndicatorManager objects from qml"},
        {"VODaz", "ProcessingType", "Cannot instantiate cProcessingType objects from qml"},
        {"VODaz", "CopyPasteResetDriver", "Cannot instantiate CopyPasteResetDriver objects from qml"},
        {"VODaz", "EditorSettings", "Cannot instantiate EditorSettings objects from qml"},
        {"VODaz", "FileIO", "Cannot instantiate FileIO objects from qml"},
        {"VODaz", "SceneManager", "Cannot instantiate SceneManager objects from qml"},
        {"VODaz", "SyncManager", "Cannot instantiate SyncManager objects from qml"},
        {"VODaz", "QtWorkingFSManager", "Cannot instantiate QtWorkingFSManager objects from qml"},
        {"VODaz", "SoftKeyDriver", "This type should not be created in qml"},
        {"VODaz", "MeteringDriver", "Cannot instantiate MeteringDriver objects from qml"},
        {"VODaz", "HistoryMeteringDriver", "This type should not be created in qml"},
        {"VODaz", "QSGRenderBaseItem", "Cannot instantiate QSGRenderBaseItem objects from qml"},
        {"VODaz", "MeterClipItem", nullptr},
        {"VODaz", "FaderMeterClipItem", nullptr},
        {"VODaz", "HistoryGraphItem", nullptr},
        {"VODaz", "RTAGraphItemSTD", nullptr},
        {"VODaz", "RTAGraphItemGEQ", nullptr},
        {"VODaz", "RTAGraphItemPEQ", nullptr},
        {"VODaz", "QtUserPermissionManager", "Cannot instantiate UserPermissionDriver objects from qml"},
        {"VODaz", "QtUser", "Cannot instantiate UserPermissionDriver objects from qml"},
        {"VODaz", "QtFXPresetNameDriver", "Cannot instantiate QtFXPresetNameDriver objects from qml"},
        {"VODaz", "QtIOPatchDriver", "Cannot instantiate QtIOPatchDriver objects from qml"},
        {"VODaz", "IOPatchManager", "Cannot instantiate IOPatchManager objects from qml"},
        {"VODaz", "IOPatchModel", "Cannot instantiate IOPatchModel objects from qml"},
        {"VODaz", "QtSoftKeyRecallDriver", "Cannot instantiate QtSoftKeyRecallDriver objects from qml"},
        {"KXDriveGlobal", "KXDriveGlobal", "Error: only enums"},
        {"VODaz", "QmlFloatTranslator", nullptr},
        {"VODaz", "UInt32Calculator", nullptr},
        {"VODaz", "UInt32", nullptr},
        {"VODaz", "BoxInfo", nullptr},
        {"VODaz", "QmlUserPermission", nullptr},
        {"IOSWebView", "IOSWebView", nullptr},
        {"VODaz", "ChannelManager", "Cannot instantiate ChannelManager objects from qml"},
        {"VODaz", "SelectionManager", "Cannot instantiate SelectionManager objects from qml"},
        {"VODaz", "SelectedAudioChannelDriverHolder",
         "Cannot instantiate SelectedAudioChannelDriverHolder objects from qml"},
        {"VODaz", "PEQDriverHolder", "Cannot instantiate PEQDriverHolder objects from qml"},
        {"VODaz", "HPFDriverHolder", "Cannot instantiate HPFDriverHolder objects from qml"},
        {"VODaz", "GEQDriverHolder", "Cannot instantiate GEQDriverHolder objects from qml"},
        {"VODaz", "AMMSideChainDriverHolder", "Cannot instantiate AMMSideChainDriverHolder objects from qml"},
        {"VODaz", "AudioChannel", "Cannot instantiate AudioChannel objects from qml"},
        {"VODaz", "MainLRChannel", "Cannot instantiate MainLRChannel objects from qml"},
        {"VODaz", "FXChannel", "Cannot instantiate FXChannel objects from qml"},
        {"VODaz", "InputChannel", "Cannot instantiate InputChannel objects from qml"},
        {"VODaz", "MixChannel", "Cannot instantiate MixChannel objects from qml"},
        {"VODaz", "MidiChannel", "Cannot instantiate MidiChannel objects from qml"},
        {"VODaz", "SoftKeyChannel", "Cannot instantiate SoftKeyChannel objects from qml"},
        {"VODaz", "SoftRotaryChannel", "Cannot instantiate SoftRotaryChannel objects from qml"},
        {"VODaz", "AmmChannel", "Cannot instantiate AmmChannel objects from qml"},
        {"VODaz", "ChannelDragWrapper", "Cannot instantiate cChannelDragWrapper objects from qml"},
        {"VODaz", "RoutingDriverPackage", "Cannot instantiate RoutingDriverPackage objects from qml"},
        {"VODaz", "RoutingChannelSendDriverHolder",
         "Cannot instantiate RoutingChannelSendDriverHolder objects from qml"},
        {"VODaz", "MatrixSourceDriverHolder", "Cannot instantiate MatrixSourceDriverHolder objects from qml"},
        {"VODaz", "RoutingSettingsDriverHolder", "Cannot instantiate RoutingSettingsDriverHolder objects from qml"},
        {"VODaz", "FXDriverHolder", "Cannot instantiate FXDriverHolder objects from qml"},
        {"VODaz", "DynEQDriverHolder", "Cannot instantiate DynEQDriverHolder objects from qml"},
        {"VODaz", "MBCDriverHolder", "Cannot instantiate MBCDriverHolder objects from qml"},
        {"VODaz", "SideChainDriverPackage", "Cannot instantiate SideChainDriverPackage objects from qml"},
        {"VODaz", "FxSideChainDriverPackage", "Cannot instantiate FxSideChainDriverPackage objects from qml"},
        {"VODaz", "Channel", nullptr},
    };
    for (const sCase& c : cases) {
        // The row {"VODaz", "UInt32", nullptr} gives "import VODaz 1.0", a line break and "UInt32
        // {}". The type itself is the root, so QtQml is not imported. Starting from a QByteArray
        // is what makes + join the plain character pointers.
        const QByteArray document = QByteArray("import ") + c.mModule + " 1.0\n" + c.mName + " {}\n";
        // Declared inside the loop so that a message from one row cannot be taken for the next
        // row's.
        QString error;
        // The object is released at the end of each pass, well before the engine goes.
        std::unique_ptr<QObject> object = Create(document, &error);
        if (c.mReason) {
            EXPECT_EQ(object, nullptr) << c.mName;
            // A null object alone would not prove a refusal, because an unregistered name gives
            // null as well. The text tells them apart: the engine answers "X is not a type" for an
            // unknown name, and the registered reason for a type it knows but will not create.
            EXPECT_EQ(error, QString::fromLatin1(c.mReason)) << c.mName;
        } else {
            // For a creatable type the engine's message is useful just when creation failed, so it
            // is streamed along with the name.
            EXPECT_NE(object, nullptr) << c.mName << ": " << error.toStdString();
        }
    }

    // One name per type: the working folder manager has no second one.
    QString error;
    // The table expects QtWorkingFSManager to be known and refused. The shorter name must be
    // unknown altogether, so here the engine's own wording is expected and not a registered
    // reason.
    EXPECT_EQ(Create("import VODaz 1.0\nWorkingFSManager {}\n", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("WorkingFSManager is not a type"));
}

// FileIO cannot be created from QML, as the table shows, yet its enumerators are readable through
// the type name. The object itself comes from the interface, so the document uses both routes.
TEST_F(QmlRegistrationTest, TheFileStorageIsReachedThroughTheInterface)
{
    QString error;
    std::unique_ptr<QObject> object =
        Create("import QtQml\nimport VODaz 1.0\nimport ConnectionInterfaceSingleton 1.0\n"
               "QtObject {\n"
               "  property string reveal: ConnectionInterface.fileIO.revealFileString\n"
               "  property int exists: FileIO.ALREADY_EXISTS\n"
               "  property int cannotOpen: FileIO.CANNOT_OPEN\n"
               "  property url parent: ConnectionInterface.fileIO.getParentDirectory(\"file:///\")\n}\n",
               &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("reveal").toString(), QStringLiteral("Show in Finder"));
    EXPECT_EQ(object->property("exists").toInt(), 1);
    EXPECT_EQ(object->property("cannotOpen").toInt(), -1);
    // Asking for the parent of the root directory gives an empty URL, not the root again.
    EXPECT_TRUE(object->property("parent").toUrl().isEmpty());
}

TEST_F(QmlRegistrationTest, TheSceneManagerIsReachedThroughTheInterfaceWithItsEnumerations)
{
    // The SceneManager type name supplies the enumerators, while the scene values come from the
    // object that the interface holds. The eight codes are collected in one array so that a single
    // comparison covers them.
    const QByteArray document =
        "import QtQml\n"
        "import VODaz 1.0\n"
        "import ConnectionInterfaceSingleton 1.0\n"
        "QtObject {\n"
        "  property int scenes: ConnectionInterface.sceneManager.maxNumberOfScenes\n"
        "  property int items: ConnectionInterface.sceneManager.fullSceneMenuModel.items.count\n"
        "  property string current: ConnectionInterface.sceneManager.currentScene\n"
        "  property var codes: [SceneManager.EMPTY, SceneManager.STORED, SceneManager.ACTIVE,\n"
        "    SceneManager.BAD_DATA, SceneManager.NOT_FOUND, SceneManager.OUT_OF_RANGE,\n"
        "    SceneManager.SUCCESS, SceneManager.EXISTS]\n"
        "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("scenes").toInt(), 300);
    // The menu model has as many items as the scene limit of 300, although no scene is current
    // yet.
    EXPECT_EQ(object->property("items").toInt(), 300);
    EXPECT_EQ(object->property("current").toString(), QStringLiteral("No Scene"));
    // The JavaScript array held by the var property converts to a QVariantList, in document order.
    // Values repeat across the names: EMPTY and SUCCESS are both 0, STORED and EXISTS both 1. A
    // bare number therefore does not say which name it came from.
    EXPECT_EQ(object->property("codes").toList(), (QVariantList{0, 1, 2, -3, -2, -1, 0, 1}));
}

TEST_F(QmlRegistrationTest, TheSceneFilterDriversReadAsObjectsThroughTheInterface)
{
    // Three of the values are read two objects deep, so the manager, its driver holders and the
    // drivers all have to be usable from QML. The distinct property compares with !==, which is
    // object identity, and so catches two driver properties that hand out the same object.
    const QByteArray document =
        "import QtQml\n"
        "import VODaz 1.0\n"
        "import ConnectionInterfaceSingleton 1.0\n"
        "QtObject {\n"
        "  readonly property var manager: ConnectionInterface.sceneFilterManager\n"
        "  property int globalValue: manager.globalFilterDrivers.firstOtherIndexDriver.value\n"
        "  property int sceneValue: manager.sceneFilterDrivers.allDriver.value\n"
        "  property bool globalReady: manager.globalFilterDrivers.sceneFilterReady\n"
        "  property bool distinct: manager.sceneFilterDrivers.mainPatchDriver !== manager.sceneFilterDrivers.firstMixIndexDriver\n"
        "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    // Both drivers start at 0, one taken from the global holder and one from the scene holder.
    EXPECT_EQ(object->property("globalValue").toInt(), 0);
    EXPECT_EQ(object->property("sceneValue").toInt(), 0);
    EXPECT_TRUE(object->property("globalReady").toBool());
    EXPECT_TRUE(object->property("distinct").toBool());
}

// Needs neither the interface nor an instance: FXDriverHolder is refused as an object, but its
// enumerators resolve through the type name.
TEST_F(QmlRegistrationTest, TheFxPanelTypesAreReadByTheirEnumerators)
{
    const QByteArray document = "import QtQml\n"
                                "import VODaz 1.0\n"
                                "QtObject {\n"
                                "  property var types: [FXDriverHolder.NONE, FXDriverHolder.DELAY,\n"
                                "    FXDriverHolder.VOVEDEZA, FXDriverHolder.DUV_ONEKNOB_PLATE_VOCAL,\n"
                                "    FXDriverHolder.NUMBER_OF_UI_FX_TYPES]\n"
                                "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    // The values follow the order in the document: NONE 0, DELAY 2, VOVEDEZA 13,
    // DUV_ONEKNOB_PLATE_VOCAL 29. NUMBER_OF_UI_FX_TYPES is 30, one past the 29 before it, so
    // adding a type ahead of it moves this number.
    EXPECT_EQ(object->property("types").toList(), (QVariantList{0, 2, 13, 29, 30}));
}

TEST_F(QmlRegistrationTest, MenusAndIndicatorsAreReachedThroughTheInterface)
{
    // Goes through the two managers the interface offers, the menu and the indicators. It mixes
    // list access by index, a method taking an enumerator and nested driver objects, so each of
    // these forms has to work from QML.
    const QByteArray document =
        "import QtQml\n"
        "import VODaz 1.0\n"
        "import ConnectionInterfaceSingleton 1.0\n"
        "QtObject {\n"
        "  property int tabs: ConnectionInterface.menu.processingTypeList.count\n"
        "  property string first: ConnectionInterface.menu.processingTypeList.get(0).buttonText\n"
        "  property int geq: ConnectionInterface.menu.getProcessingTypeIndex(ProcessingType.GEQ)\n"
        "  property int page: ConnectionInterface.menu.selectedPage\n"
        "  property int scenes: MenuManager.Scenes\n"
        "  property bool blink: ConnectionInterface.indicators.globalFlashTimer.shortFlashOn\n"
        "  property int pafl: ConnectionInterface.indicators.paflSoftKeyLedDriver.paflProxies.count\n"
        "  property int left: ConnectionInterface.indicators.leftPAFLMeterDriver.gain\n"
        "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("tabs").toInt(), 5) << "the main LR channel's tabs at start";
    EXPECT_EQ(object->property("first").toString(), QStringLiteral("Mix Ext In"));
    // The method returns a place in the tab list, counted from 0. With five tabs the valid places
    // are 0 to 4, and GEQ is the third.
    EXPECT_EQ(object->property("geq").toInt(), 2);
    EXPECT_EQ(object->property("page").toInt(), 0);
    // This is the value of the enumerator MenuManager.Scenes, not a number of scenes.
    EXPECT_EQ(object->property("scenes").toInt(), 4);
    EXPECT_TRUE(object->property("blink").isValid());
    EXPECT_EQ(object->property("pafl").toInt(), 122);
    EXPECT_EQ(object->property("left").toInt(), -32767) << "no console: the initial gain";
}

TEST_F(QmlRegistrationTest, TheGangEditorSetupModelsAndSurfaceOptionsAreReachedThroughTheInterface)
{
    // The edit function does not run when the document loads, so the start values can be checked
    // first and the edit made afterwards. The gangs property keeps the manager at hand for the
    // bindings and for the function alike.
    const QByteArray document =
        "import QtQml\n"
        "import VODaz 1.0\n"
        "import ConnectionInterfaceSingleton 1.0\n"
        "QtObject {\n"
        "  property var gangs: ConnectionInterface.gangManager\n"
        "  property int settings: gangs.gangSettingsModel.items.count\n"
        "  property string lastSetting: gangs.gangSettingsModel.items.get(11).buttonText\n"
        "  property int gangIndex: gangs.gangIndex\n"
        "  property int sourceTypes: ConnectionInterface.setupDriverModels.pafl.extInSourceTypeMenuModel.items.count\n"
        "  property int freqMax: ConnectionInterface.setupDriverModels.sigGen.freqMax\n"
        "  property real balance: ConnectionInterface.surfaceOptionsDriver.barBalance.value\n"
        "  function edit() { gangs.gangIndex = 2; gangs.addChannel(0, 3); }\n"
        "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("settings").toInt(), 12);
    // The model has 12 items, so index 11, which the document asks for, is the last one.
    EXPECT_EQ(object->property("lastSetting").toString(), QStringLiteral("DirectOut"));
    EXPECT_EQ(object->property("sourceTypes").toInt(), 6);
    EXPECT_EQ(object->property("freqMax").toInt(), 56622);
    EXPECT_EQ(object->property("balance").toDouble(), 0.0);

    // The drop area calls the drag manager without its last argument.
    ASSERT_TRUE(QMetaObject::invokeMethod(object.get(), "edit"));
    // The property is bound to the manager's gangIndex. Reading 2 here shows that the function's
    // write reached the manager and that its change came back through the binding.
    EXPECT_EQ(object->property("gangIndex").toInt(), 2);
    // Fetches the manager from the C++ side, to check that QML edited the same object. The
    // interface exists by now because the document has already used it.
    cQtGangManager* gangs = cConnectionInterface::ExistingInterface()->gangManager();
    // Stops the test if no member was added, since the next line dereferences it.
    ASSERT_NE(gangs->gangMemberModel()->at(0), nullptr);
    // The 3 is the second argument that edit gave to addChannel, read back from the first member.
    EXPECT_EQ(gangs->gangMemberModel()->at(0)->channelIndex(), 3);
    EXPECT_TRUE(gangs->isDirty());
    // The edit has left the manager dirty; it is cancelled before the fixture takes the interface
    // down.
    gangs->cancel();
}

// The table creates IOSWebView from the module of the same name. Here only VODaz is imported, and
// the name must be unknown there, which the engine's own message confirms.
TEST_F(QmlRegistrationTest, TheHelpPlaceholderIsOnlyInItsOwnModule)
{
    QString error;
    EXPECT_EQ(Create("import VODaz 1.0\nIOSWebView {}\n", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("IOSWebView is not a type"));
}

// Module and type share the name KXDriveGlobal. The type is registered for its enumerators and
// refuses creation with "Error: only enums", but reading the values by name still works.
TEST_F(QmlRegistrationTest, DriveAudioStatesAreReadByName)
{
    QString error;
    std::unique_ptr<QObject> object = Create("import QtQml\nimport KXDriveGlobal 1.0\nQtObject {\n"
                                             "  property int armed: KXDriveGlobal.UAS_ARMED\n"
                                             "  property int paused: KXDriveGlobal.UAS_PAUSED\n}\n",
                                             &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("armed").toInt(), 2);
    EXPECT_EQ(object->property("paused").toInt(), 4);
}

TEST_F(QmlRegistrationTest, UserPermissionsAreReachedThroughTheConnectionInterface)
{
    QString error;
    // The nested QmlUserPermission gets a manager and a permission, both set from QML, and text
    // follows its permissionString. The path runs from the enumerator value 18 through the check
    // object to the words "Scene Recall".
    std::unique_ptr<QObject> object =
        Create("import QtQml\nimport VODaz 1.0\nimport ConnectionInterfaceSingleton 1.0\nQtObject {\n"
               "  property QtObject manager: ConnectionInterface.userPermissionManager\n"
               "  property int current: ConnectionInterface.userPermissionManager.currentUser.userId\n"
               "  property int recall: QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL\n"
               "  property QtObject check: QmlUserPermission {\n"
               "    manager: ConnectionInterface.userPermissionManager\n"
               "    permission: QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL\n"
               "  }\n"
               "  property string text: check.permissionString\n}\n",
               &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_NE(object->property("manager").value<QObject*>(), nullptr);
    // With no console connected, the current user is the one with id 0.
    EXPECT_EQ(object->property("current").toInt(), 0);
    EXPECT_EQ(object->property("recall").toInt(), 18);
    EXPECT_EQ(object->property("text").toString(), QStringLiteral("Scene Recall"));
}

TEST_F(QmlRegistrationTest, IOPatchEnumerationsAreReadByName)
{
    QString error;
    // No interface is imported: the type name alone gives access to the enumerators.
    std::unique_ptr<QObject> object = Create("import QtQml\nimport VODaz 1.0\nQtObject {\n"
                                             "  property int ioport: QtIOPatchDriver.IOPORT\n"
                                             "  property int monitor: QtIOPatchDriver.MONITOR\n}\n",
                                             &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("ioport").toInt(), 5);
    EXPECT_EQ(object->property("monitor").toInt(), 4);
}

TEST_F(QmlRegistrationTest, TheIOPatchIsReachedThroughTheConnectionInterface)
{
    QString error;
    // The page binding turns an enumeration comparison into 1 or 0, so the test can check the
    // default page without knowing the enumerator's number. The description reads through a list
    // element to its source object, so that inner type has to be readable as well.
    std::unique_ptr<QObject> object =
        Create("import QtQml\nimport VODaz 1.0\nimport ConnectionInterfaceSingleton 1.0\nQtObject {\n"
               "  property var patch: ConnectionInterface.ioPatchManager\n"
               "  property int zline: patch.inputPatchSrcModelZline.elements.count\n"
               "  property string description: patch.outputPatchDstSocketModelPq.elements.get(0).source.description\n"
               "  property int page: patch.defaultPatchPage === IOPatchManager.InputPage ? 1 : 0\n"
               "  property int gains: patch.ioGainDrivers.count\n"
               "  property string menu: patch.inputDanteModel.modelName\n}\n",
               &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("zline").toInt(), 128);
    // The source of the first output socket starts with index -1, and its text shows both type
    // numbers as 0.
    EXPECT_EQ(object->property("description").toString(), QStringLiteral("Idx:-1 SktType:0 ChType:0"));
    EXPECT_EQ(object->property("page").toInt(), 1);
    EXPECT_EQ(object->property("gains").toInt(), 59);
    EXPECT_EQ(object->property("menu").toString(), QStringLiteral("InputDanteModel"));
}

TEST_F(QmlRegistrationTest, TheUsbDriveIsReachedThroughTheConnectionInterface)
{
    QString error;
    // Two objects are read, the USB configuration manager and the interface's own drive driver.
    // The drive's state is compared inside the document with KXDriveGlobal.UAS_STOPPED, so the
    // check depends on the name and not on its number.
    std::unique_ptr<QObject> object =
        Create("import QtQml\nimport KXDriveGlobal 1.0\nimport ConnectionInterfaceSingleton 1.0\nQtObject {\n"
               "  property var usb: ConnectionInterface.usbConfigManager\n"
               "  property string rates: usb.sampleRateModel.modelName\n"
               "  property bool stopped: usb.kxDriveStereoDriver.stereoPlayStopped\n"
               "  property int mode: usb.kxDriveMultiDriver.playbackMode\n"
               "  property int meters: usb.meterDriverHolder.multiTrackPlayMeters.count\n"
               "  property int names: usb.meterDriverHolder.inputRoutedNames.items.count\n"
               "  property bool modified: usb.cacheModified\n"
               "  property bool driveStopped: ConnectionInterface.kxdrivedriver.multiPlayState\n"
               "                              === KXDriveGlobal.UAS_STOPPED\n}\n",
               &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("rates").toString(), QStringLiteral("DataRateModel"));
    EXPECT_TRUE(object->property("stopped").toBool());
    EXPECT_EQ(object->property("mode").toInt(), 4);
    EXPECT_EQ(object->property("meters").toInt(), 32);
    // The routed names number 48 and the playback meters 32; the two lists are sized
    // independently.
    EXPECT_EQ(object->property("names").toInt(), 48);
    EXPECT_FALSE(object->property("modified").toBool());
    EXPECT_TRUE(object->property("driveStopped").toBool());

    // The argument types of the drivers' queued signals are known by the names their signals use.
    for (const char* name : {"eUsbAudioState", "eKXuDrivePlaybackMode", "sUsbAudioStatistics", "u32", "u16", "UWORD"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

// Channel supplies the enumerators and the channel manager the objects. The document also passes
// an enumerator to a method and reads the count of the list it returns.
TEST_F(QmlRegistrationTest, TheChannelManagerIsReachedThroughTheInterfaceWithTheChannelTypes)
{
    const QByteArray document = "import QtQml\n"
                                "import VODaz 1.0\n"
                                "import ConnectionInterfaceSingleton 1.0\n"
                                "QtObject {\n"
                                "  property var manager: ConnectionInterface.channelManager\n"
                                "  property int inputs: manager.inputChannels.count\n"
                                "  property string first: manager.inputChannels.get(0).designator\n"
                                "  property string main: manager.mainLRChannel.designatorTwoLine\n"
                                "  property int mainType: manager.mainLRChannel.uiChannelType\n"
                                "  property int typeValue: Channel.MAIN_LR\n"
                                "  property int dcas: manager.configuredChannelsForUIChannelType(Channel.DCA).count\n"
                                "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    EXPECT_EQ(object->property("inputs").toInt(), 48);
    EXPECT_EQ(object->property("first").toString(), QStringLiteral("Ip1"));
    // The two-line designator contains a real line break between "Main" and "LR".
    EXPECT_EQ(object->property("main").toString(), QStringLiteral("Main\nLR"));
    EXPECT_EQ(object->property("mainType").toInt(), 8);
    // Together with the line above, this shows that the main channel reports the same number as
    // the enumerator Channel.MAIN_LR. The 8 in the next check is a count of DCA channels and has
    // nothing to do with this type value.
    EXPECT_EQ(object->property("typeValue").toInt(), 8);
    EXPECT_EQ(object->property("dcas").toInt(), 8);
}

TEST_F(QmlRegistrationTest, TheSelectionIsReachedThroughTheChannelManagerAndFollowsAStripTap)
{
    // The tap function makes the call a strip would make, with the third input channel and false.
    // Its call is split over two C++ literals, which the compiler joins into one line of QML.
    const QByteArray document = "import QtQml\n"
                                "import VODaz 1.0\n"
                                "import ConnectionInterfaceSingleton 1.0\n"
                                "QtObject {\n"
                                "  property var selection: ConnectionInterface.channelManager.selected\n"
                                "  property string channel: selection.channel.designator\n"
                                "  property int mixType: selection.mix.uiChannelType\n"
                                "  property bool hasDrivers: selection.channelDrivers !== null\n"
                                "  function tap() {\n"
                                "    selection.setChannelWithStrip(ConnectionInterface.channelManager.inputChannels.get(2),"
                                " false)\n"
                                "  }\n"
                                "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    // Before the tap the main channel is selected, both as the channel and as the mix; the mix
    // type 8 is the value of Channel.MAIN_LR.
    EXPECT_EQ(object->property("channel").toString(), QStringLiteral("MainLR"));
    EXPECT_EQ(object->property("mixType").toInt(), 8);
    EXPECT_TRUE(object->property("hasDrivers").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(object.get(), "tap"));
    // Index 2 is the third entry and the list starts at "Ip1", so "Ip3" is expected. The test does
    // not reload the document: the binding has to follow the selection's change signal by itself.
    EXPECT_EQ(object->property("channel").toString(), QStringLiteral("Ip3"));
}

TEST_F(QmlRegistrationTest, TheFxHolderIsReachedThroughTheSelectedChannelsHolders)
{
    // Reaches the FX holder through the selected channel, which is the main channel at start.
    // Lists, list lengths and method results are all read through the fx property, so one broken
    // link in that chain fails the whole test.
    const QByteArray document =
        "import QtQml\n"
        "import VODaz 1.0\n"
        "import ConnectionInterfaceSingleton 1.0\n"
        "QtObject {\n"
        "  property var fx: ConnectionInterface.channelManager.selected.channelDrivers.fxDriverHolder\n"
        "  property var switchValues: fx.stdSwitchValues\n"
        "  property int sharpKeys: fx.globalKeySharp.length\n"
        "  property int naturalKeys: fx.globalKeyNatural.length\n"
        "  property int firstNatural: fx.globalKeyNatural[0]\n"
        "  property string emptyName: fx.fxParamName(100)\n"
        "  property var delay: fx.colorFromUIFxType(FXDriverHolder.DELAY)\n"
        "}\n";
    QString error;
    std::unique_ptr<QObject> object = Create(document, &error);
    ASSERT_NE(object, nullptr) << error.toStdString();
    // Both values are compared in order, so swapping the two switch positions would fail here.
    EXPECT_EQ(object->property("switchValues").toList(), (QVariantList{32768, 32784}));
    EXPECT_EQ(object->property("sharpKeys").toInt(), 6);
    EXPECT_EQ(object->property("naturalKeys").toInt(), 7);
    EXPECT_EQ(object->property("firstNatural").toInt(), 0);
    EXPECT_EQ(object->property("emptyName").toString(), QString());
    // The colour is chosen by the enumerator passed in from QML. It comes back through a var
    // property, so it can be compared as a QColor.
    EXPECT_EQ(object->property("delay").value<QColor>(), QColor(35, 75, 131));
}
