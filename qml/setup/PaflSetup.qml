// The PAFL setup: the listen modes, the external input that can feed the PAFL bus with its source and
// preamp, the PFL trim, the PAFL delay, the listen-bus level and the input channel that feeds PAFL. Every
// control is a driver of the PAFL setup model; the screen keeps no console state.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "Gains.js" as Gains

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: theme.common.radius
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property int rangeControlWidth: Math.round(200 * widthScalingFactor)
    readonly property int rangeControlHeight: Math.round(120 * heightScalingFactor)
    readonly property real largeFont: GuiSettings.fontSettings.largePixelSize
    readonly property real buttonHeight: 3 * largeFont
    readonly property real buttonWidth: 10 * largeFont
    readonly property real verticalMargin: 0.75 * largeFont
    readonly property real sideMargin: 1.5 * largeFont
    readonly property var pafl: ConnectionInterface.setupDriverModels ? ConnectionInterface.setupDriverModels.pafl : null
    readonly property var preamp: pafl ? pafl.preampControls : null
    readonly property bool digitalSource: !!preamp && preamp.showSrcBypass
    readonly property bool preampEnabled: !!preamp && preamp.showPreampControls
    readonly property var sendSource: pafl ? pafl.mixerSendSource : null
    readonly property var sendSourceModel: pafl ? pafl.inputMixSendSourceMenuModel : null
    readonly property int sendSourceRow: sendSource && sendSourceModel && sendSource.value >= 0 ? sendSourceModel.indexForValue(sendSource.value) : -1
    readonly property alias permission: permission

    function unitText(driver, unit, exponent) {
        return driver ? ConnectionInterface.unitsHelper.getStringForValue(driver.value, unit, exponent) : "";
    }
    function sourceText() {
        if (sendSourceRow < 0 || sendSourceRow >= sendSourceModel.items.count)
            return "";
        return sendSourceModel.items.get(sendSourceRow).buttonText;
    }
    function openSourcePopup() {
        if (sendSourceModel)
            popupMgr.createPopup(sourcePopup, {
                    "kind": "paflSource"
                });
    }

    color: "transparent"

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_AUDIO_PAFL_TB
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: sourcePopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "paflSourcePopup"
                popupTitle: "Input to PAFL Source"
                routingModel: root.sendSourceModel ? root.sendSourceModel.items : null
                cachedIndex: root.sendSourceModel && root.sendSource ? root.sendSourceModel.indexForValue(root.sendSource.value) : 0
                confirmButtonText: "Apply"
                permission: root.permission
                onApply: (type, index) => root.sendSource.value = root.sendSourceModel.items.get(index).value
            }
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Toggle: LatchingButton {
        width: root.buttonWidth
        height: root.buttonHeight
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    component Caption: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    // A value box with its caption above it.
    component Captioned: Column {
        property alias caption: captionText.text
        default property alias content: holder.data

        spacing: root.verticalGap / 2

        Caption {
            id: captionText
        }
        Item {
            id: holder
            width: root.rangeControlWidth
            height: root.rangeControlHeight
        }
    }
    component Range: RangeControl {
        anchors.fill: parent
        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
    component Panel: TitledPanel {
        color: GuiSettings.panelColor
        radius: root.cornerRadius
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }

    // qmllint enable unqualified
    Rectangle {
        id: toggleColumn
        objectName: "paflToggles"
        width: root.buttonWidth + 2 * root.sideMargin
        height: root.height
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius

        Column {
            x: root.sideMargin
            y: root.verticalMargin
            spacing: root.verticalMargin

            Toggle {
                objectName: "additiveButton"
                text: "Additive"
                driver: root.pafl ? root.pafl.additiveDriver : null
            }
            Toggle {
                objectName: "selFollowsPaflButton"
                text: "Sel Follow PAFL"
                driver: root.pafl ? root.pafl.selFollowsPaflDriver : null
            }
            Toggle {
                objectName: "followsMixButton"
                text: "PAFL Follow Mix"
                driver: root.pafl ? root.pafl.followsMixDriver : null
            }
            Toggle {
                objectName: "inputOverrideMixButton"
                text: "Input Override Mix"
                driver: root.pafl ? root.pafl.inputOverrideMixDriver : null
            }
            Toggle {
                objectName: "lrToPaflButton"
                text: "LR to PAFL"
                driver: root.pafl ? root.pafl.lrToPaflDriver : null
            }
        }
        Column {
            x: root.sideMargin
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.verticalMargin
            spacing: root.verticalMargin

            Toggle {
                objectName: "outputAflButton"
                text: "Output AFL"
                driver: root.pafl ? root.pafl.outputAflDriver : null
            }
            Toggle {
                objectName: "inputAflButton"
                text: "Input AFL"
                driver: root.pafl ? root.pafl.inputAflDriver : null
            }
        }
    }
    Item {
        id: upperRow
        x: toggleColumn.width + root.horizontalGap
        width: root.width - x
        height: root.height - lowerStrip.height - root.verticalGap

        Panel {
            id: sourcePanel
            objectName: "extInSourcePanel"
            width: (upperRow.width - root.horizontalGap) / 2
            height: upperRow.height
            title: "Ext in Source Select"

            Toggle {
                objectName: "extInToPaflButton"
                x: root.sideMargin
                y: 2 * root.verticalMargin + parent.titleHeight
                text: "Ext in to PAFL"
                enableExternalControl: true
                externalValue: !!root.pafl && !!root.pafl.extInMuteDriver && root.pafl.extInMuteDriver.value === 0
                // Latched means not muted: the latched state at the press is the mute to write.
                assignDriverValue: function (newValue) {
                    if (root.pafl && root.pafl.extInMuteDriver)
                        root.pafl.extInMuteDriver.value = externalValue ? 1 : 0;
                }
            }
            Row {
                id: pickers
                x: root.sideMargin
                y: 3 * root.verticalMargin + parent.titleHeight + root.buttonHeight
                spacing: root.horizontalGap

                PickerList {
                    objectName: "extInSourceTypePicker"
                    width: (sourcePanel.width - 2 * root.sideMargin - root.horizontalGap) / 2
                    height: 3 * itemHeight
                    itemHeight: Math.round(60 * root.heightScalingFactor)
                    color: "black"
                    menuModel: root.pafl ? root.pafl.extInSourceTypeMenuModel : null
                    font: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                PickerList {
                    objectName: "extInSourcePicker"
                    width: (sourcePanel.width - 2 * root.sideMargin - root.horizontalGap) / 2
                    height: 3 * itemHeight
                    itemHeight: Math.round(60 * root.heightScalingFactor)
                    color: "black"
                    visible: !!root.pafl && !!root.pafl.extInSourceMenuModel && root.pafl.extInSourceMenuModel.items.count > 0
                    menuModel: root.pafl ? root.pafl.extInSourceMenuModel : null
                    font: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                }
            }
            ApplyCancel {
                objectName: "extInApplyCancel"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.verticalMargin
                width: parent.width
                buttonWidth: Math.round(0.3 * parent.width)
                buttonHeight: root.buttonHeight
                en: !!root.pafl && root.pafl.extInSourceChangesPending
                onApplySignal: root.pafl.applyPendingExtInSource()
                onCancelSignal: root.pafl.cancelPendingExtInSource()
            }
        }
        Panel {
            id: preampPanel
            objectName: "extInPreampPanel"
            x: sourcePanel.width + root.horizontalGap
            width: sourcePanel.width
            height: upperRow.height
            title: "Ext in Socket Preamp"

            Item {
                id: meterBox
                x: root.sideMargin
                y: parent.titleHeight + root.verticalMargin
                width: Math.round(80 * root.widthScalingFactor)
                height: parent.height - y - root.verticalMargin

                MeterScale {
                    width: parent.width / 2
                    height: parent.height
                    meterMinDb: -40
                    meterMaxDb: 18
                    textHorizontalAlignment: Text.AlignRight
                }
                Meter {
                    objectName: "extInMeter"
                    x: parent.width / 2 + 2
                    width: parent.width / 2 - 2
                    height: parent.height
                    driver: root.pafl ? root.pafl.preExtInMeterDriver : null
                    meterMinDb: -40
                    meterMaxDb: 18
                }
            }
            Grid {
                x: meterBox.x + meterBox.width + root.sideMargin
                y: parent.titleHeight + 2 * root.verticalMargin
                columns: 2
                rowSpacing: 2 * root.verticalMargin
                columnSpacing: root.sideMargin

                Toggle {
                    objectName: "srcBypassButton"
                    visible: root.digitalSource
                    text: "AES SRC Bypass"
                    driver: root.digitalSource && root.preamp ? root.preamp.digitalSrcBypassDriver : null
                    latchingColor: Qt.rgba(0, 0.1, 1, 0.8)
                    latchOnGradient: null
                    latchingBorderColor: "green"
                    border.color: "blue"
                }
                Column {
                    visible: !root.digitalSource
                    spacing: root.verticalGap / 2

                    LatchingHoldButton {
                        objectName: "phantomButton"
                        width: root.buttonWidth / 2
                        height: root.buttonHeight
                        skin: theme.common.phantomPowerButton
                        holdTime: 1000
                        enabled: root.preampEnabled
                        opacity: enabled ? 1.0 : 0.2
                        driver: root.preamp ? root.preamp.phantomPwrDriver : null
                        text: "48V"
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                    Caption {
                        visible: root.preampEnabled
                        text: "(Hold)"
                        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                    }
                }
                Toggle {
                    objectName: "padButton"
                    visible: !root.digitalSource
                    width: root.buttonWidth / 2
                    enabled: root.preampEnabled
                    opacity: enabled ? 1.0 : 0.2
                    text: "PAD"
                    driver: root.preamp ? root.preamp.padDriver : null
                    latchOnGradient: theme.colors.greenGradient
                }
                Captioned {
                    visible: !root.digitalSource
                    caption: "Gain"

                    Range {
                        objectName: "gainControl"
                        readonly property var gainDriver: root.preamp ? root.preamp.gainDriver : null
                        enabled: root.preampEnabled
                        opacity: enabled ? 1.0 : 0.2
                        hideValue: !enabled
                        driver: gainDriver ? gainDriver : defaultDriver
                        valueMin: Gains.gainToUWORD(Gains.ZERO_DB)
                        valueMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
                        text: enabled ? root.unitText(gainDriver, root.preamp && root.preamp.padDriver && root.preamp.padDriver.value ? UnitsHelper.PADDED_GAIN_OFFSET_DB_KX_ROUNDING : UnitsHelper.GAIN_OFFSET_DB, 0) : ""
                    }
                }
                Captioned {
                    visible: !root.digitalSource
                    caption: "Trim"

                    Range {
                        objectName: "extInTrimControl"
                        driver: root.pafl && root.pafl.extInTrim ? root.pafl.extInTrim : defaultDriver
                        valueMin: root.pafl && root.pafl.extInTrim ? root.pafl.extInTrim.min() : 0
                        valueMax: root.pafl && root.pafl.extInTrim ? root.pafl.extInTrim.max() : 1
                        text: root.unitText(root.pafl ? root.pafl.extInTrim : null, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0)
                    }
                }
            }
        }
    }
    Row {
        id: lowerStrip
        objectName: "paflLowerStrip"
        x: upperRow.x
        y: root.height - height
        width: upperRow.width
        height: Math.round(2 / 7 * root.height)
        spacing: root.horizontalGap

        Rectangle {
            width: (lowerStrip.width - root.horizontalGap) * 0.7
            height: lowerStrip.height
            color: theme.colors.titled_panel_color
            radius: root.cornerRadius

            Row {
                anchors.centerIn: parent
                spacing: 2 * root.sideMargin

                Column {
                    spacing: root.verticalGap / 2

                    Caption {
                        text: "Input to PAFL Source"
                    }
                    StandardButton {
                        objectName: "paflSourceButton"
                        width: root.rangeControlWidth
                        height: root.rangeControlHeight
                        text: root.sourceText()
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onPressedSignal: root.openSourcePopup()
                    }
                }
                Captioned {
                    caption: "PFL Trim"

                    Range {
                        objectName: "pflTrimControl"
                        driver: root.pafl && root.pafl.paflTrimDriver ? root.pafl.paflTrimDriver : defaultDriver
                        valueMin: root.pafl && root.pafl.paflTrimDriver ? root.pafl.paflTrimDriver.min() : 0
                        valueMax: root.pafl && root.pafl.paflTrimDriver ? root.pafl.paflTrimDriver.max() : 1
                        text: root.unitText(root.pafl ? root.pafl.paflTrimDriver : null, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0)
                    }
                }
                Captioned {
                    caption: "Delay"

                    Range {
                        objectName: "paflDelayControl"
                        driver: root.pafl && root.pafl.delayPaflTime ? root.pafl.delayPaflTime : defaultDriver
                        valueMin: ConnectionInterface.unitsHelper.delayTimeToUWORD(0)
                        valueMax: ConnectionInterface.unitsHelper.delayTimeToUWORD(0.682)
                        stepSize: ConnectionInterface.unitsHelper.delayTimeToUWORD(0.00001)
                        text: root.unitText(root.pafl ? root.pafl.delayPaflTime : null, UnitsHelper.DELAY_TIME_MS, 2)
                    }
                }
            }
        }
        Panel {
            objectName: "listenBusPanel"
            width: (lowerStrip.width - root.horizontalGap) * 0.3
            height: lowerStrip.height
            title: "Listen Bus"

            Captioned {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.titleHeight + root.verticalMargin
                caption: "Level"

                Range {
                    objectName: "listenLevelControl"
                    driver: root.pafl && root.pafl.paflOutTrimDriver ? root.pafl.paflOutTrimDriver : defaultDriver
                    ccDriver: root.pafl ? root.pafl.paflOutTrimCCDriver : null
                    valueMin: root.pafl && root.pafl.paflOutTrimDriver ? root.pafl.paflOutTrimDriver.min() : 0
                    valueMax: root.pafl && root.pafl.paflOutTrimDriver ? root.pafl.paflOutTrimDriver.max() : 1
                    text: root.unitText(root.pafl ? root.pafl.paflOutTrimDriver : null, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0)
                }
            }
        }
    }
    UserPermissionBlocker {
        objectName: "paflBlocker"
        anchors.fill: parent
        visible: !permission.hasPermission
        text: permission.noPermissionText
    }
}
