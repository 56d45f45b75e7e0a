// The standard vertical bar meter: the level controller over the green, yellow and red scale. One source
// serves the module and the resource root, so the background is always taken from the root.
import QtQuick
import VODaz

MeterController {
    meterBackground: "qrc:/MeterBackground.qml"
}
