// A context menu of buttons under an optional title, opened through the popup manager: at the pointer in
// desktop mode (upwards when it would reach below the window), centred in touch mode.
import QtQuick
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    readonly property bool desktopMode: !PersistentLocalSettings.doubleClickMenu.value
    property real buttonWidth: (desktopMode ? 160 : 256) * widthScalingFactor
    property real buttonHeight: (desktopMode ? 48 : 96) * heightScalingFactor
    property real buttonSpacing: desktopMode ? 0 : 32 * heightScalingFactor
    property real titleHeight: (desktopMode ? 64 : 32) * heightScalingFactor
    property real fadeVelocity: 6.0
    property bool showInTopRegion: false
    property bool showTitle: true
    property string titleText: ""
    property bool absolutePosition: desktopMode
    property point position: Qt.point(0, 0)
    property var menuItems: []
    readonly property int borderWidth: desktopMode ? 2 : 3
    readonly property alias frame: frame

    signal closed

    // Only a menu hosted by the popup manager has a parent that can close it: the host's loader.
    // qmllint disable
    function closePopup() {
        if (parent && parent.closePopup)
            parent.closePopup();
    }
    // qmllint enable
    function entryVisible(entry) {
        return entry.visible === undefined || entry.visible;
    }
    function entryEnabled(entry) {
        return entry.enabled === undefined || entry.enabled;
    }
    function choose(entry) {
        if (entry.action)
            entry.action();
        state = "hidden";
        closed();
        closePopup();
    }
    // Escape, asked for by the popup's frame: closes as a choice of nothing would.
    function cancel() {
        state = "hidden";
        closed();
        closePopup();
    }

    anchors.fill: parent
    state: "hidden"
    opacity: 0
    visible: opacity !== 0

    Rectangle {
        id: frame
        objectName: "menuFrame"

        readonly property real below: root.position.y + 1 + height > root.height

        x: root.absolutePosition ? root.position.x + 1 : (root.width - width) / 2
        y: root.absolutePosition ? (below ? root.position.y - (height + 1) : root.position.y + 1) : (root.height - height) / 2 + (root.showInTopRegion ? -1 : 1) * root.height / 4
        width: 1.171875 * root.buttonWidth
        height: content.height + root.buttonSpacing + 2 * root.borderWidth
        color: "black"
        gradient: root.desktopMode ? null : theme.colors.inverseBackgroundGradient
        border.color: "white"
        border.width: root.borderWidth
        radius: root.desktopMode ? 0 : 20 / 1344 * root.height

        // Presses on the frame between the buttons go nowhere.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Column {
            id: content
            y: root.borderWidth + root.buttonSpacing / 2
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.buttonSpacing

            Text {
                objectName: "menuTitle"
                width: root.buttonWidth
                height: root.titleHeight
                visible: root.showTitle && root.titleText !== ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: root.desktopMode ? "#888888" : "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                text: root.titleText
            }
            Item {
                width: root.buttonWidth
                height: 5
                visible: root.desktopMode && root.showTitle

                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.9
                    height: 1
                    color: "#666666"
                }
            }
            // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.menuItems

                StandardButton {
                    id: button

                    required property var modelData
                    readonly property bool entryEnabled: root.entryEnabled(modelData)

                    objectName: "menuButton_" + modelData.text
                    skin: root.desktopMode ? theme.common.desktopPopupButtonSkin : theme.common.popupButtonSkin
                    width: root.buttonWidth
                    height: root.buttonHeight
                    visible: root.entryVisible(modelData)
                    enabled: entryEnabled
                    opacity: entryEnabled ? 1 : 0.3
                    border.width: root.desktopMode ? 0 : 2
                    border.color: "white"
                    radius: root.desktopMode ? 0 : 10 * widthScalingFactor
                    fontColor: entryEnabled ? skin.textColor : Qt.darker(skin.textColor, 2)
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: modelData.text
                    onPressedSignal: root.choose(modelData)
                }
            }
        }
    }

    states: [
        State {
            name: "shown"
            PropertyChanges {
                target: root
                opacity: 1
            }
        },
        State {
            name: "hidden"
            PropertyChanges {
                target: root
                opacity: 0
            }
        }
    ]
    transitions: Transition {
        SmoothedAnimation {
            property: "opacity"
            velocity: root.fadeVelocity
        }
    }
}
