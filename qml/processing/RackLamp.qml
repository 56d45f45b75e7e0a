// A lamp of a compressor's rack front: one of two pictures by a condition.
import QtQuick

Image {
    property bool lit: false
    property url litSource
    property url darkSource

    sourceSize.width: Math.max(1, Math.round(width))
    sourceSize.height: Math.max(1, Math.round(height))
    source: lit ? litSource : darkSource
}
