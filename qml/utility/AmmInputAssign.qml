// The AMM input assign tab: the inputs to drag into AMM slots, the number of AMMs, and the strip of each
// AMM with its slots, which can be dragged to other slots, off the strips, or cleared at once.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var ammManager: ConnectionInterface.ammManager
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property int ammCount: ammManager ? ammManager.ammCount : 0
    readonly property bool twoAmms: ammCount > 1
    readonly property real textSize: GuiSettings.fontSettings.normalPixelSize
    readonly property alias sourceGrid: sourceGrid

    // An input dropped on a strip goes to the slot under the pointer.
    function dropInput(input, target) {
        if (!ammManager || !input || !target || target.highlightindex === undefined || target.highlightindex < 0)
            return;
        ammManager.addChannel(target.highlightindex, input.channelIndex, target.ammNumber);
    }
    function askCount(count) {
        if (ammManager && count !== ammCount)
            popupMgr.createPopup(countDialog, {
                    "kind": "ammCount",
                    "requestedCount": count
                });
    }
    // A question's "Yes" writes only while the user still holds the right: the console may take it while
    // the question is open.
    function askClear(ammNumber) {
        popupMgr.createPopup(clearDialog, {
                "kind": "ammClear",
                "ammNumber": ammNumber
            });
    }

    UserPermissionItem {
        id: assignPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AMM_SETUP_ASSIGN
    }

    Component {
        id: countDialog
        TwoButtonAutoClosingPopupDialog {
            property int requestedCount: 1

            line1Text: "Change Number of AMMs"
            line2Text: "Changing the number of AMMs will unassign any\nInputs that do not fit in the new configuration.\n Continue?"
            // Declining (or a refusal) writes the present count, which sends nothing.
            onClosed: right => {
                if (root.ammManager)
                    root.ammManager.ammCount = right && assignPermission.demand() ? requestedCount : root.ammManager.ammCount;
                closePopup();
            }
        }
    }
    Component {
        id: clearDialog
        TwoButtonAutoClosingPopupDialog {
            property int ammNumber: 0

            line1Text: "Clear AMM?"
            line2Text: "This will remove all inputs from AMM " + (ammNumber + 1) + "\nContinue?"
            onClosed: right => {
                if (right && root.ammManager && assignPermission.demand())
                    root.ammManager.clearAMMs(ammNumber);
                closePopup();
            }
        }
    }

    // Raised while an input is dragged, so that it passes over the strips below.
    Item {
        id: upperHalf
        width: root.width
        height: Math.round(root.height / 2) - verticalGap / 2

        Grid {
            id: sourceGrid
            objectName: "sourceGrid"
            readonly property real cellWidth: (width - 11 * columnSpacing) / 12
            readonly property real cellHeight: (height - 3 * rowSpacing) / 4
            width: Math.round(0.82 * upperHalf.width)
            height: upperHalf.height
            columns: 12
            columnSpacing: horizontalGap / 2
            rowSpacing: verticalGap / 2

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.channelManager ? root.channelManager.configuredInputChannels : null

                DragChannel {
                    required property var model
                    readonly property bool isStereo: !!channel && !!channel.isStereo
                    objectName: "source" + (channel ? channel.channelIndex : -1)
                    channel: model.qtObject
                    width: sourceGrid.cellWidth
                    height: sourceGrid.cellHeight
                    enabled: !isStereo
                    disabledOpacity: 0.3
                    dragEnabled: !isStereo && !!channel && channel.ammIndex === -1
                    onDragActiveChanged: upperHalf.z = dragActive ? 1 : 0
                    onReleased: target => root.dropInput(channel, target)
                }
            }
            // qmllint enable unqualified
        }

        Column {
            id: countSelector
            objectName: "countSelector"
            x: sourceGrid.width + horizontalGap
            width: upperHalf.width - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: verticalGap

            TextMetrics {
                id: countTitleMetrics
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.textSize
                text: "Number of AMMs"
            }
            Text {
                objectName: "countTitle"
                width: countSelector.width
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font: countTitleMetrics.font
                text: countTitleMetrics.width <= width ? "Number of AMMs" : "Number of\nAMMs"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: horizontalGap / 2

                // The linter does not follow ids into the delegate without a component-bound pragma, which the
                // formatter of this Qt cuts.
                // qmllint disable unqualified
                Repeater {
                    model: 2

                    LatchingButton {
                        required property int index
                        objectName: "countButton" + (index + 1)
                        width: Math.round((countSelector.width - horizontalGap) / 2)
                        height: buttonHeight
                        text: String(index + 1)
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.textSize
                        enableExternalControl: true
                        externalValue: root.ammCount - 1 === index
                        assignDriverValue: function (newValue) {
                            root.askCount(index + 1);
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    Item {
        id: lowerHalf
        y: upperHalf.height + verticalGap
        width: root.width
        height: root.height - y

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        Repeater {
            model: 2

            Rectangle {
                id: strip
                required property int index
                readonly property alias dropArea: dropArea
                objectName: "ammStrip" + (index + 1)
                y: index * (height + verticalGap)
                width: lowerHalf.width
                height: root.twoAmms ? (lowerHalf.height - verticalGap) / 2 : lowerHalf.height
                visible: index === 0 || root.twoAmms
                color: "transparent"
                radius: cornerRadius
                border.width: 2
                border.color: index === 0 ? "#FF2A00" : "#9000FF"

                Column {
                    id: stripLabel
                    x: horizontalGap
                    anchors.verticalCenter: parent.verticalCenter
                    width: buttonWidth
                    spacing: verticalGap

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.largePixelSize
                        text: "AMM " + (strip.index + 1)
                    }
                    StandardButton {
                        objectName: "clearButton" + (strip.index + 1)
                        width: parent.width
                        height: buttonHeight
                        text: "Clear"
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.textSize
                        onPressedSignal: root.askClear(strip.index)
                    }
                }
                AMMChannelDropArea {
                    id: dropArea
                    objectName: "ammDropArea" + (strip.index + 1)
                    x: stripLabel.x + stripLabel.width + horizontalGap
                    y: verticalGap
                    width: strip.width - x - horizontalGap
                    height: strip.height - 2 * verticalGap
                    model: root.ammManager ? (strip.index === 0 ? root.ammManager.amm1ChannelModel : root.ammManager.amm2ChannelModel) : null
                    channelDropManager: root.ammManager
                    ammNumber: strip.index
                    dragParent: root
                }
            }
        }
        // qmllint enable unqualified
    }

    UserPermissionBlocker {
        objectName: "assignBlocker"
        anchors.fill: parent
        visible: !assignPermission.hasPermission
        text: assignPermission.noPermissionText
    }
}
