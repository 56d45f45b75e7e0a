// A vertical list of entries, one of them current: drawn as a filled bar with dark text. A press makes
// an entry current and reports it.
import QtQuick

Rectangle {
    id: root

    property QtObject model: null
    property string font: ""
    property real fontPixelSize: 0
    property alias currentIndex: listView.currentIndex
    readonly property alias currentItem: listView.currentItem
    property real itemHeight: 0
    property color listColor: "white"
    property color darkTextColor: "black"

    signal pressed

    color: "transparent"
    border.width: 1
    border.color: listColor
    // The model's count is read from whatever list model it is.
    // qmllint disable
    height: itemHeight * (model ? model.count : 0)

    // qmllint enable
    ListView {
        id: listView
        objectName: "listView"
        // The view's own highlight draws nothing here and every entry is in sight, so the highlight is not
        // moved at all: even a move at once runs an animation for a frame after the change, and a window
        // that changes nothing in it.
        highlightFollowsCurrentItem: false
        anchors.fill: parent
        orientation: ListView.Vertical
        boundsBehavior: Flickable.StopAtBounds
        model: root.model

        // qmllint disable unqualified
        delegate: Item {
            id: entry

            required property int index
            required property var model
            readonly property bool current: ListView.isCurrentItem

            width: listView.width
            height: root.itemHeight

            Rectangle {
                anchors.fill: parent
                radius: root.radius
                color: root.listColor
                visible: entry.current
            }

            Text {
                anchors.centerIn: parent
                text: entry.model.buttonText ?? ""
                font.family: root.font
                font.pixelSize: root.fontPixelSize > 0 ? root.fontPixelSize : 1
                color: entry.current ? root.darkTextColor : root.listColor
            }

            MouseArea {
                anchors.fill: parent
                onPressed: {
                    listView.currentIndex = entry.index;
                    root.pressed();
                }
            }
        }

        // qmllint enable unqualified
    }
}
