// The members of one DCA or mute group: every channel as a button, lit while it belongs to the group,
// on four tabs (inputs, mixes, FX, matrices) whose dot turns red while one of their channels belongs.
// Shown as the routing or processing page's assignment page, or inside the "View" popup.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    enum SubPage {
        Input,
        Mixes,
        FX,
        Matrices,
        Count
    }

    property bool isPopup: false
    // The group shown: the host's list and row, found by name.
    // qmllint disable unqualified
    property var channel: typeof parentContainerChannels !== "undefined" && parentContainerChannels && parentContainerChannelIndex >= 0 ? parentContainerChannels.get(parentContainerChannelIndex) || null : null
    // qmllint enable unqualified
    readonly property bool isDca: !!channel && channel.uiChannelType === Channel.DCA
    property int currentSubPage: DcaMuteGroupAssign.SubPage.Input
    // 150 x 90 units, less where the page is too small for the six rows of inputs under the grid's title
    // band (the band is the folder picture's, scaled to the grid's width).
    readonly property real gridBand: gridLoader.width * 1559 / 2869 * 65 / 476
    readonly property real buttonWidth: Math.min(Math.round(150 * widthScalingFactor), Math.floor(gridLoader.width / 8.5))
    readonly property real buttonHeight: Math.min(Math.round(90 * heightScalingFactor), Math.floor((gridLoader.height - gridBand) / 6.6))
    readonly property real containerBorderWidth: 3
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var tabLabels: ["Inputs", "Mixes", "FX", "Matrices"]
    readonly property var subPageSources: ["InputChannelsButtonsView.qml", "DcaMuteGroupMixesView.qml", "FXChannelsButtonsView.qml", "DcaMuteGroupMatricesView.qml"]
    // Whether some channel of each sub-page belongs to the group.
    readonly property var subPageHasMember: channelManager ? [hasMember(channelManager.configuredInputChannels), hasMember(channelManager.configuredAuxGroupChannels) || stateOf(channelManager.mainLRChannel), hasMember(channelManager.fxChannels), hasMember(channelManager.configuredMatrixChannels)] : [false, false, false, false]
    readonly property real titleHeight: isPopup ? Math.round(90 * heightScalingFactor) : 0
    readonly property real tabHeight: Math.round(70 * heightScalingFactor)
    readonly property alias gridLoader: gridLoader
    readonly property var loadedGrid: gridLoader.item
    readonly property alias permission: permission

    signal setChannelToggleState(var channel, bool state, var buttonItem)

    // The host's membership test, found by name.
    function stateOf(audioChannel) {
        // qmllint disable unqualified
        return !!audioChannel && typeof getChannelState === "function" && !!getChannelState(audioChannel);
    // qmllint enable unqualified
    }
    function hasMember(list) {
        if (!list)
            return false;
        for (let i = 0; i < list.count; ++i) {
            if (stateOf(list.get(i)))
                return true;
        }
        return false;
    }
    // The tab menu's labels and taps.
    function labelForIndex(index) {
        return tabLabels[index];
    }
    function selectTab(index) {
        currentSubPage = index;
    }

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN
    }
    // The popup's look: its picture, frame, title, close cross and the line under the tabs.
    VectorImage {
        anchors.fill: parent
        imageWidth: 1600
        imageHeight: 1000
        fillMode: Image.Stretch
        source: "qrc:/BriefsBackground"
        visible: root.isPopup
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: cornerRadius
        border.color: theme.colors.popup_border
        border.width: 2
        visible: root.isPopup
    }
    Text {
        objectName: "popupTitle"
        x: 2 * horizontalGap
        width: root.width / 2
        height: root.titleHeight
        verticalAlignment: Text.AlignVCenter
        visible: root.isPopup
        text: root.channel ? root.channel.shortDesignator + " Assign" : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }
    CrossCloseButton {
        objectName: "closeButton"
        x: root.width - width
        width: itemWidth
        height: root.titleHeight
        visible: root.isPopup
    }
    HorizontalTabMenuWithUnderline {
        id: tabs
        objectName: "subPageTabs"
        x: root.isPopup ? 2 * horizontalGap : 0
        y: root.titleHeight
        width: root.width - 2 * x
        height: root.tabHeight
        model: root.tabLabels.length
        selectedIndex: root.currentSubPage
        // The linter does not follow ids into a component handed to another document.
        // qmllint disable unqualified
        extraTabComponent: Component {
            // The member dot before the tab's label.
            Item {
                id: dotHost

                // The tab's index and label position, from the menu's loader.
                readonly property int dotTab: tabIndex
                readonly property real dotX: labelX

                Rectangle {
                    objectName: "memberDot"
                    x: dotHost.dotX - 2 * width
                    anchors.verticalCenter: parent.verticalCenter
                    width: GuiSettings.fontSettings.smallPixelSize * 0.6
                    height: width
                    radius: width / 2
                    color: root.subPageHasMember[dotHost.dotTab] ? "red" : "#323741"
                }
            }
        }
        // qmllint enable unqualified
    }
    Rectangle {
        objectName: "tabDivider"
        x: tabs.x
        y: tabs.y + tabs.height
        width: tabs.width
        height: 1
        color: theme.colors.popup_border
        visible: root.isPopup
    }
    // The grid finds its ground, the sizes and the membership test here by name.
    FinishingLoader {
        id: gridLoader

        readonly property string gridBackgroundSource: root.isPopup ? "" : "qrc:/FolderBackground"
        readonly property real buttonWidth: root.buttonWidth
        readonly property real buttonHeight: root.buttonHeight
        readonly property real containerBorderWidth: root.containerBorderWidth

        function getChannelState(audioChannel) {
            return root.stateOf(audioChannel);
        }

        objectName: "subPageLoader"
        clip: true
        x: tabs.x
        y: tabs.y + tabs.height + verticalGap
        width: tabs.width
        height: root.height - y - verticalGap
        wantedSource: "qrc:/" + root.subPageSources[root.currentSubPage]
        onLoaded: root.loadedGrid.setChannelButtonState.connect((audioChannel, state, buttonItem) => root.setChannelToggleState(audioChannel, state, buttonItem))
    }
    // On the page the grid's top band carries the group's name plate; it finds its list and row by name.
    FinishingLoader {
        id: platePlace

        readonly property var parentContainerChannels: root.channel && root.channelManager ? (root.isDca ? root.channelManager.dcaChannels : root.channelManager.muteGroupChannels) : null
        readonly property int parentContainerChannelIndex: parentContainerChannels ? parentContainerChannels.indexOf(root.channel) : -1
        readonly property real overlayHeight: root.loadedGrid && root.loadedGrid.overlayHeight !== undefined ? root.loadedGrid.overlayHeight : 0

        objectName: "groupPlate"
        x: gridLoader.x + gridLoader.width * 0.04
        y: gridLoader.y + (overlayHeight - height) / 2
        width: gridLoader.width * 0.2
        height: overlayHeight * 0.7
        wantedActive: !root.isPopup && !!root.channel
        wantedSource: "qrc:/ChannelInfoRect.qml"
    }
    UserPermissionBlocker {
        x: gridLoader.x
        y: gridLoader.y
        width: gridLoader.width
        height: gridLoader.height
        enabled: !permission.hasPermission
        text: permission.validateNoText()
    }
}
