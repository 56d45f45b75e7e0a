// A value box drawn as a picture, with the value text and a thin value bar along its bottom: dragged
// sideways it writes its driver's value between valueMin and valueMax, tapped it acts as a button.
import QtQuick
import VODaz

Item {
    id: root

    property var driver: internalDriver
    property real valueMin: 0
    property real valueMax: 1.0
    property string imageSource: ""
    property string imageSourceActive: ""
    property real deltaThreshold: 0
    property string text: ""
    property color textColor: "white"
    property Item valueTextItem: valueText
    property string fontFamily: ""
    property real fontPixelSize: 10
    property bool autoFontSize: false
    property real heightScalingFactor: 1.0
    property bool positionOverride: false
    property real valueBottomMargin: -5 * heightScalingFactor
    property bool containerMargins: true

    // An empty range has no position: nothing is drawn in the bar and nothing is written.
    readonly property bool rangeValid: valueMax !== valueMin

    signal valueWillChange(var value)
    signal valueChanged(var value)
    signal buttonClicked

    QtObject {
        id: internalDriver

        property real value: 0
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.driver]
    }
    // qmllint enable

    Image {
        anchors.fill: parent
        source: root.imageSource
        visible: !mouseArea.pressed
    }
    Image {
        anchors.fill: parent
        source: root.imageSourceActive
        visible: mouseArea.pressed
    }

    Item {
        id: box

        anchors.fill: parent
        anchors.leftMargin: root.containerMargins ? 0.1 * root.width : 0
        anchors.rightMargin: root.containerMargins ? 0.1 * root.width : 0
        anchors.topMargin: root.containerMargins ? 0.0875 * root.width : 0
        anchors.bottomMargin: root.containerMargins ? 0.0875 * root.width : 0

        readonly property real barRadius: 0.04 * width
        readonly property real barMargin: Math.round(barRadius / 3)
        readonly property real barBottomMargin: root.positionOverride ? root.valueBottomMargin : barMargin
        readonly property real barHeight: Math.round(12 * root.heightScalingFactor)
        readonly property real barFullWidth: width - 2 * barMargin

        Text {
            id: valueText

            anchors.fill: parent
            anchors.bottomMargin: 0.1 * box.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeight: 0.8
            text: root.text
            color: root.textColor
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
            fontSizeMode: root.autoFontSize ? Text.Fit : Text.FixedSize
        }

        Rectangle {
            id: barBackground

            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: box.barMargin
            anchors.bottomMargin: box.barBottomMargin
            width: box.barFullWidth
            height: box.barHeight
            radius: box.barRadius
            color: "black"

            Rectangle {
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }
        }

        Rectangle {
            id: valueBar

            objectName: "valueBar"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: box.barMargin
            anchors.bottomMargin: box.barBottomMargin
            // A value outside the range (a slot not yet filled) fills the bar or leaves it empty, never more.
            width: root.driver && root.rangeValid ? Math.max(0, Math.min(1, (root.driver.value - root.valueMin) / (root.valueMax - root.valueMin))) * box.barFullWidth : 0
            height: box.barHeight
            radius: box.barRadius
            color: "#a5a5a5"
            clip: true
            visible: width > 0

            Rectangle {
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }

            Rectangle {
                id: face

                anchors.fill: parent
                anchors.leftMargin: 0.02 * barBackground.width
                anchors.topMargin: 0.02 * barBackground.width
                radius: box.barRadius
                color: mouseArea.pressed ? Qt.rgba(1, 1, 0, 1) : "white"

                Rectangle {
                    width: parent.width
                    height: parent.height / 2
                    color: parent.color
                }
            }
        }

        MouseArea {
            id: mouseArea

            property real initialMouseX: 0
            property real initialMouseY: 0
            property real lastMouseX: 0
            property real lastMouseY: 0
            property real initialValue: 0
            property bool rangeChanging: false

            anchors.fill: parent

            onPressed: function (mouse) {
                initialMouseX = lastMouseX = mouse.x;
                initialMouseY = lastMouseY = mouse.y;
                initialValue = root.rangeValid && root.driver ? (root.driver.value - root.valueMin) / (root.valueMax - root.valueMin) : 0;
                rangeChanging = false;
            }
            onPositionChanged: function (mouse) {
                const absY = Math.abs(mouse.y - height / 2);
                const absDeltaY = Math.abs(mouse.y - lastMouseY);
                const deltaX = mouse.x - lastMouseX;
                if (Math.abs(mouse.x - initialMouseX) > root.deltaThreshold || Math.abs(mouse.y - initialMouseY) > root.deltaThreshold)
                    rangeChanging = true;
                if (rangeChanging && root.rangeValid && Math.abs(deltaX) > absDeltaY / 2) {
                    const scale = absY <= height / 2 ? 1 : 1 / Math.pow(2, absY / height / 2);
                    initialValue = Math.max(0, Math.min(1, initialValue + deltaX * scale / (4 * width)));
                    const value = root.valueMin + (root.valueMax - root.valueMin) * initialValue;
                    root.valueWillChange(value);
                    if (root.driver)
                        root.driver.value = value;
                    root.valueChanged(value);
                }
                lastMouseX = mouse.x;
                lastMouseY = mouse.y;
            }
            onReleased: {
                if (!rangeChanging)
                    root.buttonClicked();
                rangeChanging = false;
            }
        }
    }
}
