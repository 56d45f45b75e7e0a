// A row or column of LED pictures over a panel: each LED lights from its own dB mark of a driver's gain,
// with the off and on pictures of the pair it names. One source serves the module and the resource root.
import QtQuick
import VODaz

Item {
    id: root

    property var driver: defaultDriver
    property ListModel valuemodel: defaultValues
    property ListModel ledModel: defaultLeds
    property real ledWidth: 10
    property real ledHeight: 10
    property bool vertical: false
    property real ledStride: vertical ? ledHeight : ledWidth
    property real driverOffset: 0

    QtObject {
        id: defaultDriver

        property int gain: 10
    }

    ListModel {
        id: defaultValues

        ListElement {
            value: -20
            ledIndex: 0
        }
        ListElement {
            value: -10
            ledIndex: 0
        }
        ListElement {
            value: -5
            ledIndex: 1
        }
        ListElement {
            value: 0
            ledIndex: 1
        }
        ListElement {
            value: 5
            ledIndex: 1
        }
        ListElement {
            value: 10
            ledIndex: 2
        }
        ListElement {
            value: 20
            ledIndex: 2
        }
    }

    ListModel {
        id: defaultLeds

        ListElement {
            ledOff: ""
            ledOn: ""
        }
    }

    // The delegates read the meter by its id, which the linter takes for an unqualified name.
    // qmllint disable unqualified
    DelegateRepeater {
        rows: root.valuemodel

        row: Item {
            id: led

            required property int index
            required property real value
            required property int ledIndex
            // A pair the LED list does not hold, or no driver at all, shows no picture.
            readonly property var pair: root.ledModel && ledIndex >= 0 && ledIndex < root.ledModel.count ? root.ledModel.get(ledIndex) : null
            readonly property bool lit: root.driver ? root.driver.gain / 256 + root.driverOffset >= value : false

            objectName: "led" + index
            x: root.vertical ? 0 : root.ledStride * index
            y: root.vertical ? root.ledStride * index : 0
            width: root.ledWidth
            height: root.ledHeight

            Image {
                anchors.fill: parent
                source: !led.pair || !root.driver ? "" : led.lit ? led.pair.ledOn : led.pair.ledOff
                sourceSize.width: Math.max(1, Math.ceil(led.width))
                sourceSize.height: Math.max(1, Math.ceil(led.height))
            }
        }
    }
    // qmllint enable unqualified
}
