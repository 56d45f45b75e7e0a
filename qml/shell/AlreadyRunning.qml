// The window a second start shows before it ends: the application is already running on this computer's
// show data (or, with lockFile, that cannot be told and the person may remove that file), so this copy
// does not start; with inTheWay, the running copy's lock file cannot be used, and the window says what is
// in the way. Closing it (or its "OK") ends the copy.
import QtQuick
import VODaz

AppWindow {
    id: root

    // The lock file no copy can be seen holding; empty when another copy holds the folder.
    property string lockFile: ""
    // What is in the way of the running copy's lock file and how to clear it; empty when nothing is.
    property string inTheWay: ""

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
        line1Text: root.lockFile === "" ? "KX+ Velloq is already running" : "KX+ Velloq may already be running"
        line2Text: root.lockFile === "" ? "Only one copy can use this computer's shows at a time. Go on in the copy that is open; this one closes." + (root.inTheWay === "" ? "" : " " + root.inTheWay) : "Its lock file " + root.lockFile + " is there, and that folder cannot show whether a copy holds it. If no copy of KX+ Velloq runs, remove that file and start again; this one closes."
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
