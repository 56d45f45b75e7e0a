// The four one-knob reverbs (hall, room, plate, vocal plate) on the real rack page of a DUV return: what
// each loads, the predelay and value knobs' ranges, the stepped sub-preset knob's stops, the plate's type
// switch, the colour buttons, the places of the two odd-sized pictures, and that no gesture writes a slot
// the program does not own.
import QtQuick
import QtTest
import KXTest

FxGestureHarness {
    name: "FxDUVOneKnobReverbs"

    readonly property var members: ({
            "hall": {
                "program": 49,
                "root": "fxDuvOneKnobHallSpaces",
                "stem": "FxDUVOneKnobHallSpaces",
                "valueSlot": 61,
                "colourSlot": 62,
                "controls": ["delayrotary", "rotMouseArea", "sizeRotary", "colourCell0", "colourCell1", "colourCell2"],
                "slots": [1, 60, 61, 62]
            },
            "room": {
                "program": 47,
                "root": "fxDuvOneKnobRoomSpaces",
                "stem": "FxDUVOneKnobRoomSpaces",
                "valueSlot": 61,
                "colourSlot": -1,
                "controls": ["delayrotary", "rotMouseArea", "sizeRotary"],
                "slots": [1, 60, 61]
            },
            "plate": {
                "program": 48,
                "root": "fxDuvOneKnobPlate",
                "stem": "FxDUVOneKnobPlate",
                "valueSlot": 59,
                "colourSlot": 60,
                "controls": ["delayrotary", "typeSwitch", "sizeRotary", "colourCell0", "colourCell1", "colourCell2"],
                "slots": [1, 58, 59, 60]
            },
            "vocal plate": {
                "program": 50,
                "root": "fxDuvOneKnobPlateVocal",
                "stem": "FxDUVOneKnobPlateVocal",
                "valueSlot": 59,
                "colourSlot": 60,
                "controls": ["delayrotary", "sizeRotary", "colourCell0", "colourCell1", "colourCell2"],
                "slots": [1, 59, 60]
            }
        })

    function memberRows() {
        return Object.keys(members).map(key => Object.assign({
                        "tag": key
                    }, members[key]));
    }
    function openMember(key) {
        const member = members[key];
        verify(FxPanelRig.selectDuvReturn(1));
        const page = makePage();
        FxPanelRig.setProgram(FxPanelRig.selectedUnit(), member.program);
        FxPanelRig.fillProgramSlots();
        const panel = frontPanel(page);
        verify(panel, "the " + key + " panel is loaded");
        compare(panel.objectName, member.root);
        FxPanelRig.clearWrites();
        return panel;
    }

    function test_loading_data() {
        return memberRows();
    }
    function test_loading(data) {
        const panel = openMember(data.tag);
        compare(fxContainer.fxModel.source, data.stem);
        compare(fxContainer.fxModel.aspectRatio, 2.383285);
        compare(String(panel.uiThemeColour), "#57dec7");
        const background = findChild(panel, "background");
        compare(background.source, "qrc:/VODaz/FX/" + data.stem + "_BackgroundSmall");
        compare(background.fillMode, Image.PreserveAspectFit);
        compare(background.sourceSize.width, 1654);
        compare(background.sourceSize.height, 694);
        compare(findChild(panel, "sizeRotary").driver.driver, driverHolder.fxParamDriverList.get(data.valueSlot));
    }

    function test_everyGestureStaysInItsSlots_data() {
        return memberRows();
    }
    function test_everyGestureStaysInItsSlots(data) {
        const panel = openMember(data.tag);
        for (const name of data.controls) {
            const item = findChild(panel, name);
            verify(item, name);
            drag(item, 0.6 * item.width, -0.6 * item.width, 6);
            tap(item);
            pressAndLeave(item);
            drag(item, -2 * item.width, 2 * item.width, 12);
        }
        for (const slot of writtenSlots())
            verify(data.slots.indexOf(slot) >= 0, data.tag + " wrote slot " + slot);
        verify(writtenSlots().length > 0);
    }

    function test_predelayReadout_data() {
        return [{
                "tag": "bottom",
                "raw": 32768,
                "text": "0",
                "angle": -134
            }, {
                "tag": "middle",
                "raw": 33568,
                "text": "50",
                "angle": 0
            }, {
                "tag": "top",
                "raw": 34368,
                "text": "100",
                "angle": 134
            }];
    }
    function test_predelayReadout(data) {
        const panel = openMember("hall");
        consoleSets(1, data.raw);
        compare(findChild(panel, "delayReadout").text, data.text);
        fuzzyCompare(findChild(panel, "delayrotary").angle, data.angle, 1e-6);
    }

    function test_knobEnds_data() {
        return [{
                "tag": "hall",
                "valueSlot": 61
            }, {
                "tag": "plate",
                "valueSlot": 59
            }];
    }
    function test_knobEnds(data) {
        const panel = openMember(data.tag);
        const delay = findChild(panel, "delayrotary");
        consoleSets(1, 32768);
        drag(delay, 4 * delay.width, 0, 40);
        compare(slotValue(1), 34368);
        verify(FxPanelRig.writes().every(w => w.value <= 34368));
        const value = findChild(panel, "sizeRotary");
        consoleSets(data.valueSlot, 0);
        drag(value, 5 * value.width, 0, 40);
        compare(slotValue(data.valueSlot), 100);
        compare(findChild(panel, "valueReadout").text, "100");
        verify(FxPanelRig.writes().every(w => w.value <= 100));
    }

    // Right and up move a knob alike; a held knob shows its ring and nothing else changes.
    function test_rightAndUpAlike() {
        const panel = openMember("room");
        const value = findChild(panel, "sizeRotary");
        const ring = findChild(panel, "selectIndicatorHallSize");
        consoleSets(61, 0);
        drag(value, value.width, 0, 10);
        const right = slotValue(61);
        verify(right > 0);
        consoleSets(61, 0);
        drag(value, 0, -value.width, 10);
        compare(slotValue(61), right);
        verify(!ring.visible);
        mousePress(value, value.width / 2, value.height / 2);
        verify(ring.visible);
        mouseRelease(value, value.width / 2, value.height / 2);
        verify(!ring.visible);
    }

    // A small first move snaps the press's position to the nearest stop, which need not be the value.
    function test_subPresetStops_data() {
        return [{
                "tag": "hall, medium, small move",
                "member": "hall",
                "from": 1,
                "dx": 3,
                "dy": 0,
                "expect": 0
            }, {
                "tag": "hall, large, small move",
                "member": "hall",
                "from": 2,
                "dx": 3,
                "dy": 0,
                "expect": 2
            }, {
                "tag": "hall from 0 to raw 0.3",
                "member": "hall",
                "from": 0,
                "raw": 0.3,
                "expect": 0
            }, {
                "tag": "hall from 0 to raw 0.4",
                "member": "hall",
                "from": 0,
                "raw": 0.4,
                "expect": 1
            }, {
                "tag": "hall from 0 to raw 0.9",
                "member": "hall",
                "from": 0,
                "raw": 0.9,
                "expect": 3
            }, {
                "tag": "room, echo, small move",
                "member": "room",
                "from": 1,
                "dx": 3,
                "dy": 0,
                "expect": 0
            }, {
                "tag": "room, dark, small up",
                "member": "room",
                "from": 2,
                "dx": 0,
                "dy": -3,
                "expect": 2
            }, {
                "tag": "room, dark, small down",
                "member": "room",
                "from": 2,
                "dx": 0,
                "dy": 3,
                "expect": 1
            }];
    }
    function test_subPresetStops(data) {
        const panel = openMember(data.member);
        const area = findChild(panel, "rotMouseArea");
        consoleSets(60, data.from);
        if (data.raw !== undefined)
            drag(area, data.raw * 4 * area.width, 0, 30);
        else
            drag(area, data.dx, data.dy, 1);
        compare(slotValue(60), data.expect);
    }

    function test_subPresetPicture_data() {
        const rows = [];
        const lists = {
            "hall": ["Small", "Medium", "Large", "XXL"],
            "room": ["Ambient", "Echo", "Dark", "Bright", "Club"]
        };
        for (const member of Object.keys(lists)) {
            const names = lists[member].concat([""]);
            for (let value = 0; value < names.length; ++value)
                rows.push({
                        "tag": member + " " + value,
                        "member": member,
                        "value": value,
                        "picture": names[value] === "" ? "" : "qrc:/VODaz/FX/" + members[member].stem + "_" + names[value]
                    });
        }
        return rows;
    }
    function test_subPresetPicture(data) {
        const panel = openMember(data.member);
        consoleSets(60, data.value);
        const picture = findChild(panel, "hallTypeControl");
        compare(String(picture.source), data.picture);
        if (data.picture !== "")
            tryCompare(picture, "status", Image.Ready);
        // The drag still writes within the list.
        drag(findChild(panel, "rotMouseArea"), 5 * picture.width, 0, 30);
        compare(slotValue(60), members[data.member].stem.indexOf("Hall") >= 0 ? 3 : 4);
    }

    // The selector's names, drawn on the sub-preset picture, stay clear of the tick marks printed on the
    // panel behind it: no pixel the picture lights has a light pixel of the panel (a tick, a printed
    // title) within a few pixels, at every sub-preset of both stepped selectors.
    function test_subPresetNamesClearOfTicks_data() {
        return test_subPresetPicture_data().filter(row => row.picture !== "");
    }
    function test_subPresetNamesClearOfTicks(data) {
        const panel = openMember(data.member);
        consoleSets(60, data.value);
        const picture = laidOut(findChild(panel, "hallTypeControl"));
        tryCompare(picture, "status", Image.Ready);
        tryCompare(findChild(panel, "background"), "status", Image.Ready);
        // The same place of the window, without the picture and with it.
        picture.visible = false;
        Frame.drawn(panel);
        const back = grabImage(picture);
        picture.visible = true;
        Frame.drawn(panel);
        const front = grabImage(picture);
        const margin = 3;
        const light = c => Math.min(c.r, c.g, c.b) >= 0.43;
        const lit = (x, y) => {
            const shown = front.pixel(x, y);
            const under = back.pixel(x, y);
            return Math.max(shown.r, shown.g, shown.b) >= 0.43 && Math.max(Math.abs(shown.r - under.r), Math.abs(shown.g - under.g), Math.abs(shown.b - under.b)) > 0.15;
        };
        let litPixels = 0;
        const clashes = [];
        // Every second pixel each way: the names' strokes are wider than that.
        for (let y = 0; y < front.height; y += 2) {
            for (let x = 0; x < front.width; x += 2) {
                if (!lit(x, y))
                    continue;
                ++litPixels;
                let clash = false;
                for (let dy = -margin; dy <= margin && !clash; ++dy) {
                    for (let dx = -margin; dx <= margin && !clash; ++dx) {
                        const bx = x + dx;
                        const by = y + dy;
                        clash = bx >= 0 && by >= 0 && bx < back.width && by < back.height && light(back.pixel(bx, by));
                    }
                }
                if (clash && clashes.length < 5)
                    clashes.push([x, y]);
            }
        }
        verify(litPixels > 50, "the picture's names are drawn (" + litPixels + " pixels)");
        compare(clashes, [], "names clear of the panel's ticks");
    }

    function test_typeSwitch() {
        const panel = openMember("plate");
        const typeSwitch = findChild(panel, "typeSwitch");
        const shown = () => typeSwitch.switchModel.get(typeSwitch.selectedIndex).image;
        consoleSets(58, 0);
        compare(shown(), "qrc:/VODaz/FX/FxDUVOneKnobPlate_PlateOK_Percussive");
        tap(typeSwitch);
        compare(slotValue(58), 1);
        compare(shown(), "qrc:/VODaz/FX/FxDUVOneKnobPlate_PlateOK_Sustained");
        tap(typeSwitch);
        compare(FxPanelRig.writes().map(w => w.value), [1, 0]);
        FxPanelRig.clearWrites();
        pressAndLeave(typeSwitch);
        compare(FxPanelRig.writes(), []);
        consoleSets(58, 2);
        compare(shown(), "qrc:/VODaz/FX/FxDUVOneKnobPlate_PlateOK_Percussive");
        tap(typeSwitch);
        compare(slotValue(58), 1);
        compare(writtenSlots(), [58]);
    }

    function test_colourButtons_data() {
        const rows = [];
        for (const member of ["hall", "plate", "vocal plate"])
            for (let value = 0; value <= 3; ++value)
                rows.push({
                        "tag": member + " colour " + value,
                        "member": member,
                        "value": value
                    });
        return rows;
    }
    function test_colourButtons(data) {
        const panel = openMember(data.member);
        const member = members[data.member];
        const kind = data.member === "hall" ? "_HallOK_" : (data.member === "plate" ? "_PlateOK_" : "_VocalOK_");
        consoleSets(member.colourSlot, data.value);
        const names = ["Dark", "Natural", "Bright"];
        for (let i = 0; i < 3; ++i)
            compare(String(findChild(panel, "colourImage" + i).source), "qrc:/VODaz/FX/" + member.stem + kind + (i === data.value ? "On_" : "Off_") + names[i]);
        pressAndLeave(findChild(panel, "colourCell0"));
        compare(FxPanelRig.writes(), []);
        // A lit cell rewrites its own value, which changes nothing: press another then.
        const target = data.value === 1 ? 0 : 1;
        tap(findChild(panel, "colourCell" + target));
        compare(FxPanelRig.writes().map(w => [w.slot, w.value]), [[member.colourSlot, target]]);
        // Stacked on the vocal plate, side by side elsewhere.
        const first = findChild(panel, "colourCell0");
        const second = findChild(panel, "colourCell1");
        compare(second.y > first.y, data.member === "vocal plate");
    }

    // Scaled to the artwork's 1654 x 694, the two odd-sized pictures meet their own sizes.
    function test_geometry_data() {
        return [{
                "tag": "plate type switch",
                "member": "plate",
                "item": "typeSwitch",
                "w": 322,
                "h": 230
            }, {
                "tag": "room sub-preset",
                "member": "room",
                "item": "hallTypeControl",
                "w": 704,
                "h": 424
            }];
    }
    function test_geometry(data) {
        const panel = openMember(data.member);
        const item = laidOut(findChild(panel, data.item));
        fuzzyCompare(item.width / panel.width * 1654, data.w, 1);
        fuzzyCompare(item.height / panel.height * 694, data.h, 1);
    }
}
