// A patch button for a source or socket: a title over a grey button with its text, and optionally a stereo
// link bar, a colour bar and the source type's icon.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property bool showStereoLink: false
    property bool showColorIndicator: false
    property bool showTitle: true
    property bool showTypeIcon: false
    property string titleText: ""
    property color colorIndicator: "transparent"
    property string buttonText: ""
    property bool socketExists: true
    property int sourceType: 0
    property bool userPermissionEnabled: true
    property real buttonRadius: 0
    readonly property string typeIcon: ({
            1: "qrc:/IOIconLocal",
            2: "qrc:/IOIconZline",
            3: "qrc:/IOIconUSB",
            4: "qrc:/IOIconIO",
            19: "qrc:/IOIconSigGen"
        })[sourceType] || ""

    signal userPermissionBlocked
    signal action

    Text {
        id: title
        anchors.bottom: button.top
        anchors.horizontalCenter: root.showStereoLink ? button.right : button.horizontalCenter
        visible: root.showTitle
        text: root.titleText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }
    Rectangle {
        id: link
        visible: root.showStereoLink
        anchors.verticalCenter: button.verticalCenter
        x: button.x + button.width / 2
        width: root.width / 2
        height: button.height / 2
        color: "black"
    }
    Rectangle {
        id: button
        anchors.centerIn: parent
        width: 0.9 * root.width
        height: Math.min(0.95 * root.height, Math.max(theme.common.buttonHeight, root.width / 2))
        radius: root.buttonRadius
        color: root.socketExists ? "#505050" : "#222222"

        Rectangle {
            id: colourBar
            visible: root.showColorIndicator
            anchors.bottom: parent.top
            width: parent.width
            height: 4
            color: Qt.darker(root.colorIndicator, 2)

            Rectangle {
                x: parent.width / 3
                width: parent.width / 3
                height: parent.height
                color: root.colorIndicator
            }
        }
        VectorImage {
            anchors.fill: parent
            source: "qrc:/ZlineDisabled"
            visible: !root.socketExists
        }
        Text {
            anchors.fill: parent
            anchors.leftMargin: root.showTypeIcon ? 4 : 0
            anchors.rightMargin: root.showTypeIcon && root.typeIcon !== "" ? iconBox.width : 0
            horizontalAlignment: root.showTypeIcon ? Text.AlignLeft : Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.buttonText
            color: "white"
            fontSizeMode: Text.Fit
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        Item {
            id: iconBox
            visible: root.showTypeIcon && root.typeIcon !== ""
            anchors.right: parent.right
            width: 0.3 * parent.width
            height: parent.height

            Rectangle {
                width: 1
                height: parent.height
                color: "black"
            }
            Image {
                anchors.centerIn: parent
                width: 32
                height: 32
                sourceSize.width: 32
                sourceSize.height: 32
                // Its box's condition, not its visibility: a hidden page keeps the picture loaded.
                source: root.showTypeIcon ? root.typeIcon : ""
            }
        }
    }

    MouseArea {
        anchors.fill: button
        onReleased: {
            if (!containsMouse)
                return;
            if (root.userPermissionEnabled)
                root.action();
            else
                root.userPermissionBlocked();
        }
    }
}
