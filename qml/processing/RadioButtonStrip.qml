// A row or column of picture buttons of which the one whose value the driver holds is lit; a release on a
// button writes its value. With forceAllOn every button shows lit (or its "all" picture where it has one).
pragma ComponentBehavior: Bound
import QtQuick
import VODaz

Item {
    id: root

    // Rows {driverVal, switchOn, switchOff, optional switchAll}.
    property var model: [{
            "driverVal": 0,
            "switchOn": "",
            "switchOff": ""
        }, {
            "driverVal": 1,
            "switchOn": "",
            "switchOff": ""
        }]
    property var driver: QtObject {
        property int value: 0
    }
    property bool vertical: false
    property bool forceAllOn: false
    property bool pressClearsForceAllOn: false
    readonly property int count: model ? model.length : 0
    property real buttonWidth: vertical || count === 0 ? width : width / count
    property real buttonHeight: !vertical || count === 0 ? height : height / count
    property real buttonStride: vertical ? buttonHeight : buttonWidth
    readonly property int driverValue: driver ? driver.value : 0

    function pictureOf(row) {
        if (forceAllOn && row.switchAll !== undefined)
            return row.switchAll;
        return (driverValue === row.driverVal || forceAllOn) ? row.switchOn : row.switchOff;
    }

    DelegateRepeater {
        rows: root.model

        Image {
            id: button

            required property var modelData
            required property int index

            objectName: "stripButton" + button.index
            x: root.vertical ? 0 : button.index * root.buttonStride
            y: root.vertical ? button.index * root.buttonStride : 0
            width: root.buttonWidth
            height: root.buttonHeight
            sourceSize.width: Math.max(1, Math.round(button.width))
            sourceSize.height: Math.max(1, Math.round(button.height))
            source: root.pictureOf(button.modelData)

            MouseArea {
                id: area

                anchors.fill: parent
                onReleased: {
                    if (!area.containsMouse || !root.driver)
                        return;
                    if (root.pressClearsForceAllOn)
                        root.forceAllOn = false;
                    root.driver.value = button.modelData.driverVal;
                }
            }
        }
    }
}
