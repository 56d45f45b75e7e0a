// The front panel of a unit whose program has no panel of its own: the picture of an empty rack unit,
// stretched over the whole panel.
import QtQuick

Item {
    id: root

    Image {
        objectName: "emptyRackImage"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/Empty_Rack"
        fillMode: Image.Stretch
        smooth: true
    }
}
