// The processing page's swipe handle: it moves the bar between the top, middle and bottom positions
// and publishes where the bar sits as the menu manager's bar position.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

SwipeButton {
    id: root

    property real topPosition: 30
    property real middlePosition: 628
    property real bottomPosition: 1196
    property real upThreshold: middlePosition - 200
    property real downThreshold: middlePosition + 200
    readonly property SkinSwipeButton skin: theme.velloq.swipeButtonSkin
    // The last state that placed the handle; "dummy" and unknown states leave it where it is.
    property string placedState: "middle"

    function positionOf(name) {
        if (name === "top")
            return topPosition;
        if (name === "bottom")
            return bottomPosition;
        return middlePosition;
    }
    // Binds the handle to the position of its state again, so that a drag that changed nothing snaps back.
    function place() {
        y = Qt.binding(() => root.positionOf(root.placedState));
    }
    function applyState() {
        switch (state) {
        case "top":
        case "middle":
        case "bottom":
            placedState = state;
            place();
            ConnectionInterface.menu.barPosition = state;
            break;
        case "dummy":
            break;
        default:
            console.warn("Bad State");
        }
    }

    state: "middle"
    yTheshold: height
    seperateClickRegions: GuiSettings.desktopMode
    highlightColor: skin.highlightColor
    drag.minimumY: topPosition
    drag.maximumY: bottomPosition

    onStateChanged: applyState()
    Component.onCompleted: applyState()
    onDraggingChanged: ConnectionInterface.guiResizing = dragging
    onSwipeUpSignal: {
        state = y < upThreshold ? "top" : "middle";
        place();
    }
    onSwipeDownSignal: {
        state = y > downThreshold ? "bottom" : "middle";
        place();
    }
    onSwipeNoneSignal: place()
    onClickTopSignal: state = "top"
    onClickMiddleSignal: state = "middle"
    onClickBottomSignal: state = "bottom"

    Rectangle {
        id: face
        anchors.fill: parent
        radius: root.skin.radius
        color: root.skin.mainColor
        gradient: root.skin.gradient
        border.width: 1
        border.color: root.dragging || root.hoverRegion !== 0 ? root.highlightColor : "white"

        VectorImage {
            id: icon
            objectName: "swipeIcon"
            anchors.centerIn: parent
            height: 86 * Math.min(GuiSettings.widthScalingFactor, GuiSettings.heightScalingFactor)
            width: 0.44 * height
            imageWidth: 44
            imageHeight: 100
            source: {
                if (root.dragging)
                    return "qrc:/SliderIconAll";
                switch (root.hoverRegion) {
                case 1:
                    return "qrc:/SliderIconTop";
                case 2:
                    return "qrc:/SliderIconMiddle";
                case 3:
                    return "qrc:/SliderIconBottom";
                }
                return "qrc:/SliderIcon";
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.3)
            visible: root.pressed
        }
    }

    states: [
        State {
            name: "top"
        },
        State {
            name: "middle"
        },
        State {
            name: "bottom"
        },
        State {
            name: "dummy"
        }
    ]
}
