// A compressor's static transfer curve with its makeup-gain line, optional grid and level labels, and
// optional handles whose drags write the threshold, ratio and makeup-gain drivers.
import QtQuick
import VODaz

// The graph back-ends are registered from C++ at run time, which the linter cannot see.
// qmllint disable
Item {
    id: root

    property color bypassedFill: Qt.rgba(0.5, 0.5, 0.5, 0.5)
    property color bypassedLine: Qt.rgba(0.5, 0.5, 0.5, 1)
    property color activeFill: Qt.rgba(0.42, 0.776, 1, 0.5)
    property color activeLine: Qt.rgba(0.42, 0.776, 1, 1)
    property color currentFill: bypass ? bypassedFill : activeFill
    property color currentLine: bypass ? bypassedLine : activeLine
    property color minorScaleLine: "gray"
    property color majorScaleLine: "white"
    property real lineWidth: 1
    property bool drawScale: false
    property bool enableDragHandles: false
    property bool drawDragHandles: false
    property color thresholdLineColor
    property color ratioLineColor
    property color makeupGainLineColor
    property color thresholdSelectedFillColor
    property color ratioSelectedFillColor
    property color makeupGainSelectedFillColor
    property bool thresholdSelectable: true
    property bool ratioSelectable: true
    property bool makeupGainSelectable: true
    property bool overviewMode: false
    property bool kxPlusTheme: false
    property alias bypass: compQMLBackEnd.bypassed
    property var thresholdDriver: QtObject {
        property int value: -20
    }
    property var ratioDriver: QtObject {
        property int value: 0
    }
    property var gainDriver: QtObject {
        property int value: 10
    }
    property int thresholdDriverValueProperty: thresholdDriver ? thresholdDriver.value : 0
    property int ratioDriverValueProperty: ratioDriver ? ratioDriver.value : 0
    property int gainDriverValueProperty: gainDriver ? gainDriver.value : 0
    property alias knee: compQMLBackEnd.softKnee
    property alias ratios: compQMLBackEnd.ratios
    property alias minDB: compQMLBackEnd.minDB
    property alias maxDB: compQMLBackEnd.maxDB
    property alias minThresholdDB: compQMLBackEnd.minThresholdDB
    property alias maxThresholdDB: compQMLBackEnd.maxThresholdDB
    property alias minMakeupGainDB: compQMLBackEnd.minMakeupGainDB
    property alias maxMakeupGainDB: compQMLBackEnd.maxMakeupGainDB
    property var xAxisScaleLabels: [{label: "-60", value: -60}, {label: "-40", value: -40}, {label: "-20", value: -20},
        {label: "0", value: 0}]
    property var yAxisScaleLabels: xAxisScaleLabels
    property var horizontalMinorScaleLines: [-60, -40, -20]
    property var horizontalMajorScaleLines: [0]
    property var verticalMinorScaleLines: horizontalMinorScaleLines
    property var verticalMajorScaleLines: horizontalMajorScaleLines
    property string scaleFontFamily: ""
    property real scaleFontPixelSize: 10
    property real xScaleMargin: 1.5 * scaleFontPixelSize
    property real yScaleMargin: 1.5 * scaleFontPixelSize
    property int dragHandleWidth: 0

    // Offset-binary gains in 1/256 dB.
    readonly property int gainOffset: 0x8000
    readonly property real dbRange: maxDB - minDB
    readonly property real gap: typeof horizontalGap !== "undefined" ? horizontalGap : 0

    signal actionDoubleClicked
    signal actionRightClicked

    function levelY(value) {
        return (1 - (value - minDB) / dbRange) * compQMLBackEnd.heightInPixels;
    }
    function levelX(value) {
        return (value - minDB) / dbRange * compQMLBackEnd.widthInPixels;
    }

    // Writes the parameter of the layer's selected handle for a drag to (x, y); the layer is as large as the graph.
    function applyDrag(layer, x, y) {
        if (layer.thresholdSelected) {
            const g = Math.floor(((x / layer.width) * dbRange + minDB) * 256);
            const value = Math.min(Math.max(g, minThresholdDB * 256), maxThresholdDB * 256) + gainOffset;
            if (value !== thresholdDriverValueProperty)
                thresholdDriver.value = value;
        } else if (layer.ratioSelected) {
            const index = compQMLBackEnd.getRatioIndex(y);
            if (index !== ratioDriverValueProperty)
                ratioDriver.value = index;
        } else if (layer.makeupGainSelected) {
            const m = ((1 - y / layer.height) * dbRange + minMakeupGainDB - compQMLBackEnd.makeupGainDragOffset) * 256;
            const value = Math.floor(Math.min(Math.max(m, minMakeupGainDB * 256), maxMakeupGainDB * 256) + gainOffset);
            if (value !== gainDriverValueProperty)
                gainDriver.value = value;
        }
    }

    clip: true

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.thresholdDriver, root.ratioDriver, root.gainDriver]
    }
    // qmllint enable

    DelegateRepeater {
        id: labels
        rows: root.drawScale ? root.yAxisScaleLabels : []
        row: Text {
            required property var modelData
            objectName: "scaleLabel" + modelData.value
            z: root.kxPlusTheme ? 1 : -1
            text: modelData.label
            color: "white"
            font.family: root.scaleFontFamily
            font.pixelSize: root.scaleFontPixelSize
            x: (root.yScaleMargin - width) / 2 + root.gap
            y: root.levelY(modelData.value) - height / 2
        }
    }

    Item {
        anchors.fill: parent
        anchors.rightMargin: 2 * root.gap

        Canvas {
            id: scaleCanvas
            objectName: "scaleCanvas"
            anchors.fill: parent
            visible: root.drawScale
            renderTarget: Canvas.Image
            renderStrategy: Canvas.Immediate

            function addLines(ctx, horizontal, vertical) {
                const left = root.xScaleMargin + (root.kxPlusTheme ? 2 * root.gap : 0);
                for (const v of horizontal) {
                    const y = root.levelY(v);
                    ctx.moveTo(left, y);
                    ctx.lineTo(compQMLBackEnd.widthInPixels, y);
                }
                for (const v of vertical) {
                    const x = root.levelX(v);
                    ctx.moveTo(x, 2 * root.gap);
                    ctx.lineTo(x, compQMLBackEnd.heightInPixels - 2 * root.gap);
                }
            }

            onAvailableChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onVisibleChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                if (!ctx)
                    return;
                ctx.save();
                ctx.clearRect(0, 0, width, height);
                if (root.drawScale) {
                    ctx.lineWidth = 1;
                    ctx.beginPath();
                    addLines(ctx, root.horizontalMinorScaleLines, root.verticalMinorScaleLines);
                    ctx.strokeStyle = root.minorScaleLine;
                    ctx.stroke();
                    ctx.beginPath();
                    addLines(ctx, root.horizontalMajorScaleLines, root.verticalMajorScaleLines);
                    ctx.strokeStyle = root.majorScaleLine;
                    ctx.stroke();
                }
                ctx.restore();
            }
        }

        Canvas {
            id: curveCanvas
            objectName: "curveCanvas"
            anchors.fill: parent
            renderTarget: Canvas.Image
            renderStrategy: Canvas.Immediate

            // The curve may be computed before the canvas can paint.
            onAvailableChanged: requestPaint()

            function tracePath(ctx, xs, ys, offset) {
                ctx.beginPath();
                ctx.moveTo(xs[0], ys[0] + offset);
                for (let i = 1; i < xs.length; ++i)
                    ctx.lineTo(xs[i], ys[i] + offset);
            }

            onPaint: {
                const ctx = getContext("2d");
                if (!ctx)
                    return;
                ctx.save();
                ctx.clearRect(0, 0, width, height);
                const xs = compQMLBackEnd.getXPixelCoords();
                const ys = compQMLBackEnd.getYPixelCoords();
                if (xs.length > 0) {
                    ctx.lineWidth = root.lineWidth;
                    ctx.strokeStyle = root.kxPlusTheme ? "#007FBB" : root.bypassedLine;
                    tracePath(ctx, xs, ys, 0);
                    if (Qt.colorEqual(root.currentFill, "transparent")) {
                        ctx.stroke();
                    } else {
                        ctx.lineTo(root.width, root.height);
                        ctx.stroke();
                        ctx.closePath();
                        if (root.kxPlusTheme) {
                            const gradient = ctx.createLinearGradient(0, 0, 0, height - 2 * root.gap);
                            gradient.addColorStop(0.4, root.currentFill);
                            gradient.addColorStop(1.0, "rgba(0, 0, 0, 0)");
                            ctx.fillStyle = gradient;
                        } else {
                            ctx.fillStyle = root.currentFill;
                        }
                        ctx.fill();
                    }
                    tracePath(ctx, xs, ys, compQMLBackEnd.yPixelMakeupGain);
                    ctx.lineWidth = 2;
                    ctx.strokeStyle = root.currentLine;
                    ctx.stroke();
                }
                ctx.restore();
            }

            Connections {
                target: root
                function onCurrentFillChanged() {
                    curveCanvas.requestPaint();
                }
                function onCurrentLineChanged() {
                    curveCanvas.requestPaint();
                }
            }
            Connections {
                target: compQMLBackEnd
                function onBypassedChanged() {
                    curveCanvas.requestPaint();
                }
                function onYPixelCoordsChanged() {
                    curveCanvas.requestPaint();
                }
            }
        }
    }

    FinishingLoader {
        id: handleLoader
        objectName: "handleLoader"
        anchors.fill: parent
        wantedActive: root.drawDragHandles
        sourceComponent: CompDragHandles {
            id: dragLayer
            enabled: root.enableDragHandles
            visible: root.drawDragHandles
            dragHandleWidth: root.dragHandleWidth
            thresholdDragPoint: compQMLBackEnd.thresholdDragPoint
            ratioDragPoint: compQMLBackEnd.ratioDragPoint
            makeupGainDragPoint: compQMLBackEnd.makeupGainDragPoint
            thresholdLineColor: root.thresholdLineColor
            ratioLineColor: root.ratioLineColor
            makeupGainLineColor: root.makeupGainLineColor
            thresholdSelectedFillColor: root.thresholdSelectedFillColor
            ratioSelectedFillColor: root.ratioSelectedFillColor
            makeupGainSelectedFillColor: root.makeupGainSelectedFillColor
            thresholdSelectable: root.thresholdSelectable
            ratioSelectable: root.ratioSelectable
            makeupGainSelectable: root.makeupGainSelectable
            kxPlusTheme: root.kxPlusTheme
            onActionDoubleClicked: root.actionDoubleClicked()
            onActionRightClicked: root.actionRightClicked()
            onDraggedSignal: (x, y) => root.applyDrag(dragLayer, x, y)
        }
    }

    CompQmlBackEnd {
        id: compQMLBackEnd
        objectName: "compQMLBackEnd"
        widthInPixels: root.width
        heightInPixels: root.height
        threshold: (root.thresholdDriverValueProperty - root.gainOffset) / 256
        makeUpGain: (root.gainDriverValueProperty - root.gainOffset) / 256
        ratioIndex: root.ratioDriverValueProperty
    }
}
