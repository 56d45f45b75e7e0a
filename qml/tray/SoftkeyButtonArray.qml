// The soft keys of an array strip, one row per key: the key and, below it, what the key does or its
// number.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property var channel: null
    property real roundRadius: 10
    property bool showText: true
    property bool showNumbers: false
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property int count: channel && channel.channels ? channel.channels.count : 0

    function keyText(key) {
        if (!showText || !key)
            return "";
        if (root.state === "extended") {
            let text = key.typeString;
            if (key.subtypeString !== "")
                text += "<br>" + key.subtypeString;
            if (key.valueString !== "")
                text += "<br>" + key.valueString;
            return text;
        }
        if (showNumbers)
            return key.channelNumberString;
        return key.valueString !== "" ? key.valueString : key.typeString;
    }

    anchors.fill: parent

    DelegateRepeater {
        rows: root.count

        Item {
            id: row

            required property int index
            // No key once the array goes: the rows are read once more before they go.
            readonly property var key: root.channel && root.channel.channels ? root.channel.channels.get(index) : null

            y: index * (root.height / root.count)
            width: root.width
            height: root.height / root.count

            SoftKeyButton {
                id: button
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(row.width, Math.round(100 * GuiSettings.widthScalingFactor))
                height: Math.round(70 * GuiSettings.heightScalingFactor)
                channel: row.key
                roundRadius: root.roundRadius
            }
            Text {
                anchors.top: button.bottom
                anchors.topMargin: (root.state === "extended" ? 0.15 : 0.05) * button.height
                width: row.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 0.75
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.fontPixelSize
                visible: root.showText
                text: root.keyText(row.key)
            }
        }
    }
}
