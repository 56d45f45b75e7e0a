// Edits the colours and gradients of the live theme's colour table: the table walked into an indented tree
// on the left, a colour picker and a gradient stop bar on the right. Edits show at once wherever the
// theme is read; nothing is stored.
import QtQuick
import VODaz

Rectangle {
    id: root

    property var treeRoot: []
    property var visibleNodes: []
    property var expanded: ({})

    function friendlyName(str) {
        return String(str).replace(/_/g, " ").replace(/[A-Za-z0-9_]+/g, word => word.charAt(0).toUpperCase() + word.slice(1));
    }

    function isColor(value) {
        try {
            if (value === undefined || value === null || value === "")
                return false;
            const kind = typeof value;
            if (kind === "number" || kind === "boolean" || kind === "function")
                return false;
            if (kind === "object" && !("hslLightness" in value))
                return false;
            Qt.colorEqual(value, "black");
            return true;
        } catch (error) {
            return false;
        }
    }

    function isGradient(value) {
        try {
            return value !== undefined && value !== null && value.stops !== undefined;
        } catch (error) {
            return false;
        }
    }

    function isGroup(value) {
        try {
            return value !== null && typeof value === "object" && !isGradient(value) && !isColor(value);
        } catch (error) {
            return false;
        }
    }

    function makeKey(parent, name) {
        return parent !== "" ? parent + "/" + name : name;
    }

    // path: the objects being walked above this one. A property chain back to one of them (an item's
    // parent, a group that points at its table) is skipped, or the walk would never end.
    function buildTree(item, parentKey, path) {
        const onPath = (path || []).concat([item]);
        const nodes = [];
        for (const name in item) {
            let value;
            try {
                value = item[name];
            } catch (error) {
                continue;
            }
            if (value === undefined || value === null)
                continue;
            if (isColor(value)) {
                nodes.push({
                        "type": "color",
                        "title": friendlyName(name),
                        "key": makeKey(parentKey, name),
                        "itemRef": item,
                        "propName": name
                    });
            } else if (isGroup(value)) {
                if (name.toLowerCase() === "palette" || onPath.indexOf(value) >= 0)
                    continue;
                const key = makeKey(parentKey, name);
                const children = buildTree(value, key, onPath);
                if (children.length > 0)
                    nodes.push({
                            "type": "group",
                            "title": friendlyName(name),
                            "key": key,
                            "children": children
                        });
            } else if (isGradient(value)) {
                nodes.push({
                        "type": "gradient",
                        "title": friendlyName(name),
                        "key": makeKey(parentKey, name),
                        "itemRef": item,
                        "propName": name
                    });
            }
        }
        return nodes;
    }

    function flattenTree(nodes, level, out) {
        for (const node of nodes) {
            if (node.type === "group") {
                out.push({
                        "type": "group",
                        "title": node.title,
                        "key": node.key,
                        "level": level,
                        "node": node
                    });
                if (expanded[node.key])
                    flattenTree(node.children, level + 1, out);
            } else {
                out.push({
                        "type": node.type,
                        "title": node.title,
                        "key": node.key,
                        "level": level,
                        "itemRef": node.itemRef,
                        "propName": node.propName
                    });
            }
        }
    }

    function rebuildVisible() {
        const out = [];
        flattenTree(treeRoot, 0, out);
        visibleNodes = out;
    }

    function toggleGroup(key) {
        expanded[key] = !expanded[key];
        rebuildVisible();
    }

    function editColor(item, name) {
        gradientEditor.enabled = false;
        colorCanvas.selectedItem = item;
        colorCanvas.selectedControl = name;
        colorCanvas.enabled = true;
    }

    function editGradient(item, name) {
        colorCanvas.enabled = false;
        gradientEditor.selectedItem = item;
        gradientEditor.selectedControl = name;
        gradientEditor.enabled = true;
        gradientEditor.selectStop(0);
    }

    width: 0.8 * mainWindow.width
    height: 0.75 * mainWindow.height
    anchors.centerIn: parent
    color: theme.colors.window
    radius: theme.common.radius

    Component.onCompleted: {
        treeRoot = buildTree(theme.colors, "");
        const closed = {};
        for (const node of treeRoot) {
            if (node.type === "group")
                closed[node.key] = false;
        }
        expanded = closed;
        rebuildVisible();
    }

    Rectangle {
        id: inner

        anchors.fill: parent
        anchors.margins: 4
        radius: root.radius
        color: theme.colors.content_background

        BlockingItem {
        }

        Flickable {
            id: list

            width: Math.min(380, 0.45 * inner.width)
            height: inner.height
            clip: true
            flickableDirection: Flickable.VerticalFlick
            contentWidth: width
            contentHeight: rows.height

            Column {
                id: rows

                width: list.width

                // The linter does not follow ids into a delegate without a component-bound pragma, which the
                // formatter of this Qt cuts.
                // qmllint disable unqualified
                DelegateRepeater {
                    rows: root.visibleNodes

                    row: Rectangle {
                        id: row

                        required property var modelData

                        width: rows.width
                        height: 28
                        color: modelData.type === "group" ? "#2a2a2a" : "#333333"
                        border.color: "#000000"
                        border.width: 1

                        Row {
                            anchors.fill: parent
                            spacing: 6

                            Item {
                                width: 8 + 14 * row.modelData.level
                                height: parent.height
                            }
                            Text {
                                width: 16
                                height: parent.height
                                visible: row.modelData.type === "group"
                                verticalAlignment: Text.AlignVCenter
                                color: "white"
                                text: root.expanded[row.modelData.key] ? "▾" : "▸"

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.toggleGroup(row.modelData.key)
                                }
                            }
                            Text {
                                width: row.width - 120
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                color: "white"
                                text: row.modelData.title
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 24
                                height: 24
                                radius: 3
                                border.color: "black"
                                border.width: 1
                                visible: row.modelData.type === "color"
                                color: visible ? row.modelData.itemRef[row.modelData.propName] : "transparent"

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.editColor(row.modelData.itemRef, row.modelData.propName)
                                }
                            }
                            Canvas {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 24
                                height: 24
                                visible: row.modelData.type === "gradient"
                                onPaint: {
                                    const ctx = getContext("2d");
                                    ctx.reset();
                                    try {
                                        const fill = ctx.createLinearGradient(0, 0, width, 0);
                                        const stops = row.modelData.itemRef[row.modelData.propName].stops;
                                        for (let i = 0; i < stops.length; ++i)
                                            fill.addColorStop(Math.max(0, Math.min(1, stops[i].position)), stops[i].color);
                                        ctx.fillStyle = fill;
                                        ctx.fillRect(0, 0, width, height);
                                    } catch (error) {
                                        ctx.reset();
                                    }
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.editGradient(row.modelData.itemRef, row.modelData.propName)
                                }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }

        Item {
            id: editArea

            width: 0.44 * root.width
            height: width
            x: 0.75 * inner.width - width / 2
            y: (inner.height - height) / 2

            // Before the gradient editor, so its buttons stay on top where the two meet.
            Text {
                x: colorCanvas.x
                y: colorCanvas.y - height
                height: 20
                color: "white"
                font.bold: true
                font.pixelSize: 22
                text: root.friendlyName(colorCanvas.selectedControl)
            }

            Item {
                id: gradientEditor

                property QtObject selectedItem: null
                property string selectedControl: ""
                property int selectedStopIndex: -1
                property real currentStopPos: 0

                function gradObj() {
                    if (!selectedItem || selectedControl === "")
                        return null;
                    return selectedItem[selectedControl] || null;
                }

                function stops() {
                    const gradient = gradObj();
                    if (!gradient || !gradient.stops)
                        return [];
                    const list = [];
                    for (let i = 0; i < gradient.stops.length; ++i)
                        list.push(gradient.stops[i]);
                    return list;
                }

                function stopPos(i) {
                    const stop = stops()[i];
                    return stop && stop.position !== undefined ? stop.position : 0;
                }

                // Qt 6.4 redraws a gradient's users when a stop changes, not when the stop list does:
                // rewriting a stop's position makes the gradient announce the new list.
                function setStops(list) {
                    const gradient = gradObj();
                    gradient.stops = list;
                    if (list.length > 0)
                        list[0].position = list[0].position;
                }

                function setStopPos(i, p) {
                    const stop = stops()[i];
                    if (!stop)
                        return;
                    stop.position = p;
                    if (i === selectedStopIndex)
                        currentStopPos = p;
                    stopBar.requestPaint();
                }

                function selectStop(i) {
                    const list = stops();
                    if (list.length === 0) {
                        selectedStopIndex = -1;
                        currentStopPos = 0;
                        colorCanvas.enabled = false;
                        return;
                    }
                    selectedStopIndex = Math.max(0, Math.min(list.length - 1, i));
                    currentStopPos = list[selectedStopIndex].position;
                    colorCanvas.selectedItem = list[selectedStopIndex];
                    colorCanvas.selectedControl = "color";
                    colorCanvas.enabled = true;
                    stopBar.requestPaint();
                }

                function addStopAt(p) {
                    const gradient = gradObj();
                    if (!gradient)
                        return;
                    const list = stops();
                    const source = list[selectedStopIndex] || list[0];
                    const stop = stopComponent.createObject(gradient, {
                            "position": Math.max(0, Math.min(1, p)),
                            "color": source ? source.color : Qt.rgba(1, 1, 1, 1)
                        });
                    list.push(stop);
                    list.sort((a, b) => a.position - b.position);
                    setStops(list);
                    stopBar.requestPaint();
                    let nearest = -1;
                    let distance = 2;
                    for (let i = 0; i < list.length; ++i) {
                        if (Math.abs(list[i].position - p) < distance) {
                            distance = Math.abs(list[i].position - p);
                            nearest = i;
                        }
                    }
                    selectStop(nearest);
                }

                function removeSelectedStop() {
                    const gradient = gradObj();
                    const list = stops();
                    if (!gradient || selectedStopIndex < 0 || list.length <= 1)
                        return;
                    list.splice(selectedStopIndex, 1);
                    setStops(list);
                    selectedStopIndex = Math.min(selectedStopIndex, list.length - 1);
                    stopBar.requestPaint();
                    selectStop(selectedStopIndex);
                }

                // The nearest stop under a click on the bar is selected; a click farther away adds one.
                function clickAt(p) {
                    const list = stops();
                    if (list.length === 0)
                        return;
                    let nearest = 0;
                    for (let i = 1; i < list.length; ++i) {
                        if (Math.abs(list[i].position - p) < Math.abs(list[nearest].position - p))
                            nearest = i;
                    }
                    if (Math.abs(list[nearest].position - p) < 0.05)
                        selectStop(nearest);
                    else
                        addStopAt(Math.max(0, Math.min(1, p)));
                }

                width: parent.width
                height: 72
                enabled: false
                visible: enabled

                Component {
                    id: stopComponent
                    GradientStop {
                    }
                }

                Canvas {
                    id: stopBar

                    x: 4
                    y: 4
                    width: parent.width - 8
                    height: 32
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        const list = gradientEditor.stops();
                        if (list.length === 0)
                            return;
                        const fill = ctx.createLinearGradient(0, 0, width, 0);
                        for (const stop of list)
                            fill.addColorStop(Math.max(0, Math.min(1, stop.position)), stop.color);
                        ctx.fillStyle = fill;
                        ctx.fillRect(0, 0, width, height);
                        ctx.lineWidth = 2;
                        for (let i = 0; i < list.length; ++i) {
                            const x = list[i].position * width;
                            ctx.beginPath();
                            ctx.moveTo(x, height);
                            ctx.lineTo(x - 5, height - 10);
                            ctx.lineTo(x + 5, height - 10);
                            ctx.closePath();
                            ctx.strokeStyle = i === gradientEditor.selectedStopIndex ? "#FFFFFF" : "#000000";
                            ctx.stroke();
                        }
                    }

                    MouseArea {
                        id: barArea

                        anchors.fill: parent
                        drag.target: handle
                        drag.axis: Drag.XAxis
                        drag.minimumX: -5
                        drag.maximumX: stopBar.width - 5
                        drag.threshold: 1
                        drag.smoothed: false
                        onClicked: mouse => {
                            if (!drag.active)
                                gradientEditor.clickAt(mouse.x / stopBar.width);
                        }
                    }

                    Item {
                        id: handle

                        readonly property bool dragged: barArea.drag.active || handleArea.drag.active

                        x: gradientEditor.currentStopPos * stopBar.width - 5
                        y: stopBar.height - height
                        width: 10
                        height: 12
                        visible: gradientEditor.selectedStopIndex >= 0
                        // A drag replaces the position binding; it comes back when the drag ends.
                        onDraggedChanged: {
                            if (!dragged)
                                x = Qt.binding(() => gradientEditor.currentStopPos * stopBar.width - 5);
                        }
                        onXChanged: {
                            if (dragged && gradientEditor.selectedStopIndex >= 0)
                                gradientEditor.setStopPos(gradientEditor.selectedStopIndex, Math.max(0, Math.min(1, (x + 5) / stopBar.width)));
                        }

                        MouseArea {
                            id: handleArea

                            anchors.fill: parent
                            cursorShape: Qt.SizeHorCursor
                            drag.target: handle
                            drag.axis: Drag.XAxis
                            drag.minimumX: -5
                            drag.maximumX: stopBar.width - 5
                            drag.threshold: 1
                            drag.smoothed: false
                        }
                    }
                }

                Row {
                    x: 4
                    y: stopBar.y + stopBar.height + 6
                    spacing: 6

                    // qmllint disable unqualified
                    Repeater {
                        model: ["+", "–"]

                        delegate: Rectangle {
                            required property string modelData

                            width: 24
                            height: 20
                            radius: 3
                            color: "#3a3a3a"
                            border.color: "#000"

                            Text {
                                anchors.centerIn: parent
                                color: "white"
                                text: parent.modelData
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (parent.modelData === "+")
                                        gradientEditor.addStopAt(gradientEditor.selectedStopIndex >= 0 ? gradientEditor.currentStopPos : 0.5);
                                    else
                                        gradientEditor.removeSelectedStop();
                                }
                            }
                        }
                    }
                    // qmllint enable unqualified
                    Text {
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        color: "white"
                        text: gradientEditor.selectedStopIndex >= 0 ? "Stop " + (gradientEditor.selectedStopIndex + 1) : "No stop"
                    }
                }
            }

            Canvas {
                id: colorCanvas

                property QtObject selectedItem: null
                property string selectedControl: ""
                property color selectedHue: Qt.rgba(1, 0, 0, 1)

                // The opaque colour of the pixel under (x, y) of the painted picker.
                function colorAt(x, y) {
                    const pixel = getContext("2d").getImageData(Math.floor(x), Math.floor(y), 1, 1).data;
                    return Qt.rgba(pixel[0] / 255, pixel[1] / 255, pixel[2] / 255, 1);
                }

                function pick(x, y) {
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        return;
                    const picked = colorAt(x, y);
                    if (x > width - 20) {
                        selectedHue = picked;
                        return;
                    }
                    swatch.color = picked;
                    if (enabled && selectedItem && selectedControl !== "")
                        selectedItem[selectedControl] = picked;
                    stopBar.requestPaint();
                }

                y: gradientEditor.visible ? gradientEditor.height : 0
                width: parent.width
                height: parent.height - y
                enabled: false
                opacity: enabled ? 1.0 : 0.5
                smooth: false
                antialiasing: false
                onSelectedHueChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const hues = ctx.createLinearGradient(0, 0, 0, height);
                    hues.addColorStop(0.0, Qt.rgba(1, 0, 0, 1));
                    hues.addColorStop(0.166, Qt.rgba(1, 0, 1, 1));
                    hues.addColorStop(0.333, Qt.rgba(0, 0, 1, 1));
                    hues.addColorStop(0.5, Qt.rgba(0, 1, 1, 1));
                    hues.addColorStop(0.666, Qt.rgba(0, 1, 0, 1));
                    hues.addColorStop(0.833, Qt.rgba(1, 1, 0, 1));
                    hues.addColorStop(1.0, Qt.rgba(1, 0, 0, 1));
                    ctx.fillStyle = hues;
                    ctx.fillRect(width - 20, 0, 20, height);
                    const across = ctx.createLinearGradient(0, 0, width - 20, 0);
                    across.addColorStop(0, "#FFFFFF");
                    across.addColorStop(1, selectedHue);
                    ctx.fillStyle = across;
                    ctx.fillRect(0, 0, width - 20, height);
                    const down = ctx.createLinearGradient(0, 0, 0, height);
                    down.addColorStop(0, "#00FFFFFF");
                    down.addColorStop(1, "#FF000000");
                    ctx.fillStyle = down;
                    ctx.fillRect(0, 0, width - 20, height);
                }

                Rectangle {
                    id: swatch

                    x: parent.width
                    y: 0
                    width: 20
                    height: 20
                    color: "transparent"
                }

                MouseArea {
                    anchors.fill: parent
                    onPositionChanged: mouse => {
                        if (pressed)
                            colorCanvas.pick(mouse.x, mouse.y);
                    }
                }
            }
        }
    }
}
