// The gated reverb, de-esser and bass enhancer panels made with no holder in their scope (a unit being
// torn down): they load without a warning, show their controls at rest and write nothing when handled.
import QtQuick
import QtTest
import KXTest

FxRackHarness {
    id: testCase
    name: "FxPanelsWithoutHolder"

    function test_inert_data() {
        return [{
                "tag": "gated reverb",
                "document": "FxGatedVerb",
                "knobs": ["locutControl", "predelayControl", "releaseControl", "diffusionControl"],
                "switches": ["triSwitchTop", "triSwitchMiddle"]
            }, {
                "tag": "de-esser",
                "document": "FxDeEsser",
                "knobs": ["frequencyControl", "reductionControl", "responseControl"],
                "switches": ["filterTypeSwitch"]
            }, {
                "tag": "bass enhancer",
                "document": "FxUndertone",
                "knobs": ["lfInputControl", "upperFreqCutControl"],
                "switches": ["infraBassSwitch"]
            }];
    }
    function test_inert(data) {
        verify(FxPanelRig.selectFxReturn(1));
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), 11);
        FxPanelRig.clearWrites();
        const document = Qt.createComponent("qrc:/qt/qml/VODaz/FX/" + data.document + ".qml");
        compare(document.status, Component.Ready, document.errorString());
        const panel = createTemporaryObject(document, testCase);
        verify(panel);
        compare(panel.holder, null);
        // The graph draws its minimum bar at time 0.
        const graph = findChild(panel, "gatedVerbGraph");
        if (graph)
            compare([graph.predelay, graph.attack, graph.hold, graph.release], [0, 0, 0, 0]);
        for (const name of data.knobs) {
            const knob = findChild(panel, name);
            compare([knob.driver.min, knob.driver.max, knob.driver.driver], [0, 100, null], name);
            compare(knob.driver.floatValue, 0, name);
            tryVerify(() => knob.width > 0 && !isPolishScheduled(knob));
            mousePress(knob, knob.width / 2, knob.height / 2);
            for (let d = 10; d <= 60; d += 10)
                mouseMove(knob, knob.width / 2, knob.height / 2 - d);
            mouseRelease(knob, knob.width / 2, knob.height / 2 - 60);
        }
        for (const name of data.switches) {
            const button = findChild(panel, name);
            const picture = findChild(button, "picture");
            if (picture)
                compare(picture.source.toString(), "qrc:/VODaz/FX/FXUndertone_InfraBassUp");
            else
                compare(button.selectedIndex, 0, name);
            clickCentre(button);
        }
        compare(FxPanelRig.writes(), []);
        const meter = findChild(panel, "reductionMeter");
        if (meter) {
            compare(findChild(meter, "led0").children[0].source.toString(), "");
            compare(findChild(panel, "frequencyText").text, "");
        }
    }
}
