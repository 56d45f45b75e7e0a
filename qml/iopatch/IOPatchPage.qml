// The I/O patch page: the page tabs (inputs, outputs, tie lines), the list of sources or destinations down
// the left, the socket kinds along the top, the patch grid, the lock and confirmation buttons and the socket
// popups that a column header opens.
import QtQuick
import VODaz
import VODaz.KXApps
import MVImageFX
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property int selectedChannel: QtIOPatchDriver.INPUT
    property int selectedSocket: QtIOPatchDriver.LOCAL
    property bool selectedOutput: true
    property int initialChannelIndex: 0
    property int initialSocketIndex: 0
    readonly property real selectorMargin: 0.03 * pageSelector.width
    // The last list and socket positions of each page.
    property var selectedChannelCache: [0, 1, 0]
    property var selectedSocketCache: [0, 0, 0]
    readonly property bool hasLib: selectedPage === IOPatchManager.InputPage && channelIndex === 0
    readonly property var manager: ConnectionInterface.ioPatchManager
    property int selectedPage: manager ? manager.defaultPatchPage : IOPatchManager.InputPage
    property int channelIndex: initialChannelIndex
    property int socketIndex: initialSocketIndex
    // Cleared every time the page shows: with the "Patch" button in use, touches ask first.
    property bool unlocked: false
    // Per page: its list selector's and socket selector's entries, each a label, a kind and the name of
    // the manager's list; a socket entry also names the popup its column headers open.
    property var selectorTables: [{
            "lists": [{
                    "label": "Input\nChannels",
                    "kind": QtIOPatchDriver.INPUT,
                    "key": "inputPatchDstInputModel"
                }, {
                    "label": "Mix Ext In",
                    "kind": QtIOPatchDriver.MIX,
                    "key": "inputPatchDstMixModel"
                }],
            "sockets": [{
                    "label": "Local",
                    "kind": QtIOPatchDriver.LOCAL,
                    "key": "inputPatchSrcModelLocal",
                    "popup": localInputPopup
                }, {
                    "label": "Zline",
                    "kind": QtIOPatchDriver.ZLINE,
                    "key": "inputPatchSrcModelZline",
                    "popup": zlineInputPopup
                }, {
                    "label": "USB",
                    "kind": QtIOPatchDriver.USB,
                    "key": "inputPatchSrcModelUSB",
                    "popup": blankPopup,
                    "title": "USB Input"
                }, {
                    "label": "I/O Port",
                    "kind": QtIOPatchDriver.IOPORT,
                    "key": "inputPatchSrcModelIOPort",
                    "popup": ioPortInputPopup
                }]
        }, {
            "lists": [{
                    "label": "Mix Out",
                    "kind": QtIOPatchDriver.MIX,
                    "key": "outputPatchSrcMixModel"
                }, {
                    "label": "IP Dir\nOut",
                    "kind": QtIOPatchDriver.INPUT,
                    "key": "outputPatchSrcInputModel"
                }, {
                    "label": "FX Out",
                    "kind": QtIOPatchDriver.FX,
                    "key": "outputPatchSrcFxModel"
                }, {
                    "label": "Monitor Out",
                    "kind": QtIOPatchDriver.MONITOR,
                    "key": "outputPatchSrcMonitorModel"
                }],
            "sockets": outputSockets
        }, {
            "lists": [{
                    "label": "Local",
                    "kind": QtIOPatchDriver.LOCAL,
                    "key": "tieLineSrcSocketModelLocal"
                }, {
                    "label": "Zline",
                    "kind": QtIOPatchDriver.ZLINE,
                    "key": "tieLineSrcSocketModelZline"
                }, {
                    "label": "USB",
                    "kind": QtIOPatchDriver.USB,
                    "key": "tieLineSrcSocketModelUSB"
                }, {
                    "label": "I/O Port",
                    "kind": QtIOPatchDriver.IOPORT,
                    "key": "tieLineSrcSocketModelIOPort"
                }],
            "sockets": outputSockets
        }]
    readonly property var outputSockets: [{
            "label": "Local",
            "kind": QtIOPatchDriver.LOCAL,
            "key": "outputPatchDstSocketModelLocal",
            "popup": localOutputPopup
        }, {
            "label": "Zline",
            "kind": QtIOPatchDriver.ZLINE,
            "key": "outputPatchDstSocketModelZline",
            "popup": zlineOutputPopup
        }, {
            "label": "PQ",
            "kind": QtIOPatchDriver.PQ,
            "key": "outputPatchDstSocketModelPq",
            "popup": blankPopup,
            "title": "PQ Output"
        }, {
            "label": "USB",
            "kind": QtIOPatchDriver.USB,
            "key": "outputPatchDstSocketModelUSB",
            "popup": blankPopup,
            "title": "USB Output"
        }, {
            "label": "I/O Port",
            "kind": QtIOPatchDriver.IOPORT,
            "key": "outputPatchDstSocketModelIOPort",
            "popup": ioPortOutputPopup
        }]
    readonly property var pageEntry: selectorTables[selectedPage] || null
    readonly property var listEntries: pageEntry ? pageEntry.lists : []
    readonly property var socketEntries: pageEntry ? pageEntry.sockets : []
    readonly property alias grid: grid
    readonly property alias permission: permission
    readonly property int topHeight: Math.round(0.15 * height)
    readonly property real lineWidth: 3

    // A page shown again keeps its grid while it would list the same; it is made anew only when what it
    // lists changed while the page was hidden.
    function showPage() {
        if (!gridListsSelection())
            updateChannelModel();
        permission.refreshUserPermissionBindings();
        unlocked = false;
    }
    function resetSelection() {
        selectedPage = manager ? manager.defaultPatchPage : IOPatchManager.InputPage;
        channelIndex = 0;
        socketIndex = 0;
        selectedChannelCache = [0, 1, 0];
        selectedSocketCache = [0, 0, 0];
        updateChannelModel();
    }
    function selectPage(index) {
        selectedPage = index;
        channelIndex = selectedChannelCache[index];
        socketIndex = selectedSocketCache[index];
        updateChannelModel();
        permission.refreshUserPermissionBindings();
    }
    function selectList(index) {
        channelIndex = index;
        const cache = selectedChannelCache.slice();
        cache[selectedPage] = index;
        selectedChannelCache = cache;
        updateChannelModel();
        grid.redrawRulers();
    }
    function selectSocket(index) {
        socketIndex = index;
        const cache = selectedSocketCache.slice();
        cache[selectedPage] = index;
        selectedSocketCache = cache;
        updateChannelModel();
    }
    // The request of each page: (x, y, socket kind, list kind, force).
    function requestFunction(page) {
        if (page === IOPatchManager.InputPage)
            return (x, y, socket, channel, force) => root.manager.setInputPatchQml(x, y, socket, channel, force);
        if (page === IOPatchManager.OutputPage)
            return (x, y, socket, channel, force) => root.manager.setOutputPatchQml(x, y, socket, channel, force);
        return (x, y, socket, channel, force) => root.manager.setTieLineQml(x, y, socket, channel, force);
    }
    function gridListsSelection() {
        const list = listEntries[channelIndex];
        const socket = socketEntries[socketIndex];
        if (!manager || !list || !socket || grid.selectedIndex !== selectedPage || grid.selectedChannel !== list.kind || grid.selectedSocket !== socket.kind)
            return false;
        return grid.channelDriverModel === manager[list.key] && grid.socketDriverModel === manager[socket.key];
    }
    function updateChannelModel() {
        channelIndex = Math.max(0, Math.min(channelIndex, listEntries.length - 1));
        socketIndex = Math.max(0, Math.min(socketIndex, socketEntries.length - 1));
        // The lists the grid shows already are kept: dropped, every cell, tile, header and watcher of the
        // grid is made anew (a press on the tab already chosen held the window that long), and the view
        // would lose its place.
        if (gridListsSelection()) {
            grid.redrawRulers();
            return;
        }
        const list = listEntries[channelIndex];
        const socket = socketEntries[socketIndex];
        const channelModel = list && manager ? manager[list.key] : null;
        const socketModel = socket && manager ? manager[socket.key] : null;
        // On the same page a list the grid shows already is kept with its watchers and header tiles:
        // another socket tab leaves the channels as they are, another list the sockets. Only the list that
        // changes is dropped and made anew.
        const keeping = grid.selectedIndex === selectedPage && !!channelModel && !!socketModel;
        const keepsRows = keeping && grid.channelDriverModel === channelModel;
        const keepsColumns = keeping && grid.socketDriverModel === socketModel;
        if (!keepsRows)
            grid.channelDriverModel = null;
        if (!keepsColumns)
            grid.socketDriverModel = null;
        if (!list) {
            console.error("setModel() - NULL object [ioPatchTypeSelector.selectedPatchObject]");
            return;
        }
        if (!channelModel) {
            console.error("setModel() - Invalid channelName [" + list.key + "]");
            return;
        }
        if (!socketModel) {
            console.error("setModel() - Invalid socketType");
            return;
        }
        const output = selectedPage !== IOPatchManager.InputPage;
        grid.selectedIndex = selectedPage;
        grid.selectedChannel = list.kind;
        grid.selectedSocket = socket.kind;
        // The output page's sources are channels only: a tie line on the same socket is no route there.
        grid.selectedSocketFilter = selectedPage === IOPatchManager.TieLinePage ? list.kind : (output ? 0 : socket.kind);
        grid.selectedChannelFilter = selectedPage === IOPatchManager.OutputPage ? list.kind : 0;
        grid.fnDriverSetInputPatch = requestFunction(selectedPage);
        if (output) {
            grid.destinationOrientation = Qt.Horizontal;
            if (!keepsRows)
                grid.channelDriverModel = channelModel;
            if (!keepsColumns)
                grid.socketDriverModel = socketModel;
        } else {
            grid.destinationOrientation = Qt.Vertical;
            if (!keepsColumns)
                grid.socketDriverModel = socketModel;
            if (!keepsRows)
                grid.channelDriverModel = channelModel;
        }
        // Both lists kept for other kinds of entry: the records are read again under the new filters.
        if (keepsRows && keepsColumns)
            grid.syncRecords();
        selectedChannel = list.kind;
        selectedSocket = socket.kind;
        selectedOutput = output;
        grid.redrawRulers();
    }
    function reportRefusal() {
        mainPage.userPermissionBlocked(permission.noPermissionText);
    }
    // Whether the page's right is held now; refused, the person is told.
    function permitted() {
        permission.refreshUserPermissionBindings();
        return permission.demand();
    }
    function validateChange(x, y) {
        if (!permitted())
            return false;
        if (PersistentLocalSettings.ioPatchButton.value && !unlocked) {
            popupMgr.createPopup(lockedComponent, {
                    "kind": "patchingLocked",
                    "cellX": x,
                    "cellY": y,
                    "targets": cellTargets(x, y)
                });
            return false;
        }
        if (confirmationNeeded(x, y)) {
            openConfirmation(x, y);
            return false;
        }
        return true;
    }
    function unlockAndTouch(x, y) {
        unlocked = true;
        if (confirmationNeeded(x, y))
            openConfirmation(x, y);
        else
            grid.setCell(x, y);
    }
    // The destination of the touched cell already has another source.
    function confirmationNeeded(x, y) {
        if (!PersistentLocalSettings.ioPatchReassignConfirm.value || !grid.routeAlreadyAssigned(x, y))
            return false;
        const input = selectedPage === IOPatchManager.InputPage;
        const element = input ? grid.rowElement(y) : grid.columnElement(x);
        if (!element)
            return false;
        const source = element.source;
        if (source.index < 0 || (source.socketType === 0 && source.channelType === 0))
            return false;
        return !isCurrentCell(x, y, source);
    }
    // Touching the current patch only removes it: a cell of the same kind, or of a stereo pair's start.
    function isCurrentCell(x, y, source) {
        if (selectedPage === IOPatchManager.InputPage) {
            const touched = grid.stereoPair(y, x) ? x - (x % 2) : x;
            return source.index === touched && source.socketType === selectedSocket;
        }
        if (selectedPage === IOPatchManager.OutputPage)
            return source.index === y && source.socketType === 0 && source.channelType === selectedChannel;
        return source.index === y && source.socketType === selectedChannel && source.channelType === 0;
    }
    function elementText(model, index) {
        const element = model ? model.elements.get(index) : null;
        return element ? element.text : "";
    }
    // The name of a destination's current source, from its kind and position.
    function sourceName(source) {
        if (!source || source.index < 0 || !manager)
            return "";
        if (source.channelType !== 0) {
            const channelKeys = {};
            channelKeys[QtIOPatchDriver.MIX] = "outputPatchSrcMixModel";
            channelKeys[QtIOPatchDriver.INPUT] = "outputPatchSrcInputModel";
            channelKeys[QtIOPatchDriver.FX] = "outputPatchSrcFxModel";
            channelKeys[QtIOPatchDriver.MONITOR] = "outputPatchSrcMonitorModel";
            const key = channelKeys[source.channelType];
            if (!key) {
                console.error("Unhandled channel source channelType:", source.channelType);
                return "";
            }
            return elementText(manager[key], source.index);
        }
        const socketNames = {};
        socketNames[QtIOPatchDriver.LOCAL] = ["Local", "inputPatchSrcModelLocal"];
        socketNames[QtIOPatchDriver.ZLINE] = ["Zline", "inputPatchSrcModelZline"];
        socketNames[QtIOPatchDriver.PQ] = ["PQ", "outputPatchDstSocketModelPq"];
        socketNames[QtIOPatchDriver.USB] = ["USB", "inputPatchSrcModelUSB"];
        socketNames[QtIOPatchDriver.IOPORT] = ["I/O Port", "inputPatchSrcModelIOPort"];
        const entry = socketNames[source.socketType];
        if (!entry) {
            console.error("Unhandled socket source socketType:", source.socketType);
            return "";
        }
        return entry[0] + " " + elementText(manager[entry[1]], source.index);
    }
    function confirmationText(x, y) {
        const input = selectedPage === IOPatchManager.InputPage;
        const socket = socketEntries[socketIndex];
        const column = grid.columnElement(x);
        const row = grid.rowElement(y);
        const socketName = (socket ? socket.label : "") + " " + (column ? column.text : "");
        const rowName = row ? row.text : "";
        const destination = input ? row : column;
        const current = sourceName(destination ? destination.source : null);
        if (input)
            return rowName + " is already assigned to " + current + "!\nDo you want to reassign it to " + socketName + "?";
        return socketName + " is already assigned to " + current + "!\nDo you want to reassign it to " + rowName + "?";
    }
    // The row and the column a question's Yes patches: a mixer configuration lays the rows out anew (a
    // mix taken away moves the mixes after it up), and the question, which names the row it was asked on,
    // closes unanswered rather than patch whatever row now lies there.
    function cellTargets(x, y) {
        return [grid.rowElement(y), grid.columnElement(x)];
    }
    function openConfirmation(x, y) {
        popupMgr.createPopup(confirmComponent, {
                "kind": "confirmReassignment",
                "cellX": x,
                "cellY": y,
                "line1Text": confirmationText(x, y),
                "targets": cellTargets(x, y)
            });
    }
    function openSocketPopup(column) {
        const socket = socketEntries[socketIndex];
        if (!socket || !socket.popup)
            return;
        // A socket's own settings, which its title names and nothing re-aims.
        const descriptor = {
            "kind": "socketPopup",
            "inputIndex": column
        };
        if (socket.title)
            descriptor.givenTitle = socket.title;
        popupMgr.createPopup(socket.popup, descriptor);
    }
    function socketIcon(label) {
        return ({
                "Local": "qrc:/IOIconLocal",
                "Zline": "qrc:/IOIconZline",
                "PQ": "qrc:/IOIconPQ",
                "USB": "qrc:/IOIconUSB",
                "I/O Port": "qrc:/IOIconIO"
            })[label] || "";
    }

    onHasLibChanged: {
        if (manager)
            manager.hasLib = hasLib;
    }
    onVisibleChanged: {
        if (visible)
            showPage();
    }
    Component.onCompleted: {
        if (manager)
            manager.hasLib = hasLib;
        if (visible)
            showPage();
    }

    UserPermissionItem {
        id: permission
        permissionType: root.selectedPage === IOPatchManager.InputPage ? QtUserPermissionManager.USER_PERMISSION_IOPATCH_INPUT : QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onPrimaryConnectionCompleteChanged() {
            if (ConnectionInterface.connectionManager.primaryConnectionComplete)
                root.resetSelection();
        }
    }
    QtObject {
        id: unlockState
        readonly property bool value: root.unlocked
    }

    Component {
        id: lockedComponent
        TwoButtonAutoClosingPopupDialog {
            property int cellX: -1
            property int cellY: -1

            objectName: "patchingLockedDialog"
            title: "Patching Locked"
            line1Text: "Interaction on this screen is currently locked.\nWould you like to unlock the screen?"
            buttonModel: yesNo
            // The console may take the right while the question is open.
            onClosed: right => {
                closePopup();
                if (right && root.permitted())
                    root.unlockAndTouch(cellX, cellY);
            }
        }
    }
    Component {
        id: confirmComponent
        TwoButtonAutoClosingPopupDialog {
            property int cellX: -1
            property int cellY: -1

            objectName: "confirmReassignmentDialog"
            title: "Confirm Reassignment"
            buttonModel: yesNo
            onClosed: right => {
                closePopup();
                if (right && root.permitted())
                    root.grid.setCell(cellX, cellY);
            }
        }
    }
    Component {
        id: localInputPopup
        IOPatch_PopupLocalInput {
        }
    }
    Component {
        id: zlineInputPopup
        IOPatch_PopupInputZline {
        }
    }
    Component {
        id: ioPortInputPopup
        IOPatch_PopupInputIOPort {
        }
    }
    Component {
        id: localOutputPopup
        IOPatch_PopupLocalOutput {
        }
    }
    Component {
        id: zlineOutputPopup
        IOPatch_PopupOutputZline {
        }
    }
    Component {
        id: ioPortOutputPopup
        IOPatch_PopupOutputIOPort {
        }
    }
    Component {
        id: blankPopup
        IOPatch_PopupBlank {
        }
    }

    IOPatch {
        id: grid

        function validateChange(x, y) {
            return root.validateChange(x, y);
        }

        objectName: "ioPatchGrid"
        x: buttonWidth
        y: root.topHeight
        width: root.width - x
        height: root.height - y
        selectorMargin: root.selectorMargin
        blockChanges: !permission.hasPermission
        fnClickHeader: column => root.openSocketPopup(column)
        onBlockedChange: root.reportRefusal()
    }
    // The highlight along the grid's top and left, into which the selected tab and entry open.
    Canvas {
        id: highlight

        readonly property color lineColor: theme.colors.left_panel_highlight_border

        x: grid.x
        y: grid.y
        width: grid.width
        height: grid.height
        visible: theme.common.useSelectionCanvas
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onLineColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const half = root.lineWidth / 2;
            const r = 2 * cornerRadius;
            ctx.beginPath();
            ctx.moveTo(half, height);
            ctx.lineTo(half, half + r);
            ctx.arcTo(half, half, half + r, half, r);
            ctx.lineTo(width, half);
            ctx.lineWidth = root.lineWidth;
            ctx.strokeStyle = lineColor;
            ctx.stroke();
        }
    }

    HorizontalTabMenuWithUnderline {
        id: pageSelector

        function labelForIndex(index) {
            return ["Inputs", "Outputs", "Tie Lines"][index];
        }
        function selectTab(index) {
            root.selectPage(index);
        }

        objectName: "pageSelector"
        width: Math.round(0.3 * root.width)
        height: buttonHeight
        y: root.topHeight - height
        model: 3
        selectedIndex: root.selectedPage
    }

    // The list selector: one button wide down the left side.
    Item {
        id: listSelector
        objectName: "listSelector"
        y: root.topHeight + root.selectorMargin
        width: buttonWidth + root.lineWidth
        height: 2 * buttonHeight * root.listEntries.length

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.listEntries

            Item {
                id: listEntry

                required property int index
                required property var modelData
                readonly property bool selected: index === root.channelIndex

                objectName: "listEntry" + index
                y: index * height
                width: listSelector.width
                height: 2 * buttonHeight

                ExtendedLeftSelectionIndicator {
                    anchors.fill: parent
                    selected: listEntry.selected
                    lineWidth: root.lineWidth
                }
                Text {
                    anchors.fill: parent
                    anchors.rightMargin: root.lineWidth
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: listEntry.selected ? "white" : "#5F686C"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: listEntry.modelData.label
                }
                MouseArea {
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse)
                            root.selectList(listEntry.index);
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    // The socket selector: the side label, the socket tabs and the two buttons, over the grid's top.
    Item {
        id: socketSelector
        objectName: "socketSelector"
        x: pageSelector.width
        width: root.width - x
        height: root.topHeight

        readonly property real tabHeight: Math.round(1.25 * buttonHeight)
        readonly property real labelWidth: Math.round(0.9 * buttonHeight)

        Item {
            id: sideLabelArea
            anchors.bottom: tabs.bottom
            width: socketSelector.labelWidth
            height: tabs.height

            Text {
                id: sideLabel
                objectName: "sideLabel"

                readonly property bool fits: normalMeasure.implicitWidth <= sideLabelArea.height && normalMeasure.implicitHeight <= sideLabelArea.width

                anchors.centerIn: parent
                width: sideLabelArea.height
                height: sideLabelArea.width
                rotation: -90
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                lineHeight: 0.9
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: fits ? GuiSettings.fontSettings.normalPixelSize : GuiSettings.fontSettings.smallPixelSize
                text: root.selectedPage === IOPatchManager.InputPage ? "Input\nSockets" : "Output\nSockets"
            }
            Text {
                id: normalMeasure
                visible: false
                lineHeight: 0.9
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: sideLabel.text
            }
        }
        Item {
            id: tabs
            x: sideLabelArea.width
            y: socketSelector.height + root.lineWidth - height
            width: Math.round(0.75 * socketSelector.width)
            height: socketSelector.tabHeight

            // qmllint disable unqualified
            DelegateRepeater {
                id: socketTabs
                rows: root.socketEntries

                Item {
                    id: socketTab

                    required property int index
                    required property var modelData
                    readonly property bool selected: index === root.socketIndex
                    readonly property var socketModel: root.manager ? root.manager[modelData.key] : null
                    readonly property color tint: selected ? theme.colors.left_panel_highlight_border : "#5F686C"

                    objectName: "socketTab" + index
                    x: index * width
                    width: tabs.width / Math.max(1, socketTabs.count)
                    height: tabs.height

                    ExtendedTopSelectionIndicator {
                        anchors.fill: parent
                        selected: socketTab.selected
                        lineWidth: root.lineWidth
                    }
                    Item {
                        id: labelRow
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 0.1 * parent.height
                        width: icon.width + horizontalGap + label.implicitWidth
                        height: 0.5 * parent.height

                        Image {
                            id: icon
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.round(0.7 * labelRow.height)
                            height: width
                            sourceSize.width: width
                            sourceSize.height: height
                            source: root.socketIcon(socketTab.modelData.label) !== "" ? ImageFX.colorOverlayVector(root.socketIcon(socketTab.modelData.label), socketTab.tint) : ""
                        }
                        Text {
                            id: label
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            color: socketTab.selected ? "white" : "#5F686C"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.largePixelSize
                            font.bold: true
                            text: socketTab.modelData.label
                        }
                    }
                    Item {
                        id: subscripts
                        anchors.top: labelRow.bottom
                        width: parent.width
                        height: 0.3 * parent.height

                        readonly property var model: socketTab.socketModel

                        Text {
                            width: parent.width
                            height: parent.height / 2
                            visible: !!subscripts.model && subscripts.model.subscriptCentre !== ""
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: subscripts.model && subscripts.model.subscriptCentreOn ? "white" : "#5F686C"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            text: subscripts.model ? subscripts.model.subscriptCentre : ""
                        }
                        Text {
                            y: parent.height / 2
                            width: parent.width / 2
                            height: parent.height / 2
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: subscripts.model && subscripts.model.subscriptLeftOn ? "white" : "#5F686C"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            text: subscripts.model ? subscripts.model.subscriptLeft : ""
                        }
                        Text {
                            x: parent.width / 2
                            y: parent.height / 2
                            width: parent.width / 2
                            height: parent.height / 2
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: subscripts.model && subscripts.model.subscriptRightOn ? "white" : "#5F686C"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            text: subscripts.model ? subscripts.model.subscriptRight : ""
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onReleased: {
                            if (containsMouse)
                                root.selectSocket(socketTab.index);
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
        Item {
            id: buttons

            readonly property real spacing: horizontalGap

            anchors.left: tabs.right
            anchors.leftMargin: 2 * horizontalGap
            anchors.right: parent.right
            anchors.rightMargin: horizontalGap
            y: tabs.y + (tabs.height - root.lineWidth - height) / 2
            height: socketSelector.tabHeight - 2 * verticalGap

            LatchingButton {
                id: patchButton
                objectName: "patchButton"
                width: (buttons.width - buttons.spacing) / 2
                height: buttons.height
                visible: PersistentLocalSettings.ioPatchButton.value
                text: "Patch"
                driver: unlockState
                assignDriverValue: function (value) {
                    root.unlocked = value;
                }
                latchOnGradient: null
                latchingColor: "white"
                latchingTextColor: "black"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            LatchingButton {
                id: confirmButton
                objectName: "confirmButton"
                x: patchButton.width + buttons.spacing
                width: (buttons.width - buttons.spacing) / 2
                height: buttons.height
                text: "Confirm\nwhen\nreassigning"
                driver: PersistentLocalSettings.ioPatchReassignConfirm
                latchOnGradient: null
                latchingColor: "white"
                latchingTextColor: "black"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            }
        }
    }
}
