// A two-way choice that shows a driver's value and leaves the change to its owner: the option numbered as
// the driver's value (0 the upper or left one, 1 the other; the other way round when inverse) is drawn
// selected, and a click asks for the other one through toggle(newState).
import QtQuick
import VODaz

UpDownToggle {
    id: root

    // Any object with a value of 0 or 1.
    property var driver: null
    property bool inverse: false
    readonly property int currentState: driver && driver.value ? 1 : 0

    signal toggle(int newState)

    function flip() {
        root.toggle(currentState === 0 ? 1 : 0);
    }

    theme: mainWindow ? mainWindow.theme : null
    upperOptionText: "Factory"
    lowerOptionText: "User"
    bypassUserPermissions: true
    isToggledUp: (currentState === 0) !== inverse
}
