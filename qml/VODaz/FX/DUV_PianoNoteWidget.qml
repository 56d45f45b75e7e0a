// The name of one note (C to B) as a tinted vector glyph, from a given index or read from an FX parameter of
// the selected unit. It draws only: users lay their own press area over it.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root
    objectName: "pianoNote"

    property int indexValue: 0
    property int driverParam: -1
    property color colorOverlay: "#FFFFFF"
    property bool centerNote: false
    property bool enlargeNote: false
    readonly property real noteWidth: (parent ? parent.width : 0) * (enlargeNote ? 1.5 : 1)
    readonly property real noteHeight: (parent ? parent.height : 0) * (enlargeNote ? 1.5 : 1)
    readonly property real noteYOffset: centerNote ? (parent ? parent.height : 0) * (enlargeNote ? 0.10 : 0.07) : 0
    readonly property string fxSourcePrefix: "qrc:/VODaz/FX/"
    readonly property var pianoKeyText: ["DUV_TEXT_C", "DUV_TEXT_CSharp", "DUV_TEXT_D", "DUV_TEXT_DSharp", "DUV_TEXT_E", "DUV_TEXT_F", "DUV_TEXT_FSharp", "DUV_TEXT_G", "DUV_TEXT_GSharp", "DUV_TEXT_A", "DUV_TEXT_ASharp", "DUV_TEXT_B"]

    anchors.fill: parent

    FxTintedVectorImage {
        id: vecImage
        objectName: "vecImage"

        readonly property var driver: {
            const holder = root.driverParam >= 0 && fxContainer ? fxContainer.driverHolder : null;
            return holder ? holder.fxParamDriverList.get(root.driverParam) : null;
        }
        readonly property int value: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : root.indexValue

        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.noteYOffset
        width: root.noteWidth
        height: root.noteHeight
        source: value >= 0 && value < root.pianoKeyText.length ? root.fxSourcePrefix + root.pianoKeyText[value] : ""
        colour: root.colorOverlay
    }
}
