// The analyser sub-page of the meters page: a large bar graph of the first analyser with its frequency
// labels, over the analyser's controls panel.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    readonly property var frequencyLabels: ["20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200", "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5", "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k", "20k"]
    readonly property var monoLabels: {
        const labels = [];
        for (let i = 0; i < frequencyLabels.length; ++i) {
            if (i > 0)
                labels.push("");
            labels.push(frequencyLabels[i]);
        }
        return labels;
    }
    readonly property alias controls: controls
    readonly property alias graphItem: graphItem
    readonly property alias titleText: title.text

    Item {
        id: upperPart
        width: root.width
        height: 0.6 * root.height

        Rectangle {
            id: graphRegion
            x: horizontalGap
            width: controls.width
            height: upperPart.height
            color: theme.colors.titled_panel_color
            border.color: theme.colors.titled_panel_bordercolor
            border.width: 2 * widthScalingFactor
            radius: cornerRadius

            Item {
                id: titleStrip
                width: 0.033 * graphRegion.width
                height: graphRegion.height

                Text {
                    id: title
                    objectName: "rtaTitle"
                    anchors.centerIn: parent
                    rotation: -90
                    text: controls.mono ? "61 BAND ⅙ OCATAVE ANALYSER" : "31 BAND ⅓ OCATAVE ANALYSER"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }
                VectorImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: verticalGap
                    width: Math.max(0, titleStrip.width - 2 * horizontalGap)
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/Vestrel_hdpi"
                }
                Rectangle {
                    anchors.right: parent.right
                    width: graphRegion.border.width
                    height: parent.height
                    color: theme.colors.titled_panel_bordercolor
                }
            }
            // qmllint disable
            // The graph item is registered from C++ at run time, which the linter cannot see.
            RTAGraphItemSTD {
                id: graphItem
                objectName: "graphItem"
                anchors.fill: parent
                visible: root.visible
                bandWidth: 0.0054 * graphRegion.width
                bandHeight: (stereoMode ? 0.2601 : 0.4) * graphRegion.height
                leftBase: (stereoMode ? 0.3946 : 0.66) * graphRegion.height
                rightBase: 0.7489 * graphRegion.height
                stereoMode: !controls.mono
                maxIndicator: controls.maxIndicator
                bandColor: SharedAppColours.kxYellow
                dominantBandColor: SharedAppColours.kxRed
                backgroundColor: "#797A2C"
                color: Qt.rgba(1, 1, 0, 0.5)

                RTACanvas {
                    id: canvas
                    objectName: "rtaCanvas"
                    anchors.fill: parent
                    bandWidth: Math.round(0.0054 * graphRegion.width) - 1
                    bandHeight: (stereoMode ? 0.2601 : 0.4) * height
                    leftBase: (stereoMode ? 0.3946 : 0.66) * height
                    rightBase: 0.7489 * height
                    stereoMode: !controls.mono
                    maxIndicator: controls.maxIndicator
                    drawBackground: true
                    backgroundColor: "#797A2C"
                    meterColor: SharedAppColours.kxYellow
                    drawTrack: false
                    dominantPeakIndicatorColor: SharedAppColours.kxRed
                }
                DelegateRepeater {
                    id: labelRows

                    // Made when the graph first shows and kept: a later visit of the page makes none anew.
                    property bool built: false

                    rows: built ? (graphItem.stereoMode ? 2 : 1) : 0

                    Binding on built {
                        when: graphItem.visible
                        value: true
                        restoreMode: Binding.RestoreNone
                    }

                    DelegateRepeater {
                        id: labelRow
                        required property int index
                        readonly property real base: index === 0 ? graphItem.leftBase : graphItem.rightBase
                        rows: graphItem.stereoMode ? root.frequencyLabels : root.monoLabels

                        Item {
                            id: labelBox
                            required property int index
                            required property string modelData
                            x: graphItem.getBandXPosition(index) * graphItem.width
                            y: labelRow.base - graphItem.bandHeight
                            width: graphItem.bandWidth
                            height: graphItem.bandHeight

                            Text {
                                objectName: "bandLabel"
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: parent.height + 2 * verticalGap
                                rotation: -90
                                text: labelBox.modelData
                                color: "white"
                                font.family: GuiSettings.fontSettings.normalFamily
                                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                            }
                        }
                    }
                }
            }
            // qmllint enable
        }
    }
    Item {
        id: lowerPart
        y: upperPart.height
        width: root.width
        height: 0.4 * root.height

        RTAControls {
            id: controls
            objectName: "rtaControls"
            anchors.top: parent.top
            anchors.topMargin: verticalGap
            width: lowerPart.width - 2 * horizontalGap
            rtaManager: ConnectionInterface.rtaManager
            showStereoButton: true
            showOpacity: false
            showFollowMe: false
            showBarHistSwitch: false
        }
    }
}
