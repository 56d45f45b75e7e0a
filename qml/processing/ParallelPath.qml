// The compressor's parallel path: the switch that mixes the dry signal back in, and the dry and wet levels.
// The levels move along a fader law that ends at 0 dB; their texts read the plain levels.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

TitledPanel {
    id: root

    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var holder: selection && selection.channelDrivers ? selection.channelDrivers.compDriverHolder : null
    readonly property var pathPackage: holder ? holder.compParallelPathDriverPackage : null
    readonly property alias onButton: onButton
    readonly property alias permission: permission
    // The host screen's scale, which the level controls' own property of that name would hide.
    readonly property real screenHeightScale: heightScalingFactor

    title: ""
    titleWidth: 0
    titleHeight: 0
    UserPermissionItem {
        id: permission
        permissionType: {
            const channel = root.channel;
            if (channel && channel.isInputGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING;
            if (channel && channel.isMixNotGroupChannel)
                return QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING;
            return -2;
        }
    }
    Item {
        id: topHalf
        width: root.width
        height: root.height / 2 - verticalGap

        LatchingButton {
            id: onButton
            objectName: "parallelPathButton"
            anchors.centerIn: parent
            width: 0.8 * topHalf.width
            height: Math.round(90 * heightScalingFactor)
            latchOnGradient: latchOffGradient
            userPermissionEnabled: permission.hasPermission
            onUserPermissionBlocked: mainPage.userPermissionBlocked(permission.noPermissionText)

            Binding on driver  {
                when: !!root.pathPackage && !!root.pathPackage.parallelPathDriver
                value: root.pathPackage ? root.pathPackage.parallelPathDriver : null
            }

            Item {
                width: 0.4 * onButton.width
                height: onButton.height

                Rectangle {
                    objectName: "parallelPathLamp"
                    anchors.centerIn: parent
                    width: 0.4 * parent.width
                    height: 0.125 * parent.height
                    radius: cornerRadius
                    color: onButton.on ? SharedAppColours.kxGreen : "black"
                }
            }
            Text {
                objectName: "parallelPathText"
                x: 0.28 * onButton.width
                width: onButton.width - x
                height: onButton.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "Parallel Path"
                color: onButton.on ? "white" : theme.colors.buttontext
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
    }
    Item {
        id: bottomHalf
        y: topHalf.height
        width: root.width
        height: root.height - y - verticalGap

        Repeater {
            model: [{
                    "name": "dryControl",
                    "title": "Dry",
                    "driver": "dryDriver",
                    "ccDriver": "dryCCDriver"
                }, {
                    "name": "wetControl",
                    "title": "Wet",
                    "driver": "wetDriver",
                    "ccDriver": "wetCCDriver"
                }]

            Item {
                id: level

                required property var modelData
                required property int index
                readonly property var driver: root.pathPackage ? root.pathPackage[modelData.driver] : null
                readonly property alias control: control

                objectName: modelData.name
                x: index * width
                width: bottomHalf.width / 2
                height: bottomHalf.height

                Text {
                    anchors.horizontalCenter: control.horizontalCenter
                    anchors.bottom: control.top
                    anchors.bottomMargin: 2 * verticalGap
                    text: level.modelData.title
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                RangeControl {
                    id: control
                    objectName: "rangeControl"
                    anchors.centerIn: parent
                    width: level.width - 4 * horizontalGap
                    height: Math.min(width * 0.5, 0.65 * level.height)
                    radius: theme.common.buttonRadius
                    heightScalingFactor: root.screenHeightScale
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    driver: level.driver ? level.driver : defaultDriver
                    ccDriver: root.pathPackage ? root.pathPackage[level.modelData.ccDriver] : null
                    valueMin: level.driver ? level.driver.min() : 0
                    valueMax: level.driver ? level.driver.max() : 1
                    text: ConnectionInterface.unitsHelper.getStringForValue(level.driver ? level.driver.value : 0, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0)
                }
                UserPermissionBlocker {
                    objectName: "levelBlocker"
                    anchors.fill: control
                    enabled: !permission.hasPermission
                    text: permission.noPermissionText
                }
            }
        }
    }
}
