// The window a second start shows before it ends: the application is already running on this computer's
// show data, so this copy does not start. Closing it (or its "OK") ends the copy.
import QtQuick
import VODaz

AppWindow {
    id: root

    implicitWidth: 720
    implicitHeight: 405
    width: implicitWidth
    height: implicitHeight
    minimumWidth: implicitWidth
    minimumHeight: implicitHeight
    title: "KX+ Velloq"
    flags: Qt.Dialog

    AlertDialog {
        id: alert
        objectName: "alreadyRunningAlert"
        anchors.fill: parent
        line1Text: "KX+ Velloq is already running"
        line2Text: "Only one copy can use this computer's shows at a time. Go on in the copy that is open; this one closes."
        boxWidthFraction: 1.5
        boxHeightFraction: 0.6
        font: theme.font.normalFamily
        normalFontPixelSize: Math.round(theme.font.normalLargePixelSize)
        smallFontPixelSize: Math.round(theme.font.smallerThanNormalPixelSize)
        state: "shown"
        visible: true
        onClosed: Qt.quit()
    }
}
