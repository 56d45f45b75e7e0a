// The note-division strip of the delay panels: it shows the picture of the note its driver holds (the
// end picture of the longest note allowed when the stored one is longer) and picks another note as the
// pointer is dragged up or down, one row per scrollStepThreshold pixels.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: strip

    property real scrollStepThreshold: 10
    property int minIndex: 0
    property var driver: defaultDriver
    // A value outside the table is held to its ends, so the strip never reads past its rows.
    property int currentType: {
        const count = imageListModel ? imageListModel.count : 0;
        if (!driver || count === 0)
            return 0;
        const index = count - 1 - ConnectionInterface.unitsHelper.fxToSigned(driver.value);
        return Math.max(0, Math.min(count - 1, index));
    }
    property var imageListModel: defaultModel
    property string imageHighlight: ""
    readonly property string shownImage: {
        const count = imageListModel ? imageListModel.count : 0;
        if (count === 0)
            return "";
        const limit = Math.max(0, Math.min(count - 1, minIndex));
        const row = currentType <= limit ? imageListModel.get(limit) : imageListModel.get(currentType);
        const name = currentType <= limit ? row.maximage : row.image;
        return name ? "qrc:/VODaz/FX/" + name : "";
    }

    QtObject {
        id: defaultDriver

        property int value: 0
    }
    ListModel {
        id: defaultModel

        ListElement {
            image: ""
            maximage: ""
        }
    }

    Image {
        objectName: "notePicture"
        anchors.fill: parent
        source: strip.shownImage
    }
    Image {
        objectName: "noteHighlight"
        anchors.fill: parent
        source: strip.imageHighlight
        visible: pointer.pressed && strip.imageHighlight !== ""
    }

    MouseArea {
        id: pointer

        property real pressY: 0
        property int pressIndex: 0

        anchors.fill: parent
        onPressed: mouse => {
            pressY = mouse.y;
            pressIndex = strip.currentType;
        }
        onPositionChanged: mouse => {
            const count = strip.imageListModel ? strip.imageListModel.count : 0;
            const rows = Math.floor((mouse.y - pressY) / strip.scrollStepThreshold);
            const index = Math.max(strip.minIndex, pressIndex - rows);
            if (!strip.driver || index < 0 || index >= count)
                return;
            strip.driver.value = ConnectionInterface.unitsHelper.fxToOffset(count - 1 - index);
        }
    }
}
