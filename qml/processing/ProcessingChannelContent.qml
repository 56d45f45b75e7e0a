// The processing screen of the channel tab, for the selected channel: the preamp screen of an audio
// channel with the FX rack over it for an FX channel and the soft-key setup for a soft key, or the
// assignment screen of a DCA or mute group.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

ProcessingScreenPlace {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var channel: channelManager && channelManager.selected ? channelManager.selected.channel : null
    readonly property int channelType: channel ? channel.uiChannelType : Channel.INVALID
    readonly property bool isDca: channelType === Channel.DCA
    readonly property bool isAssignScreen: isDca || channelType === Channel.MUTEGROUP
    readonly property alias preampPlace: processingPreampContent
    readonly property alias fxContainerLoader: fxContainerLoader
    readonly property alias softKeyLoader: softKeyLoader
    readonly property alias assignLoader: assignLoader

    // The membership driver of an audio channel for the DCA or mute group shown; null for any other.
    function assignDriverOf(audioChannel) {
        if (!audioChannel || !isAssignScreen)
            return null;
        return (isDca ? audioChannel.dcaBfAssignDriver : audioChannel.muteGroupBfAssignDriver) || null;
    }
    function groupBit() {
        return channel ? channel.channelNumber - 1 : 0;
    }
    function getChannelState(audioChannel) {
        const driver = assignDriverOf(audioChannel);
        return driver ? (driver.value & (1 << groupBit())) !== 0 : false;
    }
    function setChannelToggleState(audioChannel, state, buttonItem) {
        const driver = assignDriverOf(audioChannel);
        if (driver)
            driver.setAssignState(state, groupBit());
    }

    ProcessingScreenPlace {
        id: processingPreampContent
        objectName: "processingPreampContent"
        anchors.fill: parent
        screenSource: "qrc:/ProcessingPreampContent.qml"
        visible: !!root.channel && !root.isAssignScreen && !softKeyLoader.active
    }
    // The FX rack of an FX channel, over the preamp screen: made while FX channels are selected, also
    // while another tab hides it, with this screen's sizes and state.
    FinishingLoader {
        id: fxContainerLoader
        objectName: "fxContainerLoader"
        anchors.fill: parent
        wantedActive: !!root.channel && root.channel.isFXChannel
        wantedVisible: active
        // By address: the rack's documents load only when an FX channel is first selected.
        wantedSource: "qrc:/FxContainerPage.qml"
        onLoaded: {
            item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor);
            item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor);
            item.cornerRadius = Qt.binding(() => root.cornerRadius);
            item.horizontalGap = Qt.binding(() => root.horizontalGap);
            item.verticalGap = Qt.binding(() => root.verticalGap);
            item.state = Qt.binding(() => root.state);
        }
    }
    FinishingLoader {
        id: softKeyLoader
        objectName: "softKeyChannelContentLoader"
        anchors.fill: parent
        wantedActive: root.channelType === Channel.SOFTKEY || root.channelType === Channel.SOFTKEY_ARRAY
        wantedVisible: active
        wantedSource: "qrc:/SoftKeyChannelContent.qml"
        onLoaded: {
            item.objectName = "softKeyChannelContent";
            item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor);
            item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor);
            item.cornerRadius = Qt.binding(() => root.cornerRadius);
            item.horizontalGap = Qt.binding(() => root.horizontalGap);
            item.verticalGap = Qt.binding(() => root.verticalGap);
        }
    }
    // The assignment screen finds the group list, its row and the membership test here by name.
    FinishingLoader {
        id: assignLoader

        readonly property var parentContainerChannels: root.channelManager ? (root.isDca ? root.channelManager.dcaChannels : root.channelManager.muteGroupChannels) : null
        readonly property int parentContainerChannelIndex: parentContainerChannels && root.channel ? parentContainerChannels.indexOf(root.channel) : -1

        function getChannelState(audioChannel) {
            return root.getChannelState(audioChannel);
        }

        objectName: "dcaMuteGroupAssignLoader"
        anchors.fill: parent
        asynchronous: true
        wantedActive: root.isAssignScreen
        wantedSource: "qrc:/DcaMuteGroupAssign.qml"
        onLoaded: {
            item.isPopup = false;
            item.setChannelToggleState.connect(root.setChannelToggleState);
        }
    }
}
