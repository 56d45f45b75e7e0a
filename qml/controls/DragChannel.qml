// A channel strip that a person picks up and drops on a drop area: right away, or after holding it for a
// moment; while held it grows, lifts above its neighbours and turns translucent, and on release it returns
// to where it was and reports the drop area under its centre.
import QtQuick
import VODaz

Item {
    id: root

    property bool isWrapper: false
    property var channel: null
    property int normalZ: 50
    property int draggingZ: 1000
    property bool requiresPressAndHold: false
    property bool showDesignatorAtTop: true
    property bool verticalChannelText: false
    property bool twoLineChannelText: false
    property bool dragEnabled: true
    property bool disableSpacerText: false
    property real disabledOpacity: 0.5
    property color bottomTextColor: "black"
    property bool isDragChannel: false
    readonly property var shownChannel: isWrapper ? (channel ? channel.channel : null) : channel
    readonly property string defaultText: {
        if (!shownChannel)
            return "";
        if (shownChannel.uiChannelType === Channel.SPACER)
            return disableSpacerText ? "" : "Blank";
        if (shownChannel.channelName !== "")
            return shownChannel.channelName;
        return twoLineChannelText ? shownChannel.designatorTwoLine : shownChannel.shortDesignator;
    }
    property string mainText: defaultText
    property string extText: ""
    property real mainTextSize: theme.font.smallerThanNormalPixelSize
    readonly property alias dragActive: gesture.dragging
    readonly property alias pressActive: gesture.held
    // Where the strip travels while dragged, so that no clipping list hides it; null: its own parent. A
    // strip of a positioner stays in it: the positioner would close the gap.
    property Item dragParent: null
    // The face; a strip of another kind brings its own.
    property Component face: defaultFace

    signal pressed
    signal clicked
    signal released(var dragTarget)

    width: 100
    height: 100
    z: pressActive || dragActive ? draggingZ : normalZ
    scale: pressActive || dragActive ? 1.1 : 1.0
    opacity: pressActive || dragActive ? 0.8 : (enabled ? 1.0 : disabledOpacity)
    Drag.active: dragActive
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    // The linter does not follow ids into a component without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: defaultFace
        DragChannelHeader {
            channel: root.shownChannel
            mainText: root.mainText
            isDragChannel: root.isDragChannel
            isChannelTextVertical: root.verticalChannelText
            bottomTextColor: root.bottomTextColor
            mainTextSize: root.mainTextSize
            showDesignatorAtTop: root.showDesignatorAtTop
        }
    }

    // qmllint enable unqualified
    Loader {
        id: faceLoader
        anchors.fill: parent
        sourceComponent: root.face
    }

    MouseArea {
        id: gesture

        property bool held: false
        property bool dragging: false
        property real startX: 0
        property real startY: 0
        property Item startParent: null

        function pickUp() {
            held = true;
            drag.target = root;
            root.pressed();
        }
        function restorePosition() {
            if (startParent && root.parent !== startParent)
                root.parent = startParent;
            // Only a strip that moved is set back: a position bound by its list stays bound.
            if (root.x !== startX)
                root.x = startX;
            if (root.y !== startY)
                root.y = startY;
            drag.target = null;
        }
        function putBack() {
            restorePosition();
            held = false;
            dragging = false;
        }

        anchors.fill: parent
        enabled: root.dragEnabled
        pressAndHoldInterval: 150
        // The strip's centre stays under the finger, so the drop goes where the finger is.
        drag.smoothed: false
        onPressed: {
            startX = root.x;
            startY = root.y;
            startParent = root.parent;
            if (!root.requiresPressAndHold)
                pickUp();
        }
        onPressAndHold: {
            if (root.requiresPressAndHold && !held)
                pickUp();
        }
        onReleased: mouse => {
            const target = dragging ? root.Drag.target : null;
            const inside = mouse.x >= 0 && mouse.y >= 0 && mouse.x < width && mouse.y < height;
            // Reported while the drop area still holds its highlighted place; the strip goes back after.
            if (target || inside)
                root.released(target);
            putBack();
        }
        onCanceled: putBack()
        onClicked: root.clicked()
        drag.onActiveChanged: {
            if (!drag.active || !held)
                return;
            dragging = true;
            if (root.dragParent && root.parent !== root.dragParent) {
                const at = root.parent.mapToItem(root.dragParent, root.x, root.y);
                root.parent = root.dragParent;
                root.x = at.x;
                root.y = at.y;
            }
        }
    }
}
