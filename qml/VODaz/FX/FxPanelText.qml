// The title ("FX-" and the selected channel's number) or the running preset's name of a classic FX
// panel, centred in its region. The name shrinks to fit down to the panel's minimum; the title keeps its
// size however long it is.
import QtQuick
import ConnectionInterfaceSingleton

Text {
    id: label

    property var holder: null
    property bool isTitle: false
    property real minimumSize: theme.font.smallerThanNormalPixelSize
    readonly property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null

    text: isTitle ? "FX-" + (channel ? channel.channelNumber : "") : (holder && holder.presetNameDriver ? holder.presetNameDriver.text : "")
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: theme.font.normalFamily
    font.pixelSize: theme.font.largePixelSize
    fontSizeMode: isTitle ? Text.FixedSize : Text.Fit
    minimumPixelSize: minimumSize
    elide: Text.ElideMiddle
    color: "white"
}
