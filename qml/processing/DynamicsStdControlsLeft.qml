// The left control column of the standard gate and of the peak and RMS compressors: the compressor's
// detection and knee choices, then attack, the gate's hold, and release.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import "MVTimes.js" as MVTimes

DynamicsColumn {
    id: root

    enum Dynamics {
        GATE,
        COMP,
        NUMBER_OF_DYNAMICS
    }

    property int dynamicsType: DynamicsStdControlsLeft.GATE
    property var typeDriver: compHolder ? compHolder.typeDriver : null
    property int numberOfItems: isGate ? 3 : 4
    readonly property bool isGate: dynamicsType === DynamicsStdControlsLeft.GATE
    readonly property real cellHeight: height / numberOfItems
    readonly property var softKneeDriver: compHolder ? compHolder.softKneeDriver : null

    forCompressor: dynamicsType === DynamicsStdControlsLeft.COMP

    // The column is found by its id from the choices.
    // qmllint disable unqualified
    component Choice: Item {
        id: choice

        property string title: ""
        property alias model: list.model
        property alias list: list

        signal chosen

        width: column.width
        height: root.cellHeight

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: list.top
            text: choice.title
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        HorizontalSelectionList {
            id: list
            objectName: "selectionList"
            anchors.centerIn: parent
            width: buttonWidth
            height: buttonHeight
            itemWidth: width / 2
            isCenterText: true
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressed: choice.chosen()
        }
    }

    // qmllint enable unqualified
    Column {
        id: column
        width: Math.round(200 * widthScalingFactor)
        height: root.height

        Choice {
            id: detection
            objectName: "detectionCell"
            title: "Detection"
            visible: !root.isGate
            model: ListModel {
                ListElement {
                    buttonText: "RMS"
                }
                ListElement {
                    buttonText: "Peak"
                }
            }
            onChosen: {
                const type = detection.list.currentIndex === 0 ? 1 : 0;
                if (root.typeDriver && root.typeDriver.value !== type)
                    root.typeDriver.value = type;
            }

            Binding {
                target: detection.list
                property: "currentIndex"
                value: root.typeDriver && root.typeDriver.value === 1 ? 0 : 1
            }
        }
        Choice {
            id: knee
            objectName: "kneeCell"
            title: "Knee"
            visible: !root.isGate
            model: ListModel {
                ListElement {
                    buttonText: "Hard"
                }
                ListElement {
                    buttonText: "Soft"
                }
            }
            onChosen: {
                const soft = knee.list.currentIndex === 1 ? 1 : 0;
                if (root.softKneeDriver && root.softKneeDriver.value !== soft)
                    root.softKneeDriver.value = soft;
            }

            Binding {
                target: knee.list
                property: "currentIndex"
                value: root.softKneeDriver && root.softKneeDriver.value === 1 ? 1 : 0
            }
        }
        DynamicsRangeCell {
            objectName: "attackCell"
            width: column.width
            height: root.cellHeight
            title: "Attack"
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            driver: root.holderDriver("attackDriver")
            valueMin: root.isGate ? MVTimes.FIFTY_MICRO_SECONDS : MVTimes.THIRTY_MICRO_SECONDS
            valueMax: MVTimes.THREE_HUNDRED_MILLISECONDS
        }
        DynamicsRangeCell {
            objectName: "holdCell"
            width: column.width
            height: root.cellHeight
            visible: root.isGate
            title: "Hold"
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            driver: root.gateHolder ? root.gateHolder.holdDriver : null
            valueMin: MVTimes.TEN_MILLI_SECONDS
            valueMax: MVTimes.FIVE_SECONDS
        }
        DynamicsRangeCell {
            objectName: "releaseCell"
            width: column.width
            height: root.cellHeight
            title: "Release"
            controlWidth: root.rangeControlWidth
            controlHeight: root.rangeControlHeight
            driver: root.holderDriver("releaseDriver")
            valueMin: root.isGate ? MVTimes.TEN_MILLI_SECONDS : MVTimes.FIFTY_MILLI_SECONDS
            valueMax: root.isGate ? MVTimes.ONE_SECOND : MVTimes.TWO_SECONDS
        }
    }
}
