// The "View" popup of a DCA or mute-group tile: the assignment page of that group in popup form, placed
// over the routing page, which it follows; it blocks the rest of the window.
import QtQuick
import VODaz

Item {
    id: root

    // The routing page it covers.
    property var routingPanel: null
    property real leftMargin: routingPanel ? routingPanel.globalCoordinatesX : 0
    property real topMargin: routingPanel ? routingPanel.globalCoordinatesY : 0
    property real popupWidth: routingPanel ? routingPanel.width : 0
    property real popupHeight: routingPanel ? routingPanel.height : 0
    property bool isDca: true
    property var parentContainerChannels: null
    property int parentContainerChannelIndex: 0
    // The tab shown: given by the opener, so that a popup shown again in this one starts where a new one
    // would.
    property alias currentSubPage: assign.currentSubPage
    readonly property var channel: parentContainerChannels ? parentContainerChannels.get(parentContainerChannelIndex) || null : null
    readonly property int groupBit: channel ? channel.channelNumber - 1 : 0
    readonly property alias assign: assign

    function assignDriverOf(audioChannel) {
        if (!audioChannel)
            return null;
        return (isDca ? audioChannel.dcaBfAssignDriver : audioChannel.muteGroupBfAssignDriver) || null;
    }
    // The assignment page finds this by name.
    function getChannelState(audioChannel) {
        const driver = assignDriverOf(audioChannel);
        return !!driver && (driver.value & (1 << groupBit)) !== 0;
    }
    // The popup frame's loader closes the popup.
    // qmllint disable
    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup();
    }

    // qmllint enable
    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    DcaMuteGroupAssign {
        id: assign
        objectName: "popupAssign"
        x: root.leftMargin
        y: root.topMargin
        width: root.popupWidth
        height: root.popupHeight
        isPopup: true
        channel: root.channel
        onSetChannelToggleState: (audioChannel, state, buttonItem) => {
            const driver = root.assignDriverOf(audioChannel);
            if (driver)
                driver.setAssignState(state, root.groupBit);
        }
    }
}
