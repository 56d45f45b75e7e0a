// One titled panel of a scene filter page: a "Block"/"Allow" switch per filter driver with its label
// above it, each in the grid cell the button matrix names, and the "Processing" frame behind the
// processing switches.
import QtQuick
import VODaz
import GuiSettingsSingleton

TitledPanel {
    id: root

    property int rows: 6
    property int columns: 2
    property real regionHeight: (height - 1.3 * titleHeight) / rows
    property real regionWidth: width / columns
    property bool showProcessingPanel: true
    property var driverList: [{
            "driver": null,
            "text": ""
        }]
    // The cell of each entry of the driver list: patch and preamp, the name across, the four processing
    // switches over two rows, fader and pan, mute and the eleventh; then a spare.
    property var jsButtonMatrix: [{
            "xGrid": 0,
            "yGrid": 0,
            "wItem": 1
        }, {
            "xGrid": 1,
            "yGrid": 0,
            "wItem": 1
        }, {
            "xGrid": 0,
            "yGrid": 1,
            "wItem": 2
        }, {
            "xGrid": 0,
            "yGrid": 2,
            "wItem": 1
        }, {
            "xGrid": 1,
            "yGrid": 2,
            "wItem": 1
        }, {
            "xGrid": 0,
            "yGrid": 3,
            "wItem": 1
        }, {
            "xGrid": 1,
            "yGrid": 3,
            "wItem": 1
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
        }, {
            "xGrid": 0,
            "yGrid": 0,
            "wItem": 1
        }]
    readonly property real gridTop: 1.3 * titleHeight

    anchors.fill: parent
    titleHeight: 96 * heightScalingFactor
    titleTextColor: "white"
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize

    InlineTitledPanel {
        objectName: "processingFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.gridTop + 2 * root.regionHeight - 24 * heightScalingFactor
        width: root.width - 4 * GuiSettings.horizontalGap
        height: 2 * root.regionHeight + 30 * heightScalingFactor
        visible: root.showProcessingPanel
        title: "Processing"
        radius: 20 * widthScalingFactor
        borderColor: theme.colors.titled_panel_bordercolor
        borderWidth: 1
        gradient: theme.colors.filterProcessingGradient
    }
    // The linter does not follow ids into the delegate without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    DelegateRepeater {
        rows: root.driverList

        Item {
            id: cell

            required property var modelData
            required property int index
            readonly property var place: root.jsButtonMatrix[index] ?? {
                "xGrid": 0,
                "yGrid": 0,
                "wItem": 1
            }
            readonly property var driver: modelData.driver ?? null

            x: place.xGrid * root.regionWidth
            y: root.gridTop + place.yGrid * root.regionHeight
            width: (place.wItem ?? 1) * root.regionWidth
            height: root.regionHeight

            Text {
                objectName: "filterLabel"
                x: 0.1 * cell.width
                width: 0.8 * cell.width
                height: Math.max(0, button.y - 0.05 * cell.height)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                wrapMode: Text.WordWrap
                text: cell.modelData.text ?? ""
                color: theme.colors.buttontext
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            LatchingButton {
                id: button
                objectName: "filterButton"
                anchors.centerIn: parent
                width: buttonWidth
                height: 0.8 * buttonHeight
                visible: cell.driver !== null
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                // The application's colour table has it; the linter sees the base table only.
                // qmllint disable
                latchOnGradient: theme.colors.saffronGradient
                // qmllint enable
                textColor: theme.colors.buttontext
                driver: cell.driver
                text: on ? "Block" : "Allow"
                assignDriverValue: function (newValue) {
                    if (driver)
                        driver.value = newValue ? 1 : 0;
                }
            }
        }
    }
    // qmllint enable unqualified
}
