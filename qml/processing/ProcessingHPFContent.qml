// The high-pass filter screen of the selected channel: the filter's response graph, its in switch, and its
// frequency and slope as a row of controls (normal) or as panels with a slope picker (extended).
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

// The popup manager makes this document's popups outside its scope, so its components cannot be bound
// to it; the linter does not follow ids into them.
// qmllint disable unqualified

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: Math.round(200 * widthScalingFactor)
    readonly property int fixedGap: Math.min(horizontalGap, verticalGap)
    readonly property var holder: {
        const manager = ConnectionInterface.channelManager;
        const drivers = manager && manager.selected ? manager.selected.channelDrivers : null;
        return drivers ? drivers.hpfDriverHolder : null;
    }
    readonly property bool hasHPF: !!holder && holder.hasHPF
    readonly property var slopeModel: holder ? holder.slopeModel : null
    readonly property string slopeText: {
        if (!slopeModel || slopeModel.currentIndex < 0 || slopeModel.currentIndex >= slopeModel.items.count)
            return "";
        const item = slopeModel.items.get(slopeModel.currentIndex);
        return item ? item.buttonText : "";
    }
    readonly property string freqText: ConnectionInterface.unitsHelper.getStringForValue(holder && holder.hpfFreqDriver ? holder.hpfFreqDriver.value : 0, UnitsHelper.FREQ_HZ, 2)
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property color bandColour: "#00FF00"
    readonly property alias graph: graph
    readonly property alias options: options
    readonly property alias permission: hpfPermission

    // A chosen slope row is written as its item's value.
    function writeSlope(index) {
        const item = slopeModel && index >= 0 && index < slopeModel.items.count ? slopeModel.items.get(index) : null;
        if (item && holder && holder.hpfTypeDriver)
            holder.hpfTypeDriver.value = item.value;
    }
    function openSlopePopup() {
        // The popup names no channel: it closes when the slope's driver is re-aimed at another.
        if (slopeModel && holder && holder.hpfTypeDriver)
            popupMgr.createPopup(slopePopup, {
                    "kind": "hpfSlope",
                    "targets": [holder.hpfTypeDriver]
                });
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    ProcessingBlockOptions {
        id: options
        permission: hpfPermission
    }
    UserPermissionItem {
        id: hpfPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ
    }

    component FreqControl: RangeControl {
        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
        driver: root.holder && root.holder.hpfFreqDriver ? root.holder.hpfFreqDriver : defaultDriver
        valueMin: root.holder ? root.holder.getHpfFreqMin() : 0
        valueMax: root.holder ? root.holder.getHpfFreqMax() : 1
        rangeBarColor: root.bandColour
        text: root.freqText
    }
    component InSwitch: LatchingButton {
        skin: theme.common.inOutBypassSkin
        text: driver && driver.value ? "In" : "Out"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
        driver: root.holder ? root.holder.hpfInDriver : null
    }
    component Caption: Text {
        color: "white"
        verticalAlignment: Text.AlignVCenter
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
    }

    // The holder closes through its parent, the popup host's loader.
    // qmllint disable
    Component {
        id: slopePopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "hpfSlopePopup"
                popupTitle: "HPF Slope"
                routingModel: root.slopeModel ? root.slopeModel.items : null
                cachedIndex: root.slopeModel ? Math.max(0, root.slopeModel.currentIndex) : 0
                confirmButtonText: "Apply"
                permission: hpfPermission
                onApply: (type, index) => root.writeSlope(index)
            }
        }
    }
    // The band is registered from C++ at run time, which the linter cannot see.
    PEQ {
        id: graph
        objectName: "hpfGraph"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: Math.round(488 * root.heightScalingFactor)
        driver: root.holder
        gainRangeMin: -26
        gainRangeMax: 6
        yScaleMargin: 21
        xScaleTextTop: true
        // A handle reaches past the blocker where its band lies at the graph's edge.
        disableBandDragHandles: !hpfPermission.hasPermission
        dragPointRadius: 12
        pinchWidthEnabled: true
        singleSelection: true
        drawCombinedCurve: false
        rtaGraphVisible: false
        bandList: [
            HPFQmlBand {
                bandLineColor: root.bandColour
                handleLineColor: root.bandColour
                bandFillColor: "#4D00FF00"
                addToCombined: false
                drawBand: root.hasHPF
            }
        ]
        onActionDoubleClicked: {
            if (PersistentLocalSettings.doubleClickMenu.value)
                root.options.open("HPF", CopyPasteResetDriver.CPR_TYPE_HPF);
        }
        onActionRightClicked: root.options.open("HPF", CopyPasteResetDriver.CPR_TYPE_HPF)
    }

    // qmllint enable
    // qmllint disable unqualified
    Row {
        id: normalRow
        objectName: "hpfNormalRow"
        x: root.horizontalGap
        y: graph.y + graph.height + root.verticalGap
        height: root.buttonHeight
        spacing: root.fixedGap
        visible: root.state !== "extended"

        InSwitch {
            objectName: "hpfInSwitch"
            width: Math.round(100 * root.widthScalingFactor)
            height: parent.height
        }
        Caption {
            height: parent.height
            text: "Freq"
        }
        FreqControl {
            objectName: "hpfFreq"
            width: root.buttonWidth
            height: parent.height
        }
        Caption {
            height: parent.height
            text: "Slope"
        }
        StandardButton {
            objectName: "hpfSlopeButton"
            width: root.buttonWidth
            height: parent.height
            text: root.slopeText
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            onPressedSignal: root.openSlopePopup()
        }
    }

    Row {
        id: extendedRow
        objectName: "hpfExtendedRow"
        x: root.horizontalGap
        y: graph.y + graph.height + root.verticalGap
        height: root.height - y - root.verticalGap
        spacing: root.fixedGap
        visible: root.state === "extended"

        TitledPanel {
            objectName: "hpfSlopePanel"
            width: Math.round(300 * root.widthScalingFactor)
            height: parent.height
            title: "Slope"

            PickerList {
                objectName: "hpfSlopePicker"
                x: root.fixedGap
                y: parent.titleHeight + root.fixedGap
                width: parent.width - 2 * root.fixedGap
                height: parent.height - y - root.fixedGap
                menuModel: root.slopeModel
                targets: [root.slopeModel, root.holder ? root.holder.hpfTypeDriver : null]
                itemHeight: Math.round(60 * root.heightScalingFactor)
                font: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.fontPixelSize
                enabled: hpfPermission.hasPermission
                onPicked: index => root.writeSlope(index)
            }
        }
        TitledPanel {
            id: freqPanel
            objectName: "hpfFreqPanel"
            width: Math.round(300 * root.widthScalingFactor)
            height: parent.height
            title: "Freq"
            visible: root.hasHPF

            FreqControl {
                objectName: "hpfFreqExtended"
                x: root.fixedGap
                y: freqPanel.titleHeight + (freqPanel.height - freqPanel.titleHeight - height) / 2
                width: freqPanel.width - 2 * root.fixedGap
                height: root.buttonHeight
            }
            MouseArea {
                anchors.fill: parent
                z: -1
                acceptedButtons: Qt.RightButton
                onReleased: {
                    if (!PersistentLocalSettings.doubleClickMenu.value)
                        root.options.open("HPF", CopyPasteResetDriver.CPR_TYPE_HPF);
                }
                onDoubleClicked: {
                    if (PersistentLocalSettings.doubleClickMenu.value)
                        root.options.open("HPF", CopyPasteResetDriver.CPR_TYPE_HPF);
                }
            }
        }
        InSwitch {
            objectName: "hpfInSwitchExtended"
            width: Math.round(100 * root.widthScalingFactor)
            height: root.buttonHeight
        }
    }
    UserPermissionBlocker {
        anchors.fill: parent
        enabled: !hpfPermission.hasPermission
        text: hpfPermission.noPermissionText
    }
}
