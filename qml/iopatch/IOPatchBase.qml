// A zoomable grid of cells under a row of column headers and beside a column of row headers: panning,
// zooming, touches and block routing. It keeps one record per destination and knows nothing of patching:
// its owner draws through the draw signals and acts on cellChanged.
import QtQuick

Item {
    id: root

    property real rowWidth: 100
    property real columnHeight: 64
    property real cellSize: 32
    property int columnCount: 128
    property int rowCount: 128
    // Qt.Horizontal: the columns are the destinations; Qt.Vertical: the rows are.
    property int destinationOrientation: Qt.Horizontal
    property int selectedSocketFilter: 0
    property int selectedChannelFilter: 0
    property bool blockChanges: false
    property bool enableBlockRouting: true
    property real selectorMargin: 0
    property bool boundsLock: true
    property bool boundsSpring: false
    property real dragThreshold: 10
    readonly property real maxScale: Math.min(Math.max(2.5 * heightScalingFactor, 2.5), 3.5)
    readonly property real minScale: Math.max(0.75 * heightScalingFactor, 0.75)
    readonly property real defaultScale: (height / cellSize) / 15
    property real canvasScale: Math.min(Math.max(defaultScale, minScale), maxScale)
    // Every position uses the scale at which a cell is a whole number of pixels.
    readonly property real gridScale: Math.ceil(canvasScale * cellSize) / cellSize
    readonly property real scaledCellSize: gridScale * cellSize
    readonly property real canvasWidth: columnCount * scaledCellSize
    readonly property real canvasHeight: rowCount * scaledCellSize
    readonly property real rowHeaderWidth: Math.round(rowWidth * gridScale)
    readonly property real columnHeaderHeight: Math.round(columnHeight * gridScale)
    readonly property real viewWidth: Math.max(0, width - selectorMargin - rowHeaderWidth)
    readonly property real viewHeight: Math.max(0, height - selectorMargin - columnHeaderHeight)
    // Where the cells' origin lies in the cell area: never positive while boundsLock is set.
    property point offset: Qt.point(0, 0)
    property url cornerSource: ""
    // The pictures the owner draws by address: every canvas loads them before it first paints.
    property var images: []
    // One record per destination: the source position (-1 for none), its socket and channel kinds and
    // whether the destination is stereo.
    property var cells: []
    readonly property bool horizontal: destinationOrientation === Qt.Horizontal
    readonly property bool routing: input.routing
    readonly property alias cellCanvas: cellCanvas
    readonly property alias columnHeader: columnHeader
    readonly property alias rowHeader: rowHeader

    signal mouseDown(point position)
    signal mouseUp(point position)
    signal mouseMove(point position)
    signal mouseClicked(point position)
    signal drawColumn(var context, int index, rect bounds)
    signal drawRow(var context, int index, rect bounds)
    signal drawColumnSection(var context, int index, rect bounds)
    signal drawRowSection(var context, int index, rect bounds)
    signal drawCell(var context, int ix, int iy, rect bounds)
    signal drawColumnBackground(var context, rect bounds)
    signal drawRowBackground(var context, rect bounds)
    // After the last label of a header's paint.
    signal headerDrawn(var context)
    signal paintRoute(var context, int cellx, int celly, bool stereo)
    signal actionRoute(point origin, point destination, var fnCellFunction)
    signal canvasMoved(point position)
    signal canvasScaled(real value)
    signal cellChanged(int ix, int iy, int socket, int channel, bool force)
    signal blockedChange
    signal clickHeader(int column)

    function sourceCount() {
        return horizontal ? rowCount : columnCount;
    }
    function destinationCount() {
        return horizontal ? columnCount : rowCount;
    }
    function setCellState(ix, iy, socket, channel, stereo) {
        const destination = horizontal ? ix : iy;
        let value = horizontal ? iy : ix;
        if (value !== -1 && socket === 0 && channel === 0)
            value = -1;
        if (destination < 0 || destination >= cells.length || value < -1 || value >= sourceCount())
            return;
        cells[destination] = {
            "index": value,
            "socketType": socket,
            "channelType": channel,
            "stereo": stereo
        };
        redrawCells();
    }
    function getCellState(x, y) {
        const record = cells[horizontal ? x : y];
        return recordVisible(record) && record.index === (horizontal ? y : x);
    }
    function setCell(x, y) {
        cellChanged(x, y, selectedSocketFilter, selectedChannelFilter, false);
        redrawColumns();
        redrawRows();
    }
    // A cell of a block route: always assigned.
    function setRoute(x, y, stereo) {
        setCellState(x, y, selectedSocketFilter, selectedChannelFilter, stereo);
        cellChanged(x, y, selectedSocketFilter, selectedChannelFilter, true);
    }
    function initializeCells() {
        const records = [];
        for (let d = 0; d < destinationCount(); ++d)
            records.push({
                    "index": -1,
                    "socketType": -1,
                    "channelType": -1,
                    "stereo": false
                });
        cells = records;
        redrawCells();
    }
    function redrawRows() {
        rowHeader.markDirty();
    }
    function redrawColumns() {
        columnHeader.markDirty();
    }
    function redrawCells() {
        cellCanvas.requestPaint();
    }
    function redrawAll() {
        redrawRows();
        redrawColumns();
        redrawCells();
    }
    function resetOffset() {
        offset = Qt.point(0, 0);
        canvasMoved(offset);
        redrawCells();
    }
    function validateChange(x, y) {
        return true;
    }
    // A record counts when it names a source and each of its kinds is unset or the one shown.
    function recordVisible(record) {
        return !!record && record.index >= 0 && record.index < sourceCount() && (record.socketType === 0 || record.socketType === selectedSocketFilter) && (record.channelType === 0 || record.channelType === selectedChannelFilter);
    }
    function destinationAssigned(destination) {
        return recordVisible(cells[destination]);
    }
    function sourceUsed(source) {
        return cells.some(record => recordVisible(record) && record.index === source);
    }
    function channelAlreadyAssigned(x, y) {
        return horizontal ? sourceUsed(y) : destinationAssigned(y);
    }
    function socketAlreadyAssigned(x, y) {
        return horizontal ? destinationAssigned(x) : sourceUsed(x);
    }
    function getCurrentCell() {
        return input.pressCell;
    }
    function getCurrentSocketIndex() {
        return input.pressCell.x;
    }
    function getCurrentChannelIndex() {
        return input.pressCell.y;
    }
    // The cell under a point of this item, whether or not it lies in the grid.
    function cellAt(point) {
        return Qt.point(Math.floor((point.x - selectorMargin - rowHeaderWidth - offset.x) / scaledCellSize), Math.floor((point.y - selectorMargin - columnHeaderHeight - offset.y) / scaledCellSize));
    }
    // A cell's place on the cell canvas.
    function cellBounds(ix, iy) {
        return Qt.rect(offset.x + ix * scaledCellSize, offset.y + iy * scaledCellSize, scaledCellSize, scaledCellSize);
    }
    function clampOffset(x, y) {
        if (!boundsLock)
            return Qt.point(x, y);
        const clampedX = canvasWidth > viewWidth ? Math.max(Math.min(x, 0), viewWidth - canvasWidth) : 0;
        const clampedY = canvasHeight > viewHeight ? Math.max(Math.min(y, 0), viewHeight - canvasHeight) : 0;
        return Qt.point(Math.ceil(clampedX), Math.ceil(clampedY));
    }
    function moveTo(x, y, clamped) {
        const next = clamped ? clampOffset(x, y) : Qt.point(x, y);
        if (next.x === offset.x && next.y === offset.y)
            return;
        offset = next;
        canvasMoved(offset);
        redrawCells();
        if (!clamped)
            spring.start();
    }
    // The new scale keeps the cell under the point (of this item) where it is.
    function zoomAt(newScale, point) {
        const oldScale = gridScale;
        const oldHeader = Qt.point(rowHeaderWidth, columnHeaderHeight);
        canvasScale = newScale;
        canvasScaled(canvasScale);
        const ratio = gridScale / oldScale;
        if (ratio === 1)
            return;
        const px = point.x - selectorMargin - oldHeader.x;
        const py = point.y - selectorMargin - oldHeader.y;
        moveTo(offset.x * ratio - (px * ratio - px) + oldHeader.x - rowHeaderWidth, offset.y * ratio - (py * ratio - py) + oldHeader.y - columnHeaderHeight, true);
        redrawCells();
    }
    function touch(point) {
        const x = point.x - selectorMargin;
        const y = point.y - selectorMargin;
        if (x < rowHeaderWidth || y < 0)
            return;
        const cell = cellAt(point);
        if (y < columnHeaderHeight) {
            if (cell.x >= 0 && cell.x < columnCount)
                clickHeader(cell.x);
            return;
        }
        if (cell.x < 0 || cell.x >= columnCount || cell.y < 0 || cell.y >= rowCount)
            return;
        if (!root.validateChange(cell.x, cell.y))
            return;
        if (blockChanges) {
            blockedChange();
            return;
        }
        setCell(cell.x, cell.y);
    }
    function applyRoute(destination) {
        if (blockChanges) {
            blockedChange();
            return;
        }
        actionRoute(input.pressCell, destination, (x, y, stereo) => root.setRoute(x, y, stereo));
        redrawAll();
    }
    // While routing, a finger near an edge of the cells scrolls toward it.
    function autoScrollStep() {
        const edge = 10 * canvasScale;
        const step = 10 * widthScalingFactor;
        const x = input.lastPoint.x - selectorMargin;
        const y = input.lastPoint.y - selectorMargin;
        let dx = 0;
        let dy = 0;
        if (x > width - selectorMargin - edge)
            dx = -step;
        else if (x < rowHeaderWidth + edge)
            dx = step;
        if (y > height - selectorMargin - edge)
            dy = -step;
        else if (y < columnHeaderHeight + edge)
            dy = step;
        if (dx !== 0 || dy !== 0)
            moveTo(offset.x + dx, offset.y + dy, true);
    }
    function paintCells(context) {
        const size = scaledCellSize;
        const firstColumn = Math.max(0, Math.floor(-offset.x / size) - 1);
        const lastColumn = Math.min(columnCount - 1, Math.floor((viewWidth - offset.x - 1) / size));
        const firstRow = Math.max(0, Math.floor(-offset.y / size) - 1);
        const lastRow = Math.min(rowCount - 1, Math.floor((viewHeight - offset.y - 1) / size));
        const firstDestination = horizontal ? firstColumn : firstRow;
        const lastDestination = horizontal ? lastColumn : lastRow;
        const firstSource = horizontal ? firstRow : firstColumn;
        const lastSource = horizontal ? lastRow : lastColumn;
        for (let d = firstDestination; d <= lastDestination; ++d) {
            const record = cells[d];
            // A stereo pair starting one cell before the window still shows its second cell.
            if (!recordVisible(record) || record.index < firstSource - 1 || record.index > lastSource)
                continue;
            const ix = horizontal ? d : record.index;
            const iy = horizontal ? record.index : d;
            drawCell(context, ix, iy, cellBounds(ix, iy));
        }
        for (let column = firstColumn; column <= lastColumn; ++column)
            drawColumnSection(context, column, Qt.rect(offset.x + column * size, 0, size, viewHeight));
        for (let row = firstRow; row <= lastRow; ++row)
            drawRowSection(context, row, Qt.rect(0, offset.y + row * size, viewWidth, size));
        if (input.routing)
            actionRoute(input.pressCell, cellAt(input.lastPoint), (x, y, stereo) => root.paintRoute(context, x, y, stereo));
    }
    function paintColumnHeaders(context, world) {
        drawColumnBackground(context, world);
        const size = cellSize * maxScale;
        const first = Math.max(0, Math.floor(world.x / size));
        const last = Math.min(columnCount - 1, Math.ceil((world.x + world.width) / size) - 1);
        for (let column = first; column <= last; ++column)
            drawColumn(context, column, Qt.rect(column * size, 0, size, columnHeader.height));
        headerDrawn(context);
    }
    function paintRowHeaders(context, world) {
        drawRowBackground(context, world);
        const size = cellSize * maxScale;
        const first = Math.max(0, Math.floor(world.y / size));
        const last = Math.min(rowCount - 1, Math.ceil((world.y + world.height) / size) - 1);
        for (let row = first; row <= last; ++row)
            drawRow(context, row, Qt.rect(0, row * size, rowHeader.width, size));
        headerDrawn(context);
    }

    onViewWidthChanged: spring.start()
    onViewHeightChanged: spring.start()
    onCanvasWidthChanged: spring.start()
    onCanvasHeightChanged: spring.start()
    onSelectedSocketFilterChanged: redrawAll()
    onSelectedChannelFilterChanged: redrawAll()

    // Pulls an offset outside the bounds back, a little faster on every tick, and stops once inside.
    Timer {
        id: spring

        property real factor: 0

        interval: 10
        repeat: true
        running: true
        onTriggered: {
            const target = root.clampOffset(root.offset.x, root.offset.y);
            if (target.x === root.offset.x && target.y === root.offset.y) {
                factor = 0;
                stop();
                return;
            }
            factor += 0.1;
            const f = Math.min(1, factor);
            root.offset = f === 1 ? target : Qt.point(root.offset.x + (target.x - root.offset.x) * f, root.offset.y + (target.y - root.offset.y) * f);
            root.canvasMoved(root.offset);
            root.redrawCells();
        }
    }
    Timer {
        id: routeTimer
        objectName: "routeTimer"
        interval: 500
        onTriggered: {
            input.routing = true;
            root.redrawCells();
        }
    }
    Timer {
        id: autoScroll
        interval: 20
        repeat: true
        running: input.routing && input.pressed
        onTriggered: root.autoScrollStep()
    }

    IOPatchGrid {
        id: background
        x: root.selectorMargin + root.rowHeaderWidth
        y: root.selectorMargin + root.columnHeaderHeight
        width: root.viewWidth
        height: root.viewHeight
        offset: root.offset
        tileSize: root.scaledCellSize
        contentWidth: root.canvasWidth
        contentHeight: root.canvasHeight
    }
    Canvas {
        id: cellCanvas
        objectName: "cellCanvas"
        x: background.x
        y: background.y
        width: root.viewWidth
        height: root.viewHeight
        onImageLoaded: requestPaint()
        Component.onCompleted: root.images.forEach(image => loadImage(image))
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (root.images.every(image => isImageLoaded(image)))
                root.paintCells(context);
        }
    }
    Item {
        x: background.x
        y: root.selectorMargin
        width: root.viewWidth
        height: root.columnHeaderHeight
        clip: true

        SplitCanvas {
            id: columnHeader
            objectName: "columnHeader"
            x: root.offset.x
            width: root.columnCount * root.cellSize * root.maxScale
            height: Math.ceil(root.columnHeight * root.maxScale)
            textureResolution: Math.ceil(8 * root.cellSize * root.maxScale)
            scale: root.gridScale / root.maxScale
            transformOrigin: Item.TopLeft
            images: root.images
            onPaint: (context, region, worldRegion) => root.paintColumnHeaders(context, worldRegion)
        }
    }
    Item {
        x: root.selectorMargin
        y: background.y
        width: root.rowHeaderWidth
        height: root.viewHeight
        clip: true

        SplitCanvas {
            id: rowHeader
            objectName: "rowHeader"
            y: root.offset.y
            width: Math.ceil(root.rowWidth * root.maxScale)
            height: root.rowCount * root.cellSize * root.maxScale
            textureResolution: Math.ceil(8 * root.cellSize * root.maxScale)
            scale: root.gridScale / root.maxScale
            transformOrigin: Item.TopLeft
            images: root.images
            onPaint: (context, region, worldRegion) => root.paintRowHeaders(context, worldRegion)
        }
    }
    Image {
        x: root.selectorMargin
        y: root.selectorMargin
        width: root.rowHeaderWidth
        height: root.columnHeaderHeight
        source: root.cornerSource
        sourceSize.width: Math.ceil(root.rowWidth * root.maxScale)
        sourceSize.height: Math.ceil(root.columnHeight * root.maxScale)
    }

    PinchArea {
        id: pinchArea

        property real startScale: 1

        anchors.fill: parent
        onPinchStarted: {
            startScale = root.canvasScale;
            routeTimer.stop();
            input.routing = false;
        }
        onPinchUpdated: pinch => root.zoomAt(Math.min(Math.max(startScale * pinch.scale, root.minScale), root.maxScale), pinch.center)

        MouseArea {
            id: input

            property point pressPoint: Qt.point(0, 0)
            property point lastPoint: Qt.point(0, 0)
            property point pressOffset: Qt.point(0, 0)
            property point pressCell: Qt.point(-1, -1)
            property bool panning: false
            property bool routing: false

            function end() {
                routeTimer.stop();
                panning = false;
                if (routing) {
                    routing = false;
                    root.redrawCells();
                }
            }

            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => {
                const point = Qt.point(mouse.x, mouse.y);
                pressPoint = point;
                lastPoint = point;
                pressOffset = root.offset;
                pressCell = root.cellAt(point);
                panning = false;
                routing = false;
                root.mouseDown(point);
                const inCells = mouse.x - root.selectorMargin >= root.rowHeaderWidth && mouse.y - root.selectorMargin >= root.columnHeaderHeight;
                if (root.enableBlockRouting && inCells)
                    routeTimer.restart();
            }
            onPositionChanged: mouse => {
                const point = Qt.point(mouse.x, mouse.y);
                lastPoint = point;
                root.mouseMove(point);
                if (routing) {
                    root.redrawCells();
                    return;
                }
                if (!panning && (Math.abs(mouse.x - pressPoint.x) > root.dragThreshold || Math.abs(mouse.y - pressPoint.y) > root.dragThreshold)) {
                    panning = true;
                    routeTimer.stop();
                }
                if (panning)
                    root.moveTo(pressOffset.x + mouse.x - pressPoint.x, pressOffset.y + mouse.y - pressPoint.y, !root.boundsSpring);
            }
            onReleased: mouse => {
                const point = Qt.point(mouse.x, mouse.y);
                lastPoint = point;
                root.mouseUp(point);
                const wasPanning = panning;
                const wasRouting = routing;
                end();
                if (wasPanning)
                    return;
                if (wasRouting) {
                    root.applyRoute(root.cellAt(point));
                    return;
                }
                root.mouseClicked(point);
                root.touch(point);
            }
            onCanceled: end()
            onWheel: wheel => {
                const scale = root.canvasScale + wheel.angleDelta.y / 1200;
                if (scale >= root.maxScale || scale <= root.minScale)
                    return;
                root.zoomAt(scale, Qt.point(wheel.x, wheel.y));
            }
        }
    }
    Image {
        id: cursor
        objectName: "routeCursor"
        width: Math.round(300 * heightScalingFactor)
        height: width
        x: input.lastPoint.x - width / 2
        y: input.lastPoint.y - height / 2
        visible: input.routing
        source: "qrc:/IOPatchCursor"
        sourceSize.width: width
        sourceSize.height: height
    }
}
