// The I/O patch view: the grid fed from two patch lists, drawn in the channels' colours, with touches and
// block routes turned into patch requests through the function its page supplies.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    // The list on the rows and the list on the columns.
    property var channelDriverModel: null
    property var socketDriverModel: null
    // (x, y, socketType, channelType, forceAssign): issues the request.
    property var fnDriverSetInputPatch: null
    // (column): a touch on a column header.
    property var fnClickHeader: null
    property int selectedIndex: IOPatchManager.InputPage
    property int selectedChannel: 0
    property int selectedSocket: 0
    property alias destinationOrientation: base.destinationOrientation
    property alias blockChanges: base.blockChanges
    property alias enableBlockRouting: base.enableBlockRouting
    property alias selectedSocketFilter: base.selectedSocketFilter
    property alias selectedChannelFilter: base.selectedChannelFilter
    property alias selectorMargin: base.selectorMargin
    readonly property alias base: base
    readonly property var rowElements: channelDriverModel ? channelDriverModel.elements : null
    readonly property var columnElements: socketDriverModel ? socketDriverModel.elements : null
    readonly property bool rowsAreDestinations: base.destinationOrientation === Qt.Vertical
    // Cells, strips and headers of the tie lines and of the monitor sources carry no channel colour.
    readonly property bool uncoloured: selectedIndex === IOPatchManager.TieLinePage || (selectedIndex === IOPatchManager.OutputPage && selectedChannel === QtIOPatchDriver.MONITOR)
    // The pictures, drawn at the largest scale or smaller.
    readonly property string tabImage: "qrc:/IOPatchTab"
    readonly property string tabDisabledImage: "qrc:/IOPatchTab_Disabled"
    readonly property string rowImage: "qrc:/IOPatchRow"
    readonly property string rowDisabledImage: "qrc:/IOPatchRow_Disabled"
    readonly property string stereoLeftImage: "qrc:/IOPatchCellStL"
    readonly property string stereoRightImage: "qrc:/IOPatchCellStR"
    readonly property string stereoLeftDisabledImage: "qrc:/IOPatchCellStL_Disabled"
    readonly property string stereoRightDisabledImage: "qrc:/IOPatchCellStR_Disabled"
    readonly property string cellDisabledImage: "qrc:/IOPatchCellOn_Disabled"
    readonly property string routingImage: "qrc:/IOPatchCellRouting"
    readonly property string fontFamily: GuiSettings.fontSettings.normalFamily
    // The canvas's own form of each label font set (see setFont).
    property var fontsTold: ({})
    // The size each label is drawn at, by its font family, text, size asked for, weight and width.
    property var fittedSizes: ({})
    // The labels of the header paint under way, drawn together once its shapes are (see drawLabels).
    property var labels: []

    signal cellChanged(int ix, int iy, int socket, int channel)
    signal blockedChange

    function setCell(x, y) {
        base.setCell(x, y);
    }
    function getCellState(x, y) {
        return base.getCellState(x, y);
    }
    // The touched cell's destination already has a shown source, or its source already feeds a shown
    // destination.
    function routeAlreadyAssigned(x, y) {
        return base.channelAlreadyAssigned(x, y) || base.socketAlreadyAssigned(x, y);
    }
    function redrawRulers() {
        base.redrawRows();
        base.redrawColumns();
    }
    // Both lists read again, from the top left. The lists are the same objects with new elements, which
    // their watchers follow already: dropping and giving them back would make every watcher and header
    // tile anew a second time.
    function forceReset() {
        syncRecords();
        base.resetOffset();
        base.redrawAll();
    }
    function validateChange(x, y) {
        return true;
    }

    // The records follow the destination elements: all of them whenever a list or its length changes.
    function syncRecords() {
        const rows = rowList();
        const columns = columnList();
        base.rowCount = rows ? rows.count : 0;
        base.columnCount = columns ? columns.count : 0;
        base.initializeCells();
        const destinations = destinationList();
        const count = destinations ? destinations.count : 0;
        for (let d = 0; d < count; ++d)
            writeRecord(d);
        base.redrawAll();
    }
    // The lists read from the models themselves: a handler of a model's change runs before the bindings
    // that follow it.
    function rowList() {
        return channelDriverModel ? channelDriverModel.elements : null;
    }
    function columnList() {
        return socketDriverModel ? socketDriverModel.elements : null;
    }
    function destinationList() {
        return base.destinationOrientation === Qt.Vertical ? rowList() : columnList();
    }
    function writeRecord(destination) {
        const destinations = destinationList();
        const element = destinations ? destinations.get(destination) : null;
        if (!element)
            return;
        const source = element.source;
        if (rowsAreDestinations)
            base.setCellState(source.index, destination, source.socketType, source.channelType, element.isStereo);
        else
            base.setCellState(destination, source.index, source.socketType, source.channelType, element.isStereo);
    }
    function rowElement(index) {
        const rows = rowList();
        return rows ? rows.get(index) : null;
    }
    function columnElement(index) {
        const columns = columnList();
        return columns ? columns.get(index) : null;
    }
    function sourceElement(index) {
        return rowsAreDestinations ? columnElement(index) : rowElement(index);
    }
    // A stereo destination row on the input page with a source that may start a pair.
    function stereoPair(destination, source) {
        const element = rowsAreDestinations ? rowElement(destination) : null;
        const from = sourceElement(source - (source % 2));
        return !!element && element.isStereo && !!from && !from.cannotBeStereo;
    }
    // The channel whose colour a route shows: the destination row's on the input page, else the source row's.
    function routeColourId(record, destination) {
        const element = rowsAreDestinations ? rowElement(destination) : rowElement(record.index);
        return element ? element.colorId : 0;
    }
    function columnStripColour(column) {
        if (!rowsAreDestinations) {
            const record = base.cells[column];
            if (!base.recordVisible(record))
                return "#262626";
            return uncoloured ? "white" : appColours.kxColor(routeColourId(record, column));
        }
        let found = -1;
        let count = 0;
        for (let d = 0; d < base.cells.length; ++d) {
            const record = base.cells[d];
            if (!base.recordVisible(record))
                continue;
            const start = stereoPair(d, record.index) ? record.index - (record.index % 2) : record.index;
            if (start === column || (start === column - 1 && stereoPair(d, start))) {
                if (found < 0)
                    found = d;
                ++count;
            }
        }
        if (count === 0)
            return "#262626";
        return count > 1 ? "white" : appColours.kxColor(routeColourId(base.cells[found], found));
    }
    function rowStripColour(row, element) {
        if (rowsAreDestinations) {
            const record = base.cells[row];
            return base.recordVisible(record) ? appColours.kxColor(element.colorId) : appColours.kxDarkColor(element.colorId);
        }
        const routed = base.sourceUsed(row);
        if (uncoloured)
            return routed ? "white" : "#262626";
        return routed ? appColours.kxColor(element.colorId) : appColours.kxDarkColor(element.colorId);
    }
    function fontOf(pixelSize, bold) {
        return (bold ? "bold " : "") + Math.max(1, Math.round(pixelSize)) + "px \"" + fontFamily + "\"";
    }
    // A canvas font set is parsed and its family looked up in the font database (a fontconfig query)
    // every time, and a paint starts with the canvas's own font: so a font the context already has is not
    // set again. The context tells its font in a form of its own, kept here for each font asked for.
    function setFont(context, font) {
        const told = fontsTold[font];
        if (told !== undefined && context.font === told)
            return;
        context.font = font;
        fontsTold[font] = context.font;
    }
    // A centred text in the current fill style, made smaller until it fits the width. Its size is measured
    // once; the text is drawn with the paint's other labels.
    function fillFittedText(context, text, x, y, width, pixelSize, bold) {
        const key = fontFamily + "\u0001" + text + "\u0001" + pixelSize + "\u0001" + bold + "\u0001" + width;
        let size = fittedSizes[key];
        if (size === undefined) {
            size = pixelSize;
            setFont(context, fontOf(size, bold));
            const measured = context.measureText(text).width;
            if (measured > width && measured > 0)
                size = size * width / measured;
            fittedSizes[key] = size;
        }
        labels.push({
                "font": fontOf(size, bold),
                "style": context.fillStyle,
                "text": text,
                "x": x,
                "y": y
            });
    }
    // The paint's labels, a font at a time: each label lies over its own shapes only, so drawing them
    // last changes nothing of the picture, and the labels of a paint use a few fonts between them.
    function drawLabels(context) {
        const byFont = {};
        for (const label of labels)
            (byFont[label.font] = byFont[label.font] || []).push(label);
        labels = [];
        context.textAlign = "center";
        context.textBaseline = "middle";
        for (const font in byFont) {
            setFont(context, font);
            for (const label of byFont[font]) {
                context.fillStyle = label.style;
                context.fillText(label.text, label.x, label.y);
            }
        }
    }
    // A header's picture over the headers' background: made once at the size the headers draw it, else
    // (not made yet, or drawn at another size) scaled from the picture itself, to the same pixels.
    function drawHeaderPicture(context, source, bounds) {
        const made = headerPictures.made[source];
        if (made && made.width === bounds.width && made.height === bounds.height)
            context.drawImage(made, bounds.x, bounds.y);
        else
            context.drawImage(source, bounds.x, bounds.y, bounds.width, bounds.height);
    }
    function paintColumn(context, index, bounds) {
        const element = columnElement(index);
        if (!element)
            return;
        const enabled = element.enabled;
        drawHeaderPicture(context, enabled ? root.tabImage : root.tabDisabledImage, bounds);
        const text = element.text;
        const strip = 0.08 * bounds.height;
        context.fillStyle = enabled ? theme.colors.buttontext : "#666666";
        fillFittedText(context, text, bounds.x + bounds.width / 2, bounds.y + (bounds.height - strip) / 2, 0.9 * bounds.width, (text.length > 3 ? 0.15 : 0.25) * bounds.height, true);
        context.fillStyle = "black";
        context.fillRect(bounds.x, bounds.y + bounds.height - strip, bounds.width, strip);
        const inset = 0.2 * strip;
        context.fillStyle = columnStripColour(index);
        context.fillRect(bounds.x + inset, bounds.y + bounds.height - strip + inset, bounds.width - 2 * inset, strip - 2 * inset);
    }
    function paintRow(context, index, bounds) {
        const element = rowElement(index);
        if (!element)
            return;
        const coloured = rowsAreDestinations ? element.enabled : (selectedIndex === IOPatchManager.OutputPage && selectedChannel !== QtIOPatchDriver.MONITOR);
        const strip = 0.05 * bounds.width;
        const middle = bounds.y + bounds.height / 2;
        if (coloured) {
            context.fillStyle = appColours.kxColor(element.colorId);
            context.fillRect(bounds.x, bounds.y, bounds.width, bounds.height);
            const inset = 0.08 * bounds.height;
            context.fillStyle = "black";
            context.fillRect(bounds.x + inset, bounds.y + inset, 0.4 * bounds.width - 2 * inset, bounds.height - 2 * inset);
            context.fillStyle = "white";
            fillFittedText(context, element.shortText, bounds.x + 0.2 * bounds.width, middle, 0.4 * bounds.width - 4 * inset, 0.4 * bounds.height, true);
            context.fillStyle = "black";
            fillFittedText(context, element.text, bounds.x + 0.7 * bounds.width - strip / 2, middle, 0.6 * bounds.width - strip - 2 * inset, 0.4 * bounds.height, false);
        } else {
            drawHeaderPicture(context, element.enabled ? rowImage : rowDisabledImage, bounds);
            context.fillStyle = element.enabled ? theme.colors.buttontext : "#666666";
            fillFittedText(context, element.text, bounds.x + (bounds.width - strip) / 2, middle, 0.9 * (bounds.width - strip), 0.4 * bounds.height, true);
            if (!uncoloured)
                return;
        }
        context.fillStyle = rowStripColour(index, element);
        context.fillRect(bounds.x + bounds.width - strip, bounds.y, strip, bounds.height);
    }
    function paintSection(context, element, bounds) {
        if (!element || element.enabled)
            return;
        context.fillStyle = Qt.rgba(0.1, 0.1, 0.1, 0.75);
        context.fillRect(bounds.x, bounds.y, bounds.width, bounds.height);
    }
    // The cell next to (x, y) along the source axis.
    function nextSourceCell(x, y) {
        return rowsAreDestinations ? Qt.point(x + 1, y) : Qt.point(x, y + 1);
    }
    function fillCell(context, bounds, colour) {
        const inset = Math.max(1, Math.round(0.05 * bounds.width));
        context.fillStyle = colour;
        context.fillRect(bounds.x + inset, bounds.y + inset, bounds.width - 2 * inset, bounds.height - 2 * inset);
    }
    function paintCell(context, ix, iy, bounds) {
        const destination = rowsAreDestinations ? iy : ix;
        const source = rowsAreDestinations ? ix : iy;
        const record = base.cells[destination];
        const destinations = destinationList();
        const destinationElement = destinations ? destinations.get(destination) : null;
        const sourceElementAt = sourceElement(source);
        if (!record || !destinationElement || !sourceElementAt)
            return;
        const colour = uncoloured ? appColours.kxWhite : appColours.kxColor(routeColourId(record, destination));
        if (stereoPair(destination, source)) {
            const start = source - (source % 2);
            const first = rowsAreDestinations ? Qt.point(start, iy) : Qt.point(ix, start);
            const second = nextSourceCell(first.x, first.y);
            const partner = sourceElement(start + 1);
            const disabled = !destinationElement.enabled || !sourceElement(start).enabled || (partner && !partner.enabled);
            const firstBounds = base.cellBounds(first.x, first.y);
            fillCell(context, firstBounds, colour);
            context.drawImage(disabled ? stereoLeftDisabledImage : stereoLeftImage, firstBounds.x, firstBounds.y, firstBounds.width, firstBounds.height);
            if (!partner)
                return;
            const secondBounds = base.cellBounds(second.x, second.y);
            fillCell(context, secondBounds, colour);
            context.drawImage(disabled ? stereoRightDisabledImage : stereoRightImage, secondBounds.x, secondBounds.y, secondBounds.width, secondBounds.height);
            return;
        }
        fillCell(context, bounds, colour);
        if (!destinationElement.enabled || !sourceElementAt.enabled)
            context.drawImage(cellDisabledImage, bounds.x, bounds.y, bounds.width, bounds.height);
    }
    function paintRouteCell(context, x, y, stereo) {
        const bounds = base.cellBounds(x, y);
        context.drawImage(routingImage, bounds.x, bounds.y, bounds.width, bounds.height);
        if (!stereo)
            return;
        const next = nextSourceCell(x, y);
        const nextBounds = base.cellBounds(next.x, next.y);
        context.drawImage(routingImage, nextBounds.x, nextBounds.y, nextBounds.width, nextBounds.height);
    }
    function insideGrid(x, y) {
        return x >= 0 && y >= 0 && x < base.columnCount && y < base.rowCount;
    }
    // A block route from the press cell toward the finger, snapped to 45 degrees: fn(x, y, stereo) for each
    // cell it patches.
    function route(origin, destination, fn) {
        if (!insideGrid(origin.x, origin.y))
            return;
        const dx = destination.x - origin.x;
        const dy = destination.y - origin.y;
        const length = Math.sqrt(dx * dx + dy * dy);
        const angle = Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) * (Math.PI / 4);
        const ux = Math.round(Math.cos(angle));
        const uy = Math.round(Math.sin(angle));
        // Along the sources: the end cell alone.
        if (rowsAreDestinations ? uy === 0 : ux === 0) {
            const ex = origin.x + Math.round(length * Math.cos(angle));
            const ey = origin.y + Math.round(length * Math.sin(angle));
            if (insideGrid(ex, ey))
                fn(ex, ey, rowsAreDestinations && stereoPair(ey, ex));
            return;
        }
        const steps = Math.round(length / Math.sqrt(ux * ux + uy * uy));
        let x = origin.x;
        let y = origin.y;
        for (let i = 0; i <= steps && insideGrid(x, y); ++i) {
            const pair = rowsAreDestinations && stereoPair(y, x);
            const patched = pair ? x - (x % 2) : x;
            fn(patched, y, pair);
            x = patched + ux * (pair && ux !== 0 ? 2 : 1);
            if (pair && ux === 0)
                x = patched;
            y += uy;
        }
    }

    onChannelDriverModelChanged: syncRecords()
    onSocketDriverModelChanged: syncRecords()
    // The page may give the lists before the grid is complete: the records are made from whatever they
    // are then, and never emptied afterwards by the grid's own completion.
    Component.onCompleted: syncRecords()
    onSelectedIndexChanged: base.redrawAll()
    onSelectedChannelChanged: base.redrawAll()

    Connections {
        target: ConnectionInterface.ioPatchManager
        function onConfigChannelsSignal() {
            root.forceReset();
        }
    }
    Connections {
        target: root.rowElements
        function onCountChanged() {
            root.syncRecords();
        }
    }
    Connections {
        target: root.columnElements
        function onCountChanged() {
            root.syncRecords();
        }
    }

    // Each element of both lists is watched by an invisible, zero-sized delegate: its source, its state
    // and its name.
    Item {
        visible: false

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.rowElements

            Item {
                id: rowWatcher

                required property int index
                required property var qtObject
                // Connections has an enabled flag of its own, so this change is watched here.
                readonly property bool elementEnabled: qtObject ? qtObject.enabled : true

                onElementEnabledChanged: base.redrawAll()

                Connections {
                    target: rowWatcher.qtObject
                    function onSourceChanged() {
                        if (root.rowsAreDestinations)
                            root.writeRecord(rowWatcher.index);
                        root.redrawRulers();
                    }
                    function onTextChanged() {
                        root.redrawRulers();
                    }
                    function onColorIdChanged() {
                        base.redrawAll();
                    }
                }
            }
        }
        DelegateRepeater {
            rows: root.columnElements

            Item {
                id: columnWatcher

                required property int index
                required property var qtObject
                // Connections has an enabled flag of its own, so this change is watched here.
                readonly property bool elementEnabled: qtObject ? qtObject.enabled : true

                onElementEnabledChanged: base.redrawAll()

                Connections {
                    target: columnWatcher.qtObject
                    function onSourceChanged() {
                        if (!root.rowsAreDestinations)
                            root.writeRecord(columnWatcher.index);
                        root.redrawRulers();
                    }
                    function onTextChanged() {
                        root.redrawRulers();
                    }
                    function onColorIdChanged() {
                        base.redrawAll();
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    // The header pictures at the size the header tiles draw them, which depends on the largest scale only:
    // scaling each from its 112-pixel-wide picture at every column and row of every tile paint took most
    // of a header paint. Each is made on the headers' background, so that it is opaque and its pixels
    // survive the straight-alpha form of an image's data; a background that is not opaque leaves them
    // scaled on every paint.
    Canvas {
        id: headerPictures
        objectName: "headerPictures"

        readonly property size columnSize: Qt.size(base.cellSize * base.maxScale, base.columnHeader.height)
        readonly property size rowSize: Qt.size(base.rowHeader.width, base.cellSize * base.maxScale)
        readonly property color background: theme.colors.window
        readonly property var sizes: [[root.tabImage, columnSize], [root.tabDisabledImage, columnSize], [root.rowImage, rowSize], [root.rowDisabledImage, rowSize]]
        // By address: the picture's image data, at its drawn size.
        property var made: ({})
        // How many times the pictures were made.
        property int makings: 0

        function wholeSize(size) {
            return size.width > 0 && size.height > 0 && Number.isInteger(size.width) && Number.isInteger(size.height);
        }
        function remake() {
            made = {};
            requestPaint();
        }

        visible: false
        width: Math.max(columnSize.width, rowSize.width, 1)
        height: Math.max(columnSize.height, rowSize.height, 1)
        onColumnSizeChanged: remake()
        onRowSizeChanged: remake()
        onBackgroundChanged: remake()
        onImageLoaded: requestPaint()
        Component.onCompleted: sizes.forEach(entry => loadImage(entry[0]))
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (background.a !== 1 || !sizes.every(entry => isImageLoaded(entry[0]) && wholeSize(entry[1])))
                return;
            const pictures = {};
            for (const [source, size] of sizes) {
                context.fillStyle = background;
                context.fillRect(0, 0, size.width, size.height);
                context.drawImage(source, 0, 0, size.width, size.height);
                pictures[source] = context.getImageData(0, 0, size.width, size.height);
            }
            made = pictures;
            ++makings;
        }
    }

    IOPatchBase {
        id: base

        function validateChange(x, y) {
            return root.validateChange(x, y);
        }

        anchors.fill: parent
        cornerSource: root.rowsAreDestinations ? "qrc:/IO_ToFrom" : "qrc:/IO_FromTo"
        images: [root.tabImage, root.tabDisabledImage, root.rowImage, root.rowDisabledImage, root.stereoLeftImage, root.stereoRightImage, root.stereoLeftDisabledImage, root.stereoRightDisabledImage, root.cellDisabledImage, root.routingImage]
        onCellChanged: (ix, iy, socket, channel, force) => {
            root.cellChanged(ix, iy, socket, channel);
            if (root.fnDriverSetInputPatch)
                root.fnDriverSetInputPatch(ix, iy, root.selectedSocket, root.selectedChannel, force);
        }
        onBlockedChange: root.blockedChange()
        onClickHeader: column => {
            if (root.fnClickHeader)
                root.fnClickHeader(column);
        }
        onDrawColumn: (context, index, bounds) => root.paintColumn(context, index, bounds)
        onDrawRow: (context, index, bounds) => root.paintRow(context, index, bounds)
        onDrawColumnSection: (context, index, bounds) => root.paintSection(context, root.columnElement(index), bounds)
        onDrawRowSection: (context, index, bounds) => root.paintSection(context, root.rowElement(index), bounds)
        onDrawCell: (context, ix, iy, bounds) => root.paintCell(context, ix, iy, bounds)
        onDrawColumnBackground: (context, bounds) => {
            context.fillStyle = theme.colors.window;
            context.fillRect(bounds.x, bounds.y, bounds.width, bounds.height);
        }
        onHeaderDrawn: context => root.drawLabels(context)
        onDrawRowBackground: (context, bounds) => {
            context.fillStyle = theme.colors.window;
            context.fillRect(bounds.x, bounds.y, bounds.width, bounds.height);
        }
        onPaintRoute: (context, cellx, celly, stereo) => root.paintRouteCell(context, cellx, celly, stereo)
        onActionRoute: (origin, destination, fnCellFunction) => root.route(origin, destination, fnCellFunction)
    }
}
