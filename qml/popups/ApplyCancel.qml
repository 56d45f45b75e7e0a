// The "Apply" and "Cancel" pair of an editor with pending changes, either side of the centre.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    property real buttonWidth: parent ? parent.width / 3 : 0
    property real buttonHeight: parent ? parent.height : 0
    property bool en: true
    property real centreSpacing: buttonHeight / 2

    signal applySignal
    signal cancelSignal

    width: parent ? parent.width : 2 * (buttonWidth + centreSpacing)
    height: buttonHeight

    Repeater {
        model: [{
                "name": "applyButton",
                "text": "Apply",
                "apply": true
            }, {
                "name": "cancelButton",
                "text": "Cancel",
                "apply": false
            }]

        // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
        // qmllint disable unqualified
        Rectangle {
            id: button

            required property var modelData

            objectName: modelData.name
            x: modelData.apply ? root.width / 2 - root.centreSpacing - width : root.width / 2 + root.centreSpacing
            width: root.buttonWidth
            height: root.buttonHeight
            color: "white"
            enabled: root.en
            opacity: enabled ? 1 : 0.5

            Text {
                anchors.centerIn: parent
                color: button.enabled ? (button.modelData.apply ? appColours.kxGreen : appColours.kxRed) : "lightgrey"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                text: button.modelData.text
            }
            MouseArea {
                anchors.fill: parent
                onPressed: button.modelData.apply ? root.applySignal() : root.cancelSignal()
            }
        }
        // qmllint enable unqualified
    }
}
