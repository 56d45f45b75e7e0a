// The dialog for typing a console's address; it starts with the last host connected to.
import QtQuick
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Item {
    id: root

    readonly property alias hostInput: hostInput

    signal closed(bool ok, string hostname)

    function accept() {
        root.closed(true, hostInput.text);
    }

    onVisibleChanged: {
        if (visible) {
            hostInput.text = PersistentLocalSettings.lastConnectedHost.value;
            // Selected, so an address typed takes its place; a key that moves the cursor keeps it to edit.
            hostInput.selectAll();
            hostInput.forceActiveFocus();
            Qt.inputMethod.show();
        } else {
            Qt.inputMethod.hide();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.8)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
    Rectangle {
        id: box

        readonly property real rowHeight: height / 4

        x: (root.width - width) / 2
        y: root.height / 4
        width: 0.4 * root.height
        height: 0.277 * root.height
        color: "white"
        border.color: "black"
        border.width: 1
        radius: 20 / 1344 * root.height

        Text {
            id: prompt
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 2 * box.rowHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "black"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: "Enter Mixer IP Address\n(Setup > Network Setup)"
        }
        Rectangle {
            anchors.top: prompt.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.85
            height: box.rowHeight * 0.7
            color: "white"
            border.color: "#888888"
            border.width: 1

            TextInput {
                id: hostInput
                objectName: "hostInput"
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                color: "black"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                onAccepted: root.accept()
            }
        }
        Rectangle {
            anchors.bottom: buttons.top
            width: parent.width
            height: 1
            color: "#006666"
        }
        Row {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            height: box.rowHeight

            // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "name": "cancelButton",
                        "text": "Cancel",
                        "ok": false
                    }, {
                        "name": "okButton",
                        "text": "OK",
                        "ok": true
                    }]

                Item {
                    id: button

                    required property var modelData

                    objectName: modelData.name
                    width: buttons.width / 2
                    height: buttons.height

                    Rectangle {
                        anchors.fill: parent
                        color: Qt.rgba(0, 0.4, 0.4, 0.5)
                        visible: buttonArea.pressed
                    }
                    Rectangle {
                        anchors.left: parent.left
                        width: 1
                        height: parent.height
                        color: "#006666"
                        visible: button.modelData.ok
                    }
                    Text {
                        anchors.centerIn: parent
                        color: "#007AFF"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        text: button.modelData.text
                    }
                    MouseArea {
                        id: buttonArea
                        anchors.fill: parent
                        onClicked: button.modelData.ok ? root.accept() : root.closed(false, "")
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    Keys.onEscapePressed: root.closed(false, "")
}
