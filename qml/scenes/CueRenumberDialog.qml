// Renumbers a range of cues: the range is picked on the cue list at the right, the first number and the
// step are set at the left (in hundredths, shown with two decimals), and Apply sends the renumbering.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property int startIndex: 0
    property int endIndex: 0
    // Whether the editor has a stored scene selected: the right Apply needs follows from it.
    property bool storedSceneSelected: false
    readonly property real buttonHeight: 100 * heightScalingFactor
    readonly property real buttonWidth: 220 * widthScalingFactor
    readonly property var sceneManager: ConnectionInterface.sceneManager
    readonly property var cueItems: sceneManager && sceneManager.filteredCueMenuModel ? sceneManager.filteredCueMenuModel.items : null
    readonly property alias startAt: startAtDriver
    readonly property alias incrementBy: incrementDriver

    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }
    // qmllint enable
    function cueNumAt(row) {
        const item = cueItems && row >= 0 && row < cueItems.count ? cueItems.get(row) : null;
        return item ? item.cueNum : "";
    }
    // The start row's number, where the renumbering starts unless the user changes it.
    function takeStartNumber() {
        const number = parseFloat(cueNumAt(startIndex));
        if (!isNaN(number))
            startAtDriver.value = Math.round(number * 100);
    }
    // A click on a row ends a single-row range there; any other click starts a new range.
    function pickRow(row) {
        if (endIndex > startIndex || row === endIndex) {
            startIndex = row;
            endIndex = row;
            return;
        }
        endIndex = row;
        if (startIndex > endIndex)
            startIndex = endIndex;
    }
    // A renumber edits the cue list as every edit of the editor does, and needs its right too; both are
    // tested when Apply is pressed.
    function apply() {
        if (!cueListPermission.demand() || !applyPermission.demand())
            return;
        sceneManager.renumberCueRange(startIndex, endIndex, startAtDriver.value, incrementDriver.value);
        closePopup();
    }
    function hundredths(value) {
        return (value / 100).toFixed(2);
    }

    onStartIndexChanged: takeStartNumber()
    Component.onCompleted: takeStartNumber()

    UserPermissionItem {
        id: cueListPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY
    }
    UserPermissionItem {
        id: applyPermission
        permissionType: root.storedSceneSelected ? QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY : QtUserPermissionManager.USER_PERMISSION_SCENE_STORE
    }
    QtObject {
        id: startAtDriver

        property int value: 100

        function min() {
            return 1;
        }
        function max() {
            return 30000;
        }
    }
    QtObject {
        id: incrementDriver

        property int value: 100

        function min() {
            return 1;
        }
        function max() {
            return 1000;
        }
    }

    // Swallows every click around the panel.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: Math.round(0.8 * root.width)
        height: Math.round(0.8 * root.height)
        color: theme.colors.titled_panel_color
        radius: theme.common.popup_radius
        border.width: theme.common.popup_border.width
        border.color: theme.common.popup_border.color

        readonly property real leftWidth: Math.round(0.6 * width)
        readonly property real headerHeight: root.buttonHeight

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Text {
            x: 2 * horizontalGap
            width: panel.leftWidth - x
            height: panel.headerHeight
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            text: "Renumber selected cues"
        }
        Text {
            x: panel.leftWidth
            width: panel.width - panel.leftWidth - closeButton.itemWidth
            height: panel.headerHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            font.bold: true
            text: "Cue List"
        }
        CrossCloseButton {
            id: closeButton
            objectName: "closeButton"
            anchors.right: parent.right
            width: panel.headerHeight
            height: panel.headerHeight
        }
        Rectangle {
            objectName: "headerSeparator"
            y: panel.headerHeight
            width: panel.width
            height: 2
            gradient: theme.colors.backgroundGradient
        }
        Rectangle {
            objectName: "columnSeparator"
            x: panel.leftWidth
            y: panel.headerHeight
            width: 2
            height: panel.height - y
            gradient: theme.colors.backgroundGradient
        }

        Column {
            id: settings
            x: 2 * horizontalGap
            y: panel.headerHeight + 2 * verticalGap
            width: panel.leftWidth - 4 * horizontalGap
            spacing: 2 * verticalGap

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: "To select a range of cues select start cue,\nthen end cue"
            }
            Text {
                objectName: "rangeText"
                width: parent.width
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: "From " + root.cueNumAt(root.startIndex) + " to " + root.cueNumAt(root.endIndex)
            }
            Row {
                spacing: 2 * horizontalGap

                Text {
                    width: root.buttonWidth
                    height: root.buttonHeight
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: "Start At"
                }
                RangeControl {
                    objectName: "startAtControl"
                    width: root.buttonWidth
                    height: root.buttonHeight
                    heightScalingFactor: root.buttonHeight / 100
                    valueMin: 1
                    valueMax: 30000
                    dampingExponent: 4
                    displayRangeLine: false
                    driver: startAtDriver
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    text: root.hundredths(startAtDriver.value)
                }
            }
            Row {
                spacing: 2 * horizontalGap

                Text {
                    width: root.buttonWidth
                    height: root.buttonHeight
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: "Increment by"
                }
                RangeControl {
                    objectName: "incrementControl"
                    width: root.buttonWidth
                    height: root.buttonHeight
                    heightScalingFactor: root.buttonHeight / 100
                    valueMin: 1
                    valueMax: 1000
                    driver: incrementDriver
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    text: root.hundredths(incrementDriver.value)
                }
            }
        }
        StandardButton {
            objectName: "applyButton"
            x: settings.x
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2 * verticalGap
            width: root.buttonWidth
            height: root.buttonHeight
            text: "Apply"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            fontColor: appColours.kxGreen
            onPressedSignal: root.apply()
        }

        ListView {
            id: cueRows
            objectName: "cueRows"
            // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
            // would redraw the window on every step of the way (seconds, across a long list).
            highlightMoveDuration: 0
            highlightResizeDuration: 0
            x: panel.leftWidth + 2 * horizontalGap
            y: panel.headerHeight + 2 * verticalGap
            width: panel.width - x - 2 * horizontalGap
            height: panel.height - y - 2 * verticalGap
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows made before the list has its height would keep an offset from its top.
            model: height > 0 ? root.cueItems : null

            // qmllint disable unqualified
            delegate: Rectangle {
                id: row

                required property int index
                required property var model
                readonly property var cue: model.qtObject ?? null
                readonly property bool inRange: index >= root.startIndex && index <= root.endIndex

                width: cueRows.width
                height: Math.round(cueRows.height / 10)
                color: inRange ? theme.colors.dark_brown : theme.colors.content_background

                Rectangle {
                    anchors.fill: parent
                    gradient: theme.colors.faintBlueGradient
                    visible: rowArea.pressed && rowArea.containsMouse
                }
                Text {
                    x: horizontalGap
                    width: parent.width - 2 * horizontalGap
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: row.cue ? row.cue.cueNum + " " + row.cue.buttonText : ""
                }
                Rectangle {
                    objectName: "startMark"
                    width: parent.width
                    height: 1
                    color: "darkgoldenrod"
                    visible: row.index === root.startIndex
                }
                Rectangle {
                    objectName: "endMark"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "darkgoldenrod"
                    visible: row.index === root.endIndex
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse)
                            root.pickRow(row.index);
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
