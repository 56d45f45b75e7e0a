// One segment of a horizontal selection list: the highlight of the current segment, an optional icon
// and the text. The loader that holds it offers the segment's values.
import QtQuick
import VODaz

Item {
    id: root

    readonly property var host: parent
    readonly property bool selected: host.selected
    readonly property string buttonText: host.buttonText
    readonly property string buttonIcon: host.buttonIcon
    readonly property bool includeIcon: host.includeIcon
    readonly property real itemRadius: host.itemRadius
    readonly property bool isCenterText: host.isCenterText
    readonly property string fontFamily: host.fontFamily
    readonly property int fontPixelSize: Math.max(1, host.fontPixelSize)

    anchors.fill: parent

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        anchors.margins: 3 * heightScalingFactor
        visible: root.selected
        border.width: 1
        border.color: "black"
        radius: root.itemRadius
        color: "#262c31"
        gradient: theme.colors.buttonGradient
    }

    Row {
        objectName: "iconRow"
        anchors.fill: parent
        anchors.leftMargin: 0.1 * root.width
        visible: !root.isCenterText

        VectorImage {
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            width: 0.4 * root.height
            height: width
            imageWidth: 32
            imageHeight: 32
            visible: root.includeIcon
            source: root.includeIcon ? root.buttonIcon : ""
        }

        Item {
            objectName: "spacer"
            width: 0.05 * parent.width
            height: parent.height
            visible: root.includeIcon
        }

        Text {
            objectName: "text"
            width: 0.8 * parent.width - 0.5 * parent.height
            height: parent.height
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            text: root.buttonText
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
            color: root.selected ? "white" : "lightgrey"
        }
    }

    Text {
        objectName: "centredText"
        anchors.centerIn: parent
        visible: root.isCenterText
        text: root.buttonText
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
        color: root.selected ? "white" : "lightgrey"
    }
}
