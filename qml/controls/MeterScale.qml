// The column of dB marks beside a vertical meter: each mark's text is centred on the height where the
// meter shows that level, with the same one-pixel allowance at each end as the meter's border.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property real meterMaxDb: 0
    property real meterMinDb: 0
    property int textHorizontalAlignment: Text.AlignHCenter
    property color scaleColor: "white"
    property int pixelSize: GuiSettings.fontSettings.verySmallPixelSize
    property var scaleModel: [
        {scaleValue: 18, scaleText: "Pk"},
        {scaleValue: 10, scaleText: "10"},
        {scaleValue: 0, scaleText: "0"},
        {scaleValue: -10, scaleText: "-10"},
        {scaleValue: -20, scaleText: "-20"},
        {scaleValue: -30, scaleText: "-30"},
        {scaleValue: -40, scaleText: "-40"},
        {scaleValue: -50, scaleText: "-50"},
        {scaleValue: -60, scaleText: "-60"},
        {scaleValue: -72, scaleText: "-72"}
    ]
    readonly property real range: meterMaxDb - meterMinDb

    width: widthMetrics.advanceWidth
    // Marks only: disabled, the window's hit test passes over them on every press and move (see
    // MeterController).
    enabled: false

    TextMetrics {
        id: widthMetrics
        text: "40"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.pixelSize
    }
    Binding {
        target: marks
        property: "built"
        when: root.visible
        value: true
        restoreMode: Binding.RestoreNone
    }

    DelegateRepeater {
        id: marks

        // Nothing is built before the scale first shows; then the marks are kept, so a page shown again
        // builds nothing anew.
        property bool built: false

        rows: built ? root.scaleModel : 0

        Item {
            id: mark

            required property var modelData
            readonly property real value: modelData.scaleValue

            anchors.horizontalCenter: parent.horizontalCenter
            width: root.width
            height: 0
            // Equal limits have no scale to place a mark on: the mark is hidden rather than put at NaN.
            y: root.range !== 0 ? 1 + (1 - (value - root.meterMinDb) / root.range) * (root.height - 2) : 0
            visible: root.range !== 0 && root.meterMinDb <= value && value <= root.meterMaxDb

            Text {
                anchors.fill: parent
                text: mark.modelData.scaleText
                color: root.scaleColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: root.pixelSize
                horizontalAlignment: root.textHorizontalAlignment
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
