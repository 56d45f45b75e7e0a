// The radii of four corners in pixels, for rectangles drawn with a different radius at each corner.
import QtQuick

Item {
    id: root

    property real tl: 0.0
    property real tr: 0.0
    property real bl: 0.0
    property real br: 0.0
}
