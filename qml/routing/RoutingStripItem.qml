// One channel's routing strip: its name plate over a summary of its routing (settings, DCA and
// mute-group memberships, sends or a matrix's sources). On the processing page's left it is the selected
// channel's side panel, whose elements switch between the routing page's detail pages.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: root

    property var channel: null
    property bool isSidePanel: false
    // The routing page whose open page the side panel's elements show; none for the overview's strips.
    property var routingPanel: null
    // Out of sight as a whole (the overview under a detail page): its send grids make no new cells until
    // it shows again.
    property bool held: false
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property bool isSelectedChannel: !isSidePanel && !!channel && !!selection && selection.channel === channel
    readonly property real borderWidth: Math.min(3, 0.02 * width)
    readonly property int channelType: channel ? channel.uiChannelType : Channel.INVALID
    // Read from the channel itself: a strip given another channel must not pair the new channel with the
    // old one's type.
    readonly property bool isStripVisible: {
        if (!channel || !channel.isValid)
            return false;
        switch (channel.uiChannelType) {
        case Channel.FX_SEND:
        case Channel.FX_RETURN:
        case Channel.DUV_SEND:
        case Channel.DUV_RETURN:
            return channel.stripIsVisible;
        case Channel.SOFTKEY:
        case Channel.SOFTKEY_ARRAY:
        case Channel.SPACER:
            return false;
        }
        return true;
    }
    readonly property string contentSource: {
        switch (channelType) {
        case Channel.INPUT:
        case Channel.AUX:
        case Channel.GROUP:
        case Channel.FX_RETURN:
        case Channel.FX_SEND:
        case Channel.DUV_RETURN:
        case Channel.DUV_SEND:
        case Channel.MATRIX:
        case Channel.MAIN_LR:
            return "qrc:/AudioRoutingOverview.qml";
        case Channel.DCA:
        case Channel.MUTEGROUP:
            return "qrc:/DcaMuteGroupStripOverview.qml";
        }
        return "";
    }
    readonly property bool showingSettings: isSidePanel && !!routingPanel && routingPanel.showingSettings
    readonly property bool showingSendDetails: isSidePanel && !!routingPanel && routingPanel.showingSendDetails
    readonly property bool showingMatrixSources: isSidePanel && !!routingPanel && routingPanel.showingMatrixSouces
    readonly property bool showingDcaMuteDetails: isSidePanel && !!routingPanel && routingPanel.showingDcaMuteDetails
    readonly property alias content: content

    signal sendsClickedSignal
    signal dcaMuteGroupClickedSignal
    signal settingsClickedSignal
    signal matrixSourcesClickedSignal
    signal dcaMuteGroupStripClickedSignal
    signal backgroundClickedSignal

    visible: isStripVisible

    // A release on the strip's free area.
    MouseArea {
        objectName: "stripBackground"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.backgroundClickedSignal();
        }
    }
    ChannelNamePlate {
        id: namePlate
        objectName: "stripNamePlate"
        x: root.borderWidth
        y: root.borderWidth
        width: root.width - 2 * root.borderWidth
        height: root.isSidePanel ? 0 : Math.round(70 * heightScalingFactor)
        visible: !root.isSidePanel
        channel: root.channel
    }
    // The content finds its strip here by name.
    FinishingLoader {
        id: content

        readonly property Item strip: root

        objectName: "stripContent"
        x: root.borderWidth
        y: namePlate.y + namePlate.height + (root.isSidePanel ? 0 : root.borderWidth)
        width: root.width - 2 * root.borderWidth
        height: root.height - y - root.borderWidth
        wantedSource: root.isStripVisible ? root.contentSource : ""
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#00FF00"
        border.width: root.borderWidth
        visible: root.isSelectedChannel
    }
}
