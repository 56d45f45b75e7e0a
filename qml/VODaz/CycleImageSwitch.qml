// A multi-position switch drawn as pictures: each click steps the driver to the next allowed value of
// the list, wrapping round, and shows the picture of the current value over an optional background.
import QtQuick
// The gesture target is registered into this module at run time, beside its documents.
import VODaz

Item {
    id: root

    property var switchModel: defaultModel
    property QtObject driver: defaultDriver
    // What a click writes: the driver, or what its owner writes the new value to. A press ends when one of
    // them is re-aimed or replaced.
    property var targets: [driver]
    property int selectedIndex: 0
    // Any object with an int value serves as the driver.
    // qmllint disable
    property int driverValue: driver ? driver.value : 0
    // qmllint enable
    property bool reverseCycle: false
    property url backgroundImage: ""
    property bool preserveAspectRatio: false

    signal indexChanged(int index, int value)

    function count() {
        return switchModel ? switchModel.count : 0;
    }
    // Loose on purpose: a value given as text matches the same number.
    function getIndexFromValue(value) {
        for (let i = 0; i < count(); ++i) {
            if (switchModel.get(i).driverVal == value)
                return i;
        }
        return 0;
    }
    function getValueFromIndex(index) {
        return switchModel.get(index).driverVal;
    }
    // qmllint disable
    function incrementIndex() {
        let i = getIndexFromValue(driver.value) + 1;
        if (i >= count())
            i = 0;
        driver.value = getValueFromIndex(i);
    }
    function decrementIndex() {
        let i = getIndexFromValue(driver.value) - 1;
        if (i < 0)
            i = count() - 1;
        driver.value = getValueFromIndex(i);
    }

    // qmllint enable
    onDriverValueChanged: selectedIndex = getIndexFromValue(driverValue)
    Component.onCompleted: selectedIndex = getIndexFromValue(driverValue)

    ListModel {
        id: defaultModel
        ListElement {
            driverVal: 0
            image: "none"
        }
    }
    QtObject {
        id: defaultDriver
        property int value: 0
    }
    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: root.targets
    }
    // qmllint enable

    VectorImage {
        id: background
        anchors.fill: parent
        source: root.backgroundImage
        fillMode: Image.PreserveAspectFit
    }

    VectorImage {
        id: switchImage

        // "none" marks an entry without a picture; loading it would only log a missing file.
        readonly property string entryImage: root.selectedIndex >= 0 && root.selectedIndex < root.count() ? root.switchModel.get(root.selectedIndex).image : "none"

        anchors.fill: parent
        imageWidth: 300
        imageHeight: 200
        source: entryImage === "none" ? "" : entryImage
        fillMode: root.preserveAspectRatio ? Image.PreserveAspectFit : Image.Stretch
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: {
            // An empty list has no value to write; without a driver there is nothing to step.
            if (!containsMouse || !root.driver || root.count() === 0)
                return;
            if (root.reverseCycle)
                root.decrementIndex();
            else
                root.incrementIndex();
            root.indexChanged(root.selectedIndex, root.driverValue);
        }
    }
}
