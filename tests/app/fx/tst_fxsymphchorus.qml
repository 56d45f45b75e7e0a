// The symphonic chorus panel on the real rack page: its two knobs over their whole travel and nothing
// else written, and its title drawn at its natural size in the application's font on the name plate.
import QtQuick
import QtTest
import KXTest
import GuiSettingsSingleton

FxRackHarness {
    name: "FxSymphChorus"

    function openSymph() {
        verify(FxPanelRig.selectFxReturn(3));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 9);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the symphonic chorus panel is loaded");
        compare(page.fxModel.source, "FxSymphChorus");
        return panel;
    }

    function test_knobsOverTheirTravel_data() {
        return [{
                "tag": "frequency",
                "name": "frequencyRegion",
                "slot": 2
            }, {
                "tag": "depth",
                "name": "depthRegion",
                "slot": 3
            }];
    }
    function test_knobsOverTheirTravel(data) {
        const panel = openSymph();
        const knob = findChild(panel, data.name);
        FxPanelRig.clearWrites();
        dragBy(knob, 1000, 0);
        compare(slotValue(data.slot), 33088);
        dragBy(knob, -1000, 0);
        compare(slotValue(data.slot), 32784);
        // Between the ends a drag writes whole values off the grid of 16 as well.
        knob.driver.floatValue = 0.5;
        compare(slotValue(data.slot), 32936);
        const writes = FxPanelRig.writes();
        verify(writes.length > 2);
        verify(writes.every(w => w.slot === data.slot), JSON.stringify(writes));
    }

    function test_texts() {
        const panel = openSymph();
        const region = findChild(panel, "titleRegion");
        const title = findChild(panel, "title");
        compare(title.text, "FX-3");
        compare(title.font.family, GuiSettings.fontSettings.normalFamily);
        compare(title.font.pixelSize, GuiSettings.fontSettings.normalPixelSize);
        compare(title.color, Qt.color("black"));
        compare(title.elide, Text.ElideNone);
        compare(title.fontSizeMode, Text.FixedSize);
        // Natural size, centred on the region's centre.
        compare(title.width, title.implicitWidth);
        // Centring keeps the text on whole pixels.
        fuzzyCompare(title.x + title.width / 2, region.width / 2, 0.5);
        fuzzyCompare(title.y + title.height / 2, region.height / 2, 0.5);
        fuzzyCompare(region.x, 0.7243 * panel.width, 1e-9);
        fuzzyCompare(region.height, 0.3326 * panel.height, 1e-9);
        const name = findChild(panel, "progNameRegion");
        compare(name.color, Qt.color("lime"));
        compare(name.elide, Text.ElideMiddle);
        compare(name.fontSizeMode, Text.Fit);
        compare(name.minimumPixelSize, theme.font.smallerThanNormalPixelSize);
        compare(panel.color, undefined, "the root is a plain item");
    }

    // The program's slots as the panel reads them: [slot, min, max].
    function test_slotBounds() {
        const panel = openSymph();
        for (const row of [[0, 0, 0], [1, 0, 0], [2, 32784, 33088], [3, 32784, 33088], [4, 32768, 33088], [5, 32768, 32784], [6, 0, 0], [8, 32784, 33088], [9, 32768, 37888], [10, 0, 0], [11, 32784, 33088]]) {
            compare(panel.holder.fxParamMin(row[0]), row[1], "min of slot " + row[0]);
            compare(panel.holder.fxParamMax(row[0]), row[2], "max of slot " + row[0]);
        }
    }
}
