// The spaces reverb panel on the real rack page of a DUV return running the program: its frame (fit,
// pictures, tabs, the page kept across panels and units, presses that stop at the panel), the width/length
// link, and the quick setup with its popups in the real popup host, its writes, marks and bad type values.
import QtQuick
import QtTest
import VODaz.FX
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import KXTest
import "../qml"

FxGestureHarness {
    id: testCase
    name: "FxDUVSpaces"

    readonly property string prefix: "qrc:/VODaz/FX/"
    readonly property int program: 28

    function offset(n) {
        return ConnectionInterface.unitsHelper.fxToOffset(n);
    }
    function openSpaces(properties) {
        // The popups open in the main window's host, which takes presses only while shown.
        mainWindow.visible = true;
        FxSessionPersistentData.spacesReverbSelectedPage = 0;
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage(properties);
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), program);
        FxPanelRig.fillProgramSlots();
        // The fill changed the values under the panel, which marks its menus: a new panel starts unmarked.
        const panel = reload(page);
        verify(panel, "the spaces panel is loaded");
        compare(panel.objectName, "duvSpaces");
        FxPanelRig.clearWrites();
        return panel;
    }
    function data(panel) {
        return findChild(panel, "spacesData");
    }
    function reload(page) {
        const toggle = findChild(page, "fxPanelSideToggle");
        toggle.isToggledUp = false;
        toggle.isToggledUp = true;
        verify(frontPanel(page));
        return frontPanel(page);
    }
    function pressAt(panel, fx, fy) {
        laidOut(panel);
        mouseClick(panel, fx * panel.width, fy * panel.height);
    }
    function openPopups(name) {
        return popupMgr.popups().filter(popup => popup.object && popup.object.objectName === name);
    }
    function openMenu(panel, menu) {
        tap(findChild(panel, menu + "Selector"));
        compare(openPopups(menu + "Popup").length, 1, "the " + menu + " popup is open");
        return laidOut(findChild(openPopups(menu + "Popup")[0].object, "commonPopup"));
    }
    function waitClosed(menu) {
        tryVerify(() => openPopups(menu + "Popup").length === 0, 5000, "the popup has closed");
    }
    function clickIn(item) {
        laidOut(item);
        const point = item.mapToItem(mainWindow.contentItem, item.width / 2, item.height / 2);
        mouseClick(mainWindow.contentItem, point.x, point.y);
    }
    function markedRows(popup) {
        const rows = findChild(popup, "rows");
        const marked = [];
        for (let i = 0; i < rows.count; ++i) {
            if (Qt.colorEqual(rows.itemAt(i).children[0].border.color, "#e2b116"))
                marked.push(i);
        }
        return marked;
    }
    // Marks the row and presses Apply, as a person does.
    function applyRow(panel, menu, row) {
        const popup = openMenu(panel, menu);
        clickIn(findChild(popup, "rows").itemAt(row));
        compare(markedRows(popup), [row]);
        clickIn(findChild(popup, "confirmButton"));
        waitClosed(menu);
    }
    function selectorText(panel, menu) {
        return findChild(findChild(panel, menu + "Selector"), "selectorText");
    }

    // The program's bounds as the panel's tables read them.
    function test_slotBounds() {
        const panel = openSpaces();
        for (const row of [[0, 32784, 32896], [15, 29790, 46343], [16, 32784, 33248], [17, 32784, 33328], [55, 32768, 32928], [58, 32768, 32928], [59, 32768, 32784]])
            compare([panel.holder.fxParamMin(row[0]), panel.holder.fxParamMax(row[0])], [row[1], row[2]], "slot " + row[0]);
    }

    function test_frame() {
        const panel = openSpaces();
        const page = fxContainer;
        compare(panel.width, findChild(page, "fxPanelLoader").width);
        compare(panel.height, findChild(page, "fxPanelLoader").height);
        const background = findChild(panel, "background");
        const pages = ["Home", "Space", "Echoes", "Texture", "EQ"];
        const places = ["homePage", "spacePage", "echoesPage", "texturePage", "eqPage"];
        // Tab presses, overlaps included: the later tab takes them.
        for (const press of [[0.37, 1], [0.30, 0], [0.50, 2], [0.67, 3], [0.83, 4], [0.2200, 0], [0.3800, 1], [0.5200, 2], [0.6700, 3], [0.9900, 4]]) {
            pressAt(panel, press[0], 0.05);
            compare(FxSessionPersistentData.spacesReverbSelectedPage, press[1], "press at x " + press[0]);
            compare(panel.pageCachedIndex, press[1]);
            compare(background.source, prefix + "FxDUVSpaces_" + pages[press[1]] + "_BG");
            tryCompare(background, "status", Image.Ready);
            compare(background.sourceSize, Qt.size(1564, 680));
            compare(places.map(name => findChild(panel, name).visible), places.map((name, p) => p === press[1]));
        }
        compare(FxPanelRig.writes(), [], "tabs write nothing to the unit");
    }

    // The page lives in the session store: a new panel and another unit running the program show it.
    function test_pageSurvives() {
        const first = openSpaces();
        pressAt(first, 0.70, 0.05);
        const panel = reload(fxContainer);
        verify(panel !== first);
        compare(panel.pageCachedIndex, 3);
        FxPanelRig.recall({
                "programs": [[FxPanelRig.selectedUnit() + 1, program]]
            });
        verify(FxPanelRig.selectDuvReturn(2));
        compare(fxContainer.fxModel.source, "FxDUVSpaces");
        compare(frontPanel(fxContainer).pageCachedIndex, 3);
        compare(findChild(frontPanel(fxContainer), "background").source, prefix + "FxDUVSpaces_Texture_BG");
    }

    // A press anywhere on the panel stops there, never reaching what lies under it.
    function test_pressesStopAtPanel() {
        const panel = openSpaces();
        const below = createTemporaryQmlObject("import QtQuick; MouseArea { anchors.fill: parent; z: -1; property int presses: 0; onPressed: presses++ }", panel.parent);
        for (const point of [[0.5, 0.9], [0.1, 0.05], [0.95, 0.5]]) {
            pressAt(panel, point[0], point[1]);
            touchEvent(panel).press(0, panel, point[0] * panel.width, point[1] * panel.height).commit().release(0, panel, point[0] * panel.width, point[1] * panel.height).commit();
        }
        compare(below.presses, 0);
        compare(FxPanelRig.writes(), []);
    }

    // Each step: the side moved ("width"/"length"), its new position, then the positions expected. The
    // gesture starts as a rotary's press does: the source set and the ratio taken.
    function test_link_data() {
        const width = 1 / 464;
        const length = 1 / 544;
        return [{
                "tag": "width at zero when pressed",
                "link": true,
                "start": [0, 0.4],
                "source": FxDUVSpaces.WIDTH,
                "steps": [["width", 0.1, 0.1, 0.4], ["width", 0.2, 0.2, 0.8]],
                "ratio": 4,
                "tolerance": 0.02
            }, {
                "tag": "length at zero: width alone",
                "link": true,
                "start": [0.5, 0],
                "source": FxDUVSpaces.WIDTH,
                "steps": [["width", 0.7, 0.7, 0], ["width", 0.2, 0.2, 0]],
                "ratio": 0,
                "tolerance": width
            }, {
                "tag": "ratio 2, clamped and back",
                "link": true,
                "start": [0.3, 0.6],
                "source": FxDUVSpaces.WIDTH,
                "steps": [["width", 0.7, 0.7, 1.0], ["width", 0.4, 0.4, 0.8]],
                "ratio": 2,
                "tolerance": 0.01
            }, {
                "tag": "length drives width",
                "link": true,
                "start": [0.4, 0.2],
                "source": FxDUVSpaces.LENGTH,
                "steps": [["length", 0.3, 0.6, 0.3], ["length", 0.6, 1.0, 0.6]],
                "ratio": 0.5,
                "tolerance": 0.01
            }, {
                "tag": "link off",
                "link": false,
                "start": [0.3, 0.6],
                "source": FxDUVSpaces.WIDTH,
                "steps": [["width", 0.7, 0.7, 0.6]],
                "ratio": 0,
                "tolerance": length
            }, {
                "tag": "no rotary held: the console's own slot only",
                "link": true,
                "start": [0.3, 0.6],
                "source": FxDUVSpaces.NONE,
                "steps": [["console", 33100, 0.3, 316 / 544], ["width", 0.5, 0.5, 316 / 544]],
                "ratio": 2,
                "tolerance": length
            }];
    }
    function test_link(data) {
        const panel = openSpaces();
        const spaces = testCase.data(panel);
        panel.setWidth(data.start[0]);
        panel.setLength(data.start[1]);
        consoleSets(59, data.link ? 32784 : 32768);
        compare(panel.isLinkOn(), data.link);
        panel.linkSource = data.source;
        panel.getLinkRatio();
        for (const step of data.steps) {
            if (step[0] === "console")
                consoleSets(17, step[1]);
            else if (step[0] === "width")
                panel.setWidth(step[1]);
            else
                panel.setLength(step[1]);
            const width = spaces.widthDriver.floatValue;
            const length = spaces.lengthDriver.floatValue;
            fuzzyCompare(width, step[2], data.tolerance, data.tag + " width after " + step);
            fuzzyCompare(length, step[3], data.tolerance, data.tag + " length after " + step);
            // The follower sits within one of its raw steps of the leader times the ratio in force.
            if (panel.linkRatio !== 0 && step[0] === "width" && data.source === FxDUVSpaces.WIDTH)
                fuzzyCompare(length, panel.clamp(width * panel.linkRatio, 0, 1), 1 / 544, "length follows");
            if (panel.linkRatio !== 0 && step[0] === "length" && data.source === FxDUVSpaces.LENGTH)
                fuzzyCompare(width, panel.clamp(length / panel.linkRatio, 0, 1), 1 / 464, "width follows");
        }
        fuzzyCompare(panel.linkRatio, data.ratio, 0.1, "the ratio in force");
        verify(!panel.linkGuard);
        const slots = writtenSlots().filter(slot => slot !== 16 && slot !== 17);
        compare(slots, [], "only width and length are written");
    }

    // Any change of the link switch takes the ratio anew; the link button's order (write, then clear the
    // ratio when now on) leaves it 0 either way; without translators nothing happens.
    function test_linkSwitch() {
        const panel = openSpaces();
        const spaces = data(panel);
        panel.setWidth(0.5);
        panel.setLength(0.25);
        consoleSets(59, 32784);
        fuzzyCompare(panel.linkRatio, 0.5, 0.01, "a link switched on from the console takes the ratio");
        for (const position of [0, 1, 0, 1]) {
            const wasOn = panel.isLinkOn();
            spaces.linkDriver.floatValue = wasOn ? 0 : 1;
            if (panel.isLinkOn())
                panel.linkRatio = 0;
            else
                panel.getLinkRatio();
            compare(panel.linkRatio, 0, "after switching to " + position);
            compare(panel.holder.fxParamDriverList.get(59).value, position ? 32784 : 32768);
        }
        consoleSets(59, 32768);
        compare(panel.linkRatio, 0, "a link switched off from the console clears the ratio");
    }

    // The value lists follow the index lists on the selected unit; the tables hold the stored settings.
    function test_tables() {
        const panel = openSpaces();
        const spaces = data(panel);
        compare(spaces.quickSetupSpaceDefaultValues, [[15, 27, 1, 65, 45, -158, -211, -12, 78, 431], [22, 30, 1, 44, 20, -115, -276, -192, 28, 344], [15, 30, 1, 52, 20, -187, -238, -224, 26, 336], [12, 31, 2, 20, 20, -214, -155, -108, 36, 295], [10, 18, 3, 15, 20, -320, -140, -160, 0, 245], [7, 20, 7, 35, 20, -126, -160, -171, 20, 273], [4, 7, 3, 80, 20, -52, -128, -188, 0, 186], [4, 8, 3, 15, 20, -248, -137, -320, 0, 169], [7, 7, 8, 16, 52, -33, -212, -192, 12, 1]]);
        compare(spaces.quickSetupEchoesDefaultValues, [[27, 60, 82, 32, 54, 90, -132, -96, -107, -185, -107, -96, 1, 1, 1, 1, 1, 1, 0], [14, 24, 34, 28, 46, 66, -72, -160, -80, -72, -43, -107, 1, 1, 1, 1, 1, 1, 1], [60, 82, 3, 52, 90, 3, -96, -107, -640, -107, -96, -640, 1, 1, 0, 1, 1, 0, 1], [46, 64, 3, 60, 16, 3, -96, -64, -640, -64, -96, -640, 1, 1, 0, 1, 1, 0, 1], [110, 80, 3, 72, 101, 3, -304, -80, -640, -176, -160, -640, 1, 1, 0, 1, 1, 0, 1]]);
        compare(spaces.quickSetupTextureDefaultValues, [[30, 0, 1, 3, 0, 10, 25], [50, 1, 3, 8, 40, 0, 0], [60, 1, 6, 8, 60, 30, 40], [100, 8, 5, 2, 80, 70, 40], [100, 8, 8, 8, 100, 10, 0]]);
        compare(spaces.quickSetupEQDefaultValues, [[-1019, -96, 1, 927, -192, 2, 927, -192, 2, 1239, -144, -1379, 0, 1, 879, 0, 2], [-313, -96, 1, 1374, -32, 3, 1315, 0, 3, 663, 32, -324, 0, 1, 1379, -32, 3], [-313, -96, 1, 947, -96, 1, 1188, -32, 3, 250, 0, -902, 0, 1, 1141, -96, 1], [-803, -96, 1, 1371, -96, 1, 1342, -96, 1, 246, 0, -902, 0, 1, 1467, 0, 1]]);
        const lists = [["quickSetupSpaceValueDrivers", "quickSetupSpaceValueDriverIndexs", 10], ["quickSetupEchoesValueDrivers", "quickSetupEchoesValueDriverIndexs", 19], ["quickSetupTextureValueDrivers", "quickSetupTextureValueDriverIndexs", 7], ["quickSetupEQValueDrivers", "quickSetupEQValueDriverIndexs", 17]];
        for (const list of lists) {
            compare(spaces[list[0]].length, list[2], list[0]);
            spaces[list[1]].forEach((index, place) => verify(spaces[list[0]][place] === panel.holder.fxParamDriverList.get(index), list[0] + " " + place));
        }
        compare([spaces.c_NUMBER_OF_SPACE_TYPES, spaces.c_NUMBER_OF_ECHOES_TYPES, spaces.c_NUMBER_OF_TEXTURE_TYPES, spaces.c_NUMBER_OF_EQ_TYPES], [9, 5, 5, 4]);
        // Picture lists answer only for their types.
        compare([panel.typePicture(panel.outputHFImages, 0), panel.typePicture(panel.outputHFImages, 3), panel.typePicture(panel.outputHFImages, 4)], ["", prefix + "FxDUVSpaces_Output_HF", ""]);
    }

    // A property, not a child: this file's data() hides the default property that takes children.
    property PopupEscapeWalker escapeWalker: PopupEscapeWalker {
        test: testCase
        window: testCase.mainWindow
    }
    // Escape leaves each quick-setup list as its close tab does, writing nothing.
    function test_escapeClosesPopups_data() {
        return [["space", 0], ["echoes", 0], ["texture", 0], ["eq", 0], ["reflection", 1]].map(row => ({
                        "tag": row[0],
                        "menu": row[0],
                        "page": row[1]
                    }));
    }
    function test_escapeClosesPopups(data) {
        const panel = openSpaces();
        FxSessionPersistentData.spacesReverbSelectedPage = data.page;
        escapeWalker.check("commonPopup", () => tap(findChild(panel, data.menu + "Selector")));
        compare(FxPanelRig.writes().length, 0, "nothing written");
    }

    // Where the selectors lie, on which page they show and take presses, and the popup each opens.
    function test_selectors_data() {
        return [["space", 0.0370, 0.3571, 0.1211, 0.1643, 0.0476, 0, "Space"], ["echoes", 0.2238, 0.3571, 0.1211, 0.1643, 0.0476, 0, "Echoes"], ["texture", 0.4107, 0.3571, 0.1211, 0.1643, 0.0476, 0, "Texture"], ["eq", 0.5975, 0.3571, 0.1211, 0.1643, 0.0476, 0, "EQ"], ["reflection", 0.0329, 0.3381, 0.1581, 0.2012, 0.0952, 1, "Reflection Model"]].map(row => ({
                        "tag": row[0],
                        "menu": row[0],
                        "x": row[1],
                        "y": row[2],
                        "textWidth": row[3],
                        "width": row[4],
                        "height": row[5],
                        "page": row[6],
                        "title": row[7]
                    }));
    }
    function test_selectors(data) {
        const panel = openSpaces();
        const area = findChild(panel, data.menu + "Selector");
        const text = selectorText(panel, data.menu);
        for (let page = 0; page < 5; ++page) {
            FxSessionPersistentData.spacesReverbSelectedPage = page;
            const origin = area.mapToItem(panel, 0, 0);
            fuzzyCompare(origin.x, data.x * panel.width, 0.5);
            fuzzyCompare(origin.y, data.y * panel.height, 0.5);
            fuzzyCompare(area.width, data.width * panel.width, 0.5);
            fuzzyCompare(area.height, data.height * panel.height, 0.5);
            fuzzyCompare(text.width, data.textWidth * panel.width, 0.5);
            compare([shown(text), area.enabled], [page === data.page, page === data.page], "page " + page);
        }
        FxSessionPersistentData.spacesReverbSelectedPage = (data.page + 1) % 5;
        mouseClick(panel, (data.x + 0.02) * panel.width, (data.y + 0.02) * panel.height);
        compare(openPopups(data.menu + "Popup").length, 0, "another page opens nothing");
        FxSessionPersistentData.spacesReverbSelectedPage = data.page;
        compare(text.color, "#57dec7");
        compare(text.font.pixelSize, GuiSettings.fontSettings.smallPixelSize);
        const popup = openMenu(panel, data.menu);
        compare(findChild(popup, "titleText").text, data.title);
        compare(popup.confirmButtonText, "Apply");
        compare(markedRows(popup), [0], "the unit's row is marked");
        clickIn(findChild(popup, "closeTab"));
        waitClosed(data.menu);
        compare(FxPanelRig.writes(), [], "opening and closing writes nothing");
    }

    // Type values with and without a row: the text, the marked row, and Apply without a row.
    function test_typeValues_data() {
        return [{
                "tag": "space 9",
                "menu": "space",
                "slot": 55,
                "n": 9,
                "text": ""
            }, {
                "tag": "space 10",
                "menu": "space",
                "slot": 55,
                "n": 10,
                "text": ""
            }, {
                "tag": "space -1",
                "menu": "space",
                "slot": 55,
                "n": -1,
                "text": "Massive Space",
                "row": 0
            }, {
                "tag": "echoes 5",
                "menu": "echoes",
                "slot": 56,
                "n": 5,
                "text": ""
            }, {
                "tag": "texture 2",
                "menu": "texture",
                "slot": 57,
                "n": 2,
                "text": "Bloom",
                "row": 2
            }, {
                "tag": "eq 4",
                "menu": "eq",
                "slot": 58,
                "n": 4,
                "text": ""
            }, {
                "tag": "reflection 5",
                "menu": "reflection",
                "slot": 0,
                "n": 5,
                "text": "Classic Medium",
                "row": 5
            }, {
                "tag": "reflection 6",
                "menu": "reflection",
                "slot": 0,
                "n": 6,
                "text": "Classic Large",
                "row": 4
            }, {
                "tag": "reflection 0",
                "menu": "reflection",
                "slot": 0,
                "n": 0,
                "text": "Large Hall",
                "row": 0
            }, {
                "tag": "reflection 9",
                "menu": "reflection",
                "slot": 0,
                "n": 9,
                "text": ""
            }];
    }
    function test_typeValues(data) {
        const panel = openSpaces();
        if (data.menu === "reflection")
            FxSessionPersistentData.spacesReverbSelectedPage = 1;
        consoleSets(data.slot, offset(data.n));
        const text = selectorText(panel, data.menu);
        compare(text.text, data.text);
        compare(text.opacity, 1.0);
        const popup = openMenu(panel, data.menu);
        compare(markedRows(popup), data.row === undefined ? [] : [data.row]);
        clickIn(findChild(popup, "confirmButton"));
        if (data.row === undefined) {
            compare(openPopups(data.menu + "Popup").length, 1, "Apply without a row stays open");
            clickIn(findChild(popup, "closeTab"));
        }
        waitClosed(data.menu);
        // Applying the row already shown writes its values again, which the drivers already hold or not.
        if (data.row === undefined)
            compare(FxPanelRig.writes(), [], "nothing is written");
    }

    function test_reflectionApply_data() {
        return [{
                "tag": "Classic Large",
                "row": 4,
                "value": 32864
            }, {
                "tag": "Classic Medium",
                "row": 5,
                "value": 32848
            }, {
                "tag": "Room",
                "row": 3,
                "value": 32832
            }];
    }
    function test_reflectionApply(data) {
        const panel = openSpaces();
        FxSessionPersistentData.spacesReverbSelectedPage = 1;
        applyRow(panel, "reflection", data.row);
        compare(FxPanelRig.writes(), [{
                    "slot": 0,
                    "value": data.value
                }]);
        compare(selectorText(panel, "reflection").text, data.tag);
    }

    // Apply writes the type first, then the row in list order; the name is unmarked afterwards, marked
    // at half opacity while a value has left the row, and unmarked again once it is back.
    function test_apply_data() {
        return [{
                "tag": "Massive Space",
                "menu": "space",
                "row": 0,
                "typeSlot": 55,
                "values": [[16, 33008], [17, 33200], [0, 32784], [47, 33808], [7, 33488], [20, 30240], [21, 29392], [33, 32576], [1, 34016], [15, 39664]],
                "nudge": 15
            }, {
                "tag": "Flat",
                "menu": "eq",
                "row": 3,
                "typeSlot": 58,
                "values": [[9, 19920], [10, 31232], [31, 32784], [18, 54704], [19, 31232], [32, 32784], [11, 54240], [12, 31232], [30, 32784], [13, 36704], [14, 32768], [24, 18336], [28, 32768], [26, 32784], [25, 56240], [29, 32768], [27, 32784]],
                "nudge": 14
            }, {
                "tag": "Large Slap",
                "menu": "echoes",
                "row": 4,
                "typeSlot": 56,
                "values": [[34, offset(110)], [36, offset(80)], [38, offset(3)], [40, offset(72)], [42, offset(101)], [44, offset(3)], [35, offset(-304)], [37, offset(-80)], [39, offset(-640)], [41, offset(-176)], [43, offset(-160)], [45, offset(-640)], [49, offset(1)], [50, offset(1)], [51, offset(0)], [52, offset(1)], [53, offset(1)], [54, offset(0)], [48, offset(1)]],
                "nudge": 48
            }, {
                "tag": "Reflective",
                "menu": "texture",
                "row": 4,
                "typeSlot": 57,
                "values": [[3, offset(100)], [4, offset(8)], [5, offset(8)], [6, offset(8)], [2, offset(100)], [23, offset(10)], [22, offset(0)]],
                "nudge": 22
            }];
    }
    function test_apply(data) {
        const panel = openSpaces();
        // Every value away from the row and another type, so that each write shows.
        for (const value of data.values)
            consoleSets(value[0], value[1] + 32);
        consoleSets(data.typeSlot, offset(data.row === 0 ? 1 : 0));
        applyRow(panel, data.menu, data.row);
        const writes = FxPanelRig.writes();
        compare(writes[0], {
                "slot": data.typeSlot,
                "value": offset(data.row)
            }, "the type is written first");
        compare(writes.slice(1), data.values.map(value => ({
                            "slot": value[0],
                            "value": value[1]
                        })), "then the row in list order");
        const text = selectorText(panel, data.menu);
        compare([text.text, text.opacity], [data.tag, 1.0]);
        const nudged = data.values.find(value => value[0] === data.nudge)[1];
        consoleSets(data.nudge, nudged + 16);
        compare([text.text, text.opacity], [data.tag + "*", 0.5]);
        // A type change alone keeps the mark; the text follows the type.
        consoleSets(data.typeSlot, offset(data.row === 0 ? 1 : 0));
        compare(text.text.endsWith("*"), true);
        compare(text.opacity, 0.5);
        consoleSets(data.typeSlot, offset(data.row));
        consoleSets(data.nudge, nudged);
        compare([text.text, text.opacity], [data.tag, 1.0]);
        TestConsole.runTicks();
        verify(FxPanelRig.sent().length > 0, "the values go to the console");
    }

    // Applying a space type moves width and length directly; the link does not act on those writes.
    function test_applySpaceWithLink() {
        const panel = openSpaces();
        consoleSets(59, 32784);
        consoleSets(55, offset(1));
        applyRow(panel, "space", 0);
        compare([slotValue(16), slotValue(17)], [33008, 33200]);
        compare(panel.linkSource, FxDUVSpaces.NONE);
    }

    // A new panel starts unmarked even where the values differ; reloads leave no connection behind.
    function test_reloads() {
        let panel = openSpaces();
        consoleSets(57, offset(1));
        compare(selectorText(panel, "texture").text, "Neutral", "fill leaves the values off the row");
        for (let i = 0; i < 5; ++i)
            panel = reload(fxContainer);
        compare(panel.quickSetupTextureDirty, false);
        const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"quickSetupTextureDirtyChanged\" }", testCase);
        spy.target = panel;
        consoleSets(3, offset(40));
        compare(spy.count, 1);
        compare(selectorText(panel, "texture").text, "Neutral*");
    }

    // A show recall closes an open popup; the panel and the unit stay as they were.
    function test_showRecallClosesPopup() {
        const panel = openSpaces();
        openMenu(panel, "eq");
        ShowFeed.recallStarted();
        waitClosed("eq");
        ShowFeed.recallDone();
        compare(FxPanelRig.writes(), []);
    }

    // Another unit running the program keeps the panel, whose drivers then serve that unit.
    function test_otherUnitKeepsPanel() {
        const panel = openSpaces();
        const first = FxPanelRig.selectedUnit();
        FxPanelRig.recall({
                "programs": [[first + 1, program]]
            });
        verify(FxPanelRig.selectDuvReturn(2));
        verify(frontPanel(fxContainer) === panel);
        verify(data(panel).quickSetupSpaceValueDrivers[0] === panel.holder.fxParamDriverList.get(16));
        consoleSets(55, offset(1));
        applyRow(panel, "space", 0);
        compare(FxPanelRig.selectedUnit(), first + 1);
        compare(slotValue(16), 33008);
    }
}
