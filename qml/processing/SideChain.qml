// The side-chain column of the gate and compressor screens: the key source, chosen in a two-list popup,
// and the key filter's type and frequency with a one-band graph of it.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

TitledPanel {
    id: root

    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var selectedChannel: selection ? selection.channel : null
    property var sideChainPackage: selection && selection.channelDrivers && selection.channelDrivers.compDriverHolder ? selection.channelDrivers.compDriverHolder.compSideChainDriverPackage : null
    property var sideChainEQPackage: selection && selection.channelDrivers ? selection.channelDrivers.scCompDriverHolder : null
    readonly property var filterIn: sideChainPackage ? sideChainPackage.scFilterIn : null
    readonly property var filterType: sideChainPackage ? sideChainPackage.scFilterType : null
    readonly property var filterFreq: sideChainPackage ? sideChainPackage.scFilterFreq : null
    // What the switch shows while it follows the package: the type while the filter is in, else off.
    readonly property var selectedFilter: filterList.get(filterSwitch.selectedIndex)
    readonly property bool filterOn: !!selectedFilter && selectedFilter.driverVal !== SideChainDriverPackage.Off
    // The compressor screen carries the same sizes as the gate screen.
    // qmllint disable unqualified
    readonly property int sharedRangeControlHeight: processingCompressorContent.rangeControlHeight
    readonly property real sharedHeightScale: processingCompressorContent.heightScalingFactor
    // qmllint enable unqualified
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property alias sourceButton: sourceButton
    readonly property alias filterSwitch: filterSwitch
    readonly property alias frequencyControl: frequencyControl
    readonly property alias graph: graph
    readonly property alias permission: permission

    // What the switch shows while it follows the package: the type while the filter is in, else off. Read
    // afresh in the handlers below, where a binding on the same values may not have caught up yet.
    function followedFilterValue() {
        return filterIn && filterIn.value !== 0 && filterType ? filterType.value : SideChainDriverPackage.Off;
    }
    function uwordToFreq(frequency) {
        return Math.pow(2, frequency / 4608) * 4;
    }
    function applyFilterSwitch() {
        if (!sideChainPackage)
            return;
        const value = filterDriver.value;
        if (filterIn)
            filterIn.value = value;
        if (value !== SideChainDriverPackage.Off && filterType)
            filterType.value = value;
    }

    title: "Side Chain"
    color: theme.colors.titled_panel_color

    UserPermissionItem {
        id: permission
        permissionType: {
            const channel = root.selectedChannel;
            if (channel && channel.isInputGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING;
            if (channel && channel.isMixNotGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING;
            return -2;
        }
    }
    QtObject {
        id: filterDriver
        property int value: root.filterIn && root.filterIn.value !== 0 && root.filterType ? root.filterType.value : SideChainDriverPackage.Off
    }
    // After its first click the switch holds a plain value; it keeps following the console from here.
    Connections {
        target: root.filterIn
        function onValueChanged() {
            filterDriver.value = root.followedFilterValue();
        }
    }
    Connections {
        target: root.filterType
        function onValueChanged() {
            if (root.filterIn && root.filterIn.value !== 0)
                filterDriver.value = root.followedFilterValue();
        }
    }
    ListModel {
        id: filterList
        ListElement {
            driverVal: 0
            image: "qrc:/SideChainFilter_Off"
            min: 0
            max: 0
        }
        ListElement {
            driverVal: 11
            image: "qrc:/SideChainFilter_HPF"
            min: 10699
            max: 47406
        }
        ListElement {
            driverVal: 8
            image: "qrc:/SideChainFilter_BPF"
            min: 22611
            max: 52014
        }
        ListElement {
            driverVal: 10
            image: "qrc:/SideChainFilter_LPF"
            min: 22611
            max: 56622
        }
    }

    Column {
        y: root.titleHeight
        width: root.width
        height: root.height - root.titleHeight

        Item {
            id: sourceRegion
            width: parent.width
            height: Math.round(100 * heightScalingFactor) + verticalGap

            SideChainSourceButton {
                id: sourceButton
                objectName: "sourceButton"
                permission: root.permission
                anchors.horizontalCenter: parent.horizontalCenter
                y: 2 * verticalGap
                width: 0.8 * parent.width
                height: Math.round(90 * heightScalingFactor)
                gradient: null
                color: "#222222"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.fontPixelSize
                sideChainPackage: root.sideChainPackage
                popupLeftTitle: root.selectedChannel ? (root.selectedChannel.channelName !== "" ? root.selectedChannel.channelName : root.selectedChannel.shortDesignator) : ""
                popupLeftTitleColor: appColours.kxColor(root.selectedChannel ? root.selectedChannel.channelColorId : 8)
                popupLeftTitleTextColor: appColours.kxTextColor(root.selectedChannel ? root.selectedChannel.channelColorId : 8)
                socketIndex: root.selectedChannel ? root.selectedChannel.channelIndex : 0

                PermissionCover {
                }
            }
        }
        Item {
            id: filterRegion
            width: parent.width
            height: parent.height - sourceRegion.height - bottomRegion.height

            Item {
                anchors.centerIn: parent
                width: parent.width - 2 * horizontalGap
                height: Math.min(3 * verticalGap + 140 * widthScalingFactor + root.sharedRangeControlHeight, parent.height - 2 * verticalGap)

                // The band type is registered from C++ at run time, which the linter cannot see.
                // qmllint disable
                PEQ {
                    id: graph
                    objectName: "sideChainGraph"
                    x: horizontalGap
                    y: verticalGap
                    width: parent.width - 2 * horizontalGap
                    height: parent.height - verticalGap
                    color: appColours.uiGrey700
                    grayLine: Qt.rgba(0.2, 0.2, 0.2, 1)
                    border.width: 1
                    border.color: "black"
                    clip: true
                    driver: root.sideChainEQPackage
                    gainRangeMin: -26
                    gainRangeMax: 6
                    scaleTextColor: "#808080"
                    scaleText.font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                    scaleText.font.family: GuiSettings.fontSettings.normalFamily
                    dragPointRadius: 10 * widthScalingFactor
                    pinchWidthEnabled: true
                    singleSelection: true
                    drawCombinedCurve: false
                    rtaGraphVisible: false
                    enabled: root.filterOn
                    showDragHandles: root.filterOn
                    fillCurves: root.filterOn
                    bandList: [
                        SCQmlBand {
                            addToCombined: false
                            bandLineColor: appColours.uiYellow
                            handleLineColor: "#1E88E5"
                            bandFillColor: "#4D007FBB"
                            kxPlusTheme: true
                            bypassHandleHighlight: true
                            frequencyRangeMin: root.uwordToFreq(root.selectedFilter ? root.selectedFilter.min : 0)
                            frequencyRangeMax: root.uwordToFreq(root.selectedFilter ? root.selectedFilter.max : 0)
                        }
                    ]

                    PermissionCover {
                    }
                }
                // qmllint enable
            }
        }
        Item {
            id: bottomRegion
            width: parent.width
            height: root.sharedRangeControlHeight + 2 * horizontalGap + root.fontPixelSize

            RangeControl {
                id: frequencyControl
                objectName: "frequencyControl"
                x: (parent.width / 2 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: GuiSettings.buttonWidth * 0.75
                height: root.sharedRangeControlHeight
                heightScalingFactor: root.sharedHeightScale
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.fontPixelSize
                driver: root.filterFreq ? root.filterFreq : defaultDriver
                valueMin: root.selectedFilter ? root.selectedFilter.min : 0
                valueMax: root.selectedFilter ? root.selectedFilter.max : 0
                text: ConnectionInterface.unitsHelper.getStringForValue(root.filterFreq ? root.filterFreq.value : 0, UnitsHelper.FREQ_HZ, 1)
                enabled: root.filterOn

                PermissionCover {
                }
            }
            CycleImageSwitch {
                id: filterSwitch
                objectName: "filterSwitch"
                x: parent.width / 2 + (parent.width / 2 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: GuiSettings.buttonWidth * 0.75
                height: root.sharedRangeControlHeight
                preserveAspectRatio: true
                switchModel: filterList
                driver: filterDriver
                // A click is written to the package's in and type drivers.
                targets: [root.filterIn, root.filterType]
                onIndexChanged: root.applyFilterSwitch()

                PermissionCover {
                }
            }
        }
    }

    // The panel is found by its id from the covers.
    // qmllint disable unqualified
    component PermissionCover: UserPermissionBlocker {
        anchors.fill: parent
        enabled: !root.permission.hasPermission
        text: root.permission.noPermissionText
    }
    // qmllint enable unqualified
}
