// The strip assignment: the six strip layouts of the surface (the custom strips when connected, the desk
// layers offline). A person picks a channel family, adds channels to the current layout by a click or a
// drop, reorders the layout by dragging, removes strips by dragging them out, and clears, renames or copies
// a layout. Every change goes to the layer manager; the screen only shows its lists.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property bool isCustomStrip: !ConnectionInterface.connectionManager.offlineMode
    property int currentLayerIndex: 0
    readonly property var currentLayerChannels: layerManager ? layerManager.getLayerChannels(currentLayerIndex, isCustomStrip) : null
    property int selectedChannelIndex: 0
    property int lastCopiedLayer: 0
    readonly property int numberOfDestinationStripsVisible: 12
    readonly property real gridSpacing: 5 * widthScalingFactor
    readonly property real cellHeight: 1.42 * theme.common.buttonHeight
    readonly property real cellWidth: buttonPanel.width / 2
    readonly property var stripTypes: layerManager ? (isCustomStrip ? layerManager.customStripTypeList : layerManager.layerStripTypeList) : null
    readonly property real stripWidth: (sourceGrid.width - 11 * gridSpacing) / 12
    readonly property real stripHeight: (sourceGrid.height - 3 * 0.67 * gridSpacing) / 4
    // A source strip pressed (the "Channels" panel above) or a layout strip pressed (the "Layout" panel above).
    property bool externalDrag: false
    property bool internalDrag: false
    property int draggedIndex: -1
    // Re-read while a source strip is dragged, so that the row shows its refusal as it happens.
    property bool layerFull: false
    readonly property bool acceptsItems: !(externalDrag && layerFull)
    property int leftmostVisible: 0
    readonly property int rightmostVisible: Math.min(layoutCount() - 1, leftmostVisible + numberOfDestinationStripsVisible)
    property int renameDialogId: -1

    signal setupStripButtonAction(string buttonText)

    function families() {
        const m = channelManager;
        return [{
                "text": "Inputs",
                "list": m ? m.configuredInputChannels : null,
                "custom": false
            }, {
                "text": "Mix",
                "list": m ? m.configuredMixChannels : null,
                "custom": false
            }, {
                "text": "FX",
                "list": m ? m.fxChannels : null,
                "custom": false
            }, {
                "text": "DCA",
                "list": m ? m.dcaChannels : null,
                "custom": false
            }, {
                "text": "MIDI",
                "list": m ? m.midiChannels : null,
                "custom": false
            }, {
                "text": "Mute Grps",
                "list": m ? m.allMuteGroupChannels : null,
                "custom": true
            }, {
                "text": "Soft Keys",
                "list": m ? m.configuredAllSoftKeyChannels : null,
                "custom": true
            }];
    }
    function layoutCount() {
        return currentLayerChannels ? currentLayerChannels.count : 0;
    }
    function checkFull() {
        layerFull = !!layerManager && layerManager.layerIsFull(currentLayerIndex, isCustomStrip);
        return layerFull;
    }
    // Whether the channel went in is decided before the insertion: the layer manager's answer to it says
    // nothing.
    function insertChannel(channel, index) {
        if (!layerManager || !channel || checkFull())
            return false;
        layerManager.insertChannelIntoLayer(currentLayerIndex, index, channel, isCustomStrip);
        return true;
    }
    function addAtEnd(channel) {
        if (insertChannel(channel, layoutCount()))
            layoutRow.positionViewAtEnd();
    }
    function dropAt(channel, index) {
        if (insertChannel(channel, index))
            layoutRow.positionViewAtIndex(Math.min(index, layoutCount() - 1), ListView.Contain);
    }
    function moveStrip(from, to) {
        if (layerManager)
            layerManager.moveChannelInLayer(currentLayerIndex, from, to, isCustomStrip);
    }
    // The strip at the row's start, by the row's position and the strips' pitch: the view's own look-up
    // finds nothing where its origin has drifted by a fraction of a pixel after the strips were resized.
    function leftmostStrip() {
        const pitch = stripWidth + gridSpacing;
        if (layoutCount() === 0 || pitch <= 0)
            return 0;
        return Math.max(0, Math.min(layoutCount() - 1, Math.round((layoutRow.contentX - layoutRow.originX) / pitch)));
    }
    // Turns the layout row by whole strips: the row starts at a strip, and stops at its ends.
    function scrollLayout(strips) {
        if (layoutCount() === 0 || strips === 0)
            return;
        layoutRow.positionViewAtIndex(Math.max(0, Math.min(layoutCount() - 1, leftmostStrip() + strips)), ListView.Beginning);
    }
    function removeStrip(index) {
        if (layerManager)
            layerManager.removeChannelFromLayer(currentLayerIndex, index, isCustomStrip);
    }
    function customStripType(index) {
        return layerManager ? layerManager.customStripTypeList.get(index) : null;
    }
    function renameCurrent(name) {
        popupMgr.destroyPopupById(renameDialogId);
        renameDialogId = -1;
        layerManager.renameCustomStrip(currentLayerIndex, name === "" ? "Custom " + (currentLayerIndex + 1) : name);
    }

    onSetupStripButtonAction: buttonText => {
        if (buttonText === "Clear") {
            popupMgr.createPopup(clearComponent, {
                    "kind": "stripClear"
                });
        } else if (buttonText === "Copy Desk Layer") {
            popupMgr.createPopup(copyComponent, {
                    "kind": "stripCopy"
                });
        } else if (buttonText === "Rename") {
            const type = customStripType(currentLayerIndex);
            const descriptor = {
                "kind": "stripRename",
                "text": type ? type.buttonText : ""
            };
            renameDialogId = popupMgr.createPopup(renameComponent, descriptor);
        }
    }
    onIsCustomStripChanged: {
        if (!isCustomStrip && selectedChannelIndex > 4)
            selectedChannelIndex = 0;
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            root.selectedChannelIndex = 0;
        }
    }
    ListModel {
        id: deskLayers
        ListElement {
            buttonText: "A"
            type: "layerA"
        }
        ListElement {
            buttonText: "B"
            type: "layerB"
        }
        ListElement {
            buttonText: "C"
            type: "layerC"
        }
        ListElement {
            buttonText: "D"
            type: "layerD"
        }
        ListElement {
            buttonText: "E"
            type: "layerE"
        }
        ListElement {
            buttonText: "F"
            type: "layerF"
        }
    }

    // The popups close through their parent, the popup host's loader, and the linter follows no ids into a
    // component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: clearComponent
        TwoButtonAutoClosingPopupDialog {
            objectName: "clearLayerDialog"
            line1Text: "Clear current layer?"
            buttonModel: yesNo
            onClosed: right => {
                closePopup();
                if (right)
                    root.layerManager.clearLayer(root.currentLayerIndex, root.isCustomStrip);
            }
        }
    }
    Component {
        id: copyComponent
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "copyDeskLayerPopup"
                popupTitle: "Copy Desk Layer"
                routingModel: deskLayers
                cachedIndex: root.lastCopiedLayer
                confirmButtonText: "Apply"
                onApply: (type, index) => {
                    root.lastCopiedLayer = index;
                    root.layerManager.copyLayerToCustom(root.lastCopiedLayer, root.customStripType(root.currentLayerIndex));
                }
            }
        }
    }
    Component {
        id: renameComponent
        RenamePopupDialog {
            objectName: "renameStripDialog"
            maximumLength: 8
            dialogText: "Enter Custom Strip name:"
            // An empty name is accepted: it becomes the layout's default name.
            validator: RegularExpressionValidator {
                regularExpression: /^[a-zA-Z\d \.\*\-–—!&'‘’()+,\/:=?@_]*$/
            }
            onAccepted: validatedText => root.renameCurrent(validatedText)
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Panel: TitledPanel {
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }
    component ActionButton: StandardButton {
        width: root.cellWidth - root.gridSpacing
        height: root.cellHeight - root.gridSpacing
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    // Where a dragged layout strip lands: the row before which it goes.
    component DropPosition: DropArea {
        id: position

        property int insertionIndex: 0

        objectName: "dropPosition" + insertionIndex

        Rectangle {
            objectName: "insertionMarker"
            anchors.fill: parent
            visible: position.enabled && position.containsDrag
            color: appColours.uiYellow30
            border.color: appColours.uiYellow
            radius: theme.common.buttonRadius
        }
    }

    // qmllint enable unqualified
    Panel {
        id: channelsPanel
        objectName: "stripChannelsPanel"
        z: root.internalDrag ? 1 : 2
        width: root.width - buttonPanel.width - root.horizontalGap
        height: Math.round(0.6 * root.height)
        title: "Channels"

        Grid {
            id: sourceGrid
            objectName: "stripSourceGrid"
            x: root.horizontalGap
            y: parent.titleHeight + root.verticalGap
            width: parent.width - 2 * root.horizontalGap
            height: parent.height - y - root.verticalGap
            columns: 12
            rows: 4
            columnSpacing: root.gridSpacing
            rowSpacing: 0.67 * root.gridSpacing

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: root.families()[root.selectedChannelIndex].list

                DragChannel {
                    required property var model
                    objectName: "stripSource" + (channel ? channel.channelIndex : -1)
                    channel: model.qtObject
                    width: root.stripWidth
                    height: root.stripHeight
                    isDragChannel: true
                    bottomTextColor: channel && channel.uiChannelType === Channel.SPACER ? "black" : appColours.kxTextColor(channel ? channel.channelColorId : 0)
                    onPressed: {
                        root.externalDrag = true;
                        root.checkFull();
                    }
                    onXChanged: {
                        if (dragActive)
                            root.checkFull();
                    }
                    onClicked: root.addAtEnd(channel)
                    onReleased: target => {
                        root.externalDrag = false;
                        if (target && target.insertionIndex !== undefined && target.enabled)
                            root.dropAt(channel, target.insertionIndex);
                    }
                }
            }
            // qmllint enable unqualified
        }
        // The spacer, always in the grid's bottom-right cell.
        DragChannel {
            objectName: "stripSourceSpacer"
            x: sourceGrid.x + 11 * (root.stripWidth + root.gridSpacing)
            y: sourceGrid.y + 3 * (root.stripHeight + 0.67 * root.gridSpacing)
            width: root.stripWidth
            height: root.stripHeight
            channel: root.channelManager ? root.channelManager.spacerChannel : null
            isDragChannel: true
            onPressed: {
                root.externalDrag = true;
                root.checkFull();
            }
            onClicked: root.addAtEnd(channel)
            onReleased: target => {
                root.externalDrag = false;
                if (target && target.insertionIndex !== undefined && target.enabled)
                    root.dropAt(channel, target.insertionIndex);
            }
        }
    }
    Panel {
        id: layoutPanel
        objectName: "stripLayoutPanel"
        z: root.internalDrag ? 2 : 1
        y: channelsPanel.height + root.verticalGap
        width: channelsPanel.width
        height: root.height - y
        title: "Layout"

        Item {
            id: rowFrame
            x: root.horizontalGap
            y: parent.titleHeight + root.verticalGap
            width: parent.width - 2 * root.horizontalGap
            height: root.stripHeight * 1.6

            // A mouse wheel turns the row a strip a notch, a touch-pad a strip a strip's width of its pixels:
            // the view itself follows only sideways wheels. A fine wheel's or a touch-pad's small steps add
            // up until they make a whole strip; a turn the other way starts afresh.
            MouseArea {
                // Turned down (towards the end) and not yet a whole strip: eighths of a degree, pixels.
                property int pendingAngle: 0
                property real pendingPixels: 0

                objectName: "layoutWheelArea"
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                enabled: layoutRow.interactive
                onWheel: wheel => {
                    const pixels = -wheel.pixelDelta.y;
                    const angle = -wheel.angleDelta.y;
                    wheel.accepted = pixels !== 0 || angle !== 0;
                    if (!wheel.accepted)
                        return;
                    let strips = 0;
                    if (pixels !== 0) {
                        const pitch = root.stripWidth + root.gridSpacing;
                        pendingPixels = (pendingPixels * pixels < 0 ? 0 : pendingPixels) + pixels;
                        strips = pitch > 0 ? Math.trunc(pendingPixels / pitch) : 0;
                        pendingPixels -= strips * pitch;
                    } else {
                        pendingAngle = (pendingAngle * angle < 0 ? 0 : pendingAngle) + angle;
                        strips = Math.trunc(pendingAngle / 120);
                        pendingAngle -= strips * 120;
                    }
                    root.scrollLayout(strips);
                }
            }
            ListView {
                id: layoutRow
                objectName: "stripLayoutRow"
                // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
                // would redraw the window on every step of the way (seconds, across a long list).
                highlightMoveDuration: 0
                highlightResizeDuration: 0
                anchors.fill: parent
                orientation: ListView.Horizontal
                spacing: root.gridSpacing
                clip: !root.internalDrag
                snapMode: ListView.SnapToItem
                boundsBehavior: Flickable.StopAtBounds
                interactive: !root.internalDrag
                // Strips made before the panel is laid out have no width yet; as they grow, the row keeps a
                // later strip in its place and would open part-way along, its first strips out of reach.
                model: root.stripWidth > 0 ? root.currentLayerChannels : null
                // Only the strips in view, made at once: a strip made ahead in the background for a list
                // that is then cleared is cancelled later against the next list, with a warning.
                cacheBuffer: 0
                onContentXChanged: root.leftmostVisible = root.leftmostStrip()

                // The linter does not follow ids into the delegate without a component-bound pragma, which
                // the formatter of this Qt cuts.
                // qmllint disable unqualified
                delegate: Item {
                    id: slot

                    required property int index
                    required property var model
                    readonly property bool hovered: insertPosition.containsDrag && insertPosition.enabled

                    width: hovered && (root.externalDrag || root.internalDrag) ? 2 * root.stripWidth + root.gridSpacing : root.stripWidth
                    height: layoutRow.height

                    Behavior on width  {
                        enabled: root.externalDrag || root.internalDrag
                        NumberAnimation {
                            duration: 100
                            easing.type: Easing.InOutQuad
                        }
                    }

                    DropPosition {
                        id: insertPosition
                        x: -root.stripWidth / 2
                        width: root.stripWidth * (strip.dragAreaPressed ? 2 : 1)
                        height: parent.height
                        insertionIndex: slot.index
                        enabled: root.acceptsItems && (slot.index === 0 || slot.index !== root.draggedIndex + 1)
                    }
                    DragChannelDestination {
                        id: strip
                        objectName: "layoutStrip" + slot.index
                        width: root.stripWidth
                        headerHeight: root.stripHeight
                        insertionIndex: slot.index
                        rowChannel: slot.model.qtObject
                        onPressed: {
                            root.internalDrag = true;
                            root.draggedIndex = slot.index;
                        }
                        onPressAndHold: layoutRow.interactive = false
                        onRemovalGesture: root.removeStrip(slot.index)
                        onReleased: target => {
                            root.internalDrag = false;
                            root.draggedIndex = -1;
                            layoutRow.interactive = Qt.binding(() => !root.internalDrag);
                            if (target && target.insertionIndex !== undefined && target !== insertPosition && target.enabled)
                                root.moveStrip(slot.index, target.insertionIndex);
                        }
                    }
                }
                // qmllint enable unqualified
            }
            DropPosition {
                id: endPosition
                // The row's content begins at its origin, which need not be 0 once its strips have been resized.
                readonly property real lastMiddle: layoutRow.count > 0 ? layoutRow.originX + (layoutRow.count - 1) * (root.stripWidth + root.gridSpacing) + root.stripWidth / 2 - layoutRow.contentX : 0
                x: Math.max(0, Math.min(lastMiddle, rowFrame.width - root.stripWidth / 2))
                width: rowFrame.width - x
                height: rowFrame.height
                insertionIndex: root.rightmostVisible + 1
                enabled: root.acceptsItems && (insertionIndex === 0 || insertionIndex !== root.draggedIndex + 1)
            }
            Rectangle {
                objectName: "layoutRefusal"
                anchors.fill: parent
                visible: !root.acceptsItems
                color: "#80AA0000"
                border.color: "Red"
                border.width: 2
            }
        }
        Rectangle {
            id: scrollTrack
            objectName: "layoutScrollTrack"
            x: rowFrame.x
            y: rowFrame.y + rowFrame.height + 2 * root.verticalGap
            width: rowFrame.width
            height: Math.round(30 * root.heightScalingFactor)
            radius: height / 2
            color: theme.colors.content_background

            Rectangle {
                id: thumb

                readonly property real freeWidth: scrollTrack.width - width
                readonly property real scrollable: Math.max(0, layoutRow.contentWidth - layoutRow.width)

                objectName: "layoutScrollThumb"
                width: Math.max(30 * root.widthScalingFactor, scrollTrack.width * Math.min(1, layoutRow.width / Math.max(1, layoutRow.contentWidth)) - 2 * root.horizontalGap)
                height: parent.height
                radius: height / 2
                visible: layoutRow.contentWidth > width
                color: thumbArea.pressed ? "#C3C3C3" : "#888888"
                onXChanged: {
                    if (thumbArea.drag.active && freeWidth > 0)
                        layoutRow.contentX = layoutRow.originX + x / freeWidth * scrollable;
                }

                // The thumb follows the row, except while a person drags it: then the row follows the thumb.
                // Both measure from the row's origin, where its first strip lies.
                Binding on x  {
                    when: !thumbArea.drag.active
                    value: thumb.scrollable > 0 ? (layoutRow.contentX - layoutRow.originX) / thumb.scrollable * thumb.freeWidth : 0
                    restoreMode: Binding.RestoreNone
                }
                MouseArea {
                    id: thumbArea
                    anchors.fill: parent
                    drag.target: thumb
                    drag.axis: Drag.XAxis
                    drag.minimumX: 0
                    drag.maximumX: thumb.freeWidth
                }
            }
        }
    }
    Rectangle {
        id: buttonPanel
        objectName: "stripButtonPanel"
        x: root.width - width
        width: Math.round(0.19 * root.width)
        height: root.height
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        Grid {
            id: familyGrid
            objectName: "familyGrid"
            columns: 2
            height: 4 * root.cellHeight

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.families()

                Item {
                    required property int index
                    required property var modelData
                    width: root.cellWidth
                    height: root.cellHeight
                    visible: root.isCustomStrip || !modelData.custom

                    LatchingButton {
                        objectName: "family" + parent.index
                        anchors.centerIn: parent
                        width: root.cellWidth - root.gridSpacing
                        height: root.cellHeight - root.gridSpacing
                        text: parent.modelData.text
                        enableExternalControl: true
                        externalValue: root.selectedChannelIndex === parent.index
                        assignDriverValue: function (newValue) {}
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onClicked: root.selectedChannelIndex = parent.index
                    }
                }
            }
            // qmllint enable unqualified
        }
        Flow {
            objectName: "actionButtons"
            y: layoutGrid.y - height - root.verticalGap
            width: parent.width
            spacing: root.gridSpacing

            ActionButton {
                objectName: "copyDeskLayerButton"
                visible: root.isCustomStrip
                width: Math.min(parent.width, 1.8 * root.buttonWidth)
                text: "Copy Desk Layer"
                onPressedSignal: root.setupStripButtonAction(text)
            }
            ActionButton {
                objectName: "clearButton"
                text: "Clear"
                onPressedSignal: root.setupStripButtonAction(text)
            }
            ActionButton {
                objectName: "renameButton"
                visible: root.isCustomStrip
                text: "Rename"
                onPressedSignal: root.setupStripButtonAction(text)
            }
        }
        Grid {
            id: layoutGrid
            objectName: "layoutGrid"
            y: parent.height - height - root.verticalGap
            columns: 2

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                objectName: "layoutRows"
                rows: root.stripTypes

                Item {
                    required property int index
                    required property var model
                    width: root.cellWidth
                    height: root.cellHeight
                    visible: index < 6

                    LatchingButton {
                        objectName: "layout" + parent.index
                        anchors.centerIn: parent
                        width: root.cellWidth - root.gridSpacing
                        height: root.cellHeight - root.gridSpacing
                        text: parent.model.buttonText
                        enableExternalControl: true
                        externalValue: root.currentLayerIndex === parent.index
                        assignDriverValue: function (newValue) {}
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onClicked: root.currentLayerIndex = parent.index
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
