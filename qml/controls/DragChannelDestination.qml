// A strip of a destination list: dragged along the list to move it, or out of the list to remove it. It
// moves up and down at once and sideways once it is being dragged or has been held; dropped on a list it
// returns to its place, dropped elsewhere after a move it stays where it fell and asks to be removed.
import QtQuick
import QtQuick.Window
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    property real headerHeight: height
    property int insertionIndex: -1
    property real channelAlpha: 1.0
    readonly property bool dragAreaPressed: gesture.pressed
    // The list row's item; an absent or unavailable channel is shown as a spacer.
    property var rowChannel: null
    readonly property var channel: rowChannel && rowChannel.isValid ? rowChannel : (ConnectionInterface.channelManager ? ConnectionInterface.channelManager.spacerChannel : null)
    readonly property bool isSpacer: !!channel && channel.uiChannelType === Channel.SPACER
    property bool verticalChannelText: false
    property real mainTextSize: theme.font.smallerThanNormalPixelSize
    property color bottomTextColor: "black"
    readonly property string mainText: channel ? (channel.channelName !== "" ? channel.channelName : channel.shortDesignator) : ""
    readonly property alias dragActive: gesture.moved
    // Set by a drop outside any list: the strip stays where it fell until the list changes.
    property bool dropped: false

    signal pressed
    signal clicked
    signal pressAndHold
    signal released(var dragTarget)
    signal removalGesture

    width: 50
    height: parent ? parent.height : 0
    anchors.right: gesture.pressed || dropped ? undefined : parent.right
    z: gesture.pressed ? 1000 : 0
    opacity: channelAlpha
    Drag.active: gesture.moved
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    Rectangle {
        anchors.fill: parent
        color: "#2B2B2B"
        radius: theme.common.buttonRadius
    }
    VectorImage {
        objectName: "fakeFader"
        y: parent.height - height
        width: parent.width
        height: 0.7 * parent.height
        visible: !!root.channel && root.channel.channelColorId < 8
        // Bound to its own condition, not to visibility: hiding the page must not unload the picture.
        source: !!root.channel && root.channel.channelColorId < 8 ? "qrc:/FakeFader" : ""
        fillMode: Image.PreserveAspectFit
    }
    VectorImage {
        objectName: "dashedFrame"
        anchors.fill: parent
        visible: !root.channel || root.channel.channelColorId >= 8
        source: !root.channel || root.channel.channelColorId >= 8 ? "qrc:/DashedBorderRect" : ""
        fillMode: Image.Stretch
    }
    DragChannelHeader {
        objectName: "destinationHeader"
        width: parent.width
        height: root.isSpacer ? parent.height : root.headerHeight
        channel: root.channel
        mainText: root.mainText
        isChannelTextVertical: root.verticalChannelText
        mainTextSize: root.mainTextSize
        bottomTextColor: root.bottomTextColor
    }

    MouseArea {
        id: gesture

        property bool held: false
        property bool moved: false
        property real startX: 0
        property real startY: 0

        anchors.fill: parent
        pressAndHoldInterval: 200
        drag.target: root
        drag.axis: held || moved ? Drag.XAndYAxis : Drag.YAxis
        drag.threshold: 3 * Screen.pixelDensity
        drag.smoothed: false
        onPressed: {
            startX = root.x;
            startY = root.y;
            root.dropped = false;
            root.pressed();
        }
        onPressAndHold: {
            held = true;
            root.pressAndHold();
        }
        drag.onActiveChanged: {
            if (drag.active)
                moved = true;
        }
        onReleased: {
            const target = moved ? root.Drag.target : null;
            if (target) {
                root.released(target);
            } else if (moved) {
                root.dropped = true;
                root.removalGesture();
            }
            if (!root.dropped) {
                root.x = startX;
                root.y = startY;
            }
            held = false;
            moved = false;
            root.released(target);
        }
        onCanceled: {
            root.x = startX;
            root.y = startY;
            held = false;
            moved = false;
        }
        onClicked: root.clicked()
    }
}
