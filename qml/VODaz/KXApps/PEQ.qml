// The interactive parametric-equaliser graph: the back-end's curves with band handles, a two-finger width
// pinch, the scale grid and labels, the host's menu gestures and an optional analyser overlay.
import QtQuick
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

// The graph back-ends are registered from C++ at run time, which the linter cannot see.
// qmllint disable
Rectangle {
    id: root

    property var rtaManager: null
    property var rtaControls: null
    property real yScaleOffset: 0
    property real yScaleMargin: 4 * scaleMetrics.averageCharacterWidth
    property real dragPointRadius: 5 * Screen.pixelDensity
    property color grayFill: Qt.rgba(0.3, 0.3, 0.3, 0.5)
    property color grayLine: Qt.rgba(0.3, 0.3, 0.3, 1)
    property color combinedColor: "#E2B116"
    property color combinedFillColor: Qt.rgba(1, 1, 0, 0.5)
    property color scaleTextColor: "white"
    property color bypassedLineColour: grayLine
    property real thickLineWidth: Math.max(2, 4 * (typeof heightScalingFactor !== "undefined" ? heightScalingFactor : 1))
    property bool fillCurves: true
    property bool overviewMode: false
    property bool drawScale: !overviewMode
    property bool fillFromMin: false
    property bool showDragHandles: !overviewMode
    property bool drawCombinedCurve: true
    property bool xScaleTextTop: false
    property bool singleSelection: false
    property bool pinchWidthEnabled: true
    property bool allowSizeChanges: true
    property bool dragging: false
    property bool rtaGraphVisible: true
    property bool disableBandDragHandles: false
    property alias gainRangeMin: peqBackEnd.gainRangeMin
    property alias gainRangeMax: peqBackEnd.gainRangeMax
    property alias bandList: peqBackEnd.bandList
    property alias driver: peqBackEnd.driver
    property alias scaleText: scaleMetrics

    signal actionDoubleClicked
    signal actionRightClicked

    function isBandPressed(bandIndex) {
        if (bandIndex < 0 || bandIndex >= handles.count)
            return false;
        const handle = handles.itemAt(bandIndex);
        return handle ? handle.pressed : false;
    }

    // Change of the distance between two touch points since their previous positions, in millimetres.
    function pinchSpreadMillimetres(first, second) {
        const now = Math.hypot(second.x - first.x, second.y - first.y);
        const before = Math.hypot(second.previousX - first.previousX, second.previousY - first.previousY);
        return (now - before) / Screen.pixelDensity;
    }

    function selectBand(index, selected) {
        const bands = peqBackEnd.bandList;
        bands[index].bandSelected = selected;
        if (!singleSelection)
            return;
        for (let i = 0; i < bands.length; ++i) {
            if (i === index)
                continue;
            bands[i].bandSelected = false;
            const other = handles.itemAt(i);
            if (other)
                other.selected = false;
        }
    }

    width: 800
    height: 400
    color: "black"

    Component.onCompleted: peqBackEnd.setQMLPEQObjectAndStart(root)

    // A press ends when what it writes is re-aimed at another parameter or replaced.
    // The gesture target is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    GestureTarget {
        id: gestureTarget
        targets: [root.driver]
    }
    // qmllint enable
    FontMetrics {
        id: scaleMetrics
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        font.family: GuiSettings.fontSettings.normalFamily
    }

    FinishingLoader {
        id: scaleCanvasLoader
        objectName: "scaleCanvasLoader"
        anchors.fill: parent
        wantedActive: root.drawScale
        sourceComponent: Canvas {
            id: scaleCanvas
            // Toggled before each paint so the context takes the paths afresh even when a string is unchanged;
            // a lone leading move draws nothing, so the toggle never shows as a stray segment.
            property int pathToggle: 0

            function freshPath(svg) {
                pathToggle = 1 - pathToggle;
                return "M " + pathToggle + ",0 " + svg;
            }

            visible: !(typeof mainWindow !== "undefined" && mainWindow.isResizing)
            renderTarget: Canvas.Image
            renderStrategy: Canvas.Immediate

            // The scale paths are built before a newly loaded canvas can paint.
            onAvailableChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                if (!ctx || !root.drawScale)
                    return;
                ctx.save();
                ctx.clearRect(0, 0, width, height);
                ctx.lineWidth = 1;
                ctx.beginPath();
                ctx.path = freshPath(peqBackEnd.svgPathDataScaleMinor);
                ctx.strokeStyle = root.overviewMode ? Qt.darker(root.grayLine, 2) : root.grayLine;
                ctx.stroke();
                ctx.beginPath();
                ctx.path = freshPath(peqBackEnd.svgPathDataScaleMajor);
                ctx.strokeStyle = Qt.lighter(root.grayLine, 1.5);
                ctx.stroke();
                ctx.restore();
            }

            Connections {
                target: peqBackEnd
                function onSvgPathDataScaleMinorChanged() {
                    scaleCanvas.requestPaint();
                }
                function onSvgPathDataScaleMajorChanged() {
                    scaleCanvas.requestPaint();
                }
            }
        }
    }

    MultiPointTouchArea {
        id: pinchArea
        objectName: "pinchArea"
        anchors.fill: parent
        enabled: root.showDragHandles && root.pinchWidthEnabled
        mouseEnabled: false
        minimumTouchPoints: 2
        maximumTouchPoints: 2
        touchPoints: [
            TouchPoint {
                id: pinchPoint1
            },
            TouchPoint {
                id: pinchPoint2
            }
        ]

        onUpdated: {
            if (!pinchPoint1.pressed || !pinchPoint2.pressed || pinchPoint1.pointId < 0 || pinchPoint2.pointId < 0)
                return;
            peqBackEnd.setPinchDelta(root.pinchSpreadMillimetres(pinchPoint1, pinchPoint2));
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onDoubleClicked: root.actionDoubleClicked()
            onReleased: mouse => {
                if (mouse.button === Qt.RightButton && !PersistentLocalSettings.doubleClickMenu.value)
                    root.actionRightClicked();
            }
        }
    }

    DelegateRepeater {
        id: handles
        rows: peqBackEnd.bandList
        row: PEQBandDragHandle {
            required property var modelData
            required property int index

            objectName: "bandHandle" + index
            visible: root.showDragHandles
            enabled: root.showDragHandles && modelData.drawBand && !root.disableBandDragHandles
            dragPoint: modelData.graphDragPoint
            dragPointTouchWidth: 4 * root.dragPointRadius
            dragPointTouchHeight: 4 * root.dragPointRadius
            onPressedChanged: root.dragging = pressed
            onDraggedSignal: (x, y) => modelData.setDragPos(x, y)
            onSelectedSignal: selected => root.selectBand(index, selected)
        }
    }

    RTAGraphItemPEQ {
        id: graphItem
        anchors.fill: peqBackEnd
        bandHeight: 0.9691 * height
        bandWidth: 0.0054 * root.width
        showRTA: PersistentLocalSettings.showRTA.value
    }

    PEQQmlBackEnd {
        id: peqBackEnd
        objectName: "peqBackEnd"
        visible: root.visible
        x: root.border.width
        y: root.border.width
        width: root.width - 2 * root.border.width
        height: root.height - 2 * root.border.width
        combinedColor: root.combinedColor
        combinedFillColor: root.combinedFillColor
        fillFromMin: root.fillFromMin
        overviewMode: root.overviewMode
        thickLineWidth: root.thickLineWidth
        dragPointRadius: root.dragPointRadius
        allowSizeChanges: root.allowSizeChanges
        showDragHandles: root.showDragHandles
        drawCombinedCurve: root.drawCombinedCurve
        xScaleTextTop: root.xScaleTextTop
        fillCurves: root.fillCurves && !root.overviewMode
        grayFillColor: root.grayFill
        grayLineColor: root.bypassedLineColour
        // Also while hidden: a margin that followed the visibility rebuilt the scale at every show.
        xScaleMargin: 1.2 * scaleMetrics.height
        yScaleMargin: root.yScaleMargin
        xOffset: -root.yScaleOffset
    }

    // Zero-sized so that the labels cover no touch area.
    Item {
        width: 0
        height: 0
        FinishingLoader {
            objectName: "scaleLabelsLoader"
            wantedActive: root.drawScale
            sourceComponent: Item {
                DelegateRepeater {
                    rows: peqBackEnd.scaleTextList
                    row: Text {
                        required property var model
                        readonly property var entry: model.qtObject !== undefined ? model.qtObject : null
                        text: entry ? entry.scaleText : ""
                        x: entry ? entry.position.x - width / 2 : 0
                        y: entry ? entry.position.y - height / 2 : 0
                        color: root.scaleTextColor
                        font: scaleMetrics.font
                    }
                }
            }
        }
    }

    FinishingLoader {
        id: overlayLoader
        objectName: "rtaOverlayLoader"

        // True from the graph's first show on: the overlay is made then and kept while the graph is hidden
        // (a hidden analyser graph computes nothing).
        property bool shown: false

        anchors.fill: peqBackEnd
        wantedActive: !root.overviewMode && shown && root.rtaGraphVisible

        Binding {
            target: overlayLoader
            property: "shown"
            when: root.visible
            value: true
            restoreMode: Binding.RestoreNone
        }
        sourceComponent: RTACanvas {
            id: overlay
            property bool followModeDifferentChannel: {
                if (!root.rtaManager || !root.rtaManager.rtaCoreDriver)
                    return false;
                const panel = typeof rtaCtrlPanel !== "undefined" ? rtaCtrlPanel : root.rtaControls;
                return !root.rtaManager.rtaCoreDriver.selectedIsCurrent && !!panel && !!panel.modeCtrl
                        && panel.modeCtrl.currentIndex === 0;
            }
            bandWidth: (width / 61) * 0.4
            bandHeight: 0.9 * height
            leftBase: height
            visible: !root.overviewMode
            lineGraph: root.rtaManager && root.rtaManager.rtaBarLineDriver ? root.rtaManager.rtaBarLineDriver.value !== 0 : false
            maxIndicator: root.rtaControls && root.rtaControls.maxIndicator ? true : false
            opacity: hasPicture && root.rtaManager && root.rtaManager.rtaOpacityDriver ? root.rtaManager.rtaOpacityDriver.value / 255 : 0
            meterColor: followModeDifferentChannel ? Qt.rgba(0.5, 0.5, 0.5, 0.5) : Qt.rgba(1, 1, 1, 0.66)
            peakIndicatorColor: Qt.rgba(1, 1, 1, 1)
            layer.enabled: false
        }
    }
}
