// Every popup, menu and question of the processing page that writes the selected channel when answered
// writes only what it was opened for: the console's selection of another channel, or of another mix the
// channel follows, a configuration that takes the channel away, and inputs made a stereo pair or split,
// under the open popup, either close it unanswered or leave it naming what its answer writes, still there
// as it was; nothing reaches a channel it does not name.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import PersistentLocalSettingsSingleton
import KXTest
import "qrc:/"
import ".."

RightsWalkCase {
    id: popupCase
    name: "ProcessingPopupTarget"

    readonly property int inputStereoParam: 13
    // The insert editor's menu values of a local send and a local return.
    readonly property int insertSendLocal: 26
    readonly property int insertReturnLocal: 1
    // A name given by each answer of the name dialog, a new one every time.
    property int names: 0

    function aux(number) {
        return channels.mixChannels.get(number - 1);
    }
    function input(number) {
        return channels.inputChannels.get(number - 1);
    }
    function group(number) {
        return channels.groupChannels.get(number - 1);
    }
    function init() {
        WarningCheck.failOnWarnings();
        menu.selectedPage = MenuManager.Processing;
        if (!aux(1).isValid)
            MixerFeed.setMixCounts(popups.ways.auxes, popups.ways.groups, true);
        verify(aux(6).isValid, "auxes 1 to 8");
    }
    function cleanup() {
        walker.closePopups();
        setStereoInputs(0);
    }
    PopupTargetWalker {
        id: popups
        test: walker.test
        window: walker.window
    }

    // Pairs of inputs made stereo, one bit per pair, as the console's configuration changes them.
    function setStereoInputs(bits) {
        ConsoleFeed.param32(1, inputStereoParam, bits);
        ConsoleFeed.sceneRecall();
    }
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2);
    }
    // A list popup answered with the row after the framed one, so that the answer changes what it writes.
    function answerList(popup) {
        const rows = findChild(popup, "rows");
        const row = (popup.cachedIndex + 1) % popup.rowCount;
        click(rows.itemAt(row));
        click(findChild(popup, "confirmButton"));
    }
    // A routing popup answered with its first category's first item, or the next category's where that is
    // what it shows already.
    function answerRouting(popup, category) {
        click(findChild(popup, "category" + category));
        tryVerify(() => popup.selectedMajorIndex === category, 5000, "category " + category + " chosen");
        if (popup.countOf(popup.selectedItems) > 1)
            popup.selectedMinorIndex = popup.selectedMinorIndex === 1 ? 2 : 1;
        click(popup.actionButton);
    }
    function routingText(popup) {
        return popup.leftTitleText + " " + popup.titleText;
    }
    function screenOf(type, place) {
        return showScreen({
                "type": type,
                "place": place
            });
    }
    function inputWays() {
        return [popups.ways.consoleChannelWay(input(1), input(2)), popups.ways.inputPairWay(input(2), 0)];
    }
    function mixWays() {
        return [popups.ways.consoleChannelWay(aux(1), aux(2)), popups.ways.consoleMixWithChannelWay(aux(1), aux(2)), popups.ways.mixRemovedWay(aux(6), true)];
    }
    function groupWays() {
        return [popups.ways.consoleMixWithChannelWay(group(1), group(2)), popups.ways.mixRemovedWay(group(4), true)];
    }
    function waysFor(kind) {
        return kind === "input" ? inputWays() : kind === "group" ? groupWays() : mixWays();
    }
    // The selected channel's insert patched to local sockets, so that Unassign is offered; the question it
    // asks is answered Yes.
    function patchInsert() {
        const screen = screenOf(ProcessingType.INSERT, "processingInsertContent");
        const editor = screen.qtInsertDriver;
        const pick = (model, value) => model.currentIndex = model.indexForValue(value);
        if (editor.unassigned) {
            pick(editor.sendLTypeModel, insertSendLocal);
            pick(editor.sendLIndexModel, 5);
            pick(editor.returnTypeModel, insertReturnLocal);
            pick(editor.returnIndexModel, 3);
            editor.apply();
            TestConsole.runTicks();
            tryVerify(() => !editor.isDirty && !editor.unassigned, 5000, "the insert is patched");
        }
        const button = screen.unassignButton;
        // Under a loaded machine the screen may still have a layout pass pending.
        tryVerify(() => {
                if (!button.enabled || !button.visible)
                    return false;
                for (let item = button; item; item = item.parent) {
                    if (isPolishScheduled(item))
                        return false;
                }
                return true;
            }, 5000, "Unassign is usable");
        return button;
    }
    function buttonWithText(item, text) {
        if (item.buttonText === text)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = buttonWithText(item.children[i], text);
            if (found)
                return found;
        }
        return null;
    }
    function answerYes(popup) {
        const yes = buttonWithText(popup, "Yes");
        verify(yes, "a Yes button");
        click(yes);
    }
    // A block's copy, paste and reset menu answered Reset, once the menu fades in and offers it.
    function answerReset(popup) {
        const reset = findChild(popup, "menuButton_Reset");
        tryVerify(() => popup.opacity === 1 && reset.enabled, 5000, "Reset is offered");
        click(reset);
    }
    function menuTitle(popup) {
        return popups.textsIn(findChild(popup, "menuTitle"));
    }
    // The tray's strip of a channel, shown in the window.
    function trayStripOf(channel) {
        const find = item => {
            if (item.nameRectangle !== undefined && item.channel === channel && item.visible)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i]);
                if (found)
                    return found;
            }
            return null;
        };
        return find(window.contentItem);
    }
    // The channel the tray strip's menu was opened on.
    property var stripChannel: null

    function test_walk_data() {
        const rows = [{
                "tag": "HPF Slope",
                "popup": "hpfSlope",
                "kinds": ["input"],
                "name": "hpfSlopePopup",
                "open": () => click(findChild(screenOf(ProcessingType.HPF, "processingHPFContent"), "hpfSlopeButton")),
                "answer": answerList,
                "text": popup => popup.popupTitle
            }, {
                "tag": "preamp stereo Mode",
                "popup": "preampStereoMode",
                "kinds": ["stereo input"],
                "bar": "bottom",
                "name": "stereoModePopup",
                "open": () => {
                    showScreen({
                            "type": ProcessingType.CHANNEL
                        });
                    const screen = page.topPanel.channelContent.preampPlace.screen;
                    tryVerify(() => screen.stereoImagePanel.visible, 5000, "the stereo image shows");
                    click(findChild(screen.stereoImagePanel, "stereoModeButton"));
                },
                "answer": answerList,
                "text": popup => popup.popupTitle
            }, {
                "tag": "name and colour",
                "popup": "channelRename",
                "kinds": ["input", "aux"],
                "name": "",
                "open": () => click(findChild(page.west, "westNamePlate").item),
                "answer": popup => {
                    popup.text = "Walk" + (++names % 10);
                    keyClick(Qt.Key_Return);
                },
                "text": popup => popup.dialogText
            }, {
                "tag": "preamp Source",
                "popup": "preampSource",
                "kinds": ["input"],
                "name": "sourcePopup",
                "open": () => {
                    showScreen({
                            "type": ProcessingType.CHANNEL
                        });
                    click(page.topPanel.channelContent.preampPlace.screen.sourceButton);
                },
                "answer": popup => answerRouting(popup, popup.selectedMajorIndex === 5 ? 1 : 5),
                "text": routingText
            }, {
                "tag": "gate side chain source",
                "popup": "sideChainSource",
                "kinds": ["input"],
                "name": "sideChainPopup",
                "open": () => click(screenOf(ProcessingType.GATE, "processingGateContent").sideChain.sourceButton),
                "answer": popup => answerRouting(popup, popup.selectedMajorIndex === 0 ? 1 : 0),
                "text": routingText
            }, {
                "tag": "compressor side chain source",
                "popup": "sideChainSource",
                "kinds": ["input", "aux"],
                "name": "sideChainPopup",
                "open": () => click(screenOf(ProcessingType.COMPRESSOR, "processingCompressorContent").sideChain.sourceButton),
                "answer": popup => answerRouting(popup, popup.selectedMajorIndex === 0 ? 1 : 0),
                "text": routingText
            }, {
                "tag": "gate copy, paste and reset",
                "popup": "blockOptions",
                "kinds": ["input"],
                "name": "",
                "open": () => screenOf(ProcessingType.GATE, "processingGateContent").copyPasteResetGate(),
                "answer": answerReset,
                "text": menuTitle
            }, {
                "tag": "compressor copy, paste and reset",
                "popup": "blockOptions",
                "kinds": ["input", "aux", "group"],
                "name": "",
                "open": () => screenOf(ProcessingType.COMPRESSOR, "processingCompressorContent").copyPasteResetCompressor(),
                "answer": answerReset,
                "text": menuTitle
            }, {
                "tag": "tray strip's copy, paste and reset",
                "popup": "channelOptions",
                "kinds": ["input"],
                "name": "",
                "open": () => {
                    stripChannel = channels.selected.channel;
                    const strip = trayStripOf(stripChannel);
                    verify(strip, stripChannel.shortDesignator + " has a strip in the tray");
                    mouseClick(strip.nameRectangle, 10, 10, Qt.RightButton);
                },
                "targets": () => [stripChannel],
                "answer": answerReset,
                "text": menuTitle
            }, {
                "tag": "insert Unassign",
                "popup": "insertUnassign",
                "kinds": ["input", "aux"],
                "name": "",
                "open": () => click(patchInsert()),
                "answer": answerYes,
                "text": popup => popups.textsIn(popup)
            }];
        const table = [];
        for (const row of rows) {
            for (const kind of row.kinds)
                table.push(Object.assign({}, row, {
                            "tag": row.tag + " on " + kind,
                            "kind": kind
                        }));
        }
        return table;
    }
    // The file walks every kind the walker gives it.
    function test_kindsWalked() {
        popups.checkWalked("processing/tst_popuptarget.qml", test_walk_data());
    }
    function test_walk(data) {
        setBar(data.bar || "middle");
        let ways = null;
        if (data.kind === "stereo input") {
            // Inputs 1 and 2, and 3 and 4, stereo pairs.
            setStereoInputs(3);
            tryVerify(() => input(1).isStereo && input(3).isStereo, 5000, "two stereo inputs");
            ways = [popups.ways.consoleChannelWay(input(1), input(3)), popups.ways.inputSplitWay(input(3), 1, 1)];
        } else {
            ways = waysFor(data.kind);
        }
        popups.check(data, ways);
    }
}
