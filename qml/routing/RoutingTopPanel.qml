// The routing page in the processing page's upper area: the overview bank of routing strips or the
// detail page that the selected channel's type has open. Each channel type keeps its own page in a
// state machine of its own.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var selectedChannel: channelManager && channelManager.selected ? channelManager.selected.channel : null
    readonly property bool noChannelSelected: !selectedChannel || selectedChannel.uiChannelType === Channel.UNUSED
    readonly property bool isAudioSelectedChannel: !!selectedChannel && selectedChannel.isAudioChannel
    property var channels: null
    // Where the panel lies in the window, for the popups that cover it.
    readonly property point globalCoordinates: {
        // Read so that the position follows a change of the panel's or the window's size.
        const dependencies = [width, height, mainWindow.width, mainWindow.height];
        return dependencies.length ? mapToItem(null, 0, 0) : Qt.point(0, 0);
    }
    readonly property real globalCoordinatesX: globalCoordinates.x
    readonly property real globalCoordinatesY: globalCoordinates.y
    readonly property var activeMachine: machineFor(selectedChannel ? selectedChannel.uiChannelType : Channel.INVALID)
    readonly property bool showingRoutingOverview: activeMachine.showingRoutingOverview
    readonly property bool showingSettings: activeMachine.showingSettings
    readonly property bool showingSendDetails: activeMachine.showingSendDetails
    readonly property bool showingMatrixSouces: activeMachine.showingMatrixSources
    readonly property bool showingDcaMuteDetails: activeMachine.showingDcaMuteDetails
    readonly property bool showingDcaMuteGroupAssignFromStrip: activeMachine.showingDcaMuteGroupAssignFromStrip
    readonly property real panelWidthFactor: width / 2048
    readonly property real panelHeightFactor: height / 1416
    readonly property real cornerRadius: 10 * panelWidthFactor
    readonly property int horizontalGap: Math.round(10 * panelWidthFactor)
    readonly property int verticalGap: Math.round(10 * panelHeightFactor)
    // The pages' own memory: the overview strip touched last and the send list's scroll offset.
    property int selectedChannelIndex: -1
    property real sendsDetailContentX: 0
    readonly property bool isDcaSelected: !!selectedChannel && selectedChannel.uiChannelType === Channel.DCA
    readonly property bool isMuteGroupSelected: !!selectedChannel && selectedChannel.uiChannelType === Channel.MUTEGROUP
    readonly property var parentContainerChannels: {
        if (!channelManager)
            return emptyList;
        if (isDcaSelected)
            return channelManager.dcaChannels;
        if (isMuteGroupSelected)
            return channelManager.muteGroupChannels;
        return emptyList;
    }
    readonly property int parentContainerChannelIndex: parentContainerChannels && parentContainerChannels.indexOf ? parentContainerChannels.indexOf(selectedChannel) : -1
    readonly property var machines: [inputMachine, groupMachine, auxMachine, matrixMachine, mainLRMachine, fxSendMachine, fxReturnMachine, duvSendMachine, duvReturnMachine, dcaMachine, muteGroupMachine, otherMachine]
    readonly property alias pageLoader: pageLoader
    readonly property alias overviewLoader: overviewLoader
    readonly property bool overviewPageShown: activeMachine.page === "overview"
    // The loader of the page the active machine shows: the overview's, or the detail pages'.
    readonly property var shownLoader: overviewPageShown ? overviewLoader : pageLoader
    readonly property var loadedPage: pageLoader.item
    // The detail page's document; none while the overview shows, which a loader of its own keeps.
    readonly property string pageSource: {
        switch (activeMachine.page) {
        case "settings":
            return "qrc:/RoutingSettings.qml";
        case "dcaMuteBank":
            return "qrc:/RoutingDcaMuteBankGroup.qml";
        case "assignFromStrip":
            return "qrc:/DcaMuteGroupAssign.qml";
        case "matrixSources":
            return "qrc:/MatrixSources.qml";
        case "sends":
            return "qrc:/SendsDetail.qml";
        }
        return "";
    }

    signal scrollToGroupSignal(int scrollIndex, int scrollGroupSize)
    signal routingOverviewStripClicked

    function machineFor(type) {
        switch (type) {
        case Channel.INPUT:
            return inputMachine;
        case Channel.GROUP:
            return groupMachine;
        case Channel.AUX:
            return auxMachine;
        case Channel.MATRIX:
            return matrixMachine;
        case Channel.MAIN_LR:
            return mainLRMachine;
        case Channel.FX_SEND:
            return fxSendMachine;
        case Channel.FX_RETURN:
            return fxReturnMachine;
        case Channel.DUV_SEND:
            return duvSendMachine;
        case Channel.DUV_RETURN:
            return duvReturnMachine;
        case Channel.DCA:
            return dcaMachine;
        case Channel.MUTEGROUP:
            return muteGroupMachine;
        }
        return otherMachine;
    }
    function selectSettings() {
        activeMachine.settingsClickedSignal();
    }
    function selectMatrixSources() {
        activeMachine.matrixSourcesClickedSignal();
    }
    function selectDcaMuteGroup() {
        activeMachine.dcaMuteGroupClickedSignal();
    }
    function selectSends() {
        activeMachine.sendsClickedSignal();
    }
    function selectDcaMuteGroupStripRouting() {
        activeMachine.dcaMuteGroupStripRoutingClickedSignal();
    }
    function deselect() {
        activeMachine.backClicked();
    }
    // The membership driver of an audio channel for the selected DCA or mute group; null otherwise.
    function assignDriverOf(audioChannel) {
        if (!audioChannel)
            return null;
        if (isDcaSelected)
            return audioChannel.dcaBfAssignDriver || null;
        if (isMuteGroupSelected)
            return audioChannel.muteGroupBfAssignDriver || null;
        return null;
    }
    function getChannelState(audioChannel) {
        if (!isDcaSelected && !isMuteGroupSelected)
            return null;
        const driver = assignDriverOf(audioChannel);
        return driver ? (driver.value & (1 << (selectedChannel.channelNumber - 1))) !== 0 : false;
    }
    function setChannelToggleState(audioChannel, state, buttonItem) {
        const driver = assignDriverOf(audioChannel);
        if (driver)
            driver.setAssignState(state, selectedChannel.channelNumber - 1);
    }

    ListModel {
        id: emptyList
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            for (const machine of root.machines)
                machine.cleanupSignal();
        }
    }

    RoutingGuiStateMachine {
        id: inputMachine
        objectName: "inputMachine"
    }
    RoutingGuiStateMachine {
        id: groupMachine
        objectName: "groupMachine"
    }
    RoutingGuiStateMachine {
        id: auxMachine
        objectName: "auxMachine"
    }
    RoutingGuiStateMachine {
        id: matrixMachine
        objectName: "matrixMachine"
    }
    RoutingGuiStateMachine {
        id: mainLRMachine
        objectName: "mainLRMachine"
    }
    RoutingGuiStateMachine {
        id: fxSendMachine
        objectName: "fxSendMachine"
    }
    RoutingGuiStateMachine {
        id: fxReturnMachine
        objectName: "fxReturnMachine"
    }
    RoutingGuiStateMachine {
        id: duvSendMachine
        objectName: "duvSendMachine"
    }
    RoutingGuiStateMachine {
        id: duvReturnMachine
        objectName: "duvReturnMachine"
    }
    RoutingGuiStateMachine {
        id: dcaMachine
        objectName: "dcaMachine"
    }
    RoutingGuiStateMachine {
        id: muteGroupMachine
        objectName: "muteGroupMachine"
    }
    RoutingGuiStateMachine {
        id: otherMachine
        objectName: "otherMachine"
    }

    // The overview bank, made once and kept while a detail page shows over it: made anew on each return,
    // it cost a quarter of a second of strips. Hidden, it holds its bank and takes up the panel's list, the
    // selection and its place again when it shows.
    FinishingLoader {
        id: overviewLoader

        // The overview finds the panel and its memory here by name.
        readonly property Item routingTopPanel: root
        property alias selectedChannelIndex: root.selectedChannelIndex

        objectName: "routingOverviewLoader"
        anchors.fill: parent
        asynchronous: true
        wantedSource: "qrc:/RoutingOverviewPage.qml"
        wantedVisible: root.overviewPageShown
        // Asked for once the loader is complete: what it started before, its completion finishes in the
        // step that made the panel, the whole overview and its strips in one hold of the GUI thread.
        wantedActive: false
        Component.onCompleted: wantedActive = true
    }
    // The detail page finds the panel, its memory, the selected channel and the DCA or mute-group
    // membership test here by name.
    FinishingLoader {
        id: pageLoader

        readonly property Item routingTopPanel: root
        property alias selectedChannelIndex: root.selectedChannelIndex
        property alias sendsDetailContentX: root.sendsDetailContentX
        // The selection a page reads is the one it was made for until it is made: a page still being made
        // when the selection moves on is finished at once (see FinishingLoader), and a repeater of it
        // whose rows the new channel empties in that moment meets a row it had asked for and no longer
        // has. Once made, the page follows the selection as its bindings do, then gives way to the next.
        readonly property bool making: status === Loader.Loading
        property var madeFor: null
        property var madeForContainer: null
        property int madeForContainerIndex: -1
        readonly property var channel: making ? madeFor : root.selectedChannel
        readonly property var parentContainerChannels: making ? madeForContainer : root.parentContainerChannels
        readonly property int parentContainerChannelIndex: making ? madeForContainerIndex : root.parentContainerChannelIndex

        function getChannelState(audioChannel) {
            return root.getChannelState(audioChannel);
        }

        objectName: "routingPageLoader"
        anchors.fill: parent
        asynchronous: true
        wantedSource: root.pageSource
        onLoaded: {
            const page = root.loadedPage;
            if (page.isPopup !== undefined)
                page.isPopup = false;
            if (page.setChannelToggleState)
                page.setChannelToggleState.connect(root.setChannelToggleState);
        }

        Binding {
            target: pageLoader
            property: "madeFor"
            when: !pageLoader.making
            value: root.selectedChannel
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: pageLoader
            property: "madeForContainer"
            when: !pageLoader.making
            value: root.parentContainerChannels
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: pageLoader
            property: "madeForContainerIndex"
            when: !pageLoader.making
            value: root.parentContainerChannelIndex
            restoreMode: Binding.RestoreNone
        }
    }
}
