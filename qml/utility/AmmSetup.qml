// The AMM setup tab: the overview of each AMM above the follow-fader switch and the side-chain filter of
// the AMMs, a high-pass and a low-pass band on a response graph with their two frequencies.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // The AMM page, which keeps the selected AMM and group.
    property var page: null
    readonly property var ammManager: ConnectionInterface.ammManager
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var sideChain: selection && selection.channelDrivers ? selection.channelDrivers.ammSideChainDriverHolder : null
    readonly property real textSize: GuiSettings.fontSettings.normalPixelSize
    readonly property real verticalScaling: heightScalingFactor
    readonly property int boxWidth: Math.round(220 * widthScalingFactor)
    readonly property int boxHeight: Math.round(100 * heightScalingFactor)
    readonly property alias grids: grids

    function frequencyText(driver) {
        return driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, UnitsHelper.FREQ_HZ, 2) : "";
    }

    UserPermissionItem {
        id: setupPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AMM_SETUP_ASSIGN
    }

    AmmOverviewGrids {
        id: grids
        objectName: "setupGrids"
        width: root.width
        height: Math.round(0.36 * root.height)
        page: root.page
    }

    Item {
        id: bottomBand
        objectName: "setupBottomBand"
        y: grids.height + verticalGap
        width: root.width
        height: root.height - y

        TitledPanel {
            id: followPanel
            objectName: "followFaderPanel"
            width: Math.round(0.2 * bottomBand.width)
            height: bottomBand.height
            title: "Follow Fader"
            radius: cornerRadius

            LatchingButton {
                objectName: "followFaderButton"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: followPanel.titleHeight / 2
                width: Math.round(0.7 * followPanel.width)
                height: buttonHeight
                driver: root.ammManager ? root.ammManager.ammFollowFaderDriver : null
                text: on ? "On" : "Off"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.textSize
                latchingTextColor: "black"
                latchOnGradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: "#43C3CB"
                    }
                    GradientStop {
                        position: 1.0
                        color: "#00A3AD"
                    }
                }
            }
        }

        TitledPanel {
            id: filterPanel
            objectName: "sideChainPanel"
            x: followPanel.width + horizontalGap
            width: bottomBand.width - x
            height: bottomBand.height
            title: "AMM Side Chain Filter"
            radius: cornerRadius

            // The graph's band types and back-end are registered from C++ at run time.
            // qmllint disable
            PEQ {
                id: graph
                objectName: "sideChainGraph"
                x: horizontalGap
                y: filterPanel.titleHeight + verticalGap
                width: filterPanel.width - boxes.width - 3 * horizontalGap
                height: filterPanel.height - y - verticalGap
                driver: root.sideChain
                gainRangeMin: -26
                gainRangeMax: 6
                singleSelection: true
                pinchWidthEnabled: true
                rtaGraphVisible: false
                bandList: [
                    PEQQmlBand {
                        bandLineColor: "#00FF00"
                        bandFillColor: "#4D00FF00"
                    },
                    PEQQmlBand {
                        bandLineColor: "#C39B18"
                        bandFillColor: "#4DFFEA00"
                        handleLineColor: "#FFEA00"
                    }
                ]
            }
            // qmllint enable
            Column {
                id: boxes
                anchors.right: parent.right
                anchors.rightMargin: horizontalGap
                anchors.verticalCenter: graph.verticalCenter
                spacing: verticalGap

                // The linter does not follow ids into the delegate without a component-bound pragma, which the
                // formatter of this Qt cuts.
                // qmllint disable unqualified
                DelegateRepeater {
                    rows: [{
                            "label": "HPF",
                            "driver": root.sideChain ? root.sideChain.hpfFreqDriver : null,
                            "min": 10699,
                            "max": 47406
                        }, {
                            "label": "LPF",
                            "driver": root.sideChain ? root.sideChain.lpfFreqDriver : null,
                            "min": 22611,
                            "max": 56622
                        }]

                    Column {
                        required property var modelData
                        spacing: verticalGap / 2

                        Text {
                            width: root.boxWidth
                            horizontalAlignment: Text.AlignHCenter
                            color: "white"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: root.textSize
                            text: modelData.label
                        }
                        RangeControl {
                            objectName: "frequencyBox" + modelData.label
                            width: root.boxWidth
                            height: root.boxHeight
                            heightScalingFactor: root.verticalScaling
                            radius: cornerRadius
                            driver: modelData.driver
                            valueMin: modelData.min
                            valueMax: modelData.max
                            fontFamily: GuiSettings.fontSettings.normalFamily
                            fontPixelSize: GuiSettings.fontSettings.largePixelSize
                            text: root.frequencyText(modelData.driver)
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
        UserPermissionBlocker {
            objectName: "setupBlocker"
            anchors.fill: parent
            visible: !setupPermission.hasPermission
            text: setupPermission.noPermissionText
        }
    }
}
