// A horizontal strip of segments, one of them current: the segmented tab bar of many screens. A press on
// a segment makes it current unless its user decides that in its own pressed() handler.
import QtQuick
import VODaz

Rectangle {
    id: root

    property QtObject model: null
    property string fontFamily: ""
    property real fontPixelSize: 0
    property alias currentIndex: listView.currentIndex
    property real itemWidth: 0
    property alias delegate: listView.delegate
    property real margins: 0
    property bool isCenterText: false
    property bool enableAutoToggleOnPress: true
    property SkinSelectionList skin: theme.common.selectionListSkin
    property QtObject skin_data: null

    // qmllint disable
    readonly property int count: model ? model.count : 0

    // qmllint enable
    signal pressed

    color: "transparent"
    border.width: 1
    border.color: "white"
    radius: theme.common.buttonRadius
    width: itemWidth * count + margins * (count + 1)

    ListView {
        id: listView
        objectName: "listView"
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        anchors.fill: parent
        anchors.margins: root.margins
        orientation: ListView.Horizontal
        spacing: root.margins
        boundsBehavior: Flickable.StopAtBounds
        model: root.model

        // qmllint disable unqualified
        delegate: Item {
            id: segment

            required property int index
            required property var model

            width: root.itemWidth
            height: root.height - 2 * root.margins

            Loader {
                id: itemLoader

                readonly property bool selected: segment.index === listView.currentIndex
                readonly property string buttonText: segment.model.buttonText ?? ""
                readonly property string buttonIcon: root.model && segment.model.buttonIcon ? segment.model.buttonIcon : ""
                readonly property real buttonWidth: segment.model.buttonWidth ?? 0
                readonly property real buttonHeight: segment.model.buttonHeight ?? 0
                readonly property real verticalOffset: segment.model.verticalOffset ?? 0
                readonly property bool includeIcon: buttonIcon !== ""
                readonly property real itemRadius: Math.max(0, root.radius - listView.spacing)
                // The list's own look, read by the segment.
                readonly property bool isCenterText: root.isCenterText
                readonly property string fontFamily: root.fontFamily
                readonly property real fontPixelSize: root.fontPixelSize

                anchors.fill: parent
                source: "HorizontalSelectionListItem.qml"
            }

            MouseArea {
                anchors.fill: parent
                onPressed: {
                    if (root.enableAutoToggleOnPress)
                        listView.currentIndex = segment.index;
                    root.pressed();
                }
            }
        }

        // qmllint enable unqualified
    }
}
