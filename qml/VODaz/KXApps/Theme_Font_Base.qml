// The fonts of the application's themes: the application font and its sizes, which follow the window.
import QtQuick

Item {
    id: root

    property string normalFamily
    property real fontScalingFactor: Math.min(heightScalingFactor, widthScalingFactor)
    property real smallPixelSize: 18 * fontScalingFactor
    property real smallerThanNormalPixelSize: 22 * fontScalingFactor
    property real normalPixelSize: 26 * fontScalingFactor
    property real normalLargePixelSize: 30 * fontScalingFactor
    property real largePixelSize: 36 * fontScalingFactor
    property real verySmallPixelSize: 15 * fontScalingFactor
    property real tinyPixelSize: 12 * fontScalingFactor
    property real veryLargePixelSize: 42 * fontScalingFactor
    property real standardRangePixelSize: 22 * fontScalingFactor
    property real normalHeightCentricPixelSize: 28 * heightScalingFactor
    property real largeHeightCentricPixelSize: 36 * heightScalingFactor
    property int sizeMode: Text.FixedSize
    property real horizontalTabPixelSize: 3 * largePixelSize

    FontLoader {
        id: fontLoader
        source: "qrc:/daVezav"
        // Taken once: the family does not follow the loader afterwards.
        Component.onCompleted: root.normalFamily = name
    }
}
