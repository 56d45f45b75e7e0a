// The harmoniser's voice strip inside the real four-voice panel on a DUV return: which slots and meter a strip
// edits, what a title click and real box drags write, its value texts, its meter fed through the holder's real
// metering drivers, and its text sizes.
import QtQuick
import QtTest
import VODaz.FX
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "DuvVoiceWidget"

    Component {
        id: lonelyStrip
        Item {
            property alias strips: repeater
            x: 10
            y: 60
            height: 500

            Repeater {
                id: repeater
                model: 1
                DUV_VoiceWidget {
                }
            }
        }
    }

    function openPanel() {
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 34);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the four-voice panel is loaded");
        compare(panel.objectName, "fxDUVHarmoniser4");
        return panel;
    }
    function strip(panel, i) {
        const found = findChild(panel, "voiceWidget" + i);
        verify(found, "strip " + i);
        waitForLayout(found);
        return found;
    }
    // A press is sent only once the item and its ancestors are laid out.
    function waitForLayout(item) {
        tryVerify(() => {
                if (!shown(item) || item.width <= 0 || item.height <= 0)
                    return false;
                for (let it = item; it; it = it.parent) {
                    if (isPolishScheduled(it))
                        return false;
                }
                return true;
            }, 5000, "laid out");
    }
    function offset(v) {
        return 32768 + 16 * v;
    }

    function test_stripSlotsAndMeter() {
        const panel = openPanel();
        const holder = driverHolder;
        const voice = strip(panel, 2);
        compare(findChild(voice, "voiceActiveDriver").paramIndex, 13);
        compare(findChild(voice, "panDriver").paramIndex, 16);
        compare(findChild(voice, "gainDriver").paramIndex, 17);
        verify(voice.intervalDriver === holder.fxParamDriverList.get(14));
        verify(voice.formantDriver === holder.fxParamDriverList.get(15));
        verify(voice.meterDriver === holder.duvHarm4VoiceMeters[2]);
        compare(findChild(voice, "voiceTitleText").text, "Voice 3 <b>OFF</b>");
        FxPanelRig.setSlot(13, 32784);
        compare(findChild(voice, "voiceTitleText").text, "Voice 3 <b>ON</b>");
        const title = findChild(voice, "voiceTitleRect");
        fuzzyCompare(title.y, -0.06 * voice.height, 1e-9);
        fuzzyCompare(title.width, 0.1483 * panel.width, 1e-9);
        // Strip i sits where the panel's table puts it.
        for (let i = 0; i < 4; ++i) {
            const holderItem = findChild(panel, "voiceHolder" + i);
            fuzzyCompare(holderItem.x, (0.1471 + 0.1790 * i) * panel.width, 1e-6);
            compare(strip(panel, i).width, holderItem.width);
        }
    }

    function test_titleClick_data() {
        return [{
                "tag": "on goes off",
                "raw": 32784,
                "written": 32768
            }, {
                "tag": "off goes on",
                "raw": 32768,
                "written": 32784
            }, {
                "tag": "half way counts as on",
                "raw": 32776,
                "written": 32768
            }];
    }
    function test_titleClick(data) {
        const panel = openPanel();
        const voice = strip(panel, 1);
        FxPanelRig.setSlot(8, data.raw);
        FxPanelRig.clearWrites();
        mouseClick(findChild(voice, "voiceTitleRect"));
        compare(slotValue(8), data.written);
        compare(JSON.stringify(FxPanelRig.writes()), JSON.stringify([{
                        "slot": 8,
                        "value": data.written
                    }]));
    }

    // Moves in fractions of the strip's width (plus a pixel either way), from the box's centre.
    function test_boxDrag_data() {
        return [{
                "tag": "interval +6 to +Oct, and no further",
                "box": "intervalRoot",
                "slot": 4,
                "start": offset(6),
                "moves": [[1 / 3, 1], [1, 0], [3, 0]],
                "values": [7, 7, 7],
                "text": "+Oct"
            }, {
                "tag": "interval +2 drops at the first pixel left",
                "box": "intervalRoot",
                "slot": 4,
                "start": offset(2),
                "moves": [[0, -1]],
                "values": [1],
                "text": "2<sup>nd</sup>"
            }, {
                "tag": "interval 0 needs a third of the width right",
                "box": "intervalRoot",
                "slot": 4,
                "start": offset(0),
                "moves": [[1 / 3, -1], [1 / 3, 1]],
                "values": [0, 1],
                "text": "2<sup>nd</sup>"
            }, {
                "tag": "interval 0 needs a third of the width left",
                "box": "intervalRoot",
                "slot": 4,
                "start": offset(0),
                "moves": [[-1 / 3, 1], [-1 / 3, -1]],
                "values": [0, -1],
                "text": "-2<sup>nd</sup>"
            }, {
                "tag": "interval outside its range comes back at the first move",
                "box": "intervalRoot",
                "slot": 4,
                "start": offset(9),
                "moves": [[0, 1]],
                "values": [7],
                "text": "+Oct"
            }, {
                "tag": "formant 0, a fortieth of the width right",
                "box": "formantRoot",
                "slot": 5,
                "start": offset(0),
                "moves": [[1 / 40, -1], [1 / 40, 1]],
                "values": [0, 1],
                "text": "+0.1"
            }, {
                "tag": "formant 0, a fortieth of the width left",
                "box": "formantRoot",
                "slot": 5,
                "start": offset(0),
                "moves": [[-1 / 40, -1]],
                "values": [-1],
                "text": "-0.1"
            }, {
                "tag": "formant stops at -120",
                "box": "formantRoot",
                "slot": 5,
                "start": offset(-118),
                "moves": [[-1, 0]],
                "values": [-120],
                "text": "-12.0"
            }];
    }
    function test_boxDrag(data) {
        const panel = openPanel();
        const voice = strip(panel, 0);
        const box = findChild(voice, data.box);
        FxPanelRig.setSlot(data.slot, data.start);
        FxPanelRig.clearWrites();
        const x0 = box.width / 2;
        const y0 = box.height / 2;
        mousePress(box, x0, y0);
        verify(box.selected);
        compare(findChild(box, "boxLabel").color, voice.selectedColour);
        for (let i = 0; i < data.moves.length; ++i) {
            const dx = data.moves[i][0] * voice.width + data.moves[i][1];
            mouseMove(box, x0 + dx, y0);
            compare(slotValue(data.slot), offset(data.values[i]), "move " + i);
        }
        mouseRelease(box, x0, y0);
        verify(!box.selected);
        compare(findChild(box, "boxValue").text, data.text);
        verify(FxPanelRig.writes().every(w => w.slot === data.slot), JSON.stringify(FxPanelRig.writes()));
    }

    function test_valueTexts_data() {
        const rows = [];
        const interval = [[0, "Uni"], [1, "2<sup>nd</sup>"], [-1, "-2<sup>nd</sup>"], [2, "3<sup>rd</sup>"], [3, "4<sup>th</sup>"], [-6, "-7<sup>th</sup>"], [7, "+Oct"], [-7, "-Oct"]];
        for (const [v, text] of interval)
            rows.push({
                    "tag": "interval " + v,
                    "box": "intervalRoot",
                    "slot": 4,
                    "raw": offset(v),
                    "text": text
                });
        for (const [v, text] of [[-120, "-12.0"], [0, "0.0"], [5, "+0.5"]])
            rows.push({
                    "tag": "formant " + v,
                    "box": "formantRoot",
                    "slot": 5,
                    "raw": offset(v),
                    "text": text
                });
        return rows;
    }
    function test_valueTexts(data) {
        const panel = openPanel();
        const voice = strip(panel, 0);
        FxPanelRig.setSlot(data.slot, data.raw);
        FxPanelRig.clearWrites();
        compare(findChild(findChild(voice, data.box), "boxValue").text, data.text);
        compare(FxPanelRig.writes().length, 0, "showing writes nothing");
    }

    function test_gainText_data() {
        return [{
                "tag": "top",
                "raw": 32768,
                "text": "0.0"
            }, {
                "tag": "bottom",
                "raw": 22528,
                "text": "-40.0"
            }, {
                "tag": "half way",
                "raw": 27648,
                "text": "-20.0"
            }, {
                "tag": "-3.5 dB",
                "raw": 32768 - 3.5 * 256,
                "text": "-3.5"
            }];
    }
    function test_gainText(data) {
        const panel = openPanel();
        const voice = strip(panel, 3);
        FxPanelRig.setSlot(22, data.raw);
        compare(findChild(voice, "gainText").text, data.text);
        compare(findChild(voice, "gainUnit").text, "dB");
    }

    function test_meter_data() {
        return [{
                "tag": "minus infinity",
                "gain": -32767,
                "fraction": 0
            }, {
                "tag": "-48 dB",
                "gain": -48 * 256,
                "fraction": 0
            }, {
                "tag": "-12 dB",
                "gain": -3072,
                "fraction": 0.75
            }, {
                "tag": "0 dB",
                "gain": 0,
                "fraction": 1
            }, {
                "tag": "+2 dB",
                "gain": 512,
                "fraction": 1
            }];
    }
    function test_meter(data) {
        const panel = openPanel();
        const voice = strip(panel, 2);
        const meter = findChild(voice, "meterImage");
        const clip = findChild(voice, "meterClip");
        // A first value, so that each case sees its own announced.
        FxPanelRig.injectFxMeter(66, -6 * 256);
        tryCompare(voice.meterDriver, "gain", -6 * 256);
        FxPanelRig.injectFxMeter(66, data.gain);
        tryCompare(voice.meterDriver, "gain", data.gain);
        fuzzyCompare(clip.height, data.fraction * meter.height, 1e-6);
        compare(clip.y + clip.height, meter.height, "lit from the bottom");
        compare(findChild(strip(panel, 1), "meterClip").height, 0, "the neighbour's meter stays empty");
    }

    // With the bar in the middle or a strip narrower than 180 pixels, every text takes the smaller size.
    function test_textSizes_data() {
        return [{
                "tag": "179 wide",
                "width": 179,
                "bar": "bottom",
                "small": true
            }, {
                "tag": "180 wide",
                "width": 180,
                "bar": "bottom",
                "small": false
            }, {
                "tag": "180 wide, bar in the middle",
                "width": 180,
                "bar": "middle",
                "small": true
            }];
    }
    function test_textSizes(data) {
        ConnectionInterface.menu.barPosition = data.bar;
        const host = createTemporaryObject(lonelyStrip, testCase, {
                "width": data.width
            });
        const voice = host.strips.itemAt(0);
        verify(voice);
        compare(voice.width, data.width);
        const fonts = GuiSettings.fontSettings;
        const expected = {
            "voiceTitleText": [fonts.normalPixelSize, fonts.largePixelSize],
            "gainText": [fonts.largePixelSize, fonts.veryLargePixelSize],
            "gainUnit": [fonts.smallPixelSize, fonts.normalPixelSize],
            "unityMarker": [fonts.verySmallPixelSize, fonts.smallPixelSize],
            "panLabel": [fonts.verySmallPixelSize, fonts.smallPixelSize]
        };
        for (const name in expected)
            compare(findChild(voice, name).font.pixelSize, expected[name][data.small ? 0 : 1], name);
        const interval = findChild(voice, "intervalRoot");
        compare(findChild(interval, "boxLabel").font.pixelSize, data.small ? fonts.normalPixelSize : fonts.largePixelSize);
        compare(findChild(interval, "boxValue").font.pixelSize, data.small ? fonts.largePixelSize : fonts.veryLargePixelSize);
        // Without meters the strip shows an empty meter.
        compare(voice.meterDriver, null);
        compare(findChild(voice, "meterClip").height, 0);
    }
}
