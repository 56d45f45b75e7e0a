// The inputs-and-FX page of the scene filters: the input, FX and DUV panels side by side, with the
// global key and tap tempo switch over them. It reads the drivers and sizes of the filter setup by name.
import QtQuick
import QtQuick.Layouts
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    // qmllint disable unqualified
    readonly property var filterDrivers: drivers
    // qmllint enable unqualified
    // The FX and DUV switches: patch, name and parameters across, then fader and balance, mute and sends.
    readonly property var returnsMatrix: [{
            "xGrid": 0,
            "yGrid": 0,
            "wItem": 2
        }, {
            "xGrid": 0,
            "yGrid": 1,
            "wItem": 2
        }, {
            "xGrid": 0,
            "yGrid": 2.33,
            "wItem": 2
        }, {
            "xGrid": 0,
            "yGrid": 4,
            "wItem": 1
        }, {
            "xGrid": 1,
            "yGrid": 4,
            "wItem": 1
        }, {
            "xGrid": 0,
            "yGrid": 5,
            "wItem": 1
        }, {
            "xGrid": 1,
            "yGrid": 5,
            "wItem": 1
        }]

    function entry(name, text) {
        return {
            "driver": filterDrivers ? filterDrivers[name] : null,
            "text": text
        };
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        height: 0.95 * root.height
        width: root.width - 0.05 * root.height
        spacing: 0.125 * width

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            GlobalFilterDriverPanel {
                objectName: "inputsPanel"
                title: "Inputs"
                borderWidth: 3
                driverList: [root.entry("ipPatchDriver", "Patch"), root.entry("ipPreampsDriver", "Preamp"), root.entry("ipNamesColoursDriver", "Name/Colour"), root.entry("ipProcInsertDriver", "Insert"), root.entry("ipProcEQDriver", "EQ"), root.entry("ipProcDynamicsDriver", "Dynamics"), root.entry("ipProcOtherDriver", "Other"), root.entry("ipFadersDriver", "Fader"), root.entry("ipPanDriver", "Pan/Balance"), root.entry("ipMutesDriver", "Mute"), root.entry("ipAmmDriver", "AMM")]
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            GlobalFilterDriverPanel {
                objectName: "fxPanel"
                title: "FX"
                borderWidth: 3
                showProcessingPanel: false
                jsButtonMatrix: root.returnsMatrix
                driverList: [root.entry("fxPatchDriver", "Patch"), root.entry("fxNamesColoursDriver", "Name/Colour"), root.entry("fxParamDriver", "Parameters"), root.entry("fxFadersDriver", "Fader"), root.entry("fxPanDriver", "Return Balance"), root.entry("fxMutesDriver", "Mute"), root.entry("fxSendsDriver", "Sends to FX")]
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            GlobalFilterDriverPanel {
                objectName: "duvPanel"
                borderWidth: 3
                showProcessingPanel: false
                jsButtonMatrix: root.returnsMatrix
                background: Component {
                    DUVPanelBackground {
                    }
                }
                driverList: [root.entry("duvPatchDriver", "Patch"), root.entry("duvNamesColoursDriver", "Name/Colour"), root.entry("duvParamDriver", "Parameters"), root.entry("duvFadersDriver", "Fader"), root.entry("duvPanDriver", "Return Balance"), root.entry("duvMutesDriver", "Mute"), root.entry("duvSendsDriver", "Sends to DUV")]
            }
        }
    }
    Rectangle {
        id: tapTempoBox
        objectName: "tapTempoBox"
        x: root.width - 0.21875 * root.width - width
        y: root.height / 2 - height
        width: 0.1875 * root.width
        height: 0.25 * root.height
        color: theme.colors.titled_panel_color
        border.width: 3
        border.color: theme.colors.titled_panel_bordercolor
        // qmllint disable unqualified
        radius: cornerRadius

        // qmllint enable unqualified
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Global Key,\nTap Tempo"
            color: theme.colors.buttontext
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        LatchingButton {
            objectName: "tapTempoButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.verticalCenter
            anchors.topMargin: 0.05 * parent.height
            // qmllint disable unqualified
            width: buttonWidth
            height: 0.8 * buttonHeight
            // qmllint enable unqualified
            radius: 0.1 * height
            visible: driver !== null
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            // The application's colour table has it; the linter sees the base table only.
            // qmllint disable
            latchOnGradient: theme.colors.saffronGradient
            // qmllint enable
            textColor: theme.colors.buttontext
            driver: root.filterDrivers ? root.filterDrivers.globalTapTempoDriver : null
            text: on ? "Block" : "Allow"
            assignDriverValue: function (newValue) {
                if (driver)
                    driver.value = newValue ? 1 : 0;
            }
        }
    }
}
