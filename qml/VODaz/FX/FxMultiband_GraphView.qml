// The multiband compressor's graph: the scale grid, each band's crossover shape and, over the dB area,
// the static response, the potential curve and the live gain reduction, painted from the back-end's
// geometry; each canvas repaints only when its own part of that geometry changes.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

// The graph back-end is registered from C++ at run time, which the linter cannot see.
// qmllint disable
MBCBackEnd {
    id: mbcGraphEnd

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    property bool bypass: {
        const list = holder ? holder.fxParamDriverList : null;
        const driver = list ? list.get(constBYPASS_SLOT) : null;
        return !!driver && driver.value === constSWITCH_ON;
    }
    readonly property int constBYPASS_SLOT: 27
    readonly property int constFIRST_BAND_IN_SLOT: 4
    readonly property int constSWITCH_OFF: 32768
    readonly property int constSWITCH_ON: 32784
    readonly property color constBYPASSED_COLOR: Qt.rgba(0.5, 0.5, 0.5, 0.5)

    function drawPointLine(context, v) {
        for (let i = 0; i < v.x.length; ++i) {
            if (i === 0)
                context.moveTo(v.x[i], v.y[i]);
            else
                context.lineTo(v.x[i], v.y[i]);
        }
    }
    // A band whose in-switch is off is drawn as bypassed; the switch is read at paint time only.
    function bandIsIn(band) {
        const list = holder ? holder.fxParamDriverList : null;
        const driver = list ? list.get(constFIRST_BAND_IN_SLOT + band) : null;
        return !driver || driver.value !== constSWITCH_OFF;
    }

    allowSizeChanges: true
    driver: holder ? holder.multibandDrivers : null
    type: MBCBackEnd.FOUR_BAND

    onSvgGraphRedraw: mbcGraphCanvas.requestPaint()
    onBandsChanged: mbcBandCanvas.requestPaint()
    onGrPointsChanged: multibandCanvas.requestPaint()
    onBypassChanged: {
        mbcBandCanvas.requestPaint();
        multibandCanvas.requestPaint();
    }

    // Paints dropped during a layout drag leave a grid of the old size, or an empty resized canvas: all
    // three are drawn afresh once the drag ends.
    Connections {
        target: ConnectionInterface
        function onGuiResizingChanged() {
            if (ConnectionInterface.guiResizing)
                return;
            mbcGraphCanvas.requestPaint();
            mbcBandCanvas.requestPaint();
            multibandCanvas.requestPaint();
        }
    }

    Canvas {
        id: mbcGraphCanvas
        objectName: "mbcGraphCanvas"
        anchors.fill: parent
        renderTarget: Canvas.FramebufferObject
        renderStrategy: Canvas.Cooperative

        // Toggling a path's start x makes the context read its text afresh even when it is unchanged.
        function strokeFresh(context, path) {
            path.startX = (path.startX + 1) % 2;
            context.path = path;
            context.stroke();
        }

        onPaint: {
            // While the user drags the screen layout, paints are dropped and the canvases keep their pictures.
            if (ConnectionInterface.guiResizing)
                return;
            const context = getContext("2d");
            if (!context)
                return;
            context.clearRect(0, 0, width, height);
            context.lineWidth = 1;
            context.strokeStyle = "#333333";
            strokeFresh(context, peqScaleMinorPath);
            context.strokeStyle = Qt.lighter("#333333", 2.0);
            strokeFresh(context, peqScaleMajorPath);
            strokeFresh(context, peqScaleZeroPath);
        }

        Path {
            id: peqScaleMajorPath
            startX: 0
            startY: 0
            PathSvg {
                path: mbcGraphEnd.svgPathDataScaleMajor
            }
        }
        Path {
            id: peqScaleMinorPath
            startX: 0
            startY: 0
            PathSvg {
                path: mbcGraphEnd.svgPathDataScaleMinor
            }
        }
        Path {
            id: peqScaleZeroPath
            startX: 0
            startY: 0
            PathSvg {
                path: mbcGraphEnd.svgPathDataScaleZero
            }
        }
    }
    Canvas {
        id: mbcBandCanvas
        objectName: "mbcBandCanvas"
        anchors.fill: parent
        renderTarget: Canvas.FramebufferObject
        renderStrategy: Canvas.Cooperative

        onPaint: {
            if (ConnectionInterface.guiResizing)
                return;
            const context = getContext("2d");
            if (!context)
                return;
            context.clearRect(0, 0, width, height);
            const count = mbcGraphEnd.type === MBCBackEnd.FOUR_BAND ? 4 : 3;
            // Later bands lie over earlier ones where their shapes overlap.
            for (let band = 0; band < count; ++band) {
                const graphBand = mbcGraphEnd.getBand(band);
                if (!graphBand)
                    continue;
                const bypassed = mbcGraphEnd.bypass || !mbcGraphEnd.bandIsIn(band);
                context.beginPath();
                mbcGraphEnd.drawPointLine(context, graphBand.bandCurve);
                context.closePath();
                context.fillStyle = bypassed ? mbcGraphEnd.constBYPASSED_COLOR : graphBand.bandColor;
                context.fill();
            }
        }
    }
    Canvas {
        id: multibandCanvas
        objectName: "multibandCanvas"
        // The back-end's dB area is exactly this top part, so the curves are cut off at its lower edge.
        anchors.top: mbcGraphCanvas.top
        anchors.left: mbcGraphCanvas.left
        anchors.right: mbcGraphCanvas.right
        height: 0.6383 * mbcGraphCanvas.height
        renderTarget: Canvas.FramebufferObject
        renderStrategy: Canvas.Cooperative

        onPaint: {
            if (ConnectionInterface.guiResizing)
                return;
            const context = getContext("2d");
            if (!context)
                return;
            const bypassed = mbcGraphEnd.bypass;
            context.clearRect(0, 0, width, height);
            context.beginPath();
            mbcGraphEnd.drawPointLine(context, mbcGraphEnd.grPoints);
            context.closePath();
            context.fillStyle = bypassed ? mbcGraphEnd.constBYPASSED_COLOR : Qt.rgba(1, 0, 0, 0.5);
            context.fill();
            context.lineWidth = 1;
            context.beginPath();
            mbcGraphEnd.drawPointLine(context, mbcGraphEnd.staticPoints);
            context.strokeStyle = bypassed ? mbcGraphEnd.constBYPASSED_COLOR : Qt.rgba(1, 1, 0, 1);
            context.stroke();
            context.beginPath();
            mbcGraphEnd.drawPointLine(context, mbcGraphEnd.potentialPoints);
            context.strokeStyle = bypassed ? mbcGraphEnd.constBYPASSED_COLOR : Qt.rgba(1, 1, 1, 0.5);
            context.stroke();
        }
    }
}
