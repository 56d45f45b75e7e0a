// The front panel of the four-band dynamic equaliser: the bands' curves on the response graph with a
// frequency handle each, two band windows per page in the threshold or the filter view, the In switches,
// Bypass, the side-chain configuration, the master trim and the preset's name.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    anchors.fill: parent

    QtObject {
        id: dynEq

        readonly property var holder: fxContainer.driverHolder
        readonly property var bandDrivers: holder ? holder.dynamicEqDrivers : null
        // The trim's limits are the program's own; the panel does not ask the holder for them.
        readonly property int constTRIM_MIN: 32384
        readonly property int constTRIM_MAX: 33152

        function param(index) {
            return holder ? holder.fxParamDriverList.get(index) : null;
        }
        function paramMin(index) {
            return holder ? holder.fxParamMin(index) : 0;
        }
        function paramMax(index) {
            return holder ? holder.fxParamMax(index) : 0;
        }
        function meter(list, band) {
            return list ? list.get(band) : null;
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXDynEq_Background"
    }

    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.0144 * root.width
        y: 0.2800 * root.height
        width: 0.1063 * root.width
        height: 0.0685 * root.height

        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: dynEq.holder
            minimumSize: theme.font.smallPixelSize
            elide: Text.ElideRight
        }
    }

    // The bands are registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    PEQ {
        id: graph
        objectName: "graph"
        x: 0.1351 * root.width
        y: 0.0137 * root.height
        width: 0.7083 * root.width
        height: 0.4829 * root.height
        color: "black"
        border.width: 1
        border.color: "white"
        grayLine: "#04491D"
        bypassedLineColour: Qt.rgba(0.4, 0.4, 0.4, 1)
        radius: fxContainer.cornerRadius
        drawCombinedCurve: false
        gainRangeMin: -16
        gainRangeMax: 16
        clip: true
        scaleText.font.pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
        scaleText.font.family: GuiSettings.fontSettings.normalFamily
        dragPointRadius: 20 * fxContainer.widthScalingFactor
        pinchWidthEnabled: false
        singleSelection: true
        driver: dynEq.bandDrivers
        bandList: [
            DynEqBand {
                objectName: "bandA"
                bandLineColor: Qt.rgba(1, 0, 1, 1)
                bandFillColor: Qt.rgba(1, 0, 1, 0.5)
            },
            DynEqBand {
                objectName: "bandB"
                bandLineColor: Qt.rgba(0, 1, 1, 1)
                bandFillColor: Qt.rgba(0, 1, 1, 0.5)
            },
            DynEqBand {
                objectName: "bandC"
                bandLineColor: Qt.rgba(0, 0.5, 1, 1)
                bandFillColor: Qt.rgba(0, 0.5, 1, 0.5)
            },
            DynEqBand {
                objectName: "bandD"
                bandLineColor: Qt.rgba(1, 0, 0, 1)
                bandFillColor: Qt.rgba(1, 0, 0, 0.5)
            }
        ]
    }

    // qmllint enable
    PageArrow {
        id: prevPageArrow
        objectName: "prevPageArrow"
        x: 0.1436 * root.width
        source: "qrc:/VODaz/FX/FXMultiband4_ArrowLeft"
        targetPage: 0
    }
    PageArrow {
        id: nextPageArrow
        objectName: "nextPageArrow"
        x: 0.7974 * root.width
        source: "qrc:/VODaz/FX/FXMultiband4_ArrowRight"
        targetPage: 1
    }

    Item {
        id: controlPages
        objectName: "controlPages"

        property int itemsPerPage: 2
        property int page: 0
        property var panelConfig: [{
                "color": "purple",
                "speedDriver": 20,
                "gainDriver": 8,
                "aboveBelowDriver": 16,
                "thresholdDriver": 12,
                "freqDriver": 4,
                "widthDriver": 0,
                "shelf": true
            }, {
                "color": "lightblue",
                "speedDriver": 21,
                "gainDriver": 9,
                "aboveBelowDriver": 17,
                "thresholdDriver": 13,
                "freqDriver": 5,
                "widthDriver": 1,
                "shelf": false
            }, {
                "color": "blue",
                "speedDriver": 22,
                "gainDriver": 10,
                "aboveBelowDriver": 18,
                "thresholdDriver": 14,
                "freqDriver": 6,
                "widthDriver": 2,
                "shelf": false
            }, {
                "color": "red",
                "speedDriver": 23,
                "gainDriver": 11,
                "aboveBelowDriver": 19,
                "thresholdDriver": 15,
                "freqDriver": 7,
                "widthDriver": 3,
                "shelf": true
            }]

        x: 0.1911 * root.width
        y: 0.5068 * root.height
        width: 0.5963 * root.width
        height: 0.4829 * root.height

        DelegateRepeater {
            rows: controlPages.itemsPerPage

            row: Item {
                id: bandSlot

                required property int index
                readonly property int panelID: controlPages.page * controlPages.itemsPerPage + index
                readonly property var config: controlPages.panelConfig[panelID]
                readonly property var levelMeter: dynEq.bandDrivers ? dynEq.meter(dynEq.bandDrivers.thresholdMeterDrivers, panelID) : null
                readonly property var gainMeter: dynEq.bandDrivers ? dynEq.meter(dynEq.bandDrivers.gainMeterDrivers, panelID) : null
                readonly property var thresholdParam: dynEq.param(config.thresholdDriver)

                objectName: "bandSlot" + index
                x: index * (controlPages.width / controlPages.itemsPerPage)
                width: controlPages.width / controlPages.itemsPerPage
                height: controlPages.height

                BandWindow {
                    id: filterWindow
                    objectName: "filterWindow"
                    visible: FxSessionPersistentData.dynamicEq_ThreshFilter === 0
                    bandColor: bandSlot.config.color
                    face: "qrc:/VODaz/FX/FXDynEq_FreqWindow"

                    DynEqRange {
                        objectName: "freqControl"
                        x: 0.1634 * filterWindow.width
                        y: 0.2214 * filterWindow.height
                        width: 0.4455 * filterWindow.width
                        height: 0.2929 * filterWindow.height
                        paramIndex: bandSlot.config.freqDriver
                        unit: UnitsHelper.FREQ_HZ
                    }
                    DynEqRange {
                        objectName: "widthControl"
                        x: 0.1634 * filterWindow.width
                        y: 0.6143 * filterWindow.height
                        width: 0.4455 * filterWindow.width
                        height: 0.2929 * filterWindow.height
                        paramIndex: bandSlot.config.widthDriver
                        unit: bandSlot.config.shelf ? UnitsHelper.FX_DYNEQ_WIDTHS_SHELF : UnitsHelper.FX_DYNEQ_WIDTHS
                    }
                    FxDynamicEqTrackMeter {
                        objectName: "levelMeter"
                        x: 0.7190 * filterWindow.width
                        y: 0.1253 * filterWindow.height
                        width: 0.1397 * filterWindow.width
                        height: 0.7591 * filterWindow.height
                        meterMinDb: -53
                        meterMaxDb: 20
                        driver: bandSlot.levelMeter
                        markerDriver: bandSlot.thresholdParam
                    }
                }

                BandWindow {
                    id: thresholdWindow
                    objectName: "thresholdWindow"
                    visible: FxSessionPersistentData.dynamicEq_ThreshFilter === 1
                    bandColor: bandSlot.config.color
                    face: "qrc:/VODaz/FX/FXDynEq_BandWindow"

                    DynEqSwitch {
                        objectName: "speedSwitch"
                        x: 0.0842 * thresholdWindow.width
                        y: 0.0643 * thresholdWindow.height
                        width: 0.2970 * thresholdWindow.width
                        height: 0.2857 * thresholdWindow.height
                        paramIndex: bandSlot.config.speedDriver
                        imageOff: "qrc:/VODaz/FX/FXDynEq_SpeedStd9"
                        imageOn: "qrc:/VODaz/FX/FXDynEq_SpeedFast9"
                    }
                    FxPanelKnob {
                        objectName: "depthKnob"
                        x: 0.6535 * thresholdWindow.width
                        y: 0.0429 * thresholdWindow.height
                        width: 0.2327 * thresholdWindow.width
                        height: width
                        holder: dynEq.holder
                        paramIndex: bandSlot.config.gainDriver
                        dialImageUrl: "qrc:/VODaz/FX/FXDynEq_RotaryInactive"
                        dialImageHighlightUrl: "qrc:/VODaz/FX/FXDynEq_RotaryActive"
                    }
                    FxDynamicEqMeter {
                        objectName: "boostMeter"
                        x: 0.5891 * thresholdWindow.width
                        y: 0.4286 * thresholdWindow.height
                        width: 0.3663 * thresholdWindow.width
                        height: 0.0643 * thresholdWindow.height
                        meterMinDb: 0
                        meterMaxDb: 15
                        backgroundColor: "#500500"
                        meterColor: "#FF0000"
                        driver: bandSlot.gainMeter
                    }
                    FxDynamicEqMeter {
                        objectName: "cutMeter"
                        x: 0.0446 * thresholdWindow.width
                        y: 0.4286 * thresholdWindow.height
                        width: 0.3663 * thresholdWindow.width
                        height: 0.0643 * thresholdWindow.height
                        rotation: 180
                        meterMinDb: -0.15
                        meterMaxDb: -15
                        backgroundColor: "#005500"
                        meterColor: "#00FF00"
                        driver: bandSlot.gainMeter
                    }
                    DynEqRange {
                        objectName: "thresholdControl"
                        x: 0.0792 * thresholdWindow.width
                        y: 0.6643 * thresholdWindow.height
                        width: 0.2970 * thresholdWindow.width
                        height: 0.2429 * thresholdWindow.height
                        paramIndex: bandSlot.config.thresholdDriver
                        unit: UnitsHelper.FX_LINEAR_OFFSET
                        suffix: " dB"
                    }
                    FxDynamicEqTrackMeter {
                        objectName: "levelMeter"
                        x: 0.4356 * thresholdWindow.width
                        y: 0.2286 * thresholdWindow.height
                        width: 0.1287 * thresholdWindow.width
                        height: 0.7571 * thresholdWindow.height
                        meterMinDb: -53
                        meterMaxDb: 20
                        driver: bandSlot.levelMeter
                        markerDriver: bandSlot.thresholdParam
                    }
                    DynEqSwitch {
                        objectName: "aboveBelowSwitch"
                        x: 0.6188 * thresholdWindow.width
                        y: 0.5143 * thresholdWindow.height
                        width: 0.3168 * thresholdWindow.width
                        height: 0.4500 * thresholdWindow.height
                        paramIndex: bandSlot.config.aboveBelowDriver
                        imageOff: "qrc:/VODaz/FX/FXDynEq_AboveSwitch"
                        imageOn: "qrc:/VODaz/FX/FXDynEq_BelowSwitch"
                    }
                }
            }
        }
    }

    Item {
        objectName: "sideChainRegion"
        x: 0.0144 * root.width
        y: 0.5274 * root.height
        width: 0.1049 * root.width
        height: 0.1027 * root.height
        clip: true

        DynEqSwitch {
            objectName: "sideChainSwitch"
            anchors.fill: parent
            paramIndex: 34
            imageOff: "qrc:/VODaz/FX/FXDynEq_Parallel"
            imageOn: "qrc:/VODaz/FX/FXDynEq_Cascade"
        }
    }

    Item {
        id: viewSwitch
        objectName: "viewSwitch"
        x: 0.0129 * root.width
        y: 0.7192 * root.height
        width: 0.1063 * root.width
        height: 0.2500 * root.height

        Image {
            objectName: "viewSwitchPicture"
            anchors.fill: parent
            source: FxSessionPersistentData.dynamicEq_ThreshFilter === 1 ? "qrc:/VODaz/FX/FXDynEq_Thresh_On" : "qrc:/VODaz/FX/FXDynEq_Filter_On"
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    FxSessionPersistentData.dynamicEq_ThreshFilter = FxSessionPersistentData.dynamicEq_ThreshFilter === 0 ? 1 : 0;
            }
        }
    }

    InSwitch {
        objectName: "inA"
        x: 0.8549 * root.width
        y: 0.0308 * root.height
        paramIndex: 24
    }
    InSwitch {
        objectName: "inB"
        x: 0.9296 * root.width
        y: 0.0308 * root.height
        paramIndex: 25
    }
    InSwitch {
        objectName: "inC"
        x: 0.8549 * root.width
        y: 0.2192 * root.height
        paramIndex: 26
    }
    InSwitch {
        objectName: "inD"
        x: 0.9296 * root.width
        y: 0.2192 * root.height
        paramIndex: 27
    }
    DynEqSwitch {
        objectName: "bypassSwitch"
        x: 0.8592 * root.width
        y: 0.8288 * root.height
        width: 0.1264 * root.width
        height: 0.1370 * root.height
        paramIndex: 32
        imageOff: "qrc:/VODaz/FX/FXDynEq_Bypass_Off"
        imageOn: "qrc:/VODaz/FX/FXDynEq_Bypass_On"
    }
    DynEqRange {
        objectName: "masterTrim"
        x: 0.8806 * root.width
        y: 0.5788 * root.height
        width: 0.0848 * root.width
        height: 0.1400 * root.height
        paramIndex: 33
        valueMin: dynEq.constTRIM_MIN
        valueMax: dynEq.constTRIM_MAX
        unit: UnitsHelper.FX_LINEAR_OFFSET_HALFDB
        decimals: 1
        suffix: " dB"
    }

    component DynEqSwitch: ImageToggleSwitch {
        property int paramIndex: 0

        upIsOn: false
        isVertical: false
        fxValues: [32768, 32784]
        driver: dynEq.param(paramIndex)
    }
    component InSwitch: DynEqSwitch {
        width: 0.0575 * root.width
        height: 0.1233 * root.height
        imageOff: "qrc:/VODaz/FX/FXDynEq_InOut_Out"
        imageOn: "qrc:/VODaz/FX/FXDynEq_InOut_In"
    }
    // A value box of one slot, its text formatted by the units helper; without a driver only the suffix
    // is left.
    component DynEqRange: ImageRangeControl {
        property int paramIndex: 0
        property int unit: 0
        property int decimals: 0
        property string suffix: ""

        driver: dynEq.param(paramIndex)
        valueMin: dynEq.paramMin(paramIndex)
        valueMax: dynEq.paramMax(paramIndex)
        heightScalingFactor: fxContainer.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        textColor: "black"
        imageSource: "qrc:/VODaz/FX/FXDynEq_ThreshTrimInactive"
        imageSourceActive: "qrc:/VODaz/FX/FXDynEq_ThreshTrimActive"
        text: (driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, unit, decimals) : "") + suffix

        // The value text is the control's own item, there only once the control is complete.
        Component.onCompleted: valueTextItem.anchors.bottomMargin = Qt.binding(() => 10 * heightScalingFactor)
    }
    // One band's window of one view: the band's colour as a border round the view's face.
    component BandWindow: Rectangle {
        property string face: ""
        property color bandColor: "transparent"

        x: 5 * fxContainer.widthScalingFactor
        width: parent.width - 10 * fxContainer.widthScalingFactor
        height: parent.height
        color: "#666666"
        border.width: 4 * fxContainer.heightScalingFactor
        border.color: bandColor

        Image {
            anchors.fill: parent
            anchors.margins: 4 * fxContainer.heightScalingFactor
            source: parent.face
        }
    }
    // A page arrow: shown only on the other page; a release inside turns to its page.
    component PageArrow: Item {
        property alias source: arrowPicture.source
        property int targetPage: 0

        y: 0.6884 * root.height
        width: 0.0274 * root.width
        height: 0.1233 * root.height
        visible: controlPages.page !== targetPage

        Image {
            id: arrowPicture
            anchors.fill: parent
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    controlPages.page = parent.targetPage;
            }
        }
    }
}
