// The look of a horizontal selection list; its cell shows a loader's `selected` and `buttonText`.
import QtQuick

SkinCommon {
    id: root

    mainColor: theme.colors.button
    textColor: theme.colors.buttontext

    property bool showDefaultTitle: true
    property Component item: Component {
        Item {
            id: cell

            // The loader that hosts the cell supplies `selected` and `buttonText`.
            readonly property var host: parent
            readonly property bool selected: host ? host.selected === true : false
            readonly property string buttonText: host && host.buttonText !== undefined ? host.buttonText : ""

            Rectangle {
                anchors.fill: parent
                visible: cell.selected
                color: "white"
                border.width: 1
                border.color: "black"
                radius: theme.common.buttonRadius
            }
            Text {
                anchors.centerIn: parent
                text: cell.buttonText
                color: cell.selected ? "black" : "white"
            }
        }
    }
}
