// The digital I/O tab: the sample rate of the console's USB audio interface, chosen into a local cache and
// then applied or cancelled.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    readonly property var usbConfigManager: ConnectionInterface.usbConfigManager
    readonly property var sampleRateModel: usbConfigManager ? usbConfigManager.sampleRateModel : null
    readonly property bool modified: !!usbConfigManager && usbConfigManager.cacheModified
    readonly property int driverRow: usbConfigManager && usbConfigManager.sample48kDriver ? usbConfigManager.sample48kDriver.value : 0
    property int rememberedRow: driverRow

    function openRates() {
        if (sampleRateModel)
            popupMgr.createPopup(ratePopup, {
                    "kind": "usbRate"
                });
    }

    color: "transparent"
    onDriverRowChanged: rememberedRow = driverRow

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_USB_SETUP
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: ratePopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "sampleRatePopup"
                popupTitle: "USB Sample Rate"
                routingModel: root.sampleRateModel ? root.sampleRateModel.items : null
                cachedIndex: root.rememberedRow
                confirmButtonText: ""
                onSelected: (type, index) => {
                    root.rememberedRow = index;
                    root.usbConfigManager.setSampleRateIndex(index);
                    closePopup();
                }
            }
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component CacheButton: StandardButton {
        property color enabledTextColour: "white"

        width: GuiSettings.buttonWidth
        height: GuiSettings.buttonHeight
        enabled: root.modified
        opacity: enabled ? 1.0 : 0.5
        color: enabled ? skin.mainColor : "transparent"
        gradient: enabled ? skin.gradient : null
        fontColor: enabled ? enabledTextColour : "black"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }

    // qmllint enable unqualified
    Rectangle {
        id: upperPanel
        objectName: "sampleRatePanel"
        width: parent.width
        height: parent.height - lowerPanel.height - horizontalGap
        color: theme.colors.titled_panel_color
        radius: cornerRadius

        Column {
            anchors.centerIn: parent
            spacing: verticalGap

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "USB Sample Rate"
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
            StandardButton {
                objectName: "sampleRateButton"
                width: 2 * GuiSettings.buttonWidth
                height: GuiSettings.buttonHeight
                color: "#222222"
                gradient: null
                text: root.sampleRateModel && root.sampleRateModel.itemAtCurrentIndex ? root.sampleRateModel.itemAtCurrentIndex.buttonText : ""
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: root.openRates()
            }
        }
        UserPermissionBlocker {
            objectName: "usbBlocker"
            anchors.fill: parent
            visible: !permission.hasPermission
            text: permission.noPermissionText
        }
    }
    Rectangle {
        id: lowerPanel
        objectName: "usbApplyPanel"
        y: parent.height - height
        width: parent.width
        height: Math.round(0.29 * parent.height)
        color: theme.colors.titled_panel_color
        radius: cornerRadius

        CacheButton {
            objectName: "applyButton"
            x: parent.width / 4 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: "Apply"
            enabledTextColour: appColours.kxGreen
            onPressedSignal: root.usbConfigManager.applyCache()
        }
        CacheButton {
            objectName: "cancelButton"
            x: 3 * parent.width / 4 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: "Cancel"
            enabledTextColour: appColours.kxRed
            onPressedSignal: root.usbConfigManager.resetCache()
        }
        UserPermissionBlocker {
            anchors.fill: parent
            visible: !permission.hasPermission
            text: permission.noPermissionText
        }
    }
}
