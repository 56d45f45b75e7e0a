// The picture switch placed by its picture's rectangle, with a touch area reaching boundingSize beyond
// the picture on every side, so that small switches can be hit on a touch screen.
import QtQuick
import "internal"

ToggleSwitchBase {
    id: root

    property real image_x: 0
    property real image_y: 0
    property real image_width: 128
    property real image_height: 64
    property real boundingSize: parent ? 0.01 * parent.width : 0

    x: image_x - boundingSize
    y: image_y - boundingSize
    width: image_width + 2 * boundingSize
    height: image_height + 2 * boundingSize
    pictureInset: boundingSize
}
