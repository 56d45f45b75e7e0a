// One echo of the DUV reverbs' echo graph: its delay and gain translators over the selected unit's slots,
// its on/off driver, and the drag of its handle. The graph (its parent) places it and adds what is drawn.
// A drag adds the pointer's offset from the grab point, measured in the moving handle's own frame, so the
// handle is pulled under the pointer and a press alone writes nothing.
import QtQuick
import VODaz

Item {
    id: echoControl
    objectName: "echoControl"

    property int echoIndex: -1
    property bool isRightHand: false
    property int timeDriverIdx: -1
    property int gainDriverIdx: -1
    property int inOutDriverIdx: -1
    readonly property Item echoHandle: handle
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    // The graph that places this echo: its size is the plane, and it keeps the selection.
    readonly property var plane: parent
    property QmlFloatTranslator timeDriver: QmlFloatTranslator {
        min: echoControl.slotMin(echoControl.timeDriverIdx)
        max: echoControl.slotMax(echoControl.timeDriverIdx)
        driver: echoControl.slotDriver(echoControl.timeDriverIdx)
    }
    property QmlFloatTranslator gainDriver: QmlFloatTranslator {
        min: echoControl.slotMin(echoControl.gainDriverIdx)
        max: echoControl.slotMax(echoControl.gainDriverIdx)
        driver: echoControl.slotDriver(echoControl.gainDriverIdx)
    }
    property var inOutDriver: slotDriver(inOutDriverIdx)

    // A negative slot (or no unit) gives the bounds 0 and 1 and no driver.
    function slotMin(slot) {
        return slot >= 0 && holder ? holder.fxParamMin(slot) : 0;
    }
    function slotMax(slot) {
        return slot >= 0 && holder ? holder.fxParamMax(slot) : 1;
    }
    function slotDriver(slot) {
        return slot >= 0 && holder ? holder.fxParamDriverList.get(slot) : null;
    }

    Item {
        id: handle
        objectName: "echoHandle"
        x: (echoControl.width - width) / 2
        y: (echoControl.height - height) / 2
        width: Math.min(echoControl.width, echoControl.height)
        height: width

        MouseArea {
            id: handleArea
            objectName: "echoHandleArea"

            property real pressX: 0
            property real pressY: 0

            anchors.fill: parent
            anchors.margins: -0.25 * handle.width
            // The handle is only nominally the drag target: it moves because the values change.
            drag.target: handle
            drag.minimumX: 0
            drag.maximumX: echoControl.width - handle.width
            drag.minimumY: 0
            drag.maximumY: echoControl.height - handle.height
            onPressed: mouse => {
                pressX = mouse.x;
                pressY = mouse.y;
                if (echoControl.plane)
                    echoControl.plane.selectedIndex = echoControl.echoIndex;
            }
            onPositionChanged: mouse => {
                const time = echoControl.timeDriver;
                const gain = echoControl.gainDriver;
                const plane = echoControl.plane;
                if (!pressed || !time || !time.driver || !gain || !gain.driver || !plane)
                    return;
                const t = time.floatValue + (plane.width > 0 ? (mouse.x - pressX) / plane.width : 0);
                const g = gain.floatValue - (plane.height > 0 ? (mouse.y - pressY) / plane.height : 0);
                const newTime = Math.max(0, Math.min(1, t));
                const newGain = Math.max(0, Math.min(1, g));
                time.floatValue = newTime;
                gain.floatValue = newGain;
            }
        }
    }
}
