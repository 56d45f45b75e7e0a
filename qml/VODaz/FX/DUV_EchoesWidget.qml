// The echo graph of the DUV reverbs: one handle per echo of the data model on a plane whose width is the
// delay and whose height is the gain, joined to the plane's bottom by a stem. The plane's grid and scale
// are the panel's picture; the panel shows the selected echo's details.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: echoGraphRegion
    objectName: "echoGraphRegion"

    property var dataModel: null
    property int allOnOffDriverValue: 0
    property int selectedIndex: 0
    property color leftColor: "#2BAAE2"
    property color rightColor: "#66B22E"
    property color backgroundColor: "#002D3A"

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }

    x: parent ? 0.0384 * parent.width : 0
    y: parent ? 0.2588 * parent.height : 0
    width: parent ? 0.7839 * parent.width : 0
    height: parent ? 0.6206 * parent.height : 0

    DelegateRepeater {
        objectName: "echoRepeater"
        rows: echoGraphRegion.dataModel

        row: DUV_EchoesControl {
            id: echo

            required property int index
            // Empty while the model goes before its delegates, as when the panel that owns both is destroyed,
            // and once the model is gone: a row that goes is read once more, its index -1, before it goes.
            readonly property var row: echoGraphRegion.dataModel && echo.index >= 0 ? echoGraphRegion.dataModel.get(echo.index) : null
            readonly property real size: 0.04 * echoGraphRegion.width
            readonly property real lineWidth: Math.max(1, 0.25 * echo.size)
            readonly property real borderWidth: Math.max(3, 0.003 * echo.size)
            readonly property bool selected: echoGraphRegion.selectedIndex === echo.index
            // The row empties while the panel that owns the graph is destroyed, before its delegates: the
            // side is then read again with the graph already gone. The graph is looked up once: compiled to
            // C++ (Qt 6.4), the binding that tested and read it in separate lookups still read a colour of
            // an empty graph there.
            readonly property color sideColour: {
                const graph = echoGraphRegion;
                return !graph ? "transparent" : (echo.isRightHand ? graph.rightColor : graph.leftColor);
            }
            readonly property bool switchedOn: !!echo.inOutDriver && ConnectionInterface.unitsHelper.fxToSigned(echo.inOutDriver.value) !== 0 && echoGraphRegion.allOnOffDriverValue !== 0

            echoIndex: echo.index
            isRightHand: echo.row ? echo.row.isRightHand : false
            timeDriverIdx: echo.row ? echo.row.timeDriverIdx : -1
            gainDriverIdx: echo.row ? echo.row.gainDriverIdx : -1
            inOutDriverIdx: echo.row ? echo.row.inOutDriverIdx : -1
            width: echo.size
            height: echo.size
            x: echoGraphRegion.clamp(echo.timeDriver.floatValue * echoGraphRegion.width - echo.size / 2, -0.02 * echoGraphRegion.width, echoGraphRegion.width - echo.size) - echo.lineWidth / 2
            y: (1 - echo.gainDriver.floatValue) * echoGraphRegion.height - echo.size / 2
            opacity: echo.switchedOn ? 1.0 : 0.333

            Rectangle {
                objectName: "echoHalo"
                anchors.centerIn: parent
                width: 1.4 * echo.size
                height: width
                radius: width / 2
                color: echo.sideColour
                opacity: 0.3
                visible: echo.selected
            }
            Rectangle {
                objectName: "echoStem"
                anchors.horizontalCenter: parent.horizontalCenter
                y: echo.size / 2 + (echo.size / 2 - 0.1 * echo.size - echo.borderWidth)
                width: echo.lineWidth
                height: echoGraphRegion.height - (echo.y + echo.size)
                color: echo.sideColour
            }
            Rectangle {
                objectName: "echoDot"
                anchors.centerIn: parent
                width: 0.75 * echo.size
                height: width
                radius: width / 2
                color: echo.selected ? echo.sideColour : echoGraphRegion.backgroundColor
                border.width: echo.borderWidth
                border.color: echo.sideColour
            }
        }
    }
}
