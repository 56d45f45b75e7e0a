// The FX panels' pictures stay decoded between makings: a panel made again (its program shown again, its
// side toggled back) decodes none of its pictures anew, and what is kept for that stays within its bound
// however many programs are met.
import QtQuick
import QtTest
import VODaz
import FxPicturesSingleton
import KXTest

FxRackHarness {
    name: "FxPictures"

    readonly property string picturePrefix: "qrc:/VODaz/FX/"
    readonly property var classicPrograms: [2, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 21, 22, 23]
    readonly property var duvPrograms: [28, 29, 30, 34, 35, 36, 40, 42, 43, 46, 47, 48, 49, 50]

    function init() {
        WarningCheck.failOnWarnings();
        mainPage.refusals = [];
        FxPictures.clear();
    }
    function cleanup() {
        PictureDecodes.stop();
    }

    function select(duv) {
        verify(duv ? FxPanelRig.selectDuvReturn(1) : FxPanelRig.selectFxReturn(1));
    }
    function showProgram(page, program) {
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        verify(frontPanel(page), "program " + program + " shows a panel");
    }
    function showSide(page, front) {
        findChild(page, "fxPanelSideToggle").isToggledUp = front;
        if (front)
            verify(frontPanel(page), "the front panel is made again");
        else
            tryVerify(() => [findChild(page, "fxBackPanelLoader"), findChild(page, "duvBackPanelLoader")].some(loader => loader.active && loader.status === Loader.Ready), 5000, "a back panel shows");
    }
    function fxDecodes(decodes) {
        return decodes.filter(url => url.startsWith(picturePrefix));
    }

    // Each panel is met once (its front, the back panel, another program), then met again: the second
    // meeting decodes nothing, though each front panel is made anew.
    function test_madeAgainDecodesNothing_data() {
        return [{
                "tag": "classic 2 then 6",
                "duv": false,
                "program": 2,
                "other": 6
            }, {
                "tag": "classic 13 then 18",
                "duv": false,
                "program": 13,
                "other": 18
            }, {
                "tag": "DUV 43 then 30",
                "duv": true,
                "program": 43,
                "other": 30
            }, {
                "tag": "DUV 28 then 36",
                "duv": true,
                "program": 28,
                "other": 36
            }];
    }
    function test_madeAgainDecodesNothing(data) {
        select(data.duv);
        const page = makePage();
        showProgram(page, data.program);
        showSide(page, false);
        showSide(page, true);
        showProgram(page, data.other);
        PictureDecodes.start();
        const first = frontPanel(page);
        showProgram(page, data.program);
        showSide(page, false);
        showSide(page, true);
        verify(frontPanel(page) !== first, "the front panel is made anew");
        showProgram(page, data.other);
        compare(fxDecodes(PictureDecodes.stop()), [], "pictures decoded again");
    }

    // Every program of both kinds in turn: the pictures kept never take more than the bound, and it is
    // reached (more is met than it holds).
    function test_bound() {
        verify(FxPictures.boundBytes > 0);
        let most = 0;
        for (const duv of [false, true]) {
            select(duv);
            const page = makePage();
            for (const program of duv ? duvPrograms : classicPrograms) {
                showProgram(page, program);
                verify(FxPictures.keptBytes <= FxPictures.boundBytes, "program " + program + ": " + FxPictures.keptBytes + " bytes kept");
                most = Math.max(most, FxPictures.keptBytes);
            }
        }
        verify(most > FxPictures.boundBytes * 3 / 4, "the bound is reached: " + most);
    }
}
