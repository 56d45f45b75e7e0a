// The rights walk over the soft-key editor of the processing page, reached by selecting a soft key or the
// soft-key array, in both bar states: with the soft-control right withdrawn by a users sync while it is
// open, no press, right-click or drag on the key grid, the pickers or Apply writes anything; with the
// right held, the walk changes a key.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"

RightsWalkCase {
    name: "ProcessingRightsWalkSoftKeys"

    function cleanup() {
        ConnectionInterface.softKeyManager.resetCache();
        channels.selected.channel = channels.inputChannels.get(0);
    }

    // The editor of the channel tab once the row's channel is selected.
    function showEditor(data) {
        channels.selected.channel = data.channel();
        menu.selectedProcessingIndex = menu.getProcessingTypeIndex(ProcessingType.CHANNEL);
        const content = page.topPanel.channelContent;
        tryCompare(content.softKeyLoader, "status", Loader.Ready, 5000);
        const editor = content.softKeyLoader.item;
        tryVerify(() => {
                for (let node = editor; node; node = node.parent) {
                    if (!node.visible || isPolishScheduled(node))
                        return false;
                }
                return editor.width > 0;
            }, 5000, "the editor is laid out");
        Frame.drawn(editor);
        return editor;
    }

    function test_walk_data() {
        const rows = [];
        for (const bar of ["middle", "bottom"]) {
            rows.push({
                    "tag": "soft key 3 at " + bar,
                    "bar": bar,
                    "channel": () => channels.softKeyChannels.get(2)
                }, {
                    "tag": "soft-key array at " + bar,
                    "bar": bar,
                    "channel": () => channels.softKeyArrayChannels.get(0)
                });
        }
        return rows;
    }
    function test_walk(data) {
        walker.setUsers([]);
        setBar(data.bar);
        let editor = null;
        walker.check(() => editor, [rights.USER_PERMISSION_SOFT_CONTROLS], {
                "prepare": () => {
                    editor = showEditor(data);
                },
                "reopen": () => {
                    editor = showEditor(data);
                }
            });
    }
}
