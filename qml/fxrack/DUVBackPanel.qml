// The rear of a DUV unit running a DUV program: its routing as edited, its side-chain source chosen in a
// two-list popup, and its MIDI set-up; routing and side chain are applied or discarded together.
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import "SideChainRoutingHelper.js" as SideChainRoutingHelper

Rectangle {
    id: root
    objectName: "duvBackPanel"

    property string buttonColor: Qt.rgba(0, 0, 0, 0.7)
    property var backPanelDriver: fxContainer.driverHolder ? fxContainer.driverHolder.fxBackPanelDriver : null
    readonly property var sideChainPackage: fxContainer.driverHolder ? fxContainer.driverHolder.fxSideChainDriverPackage : null
    readonly property var fxChannel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    readonly property int duvUnit: fxChannel ? fxChannel.channelNumber : 0
    readonly property var sideChainList: [{
            "buttonText": "Unassigned",
            "model": [],
            "typeOverride": 0
        }, {
            "buttonText": "Input",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scInputModel : null)
        }, {
            "buttonText": "Mix",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scMixModel : null)
        }, {
            "buttonText": "Matrix",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scMatrixModel : null)
        }]
    readonly property bool editPending: (!!backPanelDriver && backPanelDriver.showApplyCancel) || (!!sideChainPackage && sideChainPackage.isSourceIndexDirty)

    function itemsOf(model) {
        return model ? model.items : [];
    }
    // The category's name for the upper line of the side-chain button.
    function sideChainTypeText() {
        const category = sideChainPackage ? sideChainList[sideChainPackage.scModelType] : null;
        return category ? category.buttonText : "";
    }
    // The source's name for the lower line; nothing while unassigned.
    function sideChainSourceText() {
        const model = sideChainPackage ? sideChainPackage.scRoutingModel : null;
        if (!model || !model.items)
            return "";
        const index = model.currentIndex;
        if (index <= 0 || index >= model.items.count)
            return "";
        const item = model.items.get(index);
        return item ? item.buttonText : "";
    }
    function openSideChainPopup() {
        if (!sideChainPackage)
            return;
        const major = sideChainPackage.scModelType;
        const minor = SideChainRoutingHelper.resolveMinorIndex(sideChainPackage, major);
        const source = SideChainRoutingHelper.resolveSourceItem(sideChainPackage, major, minor);
        const name = fxChannel ? fxChannel.channelName : "";
        const colourId = fxChannel ? fxChannel.channelColorId : 8;
        const descriptor = SideChainRoutingHelper.buildSideChainPopupDescriptor(major, minor, source, "Unassigned", name !== "" ? name : "DUV Unit " + duvUnit, SharedAppColours.kxColor(colourId), SharedAppColours.kxTextColor(colourId), SharedAppColours, theme.colors.buttontext);
        // Closed unanswered when the rack is bound to another unit or program, or the source re-aimed.
        descriptor.kind = "duvSideChainSource";
        descriptor.targets = [sideChainPackage, fxContainer.driverHolder];
        popupMgr.createPopup(sidechainTypePopupComponent, descriptor);
    }
    // Apply stands outside the patching blocker: it tests the right when pressed, since the console may
    // have taken it while an edit was pending; the edit stays for Cancel.
    function applyEdits() {
        if (!userPermissionStateBackPanelDUV.demand())
            return;
        if (backPanelDriver)
            backPanelDriver.applyChanges();
        if (sideChainPackage)
            sideChainPackage.applyRoutingChange();
    }
    function cancelEdits() {
        if (backPanelDriver)
            backPanelDriver.cancelChanges();
        if (sideChainPackage)
            sideChainPackage.cancelRoutingChange();
    }

    anchors.fill: parent
    color: theme.colors.titled_panel_color
    radius: fxContainer.cornerRadius
    UserPermissionItem {
        id: userPermissionStateBackPanelDUV
        objectName: "userPermissionStateBackPanelDUV"
        permissionType: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
    }

    // The popups' holders close through the popup host's loader, a type unknown here.
    // qmllint disable
    Component {
        id: sidechainTypePopupComponent
        Item {
            id: sidechainHolder

            property int initialMajorIndex: 0
            property int initialMinorIndex: 0
            property string titleText: ""
            property color titleColor: "transparent"
            property color titleTextColor: "white"
            property string leftTitleText: ""
            property color leftTitleColor: "transparent"
            property color leftTitleTextColor: "white"

            function closePopup() {
                parent.closePopup();
            }

            anchors.fill: parent

            RoutingPopupDialog {
                id: sidechainDialog
                objectName: "sideChainPopup"
                permission: userPermissionStateBackPanelDUV

                // The right list opens on the row the package has current in the chosen category, not on
                // a row found by its value.
                function fetchSelectedIndex() {
                    sidechainDialog.selectedMinorIndex = SideChainRoutingHelper.resolveMinorIndex(root.sideChainPackage, sidechainDialog.selectedMajorIndex);
                }

                routingModel: root.sideChainList
                initialMajorIndex: sidechainHolder.initialMajorIndex
                initialMinorIndex: sidechainHolder.initialMinorIndex
                titleText: sidechainHolder.titleText
                titleColor: sidechainHolder.titleColor
                titleTextColor: sidechainHolder.titleTextColor
                leftTitleText: sidechainHolder.leftTitleText
                leftTitleColor: sidechainHolder.leftTitleColor
                leftTitleTextColor: sidechainHolder.leftTitleTextColor
                // The package takes a category and a row, not the type and value the dialog reports.
                onApply: {
                    if (root.sideChainPackage)
                        root.sideChainPackage.setRoutingByTypeIndex(sidechainDialog.selectedMajorIndex, sidechainDialog.selectedMinorIndex);
                }
            }
        }
    }
    // The unit's MIDI set-up, for the unit and program it is opened for.
    Component {
        id: midiPopupComponent
        MidiPopup {
            objectName: "midiPopup"
            duvUnit: root.duvUnit
            uiFxType: fxContainer.fxType
        }
    }

    // qmllint enable
    FxRoutingTypeDropDown {
        id: routingTypeButton
        objectName: "routingTypeButton"
        permission: userPermissionStateBackPanelDUV
        x: 0.0259 * root.width
        y: 0.1473 * root.height
        width: 0.2443 * root.width
        height: 0.1164 * root.height
        backPanelDriver: root.backPanelDriver

        UserPermissionBlocker {
            id: routingTypeBlocker
            objectName: "routingTypeBlocker"
            anchors.fill: parent
            enabled: !userPermissionStateBackPanelDUV.hasPermission
            text: userPermissionStateBackPanelDUV.noPermissionText
        }
    }
    Text {
        id: insertInfoButton
        objectName: "insertInfoButton"
        x: 0.0259 * root.width
        y: 0.2877 * root.height
        width: 0.2443 * root.width
        height: 0.1164 * root.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.backPanelDriver ? root.backPanelDriver.insertInfoText : ""
        color: "white"
        lineHeight: 0.8
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }
    Rectangle {
        id: patchingPanel
        objectName: "patchingPanel"
        x: 0.3547 * root.width
        y: 0.2074 * root.height
        width: 0.4622 * root.width
        height: 0.4239 * root.height
        visible: !!routingTypeButton.modeModel && routingTypeButton.modeModel.currentIndex !== 0
        color: "transparent"
        border.color: theme.colors.titled_panel_bordercolor
        border.width: theme.common.titledPanelSkin.border.width
        radius: theme.common.radius

        Row {
            anchors.centerIn: parent
            spacing: 20 * mainWindow.widthScalingFactor

            FxRoutingPicker {
                id: insertTypeButton
                objectName: "insertTypeButton"
                width: 0.2011 * root.width
                height: 0.2539 * root.height
                color: root.buttonColor
                menuModel: root.backPanelDriver ? root.backPanelDriver.insertTypeModel : null
                onPicked: index => root.backPanelDriver.setInsertSourceTypeIndex(index)
            }
            FxRoutingPicker {
                id: directOutTypeButton
                objectName: "directOutTypeButton"
                width: 0.2011 * root.width
                height: 0.2539 * root.height
                color: root.buttonColor
                menuModel: root.backPanelDriver ? root.backPanelDriver.directOutModel : null
                onPicked: index => root.backPanelDriver.setDirectOutSourceTypeIndex(index)
            }
            FxRoutingPicker {
                id: channelButton
                objectName: "channelButton"
                width: 0.2011 * root.width
                height: 0.2539 * root.height
                color: root.buttonColor
                menuModel: root.backPanelDriver ? root.backPanelDriver.channelModel : null
                onPicked: index => root.backPanelDriver.setSourceModelIndex(index)
            }
        }
        UserPermissionBlocker {
            id: patchingBlocker
            objectName: "patchingBlocker"
            anchors.fill: parent
            enabled: !userPermissionStateBackPanelDUV.hasPermission
            text: userPermissionStateBackPanelDUV.noPermissionText
        }
    }
    Item {
        id: applyCancelContainer
        objectName: "applyCancelContainer"
        x: patchingPanel.x + patchingPanel.width
        width: root.width - x
        height: root.height

        FxRoutingActionButton {
            id: applyButton
            objectName: "applyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.1164 * root.height
            width: 1.5 * fxContainer.buttonWidth
            height: 0.1159 * root.height
            text: "Apply"
            letterColor: SharedAppColours.kxGreen
            lit: root.editPending
            onPressedSignal: root.applyEdits()
        }
        FxRoutingActionButton {
            id: cancelButton
            objectName: "cancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.2660 * root.height
            width: 1.5 * fxContainer.buttonWidth
            height: 0.1159 * root.height
            text: "Cancel"
            letterColor: SharedAppColours.kxRed
            lit: root.editPending
            onPressedSignal: root.cancelEdits()
        }
    }
    Item {
        id: sidechainSourceContainer
        objectName: "sidechainSourceContainer"
        x: 0.0259 * root.width
        y: 0.573 * root.height
        width: 0.3043 * root.width
        height: 0.3486 * root.height
        visible: !!fxContainer.driverHolder && fxContainer.driverHolder.duvBackPanelOptions

        TitledPanel {
            id: sidechainPanel
            objectName: "sidechainPanel"
            anchors.fill: parent
            title: "Side Chain Source"
            titleTextColor: "white"
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize

            StandardButton {
                id: sidechainTypeButton
                objectName: "sidechainTypeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 20 * mainWindow.heightScalingFactor
                width: 0.8 * sidechainPanel.width
                height: 90 * fxContainer.heightScalingFactor
                radius: theme.common.buttonRadius
                onPressedSignal: root.openSideChainPopup()

                Column {
                    anchors.fill: parent

                    Text {
                        objectName: "sidechainTypeText"
                        width: parent.width
                        height: parent.height / 2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.sideChainTypeText()
                        color: theme.colors.buttontext
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                    Text {
                        objectName: "sidechainSourceText"
                        width: parent.width
                        height: parent.height / 2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.sideChainSourceText()
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                }
            }
        }
        UserPermissionBlocker {
            id: sidechainBlocker
            objectName: "sidechainBlocker"
            anchors.fill: parent
            enabled: !userPermissionStateBackPanelDUV.hasPermission
            text: userPermissionStateBackPanelDUV.noPermissionText
        }
    }
    Item {
        id: midiSourceContainer
        objectName: "midiSourceContainer"
        x: 0.3547 * root.width
        y: 0.6948 * root.height
        width: 0.4622 * root.width
        height: 0.2120 * root.height
        visible: !!fxContainer.driverHolder && fxContainer.driverHolder.duvBackPanelOptions

        StandardButton {
            id: midiTypeButton
            objectName: "midiTypeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 20 * mainWindow.heightScalingFactor
            width: 0.4 * midiSourceContainer.width
            height: 90 * fxContainer.heightScalingFactor
            radius: theme.common.buttonRadius
            text: "Midi Setup"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: popupMgr.createPopup(midiPopupComponent, {
                    "kind": "midiSetup",
                    "targets": [fxContainer.driverHolder]
                })
        }
    }
}
