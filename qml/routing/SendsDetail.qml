// The send-details page: one strip per send of the selected channel, eight to a page, scrolled sideways;
// in source mode (the matrix-sources page) one strip per source of the selected matrix. The scroll
// offset lasts while another page shows.
pragma ComponentBehavior: Bound
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: root

    enum Mode {
        Send,
        Source
    }

    property int sendOrSource: SendsDetail.Send
    // qmllint disable unqualified
    readonly property var selectedChannel: channel
    // qmllint enable unqualified
    readonly property var model: {
        if (!visible || !selectedChannel)
            return null;
        if (sendOrSource === SendsDetail.Source)
            return selectedChannel.sources ? selectedChannel.sources.allSourceList : null;
        return selectedChannel.sends ? selectedChannel.sends.allSendList : null;
    }
    readonly property real cellWidth: width / 8
    // Strips whose level or pan is held.
    property int heldControls: 0
    // The stored offset comes back once the list has all its cells again.
    property bool restored: false
    readonly property alias list: list

    function storeOffset() {
        if (!restored)
            return;
        const offset = Math.max(0, list.contentX - list.originX);
        // qmllint disable unqualified
        if (offset !== 0 || list.count > 0)
            sendsDetailContentX = offset;
    // qmllint enable unqualified
    }
    function restoreOffset() {
        if (list.count === 0)
            return;
        list.forceLayout();
        // qmllint disable unqualified
        const stored = sendsDetailContentX;
        // qmllint enable unqualified
        list.contentX = list.originX + Math.min(stored, Math.max(0, list.contentWidth - list.width));
        restored = true;
    }

    onModelChanged: {
        restored = false;
        restoreTimer.restart();
    }
    Component.onCompleted: restoreTimer.restart()

    // Once the list has its cells.
    Timer {
        id: restoreTimer
        interval: 0
        onTriggered: root.restoreOffset()
    }

    ListView {
        id: list
        objectName: "sendsDetailList"
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: root.heldControls === 0
        // Every cell stays made, so that a drag past an end does not make the list spring back.
        cacheBuffer: Math.max(0, Math.round(((count + 1) * root.cellWidth)))
        // A copy of the list, taken whenever it changes: a list changed in place while the view is still
        // making cells for it leaves the view cancelling rows it no longer has.
        model: root.model && root.model.count >= 0 ? root.model.toVarArray() : []
        onContentXChanged: root.storeOffset()
        onCountChanged: {
            if (!root.restored)
                restoreTimer.restart();
        }

        delegate: Item {
            id: cell

            required property var modelData
            readonly property bool shown: !!modelData && !!modelData.mix && modelData.mix.isValid

            width: shown ? root.cellWidth : 0
            height: list.height
            visible: shown

            MatrixSendStripItem {
                anchors.fill: parent
                sendPackage: cell.modelData
                sourceMode: root.sendOrSource === SendsDetail.Source
                onMouseFocus: hasFocus => root.heldControls = Math.max(0, root.heldControls + (hasFocus ? 1 : -1))
            }
        }
    }
}
