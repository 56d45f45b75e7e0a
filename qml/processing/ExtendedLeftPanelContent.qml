// The left column's overview of the selected channel's processing chain while the bar is at the bottom:
// the source and preamp (or the FX unit), then one small tab per block showing whether it is in and a
// thumbnail of its settings; a tap on a part asks for that block's processing tab.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    property int processingTypeIndex: -1
    readonly property var drivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    readonly property var preampHolder: drivers ? drivers.preampDriverHolder : null
    readonly property var preampControls: preampHolder ? preampHolder.preampControls : null
    readonly property bool preampVisible: !!channel && channel.hasPreamp
    readonly property bool delayPolVisible: !!channel && channel.isAudioChannel && !channel.isFXChannel
    readonly property bool mixChannel: !!channel && channel.isMixChannel && !channel.isFXChannel
    readonly property bool preampControlsVisible: !!preampControls && preampControls.showPreampControls
    readonly property bool bSrcAssigned: !!preampControls && preampControls.sourceType !== 0
    readonly property bool isFx: !!channel && channel.isFXChannel
    readonly property bool isStereo: !!channel && !!channel.isStereo
    readonly property real smallMeterWidth: 10 / 1.5 * widthFactor
    readonly property real smallGap: 5 / 1.5 * widthFactor
    readonly property real widthFactor: width / 180
    readonly property real heightFactor: height / 1116
    readonly property real selectionLineWidth: Math.min(3, 0.02 * width)
    readonly property var colourGradients: [["#373B43", "#373B43"], ["#402121", "#3B2C2E"], ["#13492C", "#273232"], ["#184153", "#292C39"], ["#1E4C51", "#2A3038"], ["#40213F", "#332C3B"], ["#484322", "#30292A"], ["#4D4D4D", "#343434"]]
    readonly property var channelGradient: colourGradients[channel && channel.channelColorId >= 0 && channel.channelColorId < 8 ? channel.channelColorId : 0]
    readonly property var sourceIcons: ({
            1: "qrc:/IOIconLocal",
            2: "qrc:/IOIconZline",
            3: "qrc:/IOIconUSB",
            4: "qrc:/IOIconIO",
            19: "qrc:/IOIconSigGen"
        })
    // What the compressor's tile shows for each compressor type: the Peak/RMS curve, the ducker curve or
    // the model's icon.
    readonly property var compThumbnails: {
        function row(name, compressorGraph, duckerGraph, image) {
            return {
                "name": name,
                "compressorGraph": compressorGraph,
                "duckerGraph": duckerGraph,
                "showAltImage": image !== "",
                "overlayAltImage": image === "",
                "altImage": image !== "" ? "qrc:/" + image + "_Icon" : "",
                "altBypassedImage": image !== "" ? "qrc:/" + image + "_Bypassed_Icon" : ""
            };
        }
        return [row("CompPeak", true, false, ""), row("CompRMS", true, false, ""), row("CompOpto", false, false, "Opto"), row("Comp16T", false, false, "16T"), row("Comp16VU", false, false, "VU16"), row("CompDucker", false, true, ""), row("CompAmp76", false, false, "AMP_76"), row("CompDyna", false, false, "Mighty"), row("CompVozOruvar", false, false, "Vozoruvar"), row("CompBus", false, false, "BUS"), row("Compstortion", false, false, "Compstortion")];
    }
    readonly property bool isLocalSource: !!preampControls && preampControls.sourceType === 1
    readonly property var gainBarDriver: preampControlsVisible ? preampControls.gainDriver : (preampHolder ? preampHolder.trimDriver : null)
    readonly property int gainBarMin: isLocalSource ? 0x8000 : 0x8000 - 24 * 256
    readonly property int gainBarMax: isLocalSource ? 0x8000 + 60 * 256 : 0x8000 + 24 * 256
    readonly property bool padOn: !!preampControls && !!preampControls.padDriver && !!preampControls.padDriver.value
    readonly property string gainText: ConnectionInterface.unitsHelper.getStringForValue(gainBarDriver ? gainBarDriver.value - (padOn ? 20 * 256 : 0) : 0, UnitsHelper.GAIN_OFFSET_DB, 0)
    readonly property bool ammOn: {
        if (!channel || channel.uiChannelType !== Channel.INPUT || channel.ammIndex === undefined || channel.ammIndex === -1)
            return false;
        const manager = ConnectionInterface.ammManager;
        const amm = manager ? manager.getAmmChannel(channel.ammIndex) : null;
        const bypass = manager ? manager.getAmmBypassDriver(channel.ammIndex) : null;
        return !!amm && !!amm.activeDriver && !!amm.activeDriver.value && !(bypass && bypass.value);
    }
    readonly property bool channelTabSelected: isTabSelected(ProcessingType.CHANNEL)
    readonly property color tabOnColour: theme.colors.processingExtendedViewTabOn
    readonly property color tabOffColour: "black"
    readonly property alias preampRegion: preampRegion
    readonly property alias indicatorGrid: indicatorGrid
    readonly property alias gainBar: gainBar

    signal smallChannelPressed
    signal smallHPFPressed
    signal smallGateGraphPressed
    signal smallInsertPressed
    signal smallGEQGraphPressed
    signal smallPEQGraphPressed
    signal smallCompressorGraphPressed

    function isTabSelected(typeId) {
        return processingTypeIndex >= 0 && processingTypeIndex === ConnectionInterface.menu.getProcessingTypeIndex(typeId);
    }

    // A free area of the panel is the channel's.
    MouseArea {
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.smallChannelPressed();
        }
    }
    Rectangle {
        objectName: "channelSelectionBackground"
        y: preampRegion.y
        width: root.width
        height: root.height - y
        color: theme.colors.leftPanel.selectedRegion
        visible: root.channelTabSelected && (root.preampControlsVisible || root.delayPolVisible)
    }

    // One block's tab: its outline, in or out, the selection indicator with its title, and the tap.
    component BlockTab: Rectangle {
        id: tab

        property int typeId: -1
        property string title: ""
        property bool isIn: false
        readonly property bool selected: root.isTabSelected(typeId)

        signal tapped

        x: root.smallGap
        width: root.width - 2 * root.smallGap
        radius: 6 * root.heightFactor
        border.width: 2
        border.color: theme.colors.titled_panel_bordercolor
        color: isIn ? root.tabOnColour : root.tabOffColour

        ExtendedLeftSelectionIndicator {
            x: -root.smallGap
            width: root.width
            height: tab.height
            selected: tab.selected
            title: tab.title
            halfTitle: true
            titleHeight: 0.3
            lineWidth: root.selectionLineWidth
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    tab.tapped();
            }
        }
    }
    component SmallMeters: Item {
        id: smallMeters

        property var leftDriver: null
        property var rightDriver: null
        property var highestDriver: null

        width: 2 * root.smallMeterWidth + root.smallGap

        Meter {
            width: root.smallMeterWidth
            height: smallMeters.height
            driver: root.isStereo ? smallMeters.leftDriver : smallMeters.highestDriver
            meterMinDb: -40
            meterMaxDb: 18
        }
        Meter {
            x: root.smallMeterWidth + root.smallGap
            width: root.smallMeterWidth
            height: smallMeters.height
            driver: smallMeters.rightDriver
            visible: root.isStereo && !!smallMeters.rightDriver
            meterMinDb: -40
            meterMaxDb: 18
        }
    }
    component Indicator: Item {
        id: indicator

        property string name: ""
        property var driver: null
        property bool shown: true
        property bool forcedOn: false
        readonly property bool on: forcedOn || (!!driver && !!driver.value)

        width: indicatorGrid.cellWidth
        height: indicatorGrid.cellHeight

        VectorImage {
            anchors.centerIn: parent
            width: Math.min(parent.width, 2.6 * parent.height)
            height: parent.height
            imageWidth: 120
            imageHeight: 45
            source: indicator.name !== "" ? "qrc:/PreAmpThumb_" + indicator.name + (indicator.on ? "On" : "Off") : ""
            visible: indicator.shown && indicator.name !== ""
        }
    }

    // The source and preamp, or the FX unit.
    Rectangle {
        id: preampRegion
        objectName: "preampRegion"
        x: root.smallGap
        y: root.smallGap
        width: root.width - 2 * root.smallGap
        height: Math.round(250 * root.heightFactor)
        radius: 6 * root.heightFactor
        gradient: Gradient {
            GradientStop {
                position: 0
                color: root.channelGradient[0]
            }
            GradientStop {
                position: 1
                color: root.channelGradient[1]
            }
        }

        readonly property color textColour: root.channelTabSelected ? "black" : "white"
        // The title's band at the top, as high as a block tab's (0.3 of its slot of 140) or as the title's
        // line where that is higher: the source and its gain line start under it, so that the title of the
        // chosen region is drawn over none of them.
        readonly property real titleBand: Math.max(Math.round(0.3 * 140 * root.heightFactor), Math.ceil(titleMetrics.height))

        FontMetrics {
            id: titleMetrics
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }
        ExtendedLeftSelectionIndicator {
            id: preampIndicator
            x: -root.smallGap
            width: root.width
            height: preampRegion.height
            selected: root.channelTabSelected
            title: root.isFx ? (root.channel.isDUVChannel ? "DUV Unit" : "FX Unit") : "Preamp"
            halfTitle: true
            isDUVTitle: root.isFx && root.channel.isDUVChannel
            titleHeight: root.isFx ? 0.95 : preampRegion.titleBand / Math.max(1, preampRegion.height)
            lineWidth: root.selectionLineWidth
        }
        Connections {
            target: root
            function onChannelChanged() {
                preampIndicator.refreshCanvas();
            }
        }
        // An FX unit: its name, what feeds it and its icon.
        Column {
            objectName: "fxRegion"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.round(20 * root.heightFactor)
            width: parent.width
            visible: root.isFx

            Text {
                objectName: "fxUnitName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.isFx ? (root.channel.isDUVChannel ? "DUV " : "FX ") + root.channel.channelNumber : ""
                color: preampRegion.textColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            Text {
                readonly property var backPanel: root.drivers && root.drivers.fxDriverHolder ? root.drivers.fxDriverHolder.fxBackPanelDriver : null

                objectName: "fxInsertText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: backPanel ? backPanel.insertInfoText.replace("- ", "") : ""
                color: "#808080"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            }
            Image {
                objectName: "fxUnitIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.8
                height: width * 0.47
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
                source: root.isFx && root.drivers && root.drivers.fxDriverHolder ? theme.fx.fxIconImgString(root.drivers.fxDriverHolder.uiFxType) : ""
            }
        }
        // The source, with its gain or trim bar.
        Item {
            id: sourceArea
            objectName: "sourceArea"
            x: root.smallGap
            y: preampRegion.titleBand
            width: meters.x - x - root.smallGap
            height: Math.round(90 * root.heightFactor)
            visible: !root.isFx && root.preampVisible

            Row {
                id: sourceRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.smallGap

                Image {
                    objectName: "sourceIcon"
                    width: Math.round(28 * root.heightFactor)
                    height: width
                    sourceSize.width: 32
                    sourceSize.height: 32
                    source: root.preampControls ? (root.sourceIcons[root.preampControls.sourceType] || "") : ""
                    visible: root.bSrcAssigned && String(source) !== ""
                }
                Text {
                    objectName: "sourceText"
                    text: {
                        const controls = root.preampControls;
                        if (!controls)
                            return "";
                        const name = controls.shortRoutingNameForRoutingType(controls.sourceType);
                        return root.bSrcAssigned ? name + " " + controls.stringFromSocketIndex(controls.sourceIndex, controls.sourceType, root.isStereo) : name;
                    }
                    color: preampRegion.textColour
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                }
            }
            Item {
                id: gainBar
                objectName: "gainBar"
                y: sourceRow.height + root.smallGap
                width: sourceArea.width
                height: Math.round(40 * root.heightFactor)
                visible: root.bSrcAssigned

                readonly property string label: root.isLocalSource ? "Gain" : "Trim"
                readonly property real fraction: root.gainBarDriver ? Math.max(0, Math.min(1, (root.gainBarDriver.value - root.gainBarMin) / (root.gainBarMax - root.gainBarMin))) : 0

                Text {
                    id: gainLabel
                    objectName: "gainLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: gainBar.label
                    color: preampRegion.textColour
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
                }
                Rectangle {
                    id: barBox
                    x: gainLabel.width + root.smallGap
                    anchors.verticalCenter: parent.verticalCenter
                    width: gainBar.width - x - gainValue.width - root.smallGap
                    height: parent.height * 0.5
                    color: root.isLocalSource ? "#400000" : "#000040"

                    Rectangle {
                        objectName: "gainFill"
                        x: 2
                        y: 2
                        width: Math.max(0, gainBar.fraction * barBox.width - 4)
                        height: barBox.height - 4
                        color: root.isLocalSource ? "red" : "#3060FF"
                    }
                }
                Text {
                    id: gainValue
                    objectName: "gainValue"
                    x: gainBar.width - width
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.gainText
                    color: preampRegion.textColour
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
                }
            }
        }
        Grid {
            id: indicatorGrid
            objectName: "indicatorGrid"
            x: root.smallGap
            y: sourceArea.y + sourceArea.height
            width: sourceArea.width
            height: preampRegion.height - y - root.smallGap
            columns: 2
            visible: !root.isFx && root.preampVisible

            readonly property real cellWidth: width / 2
            readonly property real cellHeight: height / 4

            Indicator {
                objectName: "indicatorPAD"
                name: "PAD"
                driver: root.preampControls ? root.preampControls.padDriver : null
                shown: root.preampControlsVisible
            }
            Item {
                id: trimIndicator

                readonly property var driver: root.preampHolder ? root.preampHolder.trimDriver : null

                objectName: "indicatorTrim"
                width: indicatorGrid.cellWidth
                height: indicatorGrid.cellHeight

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 2.6 * parent.height)
                    height: parent.height
                    color: "black"
                    visible: root.bSrcAssigned

                    Text {
                        objectName: "trimText"
                        anchors.centerIn: parent
                        text: trimIndicator.driver && trimIndicator.driver.value !== 0x8000 && trimIndicator.driver.value !== 0 ? ConnectionInterface.unitsHelper.getStringForValue(trimIndicator.driver.value, UnitsHelper.GAIN_OFFSET_DB, 0) : ""
                        color: "#3080FF"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
                    }
                }
            }
            Indicator {
                objectName: "indicatorPP48"
                name: "PP48"
                driver: root.preampControls ? root.preampControls.phantomPwrDriver : null
                shown: root.preampControlsVisible
            }
            Indicator {
                objectName: "indicatorPOL"
                name: "POL"
                driver: root.preampHolder ? root.preampHolder.polDriver : null
                shown: root.delayPolVisible
            }
            Indicator {
                objectName: "indicatorAG"
            }
            Indicator {
                objectName: "indicatorTS"
                name: "TS"
                driver: root.drivers && root.drivers.preampModelDriverHolder ? root.drivers.preampModelDriverHolder.tubeStageValveInDriver : null
                shown: !root.mixChannel
            }
            Indicator {
                objectName: "indicatorAMM"
                name: "AMM"
                forcedOn: root.ammOn
                shown: !root.mixChannel
            }
            Indicator {
                objectName: "indicatorDLY"
                name: "DLY"
                driver: root.preampHolder ? root.preampHolder.delayInDriver : null
                shown: root.delayPolVisible
            }
        }
        SmallMeters {
            id: meters
            objectName: "preampMeters"
            x: preampRegion.width - width - root.smallGap
            y: root.smallGap
            height: preampRegion.height - 2 * root.smallGap
            visible: !root.isFx && root.preampControlsVisible
            leftDriver: root.preampHolder ? root.preampHolder.preampLMeterDriver : null
            rightDriver: root.preampHolder ? root.preampHolder.preampRMeterDriver : null
            highestDriver: root.preampHolder ? root.preampHolder.preampHighestMeterDriver : null
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    root.smallChannelPressed();
            }
        }
    }

    Column {
        id: tabs
        objectName: "blockTabs"
        y: topEdge + spacing
        width: root.width
        spacing: Math.max(0, (root.height - topEdge - 5 * slot - insertSlot) / 7)

        readonly property real topEdge: preampRegion.y + preampRegion.height

        readonly property real slot: Math.round(140 * root.heightFactor)
        readonly property real insertSlot: Math.round(130 * root.heightFactor)

        BlockTab {
            id: hpfTab

            readonly property var holder: root.drivers ? root.drivers.hpfDriverHolder : null
            readonly property int hpfType: holder && holder.hpfTypeDriver ? holder.hpfTypeDriver.value : 0

            objectName: "hpfTab"
            height: tabs.slot
            typeId: ProcessingType.HPF
            title: "HPF"
            visible: !!root.channel && root.channel.hasHPF
            isIn: !!holder && !!holder.hpfInDriver && holder.hpfInDriver.value !== 0
            opacity: isIn ? 1 : 0.38
            onTapped: root.smallHPFPressed()

            VectorImage {
                objectName: "hpfImage"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.3
                width: parent.width * 0.6
                height: parent.height * 0.4
                imageWidth: 120
                imageHeight: 60
                source: hpfTab.hpfType >= 0 && hpfTab.hpfType <= 2 ? "qrc:/HPF_" + [12, 18, 24][hpfTab.hpfType] + (hpfTab.isIn ? "" : "_Bypassed") : ""
            }
            Text {
                objectName: "hpfFreqText"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.72
                text: ConnectionInterface.unitsHelper.getStringForValue(hpfTab.holder && hpfTab.holder.hpfFreqDriver ? hpfTab.holder.hpfFreqDriver.value : 0, UnitsHelper.FREQ_HZ, 2)
                color: hpfTab.selected ? "black" : "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
            }
        }
        BlockTab {
            id: gateTab

            readonly property var holder: root.drivers ? root.drivers.gateDriverHolder : null

            objectName: "gateTab"
            height: tabs.slot
            typeId: ProcessingType.GATE
            title: "Gate"
            visible: !!root.channel && root.channel.hasGate
            isIn: !!holder && !!holder.inDriver && !!holder.inDriver.value
            onTapped: root.smallGateGraphPressed()

            Item {
                objectName: "gateThumbnailPlace"
                x: 0
                y: parent.height * 0.3
                width: parent.width
                height: parent.height * 0.65

                GateGraphThumbnail {
                    objectName: "gateThumbnail"
                    gateType: gateTab.holder && gateTab.holder.typeDriver ? gateTab.holder.typeDriver.value : 0
                    gateIn: root.channel && root.channel.gateInDriver ? root.channel.gateInDriver.value : 0
                    panelWidth: Math.round(parent.width - 2 * horizontalGap)
                    smallMeterWidth: Math.trunc(Math.round(10 * root.widthFactor) / 1.5)
                    smallMeterGap: Math.trunc(Math.round(5 * root.widthFactor) / 1.5)
                }
            }
        }
        BlockTab {
            id: insertTab

            readonly property var holder: root.drivers ? root.drivers.insertDriverHolder : null
            readonly property var insertDriver: holder ? holder.insertDriver : null
            readonly property bool isFxUnit: !!insertDriver && insertDriver.isFxUnit

            objectName: "insertTab"
            height: tabs.insertSlot
            typeId: ProcessingType.INSERT
            title: "Insert"
            visible: !!root.channel && root.channel.hasInsert
            isIn: !!holder && !!holder.insertInDriver && holder.insertInDriver.value === 0
            opacity: isIn ? 1 : 0.38
            onTapped: root.smallInsertPressed()

            Image {
                objectName: "insertFxIcon"
                anchors.centerIn: parent
                width: parent.width * 0.8
                height: parent.height * 0.5
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
                source: insertTab.isFxUnit ? theme.fx.fxIconImgString(insertTab.insertDriver.insertedFxUnitType) : ""
                visible: insertTab.isFxUnit
            }
            Row {
                anchors.centerIn: parent
                spacing: root.smallGap
                visible: !insertTab.isFxUnit

                Rectangle {
                    objectName: "insertLamp"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.round(30 * root.widthFactor)
                    height: Math.round(12 * root.heightFactor)
                    radius: height / 2
                    color: insertTab.isIn ? "lime" : "grey"
                    opacity: insertTab.isIn ? 1 : 0.5
                }
                Text {
                    text: "Insert"
                    color: insertTab.isIn ? "#D0D0D0" : "grey"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                }
            }
        }
        BlockTab {
            id: geqTab

            readonly property var holder: root.drivers ? root.drivers.geqDriverHolder : null

            objectName: "geqTab"
            height: tabs.slot
            typeId: ProcessingType.GEQ
            title: "GEQ"
            visible: !!root.channel && root.channel.hasGEQ
            isIn: !!holder && !!holder.inDriver && !!holder.inDriver.value
            onTapped: root.smallGEQGraphPressed()

            Canvas {
                id: geqMarks
                objectName: "geqMarks"
                x: root.smallGap
                y: parent.height * 0.3
                width: parent.width - geqMeters.width - 3 * root.smallGap
                height: parent.height * 0.65
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const middle = height / 2;
                    ctx.fillStyle = "#800000";
                    ctx.fillRect(0, Math.floor(middle), width, 1);
                    const list = geqTab.holder ? geqTab.holder.bandGainDrivers : null;
                    let gap = Math.floor((width - 28) / 27);
                    if (gap <= 0 || 28 + 27 * gap < 0.9 * width)
                        gap = (width - 28) / 27;
                    const start = (width - (28 + 27 * gap)) / 2;
                    const markHeight = 0.1 * height;
                    ctx.fillStyle = geqTab.isIn ? "gold" : "grey";
                    for (let i = 0; i < 28; ++i) {
                        const driver = list ? list.get(i) : null;
                        const value = driver ? driver.floatValue : 0.5;
                        const centre = middle - (2 * value - 1) * 0.4 * height;
                        const top = Math.max(0, Math.min(height - markHeight, centre - markHeight / 2));
                        ctx.fillRect(start + i * (gap + 1), top, 2, markHeight);
                    }
                }

                Connections {
                    target: geqTab
                    function onIsInChanged() {
                        geqMarks.requestPaint();
                    }
                    function onHolderChanged() {
                        geqMarks.requestPaint();
                    }
                }
                DelegateRepeater {
                    rows: geqTab.holder ? geqTab.holder.bandGainDrivers : null

                    Item {
                        id: bandWatch

                        required property var model

                        Connections {
                            target: bandWatch.model.qtObject !== undefined ? bandWatch.model.qtObject : null
                            function onFloatValueChanged() {
                                geqMarks.requestPaint();
                            }
                        }
                    }
                }
            }
            SmallMeters {
                id: geqMeters
                x: parent.width - width - root.smallGap
                y: parent.height * 0.3
                height: parent.height * 0.65
                leftDriver: geqTab.holder ? geqTab.holder.geqLMeterDriver : null
                rightDriver: geqTab.holder ? geqTab.holder.geqRMeterDriver : null
                highestDriver: geqTab.holder ? geqTab.holder.geqHighestMeterDriver : null
            }
        }
        BlockTab {
            id: peqTab

            readonly property var holder: root.drivers ? root.drivers.peqDriverHolder : null

            objectName: "peqTab"
            height: tabs.slot
            typeId: ProcessingType.PEQ
            title: "PEQ"
            visible: !!root.channel && root.channel.hasPEQ
            isIn: !!holder && holder.in
            onTapped: root.smallPEQGraphPressed()

            // The bands are registered from C++ at run time, which the linter cannot see.
            // qmllint disable
            PEQ {
                objectName: "peqThumbnail"
                x: root.smallGap
                y: parent.height * 0.3
                width: parent.width - peqMeters.width - 3 * root.smallGap
                height: parent.height * 0.65
                color: "transparent"
                driver: peqTab.holder
                gainRangeMin: -20
                gainRangeMax: 20
                drawScale: false
                showDragHandles: false
                rtaGraphVisible: false
                singleSelection: true
                pinchWidthEnabled: false
                enabled: false
                bandList: [
                    PEQQmlBand {
                        bandLineColor: "transparent"
                        bandFillColor: "#80FF00FF"
                    },
                    PEQQmlBand {
                        bandLineColor: "transparent"
                        bandFillColor: "#8000FFFF"
                    },
                    PEQQmlBand {
                        bandLineColor: "transparent"
                        bandFillColor: "#80007FFF"
                    },
                    PEQQmlBand {
                        bandLineColor: "transparent"
                        bandFillColor: "#80FF0000"
                    },
                    HPFQmlBand {
                        bandLineColor: "transparent"
                        bandFillColor: "#8000FF00"
                        addToCombined: false
                        drawBand: !!peqTab.holder && peqTab.holder.hasHPF
                    }
                ]
            }
            // qmllint enable
            SmallMeters {
                id: peqMeters
                x: parent.width - width - root.smallGap
                y: parent.height * 0.3
                height: parent.height * 0.65
                leftDriver: peqTab.holder ? peqTab.holder.peqLMeterDriver : null
                rightDriver: peqTab.holder ? peqTab.holder.peqRMeterDriver : null
                highestDriver: peqTab.holder ? peqTab.holder.peqHighestMeterDriver : null
            }
        }
        VectorImage {
            objectName: "duvLabel"
            width: root.width
            height: width * 260 / 576
            imageWidth: 576
            imageHeight: 260
            source: "qrc:/DUVLabel"
            visible: !!root.channel && root.channel.isDUVChannel
        }
        BlockTab {
            id: compTab

            readonly property var holder: root.drivers ? root.drivers.compDriverHolder : null
            readonly property int compType: holder && holder.typeDriver ? holder.typeDriver.value : 0

            objectName: "compTab"
            height: tabs.slot
            typeId: ProcessingType.COMPRESSOR
            title: "Comp"
            visible: !!root.channel && root.channel.hasComp
            isIn: !!root.channel && !!root.channel.compInDriver && !!root.channel.compInDriver.value
            onTapped: root.smallCompressorGraphPressed()

            Item {
                objectName: "compThumbnailPlace"
                x: 0
                y: parent.height * 0.3
                width: parent.width
                height: parent.height * 0.65

                CompGraphThumbnail {
                    objectName: "compThumbnail"
                    compType: compTab.compType
                    compIn: root.channel && root.channel.compInDriver ? root.channel.compInDriver.value : 0
                    compData: compTab.compType >= 0 && compTab.compType < root.compThumbnails.length ? root.compThumbnails[compTab.compType] : null
                    panelWidth: Math.round(parent.width - 2 * horizontalGap)
                    smallMeterWidth: Math.trunc(Math.round(10 * root.widthFactor) / 1.5)
                    smallMeterGap: Math.trunc(Math.round(5 * root.widthFactor) / 1.5)
                }
            }
        }
    }
    Rectangle {
        objectName: "selectionEdge"
        x: root.width - width
        width: root.selectionLineWidth
        height: root.height
        color: theme.colors.left_panel_highlight_border
        visible: theme.common.useSelectionCanvas
    }
}
