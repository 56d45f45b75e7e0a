// The parametric equaliser screen of the selected channel: the response graph with its four bands and the
// channel's high-pass band, the meters, and the controls of the selected band (normal) or of every band
// side by side, or the analyser's controls (extended).
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: Math.round(100 * widthScalingFactor)
    readonly property int selectedBand: {
        const bands = peq.bandList;
        for (let i = 0; i < 4; ++i) {
            if (bands[i].bandSelected)
                return i;
        }
        return bands[4].bandSelected && bands[4].drawBand ? 4 : -1;
    }
    readonly property bool validBand: selectedBand !== -1
    readonly property int safeSelectedBand: validBand ? selectedBand : 0
    readonly property var rtaManager: ConnectionInterface.rtaPEQManager
    readonly property var selectedChannel: options.channel
    readonly property bool hideHPFContent: !selectedChannel || selectedChannel.isFXChannel || selectedChannel.isMixChannel
    readonly property var drivers: {
        const manager = ConnectionInterface.channelManager;
        return manager && manager.selected ? manager.selected.channelDrivers : null;
    }
    readonly property var holder: drivers ? drivers.peqDriverHolder : null
    readonly property var hpfHolder: drivers ? drivers.hpfDriverHolder : null
    readonly property int inTypeIndex: holder && holder.inTypeModel ? holder.inTypeModel.currentIndex : -1
    readonly property int outTypeIndex: holder && holder.outTypeModel ? holder.outTypeModel.currentIndex : -1
    // Band colours by driver band: LF, LM, HM, HF, HPF.
    readonly property var bandTable: [{
            "label": "LF",
            "line": "#FF00D2",
            "fill": "#4DFF00D2"
        }, {
            "label": "LM",
            "line": "#00C8C8",
            "fill": "#4D00C8C8"
        }, {
            "label": "HM",
            "line": "#007CFF",
            "fill": "#4D007CFF"
        }, {
            "label": "HF",
            "line": "#FF0000",
            "fill": "#4DFF0000"
        }, {
            "label": "HPF",
            "line": "#00FF00",
            "fill": "#4D00FF00"
        }]
    // The extended panels, left to right: title, driver band, title text, panel and title-bar colours.
    readonly property var panelTable: [{
            "title": "HPF",
            "band": 4,
            "text": "#00FF00",
            "panel": "#0C3611",
            "bar": "#114A18",
            "cprType": CopyPasteResetDriver.CPR_TYPE_HPF
        }, {
            "title": "LF",
            "band": 0,
            "text": "#FF00D2",
            "panel": "#40213F",
            "bar": "#581F54",
            "cprType": CopyPasteResetDriver.CPR_TYPE_PEQ_LF
        }, {
            "title": "LM",
            "band": 1,
            "text": "#00C8C8",
            "panel": "#1E4C51",
            "bar": "#265C5C",
            "cprType": CopyPasteResetDriver.CPR_TYPE_PEQ_LM
        }, {
            "title": "HM",
            "band": 2,
            "text": "#007CFF",
            "panel": "#184153",
            "bar": "#29486B",
            "cprType": CopyPasteResetDriver.CPR_TYPE_PEQ_HM
        }, {
            "title": "HF",
            "band": 3,
            "text": "#FF0000",
            "panel": "#402121",
            "bar": "#512626",
            "cprType": CopyPasteResetDriver.CPR_TYPE_PEQ_HF
        }]
    readonly property var shownPanels: hideHPFContent ? panelTable.slice(1) : panelTable
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property int controlWidth: Math.round(200 * widthScalingFactor)
    readonly property int labelWidth: Math.round(100 * widthScalingFactor)
    readonly property alias graph: peq
    readonly property alias options: options
    readonly property alias eqPermission: eqPermission
    readonly property alias bottomRow: bottomRow
    readonly property alias bandRow: bandRow
    readonly property alias extendedColumn: extendedColumn
    readonly property alias peqInSwitch: peqInSwitch
    readonly property alias rtaSourceNote: rtaSourceNote

    // Value texts: a missing driver reads as 0.
    function freqText(driver) {
        return ConnectionInterface.unitsHelper.getStringForValue(driver ? driver.value : 0, UnitsHelper.FREQ_HZ, 2);
    }
    function gainText(driver) {
        return ConnectionInterface.unitsHelper.getStringForValue(driver ? driver.value : 0, UnitsHelper.GAIN_OFFSET_DB, 1);
    }
    function widthText(driver) {
        return ConnectionInterface.unitsHelper.getStringForValue(driver ? driver.value : 0, UnitsHelper.STRING_ARRAY, 0, holder ? holder.widthStrings : []);
    }
    function freqDriver(band) {
        if (band === 4)
            return hpfHolder ? hpfHolder.hpfFreqDriver : null;
        return holder ? holder.freqDrivers.get(band) : null;
    }
    function gainDriver(band) {
        return holder && band < 4 ? holder.gainDrivers.get(band) : null;
    }
    function widthDriver(band) {
        return holder && band < 4 ? holder.getSliderWidthDriver(band) : null;
    }
    function freqMin(band) {
        if (band === 4)
            return hpfHolder ? hpfHolder.getHpfFreqMin() : 0;
        return holder ? holder.getFreqMin(band) : 0;
    }
    function freqMax(band) {
        if (band === 4)
            return hpfHolder ? hpfHolder.getHpfFreqMax() : 1;
        return holder ? holder.getFreqMax(band) : 1;
    }
    // The shelf bands take a width only as mid bands.
    function widthEnabled(band) {
        if (band === 0)
            return inTypeIndex === 1;
        if (band === 3)
            return outTypeIndex === 1;
        return band === 1 || band === 2;
    }
    // The low-cut and high-cut types have no gain.
    function gainShown(band) {
        if (band === 0)
            return inTypeIndex !== 2;
        if (band === 3)
            return outTypeIndex !== 2;
        return band < 4;
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    ProcessingBlockOptions {
        id: options
        permission: eqPermission
    }
    UserPermissionItem {
        id: eqPermission
        permissionType: options.eqPermissionType(true)
    }
    UserPermissionItem {
        id: hpfPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ
    }
    // The holder's in flag, written back only when the switch changes it.
    QtObject {
        id: inProxy
        property bool value: !!root.holder && root.holder.in
        onValueChanged: {
            if (root.holder && root.holder.in !== value)
                root.holder.in = value;
        }
    }
    Connections {
        target: root.holder
        function onInChanged() {
            inProxy.value = root.holder.in;
        }
    }

    // Every in switch refuses a user without its right, in each state, whether a blocker covers it or not.
    component InSwitch: LatchingButton {
        property UserPermissionItem permission: eqPermission

        skin: theme.common.inOutBypassSkin
        // The switch writes the holder's in flag through its proxy.
        targets: [root.holder]
        text: driver && driver.value ? "In" : "Out"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
        userPermissionEnabled: permission.hasPermission
        onUserPermissionBlocked: mainPage.userPermissionBlocked(permission.validateNoText())
    }
    component ValueBox: RangeControl {
        property color barColour: "white"

        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
        rangeBarColor: enabled ? barColour : "grey"
    }
    component Caption: Text {
        color: "white"
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
    }
    // One value with its caption above it, in the middle of its third of the panel.
    component Slot: Item {
        property alias caption: caption.text
        default property alias content: holderItem.data

        Text {
            id: caption
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.fontPixelSize
        }
        Item {
            id: holderItem
            y: caption.height + Math.round(4 * root.heightScalingFactor)
            width: parent.width
            height: Math.round(70 * root.heightScalingFactor)
        }
    }

    component LabelBox: Rectangle {
        id: labelBox

        property string text: ""
        property color textColour: "white"

        radius: Math.round(4 * root.heightScalingFactor)
        border.width: 2

        Text {
            anchors.centerIn: parent
            text: labelBox.text
            color: labelBox.textColour
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.fontPixelSize
            font.bold: true
        }
    }

    // The graph is named `peq`: the analyser's panel hangs below it.
    // The bands are registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    PEQ {
        id: peq
        objectName: "peqGraph"
        x: root.horizontalGap
        y: root.verticalGap
        width: meters.x - x - root.horizontalGap
        height: Math.round(488 * root.heightScalingFactor)
        driver: root.holder
        rtaManager: root.rtaManager
        rtaControls: rtaControls
        gainRangeMin: -20
        gainRangeMax: 20
        xScaleTextTop: true
        // A handle reaches past the blocker where its band lies at the graph's edge.
        disableBandDragHandles: !eqPermission.hasPermission
        dragPointRadius: 12
        pinchWidthEnabled: true
        singleSelection: true
        thickLineWidth: 3
        clip: true
        bandList: [
            PEQQmlBand {
                bandLineColor: root.bandTable[0].line
                bandFillColor: root.bandTable[0].fill
            },
            PEQQmlBand {
                bandLineColor: root.bandTable[1].line
                bandFillColor: root.bandTable[1].fill
            },
            PEQQmlBand {
                bandLineColor: root.bandTable[2].line
                bandFillColor: root.bandTable[2].fill
            },
            PEQQmlBand {
                bandLineColor: root.bandTable[3].line
                bandFillColor: root.bandTable[3].fill
            },
            HPFQmlBand {
                bandLineColor: root.bandTable[4].line
                bandFillColor: root.bandTable[4].fill
                addToCombined: false
                drawBand: !!root.holder && root.holder.hasHPF
            }
        ]
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                root.options.open("PEQ", CopyPasteResetDriver.CPR_TYPE_PEQ);
        }
        onActionRightClicked: root.options.open("PEQ", CopyPasteResetDriver.CPR_TYPE_PEQ)

        // Behind the bands' own handles: a press elsewhere drags the selected band from its point.
        MouseArea {
            id: wholeGraphDrag

            property int band: -1
            property point origin
            property point startPoint

            function onHandle(x, y) {
                const bands = peq.bandList;
                const reach = 2 * peq.dragPointRadius;
                for (let i = 0; i < bands.length; ++i) {
                    const point = bands[i].graphDragPoint;
                    if (bands[i].drawBand && Math.abs(point.x - x) <= reach && Math.abs(point.y - y) <= reach)
                        return true;
                }
                return false;
            }

            objectName: "wholeGraphDrag"
            anchors.fill: parent
            onPressed: mouse => {
                if (onHandle(mouse.x, mouse.y)) {
                    mouse.accepted = false;
                    return;
                }
                band = root.selectedBand;
                if (band >= 0 && peq.isBandPressed(band))
                    band = -1;
                if (band < 0)
                    return;
                origin = Qt.point(mouse.x, mouse.y);
                startPoint = peq.bandList[band].graphDragPoint;
            }
            onPositionChanged: mouse => {
                if (band >= 0)
                    peq.bandList[band].setDragPos(Math.trunc(startPoint.x + mouse.x - origin.x), Math.trunc(startPoint.y + mouse.y - origin.y));
            }
            onReleased: band = -1
            onDoubleClicked: peq.actionDoubleClicked()
        }
        UserPermissionBlocker {
            anchors.fill: parent
            enabled: !eqPermission.hasPermission
            text: eqPermission.noPermissionText
        }
    }
    // qmllint enable
    RTASourceNote {
        id: rtaSourceNote
        objectName: "rtaSourceNote"
        anchors.horizontalCenter: peq.horizontalCenter
        y: peq.y + Math.round(40 * root.heightScalingFactor)
        rtaManager: root.rtaManager
    }
    ProcessingMeterColumn {
        id: meters
        objectName: "peqMeters"
        x: root.width - width - root.horizontalGap
        y: peq.y
        width: Math.round(70 * root.widthScalingFactor)
        height: peq.height
        leftDriver: root.holder ? root.holder.peqLMeterDriver : null
        rightDriver: root.holder ? root.holder.peqRMeterDriver : null
    }

    // Normal state: the high-pass group, the selected band's controls and the PEQ in switch in one row.
    Item {
        id: bottomRow
        objectName: "peqBottomRow"
        x: root.horizontalGap
        y: peq.y + peq.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: root.buttonHeight
        visible: root.state !== "extended"

        Row {
            id: hpfGroup
            objectName: "hpfGroup"
            height: parent.height
            spacing: root.horizontalGap
            visible: !root.hideHPFContent

            LabelBox {
                width: root.labelWidth
                height: parent.height
                text: "HPF"
                color: root.panelTable[0].panel
                border.color: root.bandTable[4].line
                textColour: root.bandTable[4].line
            }
            InSwitch {
                objectName: "hpfInSwitch"
                width: root.labelWidth
                height: parent.height
                driver: root.hpfHolder ? root.hpfHolder.hpfInDriver : null
                permission: hpfPermission
            }
            ValueBox {
                objectName: "hpfFreq"
                width: root.controlWidth
                height: parent.height
                driver: root.hpfHolder && root.hpfHolder.hpfFreqDriver ? root.hpfHolder.hpfFreqDriver : defaultDriver
                valueMin: root.freqMin(4)
                valueMax: root.freqMax(4)
                barColour: root.bandTable[4].line
                text: root.freqText(root.hpfHolder ? root.hpfHolder.hpfFreqDriver : null)
            }
        }
        Row {
            id: bandGroup

            readonly property int band: root.safeSelectedBand

            objectName: "bandGroup"
            x: root.hideHPFContent ? Math.round(220 * root.widthScalingFactor) : hpfGroup.width + Math.round(20 * root.widthScalingFactor)
            height: parent.height
            spacing: Math.round(20 * root.widthScalingFactor)
            visible: root.validBand && root.selectedBand !== 4

            LabelBox {
                objectName: "bandLabel"
                width: root.labelWidth
                height: parent.height
                text: root.bandTable[bandGroup.band].label
                color: root.bandTable[bandGroup.band].fill
                border.color: root.bandTable[bandGroup.band].line
                textColour: root.bandTable[bandGroup.band].line
            }
            Caption {
                height: parent.height
                text: "Width:"
            }
            ValueBox {
                objectName: "bandWidth"
                width: root.controlWidth
                height: parent.height
                enabled: root.widthEnabled(bandGroup.band)
                driver: root.widthDriver(bandGroup.band) || defaultDriver
                valueMin: root.holder ? root.holder.getSliderWidthValueMin(bandGroup.band) : 0
                valueMax: root.holder ? root.holder.getSliderWidthValueMax(bandGroup.band) : 1
                rangeDisplayType: RangeControl.Type.PEQWidth
                barColour: root.bandTable[bandGroup.band].line
                text: root.widthText(root.widthDriver(bandGroup.band))
            }
            Caption {
                height: parent.height
                text: "Freq:"
            }
            ValueBox {
                objectName: "bandFreq"
                width: root.controlWidth
                height: parent.height
                driver: root.freqDriver(bandGroup.band) || defaultDriver
                valueMin: root.freqMin(bandGroup.band)
                valueMax: root.freqMax(bandGroup.band)
                barColour: root.bandTable[bandGroup.band].line
                text: root.freqText(root.freqDriver(bandGroup.band))
            }
            Caption {
                height: parent.height
                text: "Gain:"
            }
            ValueBox {
                objectName: "bandGain"
                width: root.controlWidth
                height: parent.height
                driver: root.gainDriver(bandGroup.band) || defaultDriver
                valueMin: root.holder ? root.holder.getGainMin(bandGroup.band) : 0
                valueMax: root.holder ? root.holder.getGainMax(bandGroup.band) : 1
                rangeDisplayType: RangeControl.Type.PEQGain
                barColour: root.bandTable[bandGroup.band].line
                text: root.gainText(root.gainDriver(bandGroup.band))
            }
        }
        InSwitch {
            objectName: "peqInSwitchNormal"
            x: parent.width - width
            width: root.labelWidth
            height: parent.height
            driver: inProxy
        }
        UserPermissionBlocker {
            anchors.fill: parent
            enabled: !eqPermission.hasPermission
            text: eqPermission.noPermissionText
        }
    }

    // Extended state: the PEQ/RTA choice, the analyser switch and the in switch, and beside them either
    // every band's panel or the analyser's controls.
    Column {
        id: extendedColumn
        objectName: "peqExtendedColumn"
        x: root.width - width - root.horizontalGap
        y: peq.y + peq.height + root.verticalGap
        width: root.buttonWidth
        spacing: root.verticalGap
        visible: root.state === "extended"

        UpDownToggle {
            id: peqRtaToggle
            objectName: "peqRtaToggle"
            width: parent.width
            height: 2 * root.buttonHeight
            theme: mainWindow.theme
            upperOptionText: "PEQ"
            lowerOptionText: "RTA"
            bypassUserPermissions: true
            visible: !ConnectionInterface.guiResizing
        }
        StandardButton {
            objectName: "rtaOnOffButton"
            width: parent.width
            height: root.buttonHeight
            text: PersistentLocalSettings.showRTA.value ? "RTA On" : "RTA Off"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: root.fontPixelSize
            // The column is narrow: the caption keeps clear of the border as the shorter ones around it do.
            textPadding: border.width + Math.round(6 * root.widthScalingFactor)
            onPressedSignal: PersistentLocalSettings.showRTA.value = !PersistentLocalSettings.showRTA.value
        }
        InSwitch {
            id: peqInSwitch
            objectName: "peqInSwitch"
            width: parent.width
            height: root.buttonHeight
            driver: inProxy
        }
    }
    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() {
            peqRtaToggle.isToggledUp = true;
        }
    }
    Component.onCompleted: peqRtaToggle.isToggledUp = true

    RTAControls {
        id: rtaControls
        objectName: "peqRtaControls"
        x: root.horizontalGap
        y: peq.y + peq.height + root.verticalGap
        width: extendedColumn.x - x - root.horizontalGap
        height: root.height - y - root.verticalGap
        visible: root.state === "extended" && !peqRtaToggle.isToggledUp
        anchors.top: undefined
        anchors.left: undefined
        anchors.bottom: undefined
        rtaManager: root.rtaManager
    }
    Row {
        id: bandRow

        // The panels share the row with a gap between them.
        readonly property real panelWidth: (width - (root.shownPanels.length - 1) * root.horizontalGap) / root.shownPanels.length

        objectName: "peqBandRow"
        x: root.horizontalGap
        y: peq.y + peq.height + root.verticalGap
        width: extendedColumn.x - x - root.horizontalGap
        height: root.height - y - root.verticalGap
        spacing: root.horizontalGap
        visible: root.state === "extended" && peqRtaToggle.isToggledUp

        // Every panel is made once: a channel without the filter hides its panel, so a channel switch
        // makes no panel anew.
        DelegateRepeater {
            rows: root.panelTable

            BandPanel {
                required property var modelData

                objectName: "bandPanel_" + modelData.title
                width: bandRow.panelWidth
                height: bandRow.height
                visible: modelData.title !== "HPF" || !root.hideHPFContent
                entry: modelData
            }
        }
    }
    UserPermissionBlocker {
        x: bandRow.x
        y: bandRow.y
        width: bandRow.width
        height: bandRow.height
        visible: bandRow.visible
        enabled: !eqPermission.hasPermission
        text: eqPermission.noPermissionText
    }

    // One band's panel: width, frequency and gain (the high-pass band: frequency and its in switch), with
    // the shelf type buttons outside the LF and HF panels.
    component BandPanel: TitledPanel {
        id: panel

        property var entry: ({})
        readonly property int band: entry.band !== undefined ? entry.band : 0
        readonly property bool isHpf: band === 4
        readonly property var typeModel: !root.holder ? null : band === 0 ? root.holder.inTypeModel : band === 3 ? root.holder.outTypeModel : null
        readonly property int typeButtonWidth: typeModel ? Math.round(60 * root.widthScalingFactor) : 0
        readonly property real slotHeight: (height - titleHeight) / 3

        title: entry.title !== undefined ? entry.title : ""
        titleTextColor: entry.text !== undefined ? entry.text : "white"
        titleBackgroundColor: entry.bar !== undefined ? entry.bar : "black"
        color: entry.panel !== undefined ? entry.panel : "black"

        Column {
            x: panel.band === 0 ? panel.typeButtonWidth + root.horizontalGap : root.horizontalGap
            y: panel.titleHeight + root.verticalGap
            width: panel.width - panel.typeButtonWidth - 2 * root.horizontalGap - (panel.band === 3 ? root.horizontalGap : 0)

            Slot {
                width: parent.width
                height: panel.slotHeight
                caption: panel.isHpf ? "" : "Width"
                visible: !panel.isHpf
                opacity: root.widthEnabled(panel.band) ? 1 : 0

                ValueBox {
                    objectName: "panelWidth"
                    anchors.fill: parent
                    enabled: root.widthEnabled(panel.band)
                    driver: root.widthDriver(panel.band) || defaultDriver
                    valueMin: root.holder ? root.holder.getSliderWidthValueMin(panel.band) : 0
                    valueMax: root.holder ? root.holder.getSliderWidthValueMax(panel.band) : 1
                    rangeDisplayType: RangeControl.Type.PEQWidth
                    barColour: root.bandTable[panel.band].line
                    text: root.widthText(root.widthDriver(panel.band))
                }
            }
            Slot {
                width: parent.width
                height: panel.slotHeight
                caption: "Freq"
                visible: !panel.isHpf || (!!root.holder && root.holder.hasHPF)

                ValueBox {
                    objectName: "panelFreq"
                    anchors.fill: parent
                    driver: root.freqDriver(panel.band) || defaultDriver
                    valueMin: root.freqMin(panel.band)
                    valueMax: root.freqMax(panel.band)
                    barColour: root.bandTable[panel.band].line
                    text: root.freqText(root.freqDriver(panel.band))
                }
            }
            Slot {
                width: parent.width
                height: panel.slotHeight
                caption: panel.isHpf ? "" : "Gain"
                visible: panel.isHpf || root.gainShown(panel.band)

                ValueBox {
                    objectName: "panelGain"
                    anchors.fill: parent
                    visible: !panel.isHpf
                    driver: root.gainDriver(panel.band) || defaultDriver
                    valueMin: root.holder ? root.holder.getGainMin(panel.band) : 0
                    valueMax: root.holder ? root.holder.getGainMax(panel.band) : 1
                    rangeDisplayType: RangeControl.Type.PEQGain
                    barColour: root.bandTable[panel.band].line
                    text: root.gainText(root.gainDriver(panel.band))
                }
                InSwitch {
                    objectName: "panelHpfIn"
                    anchors.fill: parent
                    visible: panel.isHpf
                    driver: root.hpfHolder ? root.hpfHolder.hpfInDriver : null
                    permission: hpfPermission
                }
            }
        }
        Column {
            objectName: "typeButtons"
            x: panel.band === 0 ? root.horizontalGap / 2 : panel.width - width - root.horizontalGap / 2
            y: panel.titleHeight + root.verticalGap
            width: panel.typeButtonWidth
            spacing: root.verticalGap
            visible: !!panel.typeModel

            // A type button's tap writes the holder's band type: a press ends when the holder binds
            // another channel. The gesture target is registered from C++ at run time, which the linter
            // cannot see.
            // qmllint disable
            GestureTarget {
                targets: [root.holder]
            }
            // qmllint enable
            DelegateRepeater {
                rows: panel.typeModel ? panel.typeModel.items : null

                VectorImage {
                    id: typeButton

                    required property var model
                    required property int index
                    readonly property var item: model.qtObject !== undefined ? model.qtObject : null

                    objectName: "typeButton_" + (item ? item.buttonText : "")
                    width: panel.typeButtonWidth
                    height: width
                    imageWidth: 60
                    imageHeight: 60
                    // The panel goes first when the row of panels is rebuilt.
                    source: item && panel && panel.typeModel ? "qrc:/" + item.buttonText + (panel.typeModel.currentIndex === index ? (panel.band === 0 ? "OnPurple" : "OnRed") : "") : ""

                    MouseArea {
                        anchors.fill: parent
                        onReleased: {
                            if (containsMouse && root.holder && typeButton.item)
                                root.holder.setType(panel.band, typeButton.item.value);
                        }
                    }
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            z: -1
            acceptedButtons: Qt.RightButton
            onReleased: {
                if (!PersistentLocalSettings.doubleClickMenu.value)
                    root.options.open(panel.title, panel.entry.cprType !== undefined ? panel.entry.cprType : CopyPasteResetDriver.CPR_TYPE_NULL);
            }
        }
    }
}
