// A drum picker over a menu model: rows slide under a fixed band and the row on the centre line is the
// choice. A choice made here is written into the model's index and then announced with picked(); an
// index written anywhere else moves the drum at once and announces nothing.
import QtQuick
// The gesture target is registered into this module at run time, beside its documents.
import VODaz

Rectangle {
    id: root

    property SkinPickerList skin: theme.common.pickerListSkin
    property color selectionColor: skin.selectedTextColor
    property color transitionColorNear: skin.nearTextColor
    property color transitionColorFar: skin.farTextColor
    property real fontPixelSize
    // The theme's face unless a user names another: no family at all draws in the platform's default face.
    property string font: theme.font.normalFamily
    property int itemHeight: 32
    property alias scrollArea: scrollArea
    property bool isHovering: scrollArea.containsMouse && !scrollArea.pressed
    property bool nonLinearFalloff: true
    property real flickTimeout: 0.15
    property real flickTolerance: 10
    property real dragTolerance: 5.0
    property real moveSpeed: 0.15
    property QtObject menuModel: null
    // What a choice writes: the model, and what its owner writes the choice to (see picked). A drag ends
    // when one of them is re-aimed or replaced.
    property var targets: [menuModel]
    readonly property var activeModel: menuModel ? menuModel : defaultMenuModel
    property int currentIndex: activeModel.currentIndex
    property var model: activeModel.items

    signal picked(var index)
    signal clicked(var index)

    function now() {
        return Date.now() / 1000;
    }
    function count() {
        return model ? model.count : 0;
    }
    function writeIndex(index) {
        if (menuModel)
            activeModel.currentIndex = index;
    }
    function incrementIndex() {
        if (!menuModel) {
            console.error("PickerList - incrementIndex called with no menuModel");
            return;
        }
        if (model && activeModel.currentIndex + 1 < count())
            activeModel.currentIndex = activeModel.currentIndex + 1;
    }
    function decrementIndex() {
        if (!menuModel) {
            console.error("PickerList - decrementIndex called with no menuModel");
            return;
        }
        if (model && activeModel.currentIndex > 0)
            activeModel.currentIndex = activeModel.currentIndex - 1;
    }
    function forceOffsetToBounds() {
        const n = count();
        if (n === 0)
            return;
        if (Math.floor(listView.offset) < 0) {
            if (currentIndex !== 0) {
                writeIndex(0);
                picked(0);
            }
            listView.offset = 0;
        }
        if (Math.ceil(listView.offset) > n - 1) {
            if (currentIndex !== n - 1) {
                writeIndex(n - 1);
                picked(n - 1);
            }
            listView.offset = n - 1;
        }
    }
    function pick(index) {
        if (!(index >= 0 && index < count()))
            return;
        if (currentIndex !== index) {
            writeIndex(index);
            picked(index);
        }
        if (scrollArea.isClick && !pickerPhysics.clickReported) {
            pickerPhysics.clickReported = true;
            clicked(index);
        }
    }

    color: skin.mainColor
    border.width: skin.border.width
    border.color: skin.border.color
    radius: skin.radius

    // Runs inside every write of the model's index, the picker's own included.
    onCurrentIndexChanged: {
        pickerPhysics.stopSettle();
        listView.offset = currentIndex;
    }
    Component.onCompleted: listView.offset = currentIndex

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: root.targets
    }
    // qmllint enable
    QtObject {
        id: defaultMenuModel
        property ListModel items: ListModel {
        }
        property int currentIndex: 0
    }

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: root.skin.border.width
        clip: true

        // Only the rows near the centre line exist, however long the model. The linter does not follow
        // ids into the delegate without a component-bound pragma, which the formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            id: listView
            objectName: "listView"

            property real offset: 0
            property real targetOffset: 0
            readonly property real rowHeight: Math.max(1, root.itemHeight)
            readonly property int maxViewCount: Math.ceil(inner.height / rowHeight) + 2
            readonly property int minViewIndex: Math.floor(Math.max(0, offset - maxViewCount / 2))
            readonly property int maxViewIndex: Math.min(minViewIndex + maxViewCount, root.count())
            readonly property int viewCount: Math.max(0, Math.min(maxViewIndex, root.count()) - minViewIndex)

            rows: listView.viewCount

            Text {
                required property int index
                readonly property int itemIndex: listView.minViewIndex + index
                readonly property real distance: Math.abs((2 / inner.height) * ((y + height / 2) - inner.height / 2))
                readonly property var entry: itemIndex < root.count() ? root.model.get(itemIndex) : null

                width: root.width
                height: root.itemHeight
                y: (inner.height / 2 - root.itemHeight / 2) + root.itemHeight * (itemIndex - listView.offset)
                text: entry ? entry.buttonText : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: root.font
                font.pixelSize: root.fontPixelSize > 0 ? root.fontPixelSize : 10
                fontSizeMode: theme.font.sizeMode
                minimumPixelSize: 6
                color: itemIndex === Math.round(listView.offset) ? root.selectionColor : Qt.rgba(root.transitionColorNear.r + (root.transitionColorFar.r - root.transitionColorNear.r) * distance, root.transitionColorNear.g + (root.transitionColorFar.g - root.transitionColorNear.g) * distance, root.transitionColorNear.b + (root.transitionColorFar.b - root.transitionColorNear.b) * distance, 1.0)
            }
        }

        // qmllint enable unqualified

        Rectangle {
            width: inner.width
            height: root.itemHeight
            anchors.verticalCenter: parent.verticalCenter
            color: root.skin.selectionColor
            border.width: root.skin.border.width
            border.color: root.skin.border.color
            visible: root.enabled
        }

        MouseArea {
            id: scrollArea

            property real lastY: 0
            property real initialY: 0
            property real lastDelta: 0
            property bool dragging: false
            // The gesture being settled is a click.
            property bool isClick: false
            property real speed: root.moveSpeed
            property real clickTime: 0
            property bool isFlicking: false

            anchors.fill: parent
            hoverEnabled: false

            onPressed: mouse => {
                lastY = mouse.y;
                initialY = mouse.y;
                lastDelta = 0;
                dragging = false;
                isClick = false;
                clickTime = root.now();
                pickerPhysics.stopSettle();
            }
            onPositionChanged: mouse => {
                if (!pressed)
                    return;
                const y = mouse.y;
                let delta = y - lastY;
                if ((lastDelta > 0 && delta < 0) || (lastDelta < 0 && delta > 0)) {
                    initialY = y;
                    clickTime = root.now();
                }
                const h = listView.rowHeight;
                const n = root.count();
                let factor = 1 / h;
                const upper = Math.ceil(listView.offset);
                const lower = Math.floor(listView.offset);
                if (Math.abs(y - initialY) > root.dragTolerance) {
                    dragging = true;
                    // Resistance past either end: half speed in the first item, a quarter in the next...
                    if (upper >= n)
                        factor = factor / (((upper + 1) - n) * 2);
                    else if (lower < 0)
                        factor = factor / (-lower * 2);
                    const halfView = (inner.height / 2) / h;
                    if (upper >= n + halfView && delta < 0)
                        delta = 0;
                    else if (lower < -halfView && delta > 0)
                        delta = 0;
                    listView.offset = listView.offset - delta * factor;
                }
                lastY = y;
                lastDelta = delta;
            }
            onReleased: mouse => {
                const travel = mouse.y - initialY;
                if (dragging) {
                    isFlicking = false;
                    if (root.now() - clickTime < root.flickTimeout && Math.abs(travel) > root.flickTolerance) {
                        isFlicking = true;
                        const s = travel * speed > 0 ? 1 : -1;
                        pickerPhysics.velocity = -s * Math.min(Math.abs(travel * speed), pickerPhysics.maximumVelocity);
                    }
                } else {
                    pickerPhysics.velocity = 0;
                    if (isFlicking !== true) {
                        isClick = true;
                        pickerPhysics.clickReported = false;
                        let target = Math.round(listView.offset + (mouse.y - inner.height / 2) / listView.rowHeight);
                        if (target >= root.count())
                            target = root.count() - 1;
                        if (target < 0)
                            target = 0;
                        listView.targetOffset = target;
                    }
                    isFlicking = false;
                }
                pickerPhysics.startSettle(0);
            }
            onWheel: wheel => {
                isClick = false;
                isFlicking = false;
                const steps = wheel.angleDelta.y / 120;
                const rate = Math.abs(steps) < 0.95 ? Math.max(0.5, root.count() * 0.01) : 1.0;
                listView.offset = listView.offset - steps * rate;
                root.forceOffsetToBounds();
                pickerPhysics.startSettle(100);
            }
        }
    }

    Timer {
        id: pickerPhysics
        objectName: "pickerPhysics"

        property real velocity: 0
        property real falloffTimeout: 1
        property real maximumVelocity: 256
        property real clickSmoothSpeed: 10
        readonly property real fuzz: 0.5
        readonly property real velocityFuzz: 0.5
        readonly property var timerSettings: ({
                "interval": 25
            })
        property var physicsDataInternal: ({
                "falloff": 0.5,
                "time": 0.0,
                "deltaTime": 0.0,
                "initialVelocity": 0.0
            })
        // The current click has reported its item.
        property bool clickReported: false

        function stopSettle() {
            stop();
            velocity = 0;
        }
        function clampVelocity() {
            velocity = Math.max(-maximumVelocity, Math.min(maximumVelocity, velocity));
        }
        function takeTime() {
            const t = root.now();
            physicsDataInternal.deltaTime = t - physicsDataInternal.time;
            physicsDataInternal.time = t;
        }
        function startSettle(delay) {
            if (delay > 0)
                interval = delay;
            clampVelocity();
            takeTime();
            physicsDataInternal.initialVelocity = velocity;
            physicsDataInternal.falloff = 1.0;
            restart();
        }
        function glide() {
            clampVelocity();
            if (Math.abs(velocity) < fuzz)
                return;
            const n = root.count();
            const dt = physicsDataInternal.deltaTime;
            if (Math.ceil(listView.offset) >= n + 1 && velocity > 0) {
                velocity = 0;
                physicsDataInternal.falloff = 0;
            }
            if (Math.floor(listView.offset) <= -1 && velocity < 0) {
                velocity = 0;
                physicsDataInternal.falloff = 0;
            }
            listView.offset = listView.offset + velocity * dt;
            if (root.nonLinearFalloff) {
                velocity = velocity * (1 - 2 * dt);
            } else {
                physicsDataInternal.falloff = Math.max(0, physicsDataInternal.falloff - dt * falloffTimeout);
                velocity = physicsDataInternal.initialVelocity * physicsDataInternal.falloff;
            }
        }
        function spring() {
            const n = root.count();
            const offset = listView.offset;
            const nearest = Math.round(offset);
            if (Math.ceil(offset) >= n) {
                listView.offset = offset - Math.min(0.3, offset - (n - 1));
                root.pick(n - 1);
            } else if (Math.floor(offset) < 0) {
                listView.offset = offset + Math.min(0.3, -offset);
                root.pick(0);
            } else if (offset > nearest) {
                if (Math.abs(velocity) < velocityFuzz)
                    listView.offset = offset - Math.min(0.2, offset - nearest);
            } else if (offset < nearest) {
                if (Math.abs(velocity) < velocityFuzz)
                    listView.offset = offset + Math.min(0.2, nearest - offset);
            } else {
                root.pick(offset);
                stopSettle();
            }
            if (Math.abs(velocity) < velocityFuzz) {
                scrollArea.isFlicking = false;
                root.pick(Math.round(listView.offset));
            }
        }

        interval: 25
        repeat: true
        running: false
        onTriggered: {
            interval = timerSettings.interval;
            // An empty model has no item to rest on: the settle ends here instead of springing for ever.
            if (root.count() === 0) {
                stopSettle();
                listView.offset = 0;
                return;
            }
            takeTime();
            if (scrollArea.isClick) {
                listView.offset = listView.offset + (listView.targetOffset - listView.offset) * (physicsDataInternal.deltaTime * clickSmoothSpeed);
                if (Math.abs(listView.offset - listView.targetOffset) < fuzz)
                    spring();
            } else {
                glide();
                spring();
            }
        }
    }
}
