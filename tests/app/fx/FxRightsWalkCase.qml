// The fixture of the FX rack's rights walks, where a person meets the rack: the channel tab of an FX or
// DUV return in the real main window, with a program's front or back panel in a bar state, the strips
// below the rack, and the walker. A walk file declares its rows and calls walk(row).
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import "../qml"

KXTestCase {
    id: testCase
    when: windowShown

    readonly property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    readonly property var normal: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    property var window: null
    property var page: null
    // The console's program types, one per panel of the rack.
    readonly property var classicPrograms: [2, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 21, 22, 23]
    readonly property var duvPrograms: [28, 29, 30, 34, 35, 36, 40, 42, 43, 46, 47, 48, 49, 50]

    function initTestCase() {
        // Before any FX driver exists.
        FxPanelRig.prepare();
        PersistentLocalSettings.eulaAccepted.value = true;
        PersistentLocalSettings.doubleClickMenu.value = false;
        compare(windowComponent.status, Component.Ready, windowComponent.errorString());
        window = windowComponent.createObject(null, {
                "width": 2048,
                "height": 1426
            });
        verify(window);
        Frame.drawn(window.contentItem);
        normal.isOffline = true;
        normal.startingEditorSignal();
        tryVerify(() => !!findChild(window.contentItem, "processingPage"), 10000, "the session opens on the processing page");
        page = findChild(window.contentItem, "processingPage");
    }
    function cleanupTestCase() {
        normal.logoutSignal();
        tryCompare(normal, "currentState", ConnectionStatus.DisconnectedState, 10000);
        window.destroy();
        window = null;
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
    }
    function cleanup() {
        FxPanelRig.reset();
    }

    RightsWalker {
        id: walker
        test: testCase
        window: testCase.window
    }

    function rack() {
        const loader = page.topPanel.channelContent.fxContainerLoader;
        return loader.status === Loader.Ready && loader.visible ? loader.item : null;
    }
    function setBar(state) {
        page.swipeButton.state = state;
        tryCompare(menu, "barPosition", state);
    }
    function rowOf(model, text) {
        for (let i = 0; i < model.items.count; ++i) {
            if (model.items.get(i).buttonText === text)
                return i;
        }
        return -1;
    }
    // The unit made an insert on input 1 (mode 1) or a mix return of the main mix (mode 2), as its back
    // panel's Apply does.
    function applyRouting(mode) {
        const driver = rack().driverHolder.fxBackPanelDriver;
        driver.setRouteMode(mode);
        if (mode === 1) {
            driver.setInsertSourceTypeIndex(rowOf(driver.insertTypeModel, "Input"));
            driver.setSourceModelIndex(0);
        } else {
            driver.setDirectOutSourceTypeIndex(rowOf(driver.directOutModel, "Main"));
        }
        driver.applyChanges();
        TestConsole.runTicks();
        tryVerify(() => driver.appliedRoutingMode === mode, 5000, "the routing is applied");
    }
    // The rack of the row's return with its program, on the side the row walks, laid out.
    function show(data) {
        setBar(data.bar);
        verify(data.duv ? FxPanelRig.selectDuvReturn(1) : FxPanelRig.selectFxReturn(1));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), data.program);
        page.west.setProcessingType(ProcessingType.CHANNEL);
        tryVerify(() => !!rack(), 5000, "the rack shows");
        if (data.routing)
            applyRouting(data.routing);
        findChild(rack(), "fxPanelSideToggle").isToggledUp = !data.back;
        tryVerify(() => {
                const item = rack();
                if (!item || item.width <= 0)
                    return false;
                for (let node = item; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                const side = findChild(item, data.back ? (data.duv ? "duvBackPanelLoader" : "fxBackPanelLoader") : "fxPanelLoader");
                return side.status === Loader.Ready;
            }, 5000, "the rack is laid out");
        Frame.drawn(rack());
    }

    // Every panel of the classic programs (duv false) or of the DUV programs, front and back, in a bar
    // state.
    function rowsFor(duv, bar) {
        const rights = QtUserPermissionManager;
        const denied = [rights.USER_PERMISSION_FX_PARAMS, rights.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX, rights.USER_PERMISSION_MIDI, rights.USER_PERMISSION_INPUT_GRP_PROCESSING, rights.USER_PERMISSION_MIX_PROCESSING];
        const rows = [];
        for (const program of duv ? duvPrograms : classicPrograms)
            rows.push({
                    "tag": "front of " + (duv ? "DUV " : "") + "program " + program + " at " + bar,
                    "program": program,
                    "duv": duv,
                    "bar": bar
                });
        rows.push({
                "tag": (duv ? "DUV " : "") + "back panel at " + bar,
                "program": duv ? 28 : 2,
                "duv": duv,
                "back": true,
                "bar": bar
            });
        for (const row of rows)
            row.denied = denied;
        return rows;
    }
    function walk(data) {
        walker.setUsers([]);
        show(data);
        // The front and back panel switch is a view switch: the row's side is shown again after it.
        // A strip's PAFL keys are open to every user, here as on the strips of the tray; its mutes are
        // under the rights the gate asks of them.
        walker.check(rack, data.denied, {
                "alone": data.alone,
                "restore": () => {
                    findChild(rack(), "fxPanelSideToggle").isToggledUp = !data.back;
                },
                "openControls": /PaflButton/
            });
    }
}
