// A canvas too large for one texture, cut into square tiles of textureResolution pixels; each tile asks its
// owner to paint its part of the whole, in the whole item's coordinates. Only the tiles its clipping parent
// shows paint: most of a long header lies outside the view, and a tile paints once it comes into it.
import QtQuick
import VODaz

Item {
    id: root

    property int textureResolution: 1024
    // Pictures the owner draws by address: each tile loads them before it paints.
    property var images: []
    readonly property int columns: Math.max(1, Math.ceil(width / textureResolution))
    readonly property int rows: Math.max(1, Math.ceil(height / textureResolution))
    readonly property alias tileCount: tiles.count
    // The part of the whole its parent shows, in the whole's own coordinates (the owner scales the whole
    // about its top left corner).
    readonly property rect shownArea: parent ? Qt.rect(-x / scale, -y / scale, parent.width / scale, parent.height / scale) : Qt.rect(0, 0, width, height)

    // region: the tile's own area; worldRegion: the same area in the whole item. The context is already
    // moved so that the owner draws in the whole item's coordinates.
    signal paint(var context, rect region, rect worldRegion)

    function markDirty() {
        for (let k = 0; k < tiles.count; ++k) {
            const tile = tiles.itemAt(k);
            if (tile)
                tile.requestPaint();
        }
    }
    function reset() {
        for (let k = 0; k < tiles.count; ++k) {
            const tile = tiles.itemAt(k);
            if (tile && tile.available)
                tile.getContext("2d").reset();
        }
    }

    width: 4096
    height: 4096

    // The linter does not follow ids into the delegate without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    DelegateRepeater {
        id: tiles
        rows: root.width > 0 && root.height > 0 ? root.columns * root.rows : 0

        Canvas {
            id: tile

            required property int index
            readonly property bool inView: x < root.shownArea.x + root.shownArea.width && x + width > root.shownArea.x && y < root.shownArea.y + root.shownArea.height && y + height > root.shownArea.y
            // Asked to paint while out of view: it paints as it comes into view.
            property bool stale: false

            x: (index % root.columns) * root.textureResolution
            y: Math.floor(index / root.columns) * root.textureResolution
            width: Math.min(root.textureResolution, root.width - x)
            height: Math.min(root.textureResolution, root.height - y)
            onImageLoaded: requestPaint()
            onInViewChanged: {
                if (inView && stale)
                    requestPaint();
            }
            Component.onCompleted: root.images.forEach(image => loadImage(image))
            onPaint: region => {
                if (!inView) {
                    stale = true;
                    return;
                }
                stale = false;
                const context = getContext("2d");
                context.reset();
                if (!root.images.every(image => isImageLoaded(image)))
                    return;
                context.save();
                context.translate(-x, -y);
                root.paint(context, region, Qt.rect(x + region.x, y + region.y, region.width, region.height));
                context.restore();
            }
        }
    }
    // qmllint enable unqualified
}
