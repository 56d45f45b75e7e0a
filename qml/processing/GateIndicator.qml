// A level mark beside a meter of the gate's front plates, placed down its strip at a fraction of the
// strip's height.
import QtQuick
import VODaz

VectorImage {
    id: root

    // Where the mark stands, 0 at the strip's top and 1 at its bottom.
    property real position: 0
    property real stripHeight: 0
    property real stripTop: 0

    // A level outside the knob's range keeps the mark at the strip's end.
    y: stripTop + Math.min(1, Math.max(0, position)) * stripHeight
    imageWidth: 64
    imageHeight: 64
    fillMode: Image.PreserveAspectFit
}
