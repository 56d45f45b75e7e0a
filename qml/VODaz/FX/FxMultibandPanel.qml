// What the 3- and 4-band compressor panels share: the crossover boxes on the band strip, the response
// graph, the slope, detector and knee switches, link, trim and bypass, the left panel with the selected
// band's attack and release, and the band panels two to a page. Each panel gives its band rows, its
// crossovers and the functions that keep the crossovers apart (setBand<N>Freq).
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // Set by each panel.
    property int bandCount: 4
    property string backgroundSource: ""
    property string nextArrowSource: ""
    property real masterTrimX: 0
    property real crossoverWidth: 0
    // One row per crossover: { name, x, min, max }; crossover N is parameter 20 + N.
    property var crossovers: []
    property var graphColors: []
    property alias panelConfig: controlPages.panelConfig

    readonly property int constLinkNone: 0
    readonly property int constLinkLinked: 1
    readonly property int constLinkRelative: 2
    readonly property real constMBC_LOWER_FREQ_BARRIER: 0.414
    readonly property real constMBC_HIGHER_FREQ_BARRIER: 2.414
    readonly property int constFreq0Min: 10699
    readonly property int constFIRST_CROSSOVER: 20
    readonly property int constTHRESHOLD: 0
    readonly property int constGAIN: 8
    readonly property int constRATIO: 12
    readonly property int constATTACK: 28
    readonly property int constRELEASE: 32
    readonly property int constDETECTOR: 25
    readonly property int constLINK: 36
    readonly property int constSWITCH_ON: 32784
    readonly property int constLINK_RELATIVE: 32800

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var multiband: holder ? holder.multibandDrivers : null
    // The bands draw their shapes across the graph's width: they take the holder once the graph has one.
    readonly property var graphHolder: logScaleGraph.width > 0 ? multiband : null
    // The console's version decides whether the link exists; it has no change notice, so this is read again
    // only when the holder or parameter 36 changes, and at the next load.
    property int linkDriverVal: {
        const link = paramDriver(constLINK);
        return multiband && multiband.isLinkRelAvailable && link ? link.value : 0;
    }
    property int linkMode: linkDriverVal === constSWITCH_ON ? constLinkLinked : (linkDriverVal === constLINK_RELATIVE ? constLinkRelative : constLinkNone)
    // Peak and RMS have attack and release; the automatic detectors set their own.
    readonly property bool manualTimes: {
        const detector = paramDriver(constDETECTOR);
        return !!detector && (detector.value === 32768 || detector.value === 32784);
    }
    // What a band panel or the left panel shows before the panel's rows are in: nothing, and no drivers.
    readonly property var constNO_ROW: ({
            "name": "",
            "color": "transparent",
            "borderColor": "transparent",
            "enabled": false,
            "inDriver": -1,
            "threshDriver": -1,
            "gainDriver": -1,
            "ratioDriver": -1,
            "attackDriver": -1,
            "releaseDriver": -1
        })
    readonly property var selectedRow: bandRow(leftControlPanel.selectedIndex)

    function bandRow(index) {
        return controlPages.panelConfig[index] || constNO_ROW;
    }
    function paramDriver(index) {
        return holder && index >= 0 ? holder.fxParamDriverList.get(index) : null;
    }
    function paramMin(index) {
        return holder && index >= 0 ? holder.fxParamMin(index) : 0;
    }
    function paramMax(index) {
        return holder && index >= 0 ? holder.fxParamMax(index) : 0;
    }

    function u16ToFreq(frequency) {
        return Math.pow(2, frequency / 4608) * 4;
    }
    function freqToU16(frequency) {
        return Math.floor(4608 * (Math.log(frequency / 4) / Math.LN2));
    }
    // The lowest crossover can come out a few codes under its range when it is held back below a pushed
    // neighbour at the bottom; it is raised into the range rather than sent out of it.
    function writeCrossover(index, frequency) {
        const driver = paramDriver(constFIRST_CROSSOVER + index);
        if (!driver)
            return;
        const code = freqToU16(frequency);
        driver.value = index === 0 ? Math.max(code, constFreq0Min) : code;
    }
    // The code asked for crossover N goes with the others' current codes to the panel's setBand<N>Freq.
    function moveCrossover(index, code) {
        const codes = [];
        for (let i = 0; i < crossovers.length; ++i) {
            const driver = paramDriver(constFIRST_CROSSOVER + i);
            if (!driver)
                return;
            codes.push(i === index ? code : driver.value);
        }
        root["setBand" + index + "Freq"](...codes);
    }
    function crossoverDriver(index) {
        const slot = constFIRST_CROSSOVER + index;
        if (!paramDriver(slot))
            return null;
        const proxy = {};
        Object.defineProperty(proxy, "value", {
                "get": () => {
                    const driver = root.paramDriver(slot);
                    return driver ? driver.value : 0;
                },
                "set": code => root.moveCrossover(index, code)
            });
        return proxy;
    }

    function updateRelDriver(driver, thisIndex, value) {
        for (let i = 0; i < bandCount; ++i) {
            const target = i === thisIndex ? null : paramDriver(driver + i);
            if (!target)
                continue;
            const j = driver + i;
            const shifted = Math.trunc(Math.max(paramMin(j), Math.min(paramMax(j), target.value + value)));
            if (shifted !== target.value)
                target.value = shifted;
        }
    }
    function updateLinkedDriver(driver, thisIndex, value) {
        for (let i = 0; i < bandCount; ++i) {
            const target = i === thisIndex ? null : paramDriver(driver + i);
            if (target)
                target.value = Math.trunc(value);
        }
    }
    // Before a band's threshold, gain or ratio takes v: in relative mode the other bands move by as much as
    // this one is about to (the whole codes it will take).
    function bandWillChange(driver, band, value) {
        const moved = paramDriver(driver + band);
        if (linkMode === constLinkRelative && moved)
            updateRelDriver(driver, band, Math.trunc(value) - moved.value);
    }
    function bandChanged(driver, band, value) {
        if (linkMode === constLinkLinked)
            updateLinkedDriver(driver, band, value);
    }

    anchors.fill: parent

    ListModel {
        id: slopeModel
        objectName: "slopeModel"

        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXMultiband4_Slope6"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXMultiband4_Slope18"
        }
        ListElement {
            driverVal: 32800
            image: "qrc:/VODaz/FX/FXMultiband4_Slope24"
        }
    }
    ListModel {
        id: detectorModel
        objectName: "detectorModel"

        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXMultiband4_Peak"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXMultiband4_RMS"
        }
        ListElement {
            driverVal: 32800
            image: "qrc:/VODaz/FX/FXMultiband4_AutoPunch"
        }
        ListElement {
            driverVal: 32816
            image: "qrc:/VODaz/FX/FXMultiband4_AutoOpto"
        }
        ListElement {
            driverVal: 32832
            image: "qrc:/VODaz/FX/FXMultiband4_SlowAutoF"
        }
        ListElement {
            driverVal: 32848
            image: "qrc:/VODaz/FX/FXMultiband4_FastAutoF"
        }
    }
    ListModel {
        id: kneeModel
        objectName: "kneeModel"

        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXMultiband4_HardKnee"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXMultiband4_SoftKnee"
        }
    }

    // The graph bands are registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    MBCQmlBand {
        id: graphBand0
        bandIndex: 0
        driverHolder: root.graphHolder
        bandColor: root.graphColors[0] || "transparent"
    }
    MBCQmlBand {
        id: graphBand1
        bandIndex: 1
        driverHolder: root.graphHolder
        bandColor: root.graphColors[1] || "transparent"
    }
    MBCQmlBand {
        id: graphBand2
        bandIndex: 2
        driverHolder: root.graphHolder
        bandColor: root.graphColors[2] || "transparent"
    }
    MBCQmlBand {
        id: graphBand3
        bandIndex: 3
        driverHolder: root.graphHolder
        bandColor: root.graphColors[3] || "transparent"
    }

    // qmllint enable
    component PanelLabel: Text {
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }
    component Blank: Rectangle {
        color: "#777777"
        border.color: "black"
        border.width: 1
        radius: 0.1 * height
    }
    component PageArrow: Item {
        id: arrow

        property alias source: arrowImage.source
        property int targetPage: 0

        y: 0.7534 * root.height
        width: 0.0274 * root.width
        height: 0.1233 * root.height

        Image {
            id: arrowImage
            anchors.fill: parent
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    controlPages.page = arrow.targetPage;
            }
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: root.backgroundSource
    }

    DelegateRepeater {
        rows: root.crossovers

        FxRangeBox {
            required property var modelData
            required property int index

            objectName: modelData.name
            x: modelData.x * root.width
            y: 0.0240 * root.height
            width: root.crossoverWidth * root.width
            height: 0.0959 * root.height
            valueMin: modelData.min
            valueMax: modelData.max
            driver: root.crossoverDriver(index)
            units: UnitsHelper.FREQ_HZ
            fontPixelSize: fxContainer.state === "extended" ? GuiSettings.fontSettings.normalPixelSize : GuiSettings.fontSettings.smallerThanNormalPixelSize
        }
    }

    CycleImageSwitch {
        objectName: "slopeSwitch"
        x: 0.0043 * root.width
        y: 0.0137 * root.height
        width: 0.1264 * root.width
        height: 0.1370 * root.height
        switchModel: slopeModel
        driver: root.paramDriver(23)
    }
    CycleImageSwitch {
        id: autoOpto
        objectName: "autoOpto"
        x: 0.0043 * root.width
        y: 0.1781 * root.height
        width: 0.1264 * root.width
        height: 0.1370 * root.height
        switchModel: detectorModel
        driver: root.paramDriver(root.constDETECTOR)
    }
    CycleImageSwitch {
        id: knee
        objectName: "knee"
        x: 0.0043 * root.width
        y: 0.3425 * root.height
        width: 0.1264 * root.width
        height: 0.1370 * root.height
        switchModel: kneeModel
        driver: root.paramDriver(26)
    }

    Item {
        id: peq
        objectName: "peq"
        x: 0.1379 * root.width
        y: 0.1438 * root.height
        width: 0.7011 * root.width
        height: 0.4932 * root.height

        FxMultiband_GraphView {
            id: logScaleGraph
            objectName: "logScaleGraph"
            visible: peq.visible
            width: peq.width
            height: peq.height
            // qmllint disable
            type: root.bandCount === 3 ? MBCBackEnd.THREE_BAND : MBCBackEnd.FOUR_BAND
            // qmllint enable
            bandList: root.bandCount === 3 ? [graphBand0, graphBand1, graphBand2] : [graphBand0, graphBand1, graphBand2, graphBand3]
        }
    }

    ImageToggleSwitch {
        id: linkButton
        objectName: "linkButton"
        x: 0.8477 * root.width
        y: 0.1541 * root.height
        width: 0.0661 * root.width
        height: 0.1370 * root.height
        visible: !!root.multiband && root.multiband.isLinkRelAvailable
        upIsOn: false
        isVertical: false
        fxValues: [32784, 32768]
        imageOff: "qrc:/VODaz/FX/FXMultiband4_LinkOn"
        imageOn: "qrc:/VODaz/FX/FXMultiband4_LinkOff"
        driver: root.paramDriver(root.constLINK)
    }
    ImageToggleSwitch {
        id: relButton
        objectName: "relButton"
        x: 0.9282 * root.width
        y: 0.1541 * root.height
        width: 0.0661 * root.width
        height: 0.1370 * root.height
        visible: linkButton.visible
        upIsOn: false
        isVertical: false
        fxValues: [32800, 32768]
        imageOff: "qrc:/VODaz/FX/FXMultiband4_RelOn"
        imageOn: "qrc:/VODaz/FX/FXMultiband4_RelOff"
        driver: root.paramDriver(root.constLINK)
    }
    FxRangeBox {
        id: masterTrimControl
        objectName: "masterTrimControl"
        x: root.masterTrimX * root.width
        y: 0.4589 * root.height
        width: 0.0934 * root.width
        height: 0.1130 * root.height
        valueMin: 32384
        valueMax: 33152
        slotDriver: root.paramDriver(24)
        units: UnitsHelper.FX_LINEAR_OFFSET_HALFDB
        decimals: 1
        suffix: " dB"
    }

    PageArrow {
        id: prevPageItem
        objectName: "prevPageItem"
        x: 0.1436 * root.width
        visible: controlPages.page === 1
        source: "qrc:/VODaz/FX/FXMultiband4_ArrowLeft"
        targetPage: 0
    }
    PageArrow {
        id: nextPageItem
        objectName: "nextPageItem"
        x: 0.7974 * root.width
        visible: controlPages.page === 0
        source: root.nextArrowSource
        targetPage: 1
    }

    Rectangle {
        id: leftControlPanel
        objectName: "leftControlPanel"

        property int selectedIndex: 0

        x: 0.0043 * root.width
        y: 0.5034 * root.height
        width: 0.1264 * root.width
        height: 0.4897 * root.height
        color: root.selectedRow.color
        border.color: root.selectedRow.borderColor
        border.width: 4 * fxContainer.heightScalingFactor

        PanelLabel {
            objectName: "linkLabel"
            anchors.bottom: panelNameText.bottom
            anchors.right: panelNameText.left
            verticalAlignment: Text.AlignBottom
            text: "Link"
            color: root.manualTimes ? "yellow" : "grey"
            visible: root.linkMode === root.constLinkLinked
        }
        Text {
            id: panelNameText
            objectName: "panelNameText"
            x: 0.2955 * parent.width
            y: 0.0559 * parent.height
            width: 0.3977 * parent.width
            height: 0.1189 * parent.height
            text: root.selectedRow.name
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        Rectangle {
            objectName: "separator"
            y: 0.2098 * parent.height
            width: parent.width
            height: 0.0140 * parent.height
            color: root.selectedRow.borderColor
        }
        PanelLabel {
            x: 0.3068 * parent.width
            y: 0.3287 * parent.height
            width: 0.3977 * parent.width
            height: 0.0699 * parent.height
            text: "Attack"
        }
        FxRangeBox {
            id: attackControl
            objectName: "attackControl"
            x: 0.1364 * parent.width
            y: 0.4126 * parent.height
            width: 0.7273 * parent.width
            height: 0.2238 * parent.height
            visible: root.manualTimes
            valueMin: 14759
            valueMax: 32633
            slotDriver: root.paramDriver(root.selectedRow.attackDriver)
            units: UnitsHelper.TIME_SEC
            onValueChanged: value => root.bandChanged(root.constATTACK, leftControlPanel.selectedIndex, value)
        }
        Blank {
            objectName: "attackBlank"
            x: attackControl.x
            y: attackControl.y
            width: attackControl.width
            height: attackControl.height
            visible: !attackControl.visible
        }
        PanelLabel {
            x: 0.2727 * parent.width
            y: 0.6643 * parent.height
            width: 0.4545 * parent.width
            height: 0.0699 * parent.height
            text: "Release"
        }
        FxRangeBox {
            id: releaseControl
            objectName: "releaseControl"
            x: 0.1364 * parent.width
            y: 0.74 * parent.height
            width: 0.7273 * parent.width
            height: 0.2238 * parent.height
            visible: root.manualTimes
            valueMin: 27996
            valueMax: 37541
            slotDriver: root.paramDriver(root.selectedRow.releaseDriver)
            units: UnitsHelper.TIME_SEC
            onValueChanged: value => root.bandChanged(root.constRELEASE, leftControlPanel.selectedIndex, value)
        }
        Blank {
            objectName: "releaseBlank"
            x: releaseControl.x
            y: releaseControl.y
            width: releaseControl.width
            height: releaseControl.height
            visible: !releaseControl.visible
        }
    }

    Item {
        id: controlPageRegion
        objectName: "controlPageRegion"
        x: 0.1868 * root.width
        y: 0.6404 * root.height
        width: 0.6034 * root.width
        height: 0.3527 * root.height

        Item {
            id: controlPages
            objectName: "controlPages"

            property int itemsPerPage: 2
            property int page: 0
            property var panelConfig: []

            anchors.fill: parent

            DelegateRepeater {
                rows: controlPages.itemsPerPage

                Item {
                    id: controlPagePanel

                    required property int index
                    readonly property int panelID: controlPages.page * controlPages.itemsPerPage + index
                    readonly property var row: root.bandRow(panelID)

                    objectName: "controlPagePanel" + index
                    x: width * index
                    width: controlPages.width / controlPages.itemsPerPage
                    height: controlPages.height
                    visible: row.enabled !== false

                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 5 * fxContainer.widthScalingFactor
                        anchors.rightMargin: 5 * fxContainer.widthScalingFactor
                        color: controlPagePanel.row.color
                        border.color: controlPagePanel.row.borderColor
                        border.width: 4 * fxContainer.heightScalingFactor

                        ImageToggleSwitch {
                            objectName: "inSwitch"
                            x: 0.0245 * parent.width
                            y: 0.0600 * parent.height
                            width: 0.3137 * parent.width
                            height: 0.4000 * parent.height
                            upIsOn: false
                            isVertical: false
                            fxValues: [32768, 32784]
                            imageOff: "qrc:/VODaz/FX/FXMultiband4_InOff"
                            imageOn: "qrc:/VODaz/FX/FXMultiband4_InOn"
                            driver: root.paramDriver(controlPagePanel.row.inDriver)
                        }
                        PanelLabel {
                            x: 0.0931 * parent.width
                            y: 0.5100 * parent.height
                            width: 0.1765 * parent.width
                            height: 0.1300 * parent.height
                            text: "Thresh"
                        }
                        FxRangeBox {
                            objectName: "threshControl"
                            x: 0.0245 * parent.width
                            y: 0.6300 * parent.height
                            width: 0.3137 * parent.width
                            height: 0.3300 * parent.height
                            valueMin: root.paramMin(controlPagePanel.row.threshDriver)
                            valueMax: root.paramMax(controlPagePanel.row.threshDriver)
                            slotDriver: root.paramDriver(controlPagePanel.row.threshDriver)
                            units: UnitsHelper.FX_LINEAR_OFFSET
                            suffix: " dB"
                            onValueWillChange: value => root.bandWillChange(root.constTHRESHOLD, controlPagePanel.panelID, value)
                            onValueChanged: value => root.bandChanged(root.constTHRESHOLD, controlPagePanel.panelID, value)
                        }
                        PanelLabel {
                            x: 0.7402 * parent.width
                            y: 0.0300 * parent.height
                            width: 0.1569 * parent.width
                            height: 0.1100 * parent.height
                            text: "Gain"
                        }
                        FxRangeBox {
                            objectName: "gainControl"
                            x: 0.6618 * parent.width
                            y: 0.1300 * parent.height
                            width: 0.3137 * parent.width
                            height: 0.3300 * parent.height
                            valueMin: root.paramMin(controlPagePanel.row.gainDriver)
                            valueMax: root.paramMax(controlPagePanel.row.gainDriver)
                            slotDriver: root.paramDriver(controlPagePanel.row.gainDriver)
                            units: UnitsHelper.FX_LINEAR_OFFSET_HALFDB
                            decimals: 1
                            suffix: " dB"
                            onValueWillChange: value => root.bandWillChange(root.constGAIN, controlPagePanel.panelID, value)
                            onValueChanged: value => root.bandChanged(root.constGAIN, controlPagePanel.panelID, value)
                        }
                        PanelLabel {
                            x: 0.7353 * parent.width
                            y: 0.5100 * parent.height
                            width: 0.1569 * parent.width
                            height: 0.1100 * parent.height
                            text: "Ratio"
                            font.pixelSize: GuiSettings.fontSettings.smallHeightCentricPixelSize
                        }
                        FxRangeBox {
                            objectName: "ratioControl"
                            x: 0.6618 * parent.width
                            y: 0.6200 * parent.height
                            width: 0.3137 * parent.width
                            height: 0.3300 * parent.height
                            valueMin: root.paramMin(controlPagePanel.row.ratioDriver)
                            valueMax: root.paramMax(controlPagePanel.row.ratioDriver)
                            slotDriver: root.paramDriver(controlPagePanel.row.ratioDriver)
                            units: UnitsHelper.FX_MULTI_B_COMP_RATIO
                            onValueWillChange: value => root.bandWillChange(root.constRATIO, controlPagePanel.panelID, value)
                            onValueChanged: value => root.bandChanged(root.constRATIO, controlPagePanel.panelID, value)
                        }
                        Text {
                            objectName: "bandText"
                            x: 0.3775 * parent.width
                            y: 0.1500 * parent.height
                            width: 0.1569 * parent.width
                            height: 0.2100 * parent.height
                            text: controlPagePanel.row.name
                            color: "white"
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignTop
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        }
                        FxDynamicEqTrackMeter {
                            objectName: "bandMeter"
                            x: 0.5098 * parent.width
                            y: 0.0400 * parent.height
                            width: 0.1275 * parent.width
                            height: 0.9200 * parent.height
                            meterMinDb: -50
                            meterMaxDb: 18
                            driver: root.multiband && root.multiband.thresholdMeterDrivers ? root.multiband.thresholdMeterDrivers.get(controlPagePanel.panelID) : null
                            markerDriver: root.paramDriver(controlPagePanel.row.threshDriver)
                        }
                    }
                    // The press selects the band and goes on to the control under it.
                    MouseArea {
                        objectName: "selectArea"
                        anchors.fill: parent
                        onPressed: mouse => {
                            leftControlPanel.selectedIndex = controlPagePanel.panelID;
                            mouse.accepted = false;
                        }
                    }
                }
            }
        }
    }

    Item {
        id: progNameRegion
        objectName: "progNameRegion"
        x: 0.8506 * root.width
        y: 0.6507 * root.height
        width: 0.1408 * root.width
        height: 0.0856 * root.height

        FxPanelText {
            id: progNameText
            objectName: "progNameText"
            anchors.fill: parent
            holder: root.holder
            minimumSize: theme.font.smallPixelSize
            elide: Text.ElideRight
            color: "black"
        }
    }
    ImageToggleSwitch {
        objectName: "bypassSwitch"
        x: 0.8477 * root.width
        y: 0.8493 * root.height
        width: 0.1466 * root.width
        height: 0.1370 * root.height
        upIsOn: false
        isVertical: false
        fxValues: [32768, 32784]
        imageOff: "qrc:/VODaz/FX/FXDynEq_Bypass_Off"
        imageOn: "qrc:/VODaz/FX/FXDynEq_Bypass_On"
        driver: root.paramDriver(27)
    }
}
