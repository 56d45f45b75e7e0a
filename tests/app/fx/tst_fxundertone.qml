// The bass enhancer's panel on the real rack page: the infra bass / lost fundamental lamps, the two band
// meters fed through the real metering driver, the frequency cut's dial and the display bars' texts.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxUndertone"

    function openUndertone() {
        verify(FxPanelRig.selectFxReturn(5));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 10);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the bass enhancer panel is loaded");
        compare(page.fxModel.source, "FxUndertone");
        return panel;
    }

    function test_holderAndKnobs() {
        const panel = openUndertone();
        compare(panel.driverHolder, fxContainer.driverHolder);
        const bounds = [[32672, 32960], [32784, 33088], [32784, 33088], [18327, 25051]];
        ["lfInputControl", "infraLevelControl", "subLevelControl", "upperFreqCutControl"].forEach((name, i) => {
                const knob = findChild(panel, name);
                compare([knob.driver.paramIndex, knob.driver.min, knob.driver.max], [i].concat(bounds[i]), name);
            });
    }

    function test_upperFreqCutDial_data() {
        return [{
                "tag": "63 Hz",
                "raw": 18327,
                "angle": -135
            }, {
                "tag": "173 Hz",
                "raw": 25051,
                "angle": 135
            }];
    }
    function test_upperFreqCutDial(data) {
        const panel = openUndertone();
        FxPanelRig.setSlot(3, data.raw);
        fuzzyCompare(findChild(panel, "upperFreqCutControl").angle, data.angle, 1e-4);
    }

    function test_infraBassSwitch_data() {
        return [{
                "tag": "infra bass",
                "value": 32768,
                "picture": "FXUndertone_InfraBassUp",
                "written": 32784
            }, {
                "tag": "lost fundamental",
                "value": 32784,
                "picture": "FXUndertone_InfraBassDown",
                "written": 32768
            }, {
                "tag": "out of range",
                "value": 32800,
                "picture": "FXUndertone_InfraBassDown",
                "written": 32768
            }];
    }
    function test_infraBassSwitch(data) {
        const panel = openUndertone();
        const button = findChild(panel, "infraBassSwitch");
        compare(button.fxValues, [32768, 32784]);
        FxPanelRig.setSlot(4, data.value);
        compare(findChild(button, "picture").source.toString(), "qrc:/VODaz/FX/" + data.picture);
        FxPanelRig.clearWrites();
        tryVerify(() => shown(button) && button.width > 0 && !isPolishScheduled(button));
        clickCentre(button);
        compare(FxPanelRig.writes(), [{
                    "slot": 4,
                    "value": data.written
                }]);
    }

    // Lit LEDs (0 = the top one, labelled 12) of both band meters for a reading in 1/256 dB.
    function test_bandMeters_data() {
        const rows = [];
        for (const meter of [["infraMeter", 56], ["subMeter", 57]]) {
            for (const reading of [[0, [0, 1, 2, 3, 4, 5, 6, 7, 8]], [-4608, [2, 3, 4, 5, 6, 7, 8]], [-13824, [8]], [-13825, []]]) {
                rows.push({
                        "tag": meter[0] + " at " + reading[0],
                        "meter": meter[0],
                        "point": meter[1],
                        "gain": reading[0],
                        "lit": reading[1]
                    });
            }
        }
        return rows;
    }
    function test_bandMeters(data) {
        const panel = openUndertone();
        const meter = findChild(panel, data.meter);
        verify(meter.driver, "the unit has its meter");
        compare(meter.driver, data.point === 56 ? panel.driverHolder.fxVoveDezaInfraMeter : panel.driverHolder.fxVoveDezaSubMeter);
        FxPanelRig.injectFxMeter(data.point, data.gain);
        tryCompare(meter.driver, "gain", data.gain);
        const colours = ["Red", "Red", "Yellow", "Yellow", "Yellow", "Green", "Green", "Green", "Green"];
        for (let i = 0; i < 9; ++i) {
            const lit = data.lit.indexOf(i) >= 0;
            compare(findChild(meter, "led" + i).children[0].source.toString(), "qrc:/VODaz/FX/FXUndertone_LEDMeter" + (lit ? colours[i] : "Off"), "LED " + i);
        }
        fuzzyCompare(findChild(meter, "led8").y, 8 * 0.0309 * panel.height, 1e-6);
    }

    function test_texts_data() {
        return [{
                "tag": "short name",
                "name": "BEWARE Infra"
            }, {
                "tag": "long name",
                "name": "A bass enhancer preset whose name is far too long for the display bar on the unit"
            }];
    }
    function test_texts(data) {
        const panel = openUndertone();
        const title = findChild(panel, "title");
        const name = findChild(panel, "progNameText");
        compare(title.text, "FX-5");
        compare(name.text, panel.holder.presetNameDriver.text);
        name.text = data.name;
        compare(name.color, Qt.color("white"));
        compare(title.color, Qt.color("white"));
        compare(name.fontSizeMode, Text.Fit);
        compare(name.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
        compare(title.fontSizeMode, Text.FixedSize);
        compare(title.font.pixelSize, theme.font.largePixelSize);
        compare(name.elide, Text.ElideMiddle);
        compare(title.elide, Text.ElideMiddle);
        tryVerify(() => !isPolishScheduled(name));
        compare(name.truncated, data.name.length > 20);
    }
}
