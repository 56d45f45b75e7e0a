// Every popup and dialog of the processing page that writes the selected channel when answered writes only
// what it was opened for: the console's selection of another channel, or of another mix the channel
// follows, and a configuration that takes the channel away, under the open popup, either close it
// unanswered or leave it naming what its answer writes; nothing reaches a channel it does not name.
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
    // A name given by each answer of the name dialog, a new one every time.
    property int names: 0

    function aux(number) {
        return channels.mixChannels.get(number - 1);
    }
    function input(number) {
        return channels.inputChannels.get(number - 1);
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
    function waysFor(kind) {
        return kind === "input" ? inputWays() : mixWays();
    }

    function test_walk_data() {
        const rows = [{
                "tag": "HPF Slope",
                "kinds": ["input"],
                "name": "hpfSlopePopup",
                "open": () => click(findChild(screenOf(ProcessingType.HPF, "processingHPFContent"), "hpfSlopeButton")),
                "answer": answerList,
                "text": popup => popup.popupTitle
            }, {
                "tag": "preamp stereo Mode",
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
                "kinds": ["input"],
                "name": "sideChainPopup",
                "open": () => click(screenOf(ProcessingType.GATE, "processingGateContent").sideChain.sourceButton),
                "answer": popup => answerRouting(popup, popup.selectedMajorIndex === 0 ? 1 : 0),
                "text": routingText
            }, {
                "tag": "compressor side chain source",
                "kinds": ["input", "aux"],
                "name": "sideChainPopup",
                "open": () => click(screenOf(ProcessingType.COMPRESSOR, "processingCompressorContent").sideChain.sourceButton),
                "answer": popup => answerRouting(popup, popup.selectedMajorIndex === 0 ? 1 : 0),
                "text": routingText
            }, {
                "tag": "gate copy, paste and reset",
                "kinds": ["input"],
                "name": "",
                "open": () => screenOf(ProcessingType.GATE, "processingGateContent").copyPasteResetGate(),
                "answer": popup => {
                    // The menu fades in: a press reaches it once it shows.
                    const reset = findChild(popup, "menuButton_Reset");
                    tryVerify(() => popup.opacity === 1 && reset.enabled, 5000, "Reset is offered");
                    click(reset);
                },
                "text": popup => popup.titleText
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
    function test_walk(data) {
        setBar(data.bar || "middle");
        let ways = null;
        if (data.kind === "stereo input") {
            // Inputs 1 and 2, and 3 and 4, stereo pairs.
            setStereoInputs(3);
            tryVerify(() => input(1).isStereo && input(3).isStereo, 5000, "two stereo inputs");
            ways = [popups.ways.consoleChannelWay(input(1), input(3))];
        } else {
            ways = waysFor(data.kind);
        }
        popups.check(data, ways);
    }
}
