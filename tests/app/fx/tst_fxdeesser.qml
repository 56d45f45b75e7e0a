// The de-esser's panel on the real rack page: the frequency text and dial, the filter-type switch over
// plain values, the reduction LEDs fed through the real metering driver, and the tape's texts.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    name: "FxDeEsser"

    function openDeEsser() {
        verify(FxPanelRig.selectFxReturn(3));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 13);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the de-esser panel is loaded");
        compare(page.fxModel.source, "FxDeEsser");
        return panel;
    }
    function ledPicture(meter, i) {
        return findChild(meter, "led" + i).children[0].source.toString();
    }

    function test_frequency_data() {
        return [{
                "tag": "lowest",
                "raw": 44010,
                "text": "3.00 kHz",
                "angle": -135
            }, {
                "tag": "highest",
                "raw": 50530,
                "text": "8.00 kHz",
                "angle": 135
            }];
    }
    function test_frequency(data) {
        const panel = openDeEsser();
        const knob = findChild(panel, "frequencyControl");
        compare([knob.driver.min, knob.driver.max, knob.driver.paramIndex], [44010, 50530, 1]);
        compare(knob.dialImageUrl, "qrc:/VODaz/FX/FXADT_RotaryInactive");
        FxPanelRig.setSlot(1, data.raw);
        compare(findChild(panel, "frequencyText").text, data.text);
        compare(findChild(panel, "frequencyText").color, Qt.color("white"));
        verify(findChild(panel, "frequencyRegion").clip);
        fuzzyCompare(knob.angle, data.angle, 1e-4);
    }

    // [slot value, shown row, written value]: the cycle over plain values, and a value of no row.
    function test_filterType_data() {
        return [{
                "tag": "band pass to classic",
                "value": 2,
                "row": 2,
                "written": 0
            }, {
                "tag": "classic to shelf",
                "value": 0,
                "row": 0,
                "written": 1
            }, {
                "tag": "shelf to band pass",
                "value": 1,
                "row": 1,
                "written": 2
            }, {
                "tag": "5 shows classic, writes shelf",
                "value": 5,
                "row": 0,
                "written": 1
            }];
    }
    function test_filterType(data) {
        const panel = openDeEsser();
        const pictures = ["qrc:/VODaz/FX/FXDeEsser_SwitchClassic", "qrc:/VODaz/FX/FXDeEsser_SwitchShelf", "qrc:/VODaz/FX/FXDeEsser_SwitchBandPass"];
        const button = findChild(panel, "filterTypeSwitch");
        FxPanelRig.setSlot(9, data.value);
        compare(button.selectedIndex, data.row);
        compare(button.switchModel.get(data.row).image, pictures[data.row]);
        FxPanelRig.clearWrites();
        tryVerify(() => shown(button) && button.width > 0 && !isPolishScheduled(button));
        clickCentre(button);
        compare(FxPanelRig.writes(), [{
                    "slot": 9,
                    "value": data.written
                }]);
    }

    // Lit LEDs (0 = the one labelled 20 … 8 = the green one labelled 0) for a reading in 1/256 dB.
    function test_reductionMeter_data() {
        return [{
                "tag": "0 dB",
                "gain": 0,
                "lit": [8]
            }, {
                "tag": "-3 dB",
                "gain": -768,
                "lit": [6, 7, 8]
            }, {
                "tag": "exactly -4 dB",
                "gain": -1024,
                "lit": [6, 7, 8]
            }, {
                "tag": "-25 dB",
                "gain": -6400,
                "lit": [0, 1, 2, 3, 4, 5, 6, 7, 8]
            }, {
                "tag": "just above 0.1 dB",
                "gain": 26,
                "lit": []
            }];
    }
    function test_reductionMeter(data) {
        const panel = openDeEsser();
        const meter = findChild(panel, "reductionMeter");
        compare(meter.driver, panel.holder.fxDeEsserMeterDriver);
        verify(meter.driver, "the unit has its meter");
        FxPanelRig.injectFxMeter(49, data.gain);
        tryCompare(meter.driver, "gain", data.gain);
        for (let i = 0; i < 9; ++i) {
            const colour = i === 8 ? "Green" : "Red";
            const lit = data.lit.indexOf(i) >= 0;
            compare(ledPicture(meter, i), "qrc:/VODaz/FX/DeEsser_LED_" + colour + "_Small_" + (lit ? "ON" : "Off"), "LED " + i);
        }
        const first = findChild(meter, "led0");
        compare(meter.x, 0.4124 * panel.width);
        fuzzyCompare(findChild(meter, "led3").x - first.x, 3 * 0.0201 * panel.width, 1e-6);
        fuzzyCompare(first.width, 0.0158 * panel.width, 1e-6);
    }

    function test_texts_data() {
        return [{
                "tag": "short name",
                "name": "DeEsser Hard"
            }, {
                "tag": "long name",
                "name": "A de-esser preset whose name is far too long for the strip of tape on the unit's face"
            }];
    }
    function test_texts(data) {
        const panel = openDeEsser();
        const title = findChild(panel, "title");
        const name = findChild(panel, "progNameText");
        compare(title.text, "FX-3");
        compare(name.text, panel.holder.presetNameDriver.text);
        name.text = data.name;
        for (const text of [title, name]) {
            compare(text.color, Qt.color("black"));
            compare(text.elide, Text.ElideNone);
            verify(!text.clip);
        }
        compare(title.fontSizeMode, Text.FixedSize);
        compare(title.font.pixelSize, theme.font.largePixelSize);
        compare(name.fontSizeMode, Text.Fit);
        compare(name.minimumPixelSize, theme.font.smallPixelSize);
        tryVerify(() => !isPolishScheduled(name));
        compare(name.truncated, false);
        // Written on the tape: past the region's edges rather than cut.
        compare(name.contentWidth > name.width, data.name.length > 20);
    }
}
