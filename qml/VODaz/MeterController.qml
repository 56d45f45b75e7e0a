// The vertical level meter: a level in 1/256 dB between a bottom and a top dB value, shown by a black
// mask over the unlit part, over an optional background document, with an optional 0 dB line.
import QtQuick
// The C++ meter items are registered into this module at run time, beside its documents.
import VODaz
import GuiSettingsSingleton

Rectangle {
    id: root

    property real meterMinDb: -40
    property real meterMaxDb: 18
    property var driver: defaultDriver
    // Hidden meters, and all meters while metering is off, never read their driver.
    property int meterValue: visible && GuiSettings.metersEnabled ? (driver ? driver.gain : Math.trunc(defaultDriver.gain + gainOffset * 256)) : meterMinDb * 256
    property alias clipRectangle: clipItem
    property bool showZeroIndicator: String(meterBackground) !== ""
    property real gainOffset: 0.0
    property real meterClipOpacity: theme.meters.clipOpacity
    property url meterBackground: ""

    // A meter shows and takes no press: disabled, the window's hit test passes over it and its parts,
    // which it would otherwise visit on every press, release and move that reaches the window.
    enabled: false

    QtObject {
        id: defaultDriver
        property int gain: 0
    }

    FinishingLoader {
        id: backgroundLoader
        anchors.fill: parent
        wantedSource: root.meterBackground
        wantedActive: String(root.meterBackground) !== ""
        // The background's zones follow the meter's range as it is at load; any document may be given, so
        // its properties are known only at run time.
        // qmllint disable
        onLoaded: {
            if (item.meterMinDb !== undefined && item.meterMinDb !== 0)
                item.meterMinDb = root.meterMinDb;
            if (item.meterMaxDb !== undefined && item.meterMaxDb !== 0)
                item.meterMaxDb = root.meterMaxDb;
        }
        // qmllint enable
    }

    // qmllint disable
    // The meter clip is registered from C++ at run time, which the linter cannot see.
    MeterClipItem {
        id: clipItem
        anchors.fill: parent
        minDb: Math.trunc(root.meterMinDb * 256)
        maxDb: Math.trunc(root.meterMaxDb * 256)
        currentDb: root.meterValue
        color: Qt.rgba(0, 0, 0, root.meterClipOpacity)
        // A clip that darkens nothing (a fader's meter, darkened by the fader's own clip) draws nothing
        // and follows no reading.
        visible: root.meterClipOpacity > 0
    }

    // qmllint enable
    Rectangle {
        id: zeroIndicator

        readonly property real range: root.meterMaxDb - root.meterMinDb
        readonly property real fraction: range === 0 ? 1.0 : Math.min(-root.meterMinDb * (1.0 / range), 1.0)

        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - fraction * root.height
        width: root.width - 2
        height: Math.min(1, root.height / 136)
        color: theme.meters.zeroIndicatorColor
        visible: root.showZeroIndicator
    }
}
