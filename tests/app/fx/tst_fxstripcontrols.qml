// The strips below the rack in the extended view: the insert strip and the mix-return strip on the real
// page, fed by routings applied through the real back-panel driver, with the real channels, meters, mute and
// PAFL keys and the permission items online.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest

FxRackHarness {
    id: testCase
    name: "FxStripControls"

    // The row of a type model whose text is given.
    function rowOf(model, text) {
        for (let i = 0; i < model.items.count; ++i) {
            if (model.items.get(i).buttonText === text)
                return i;
        }
        return -1;
    }
    // Applies a routing as the back panel would (mode, type by its text, channel row) and returns the strip.
    function applyRouting(select, number, mode, typeText, channelRow) {
        verify(select === "duv" ? FxPanelRig.selectDuvReturn(number) : FxPanelRig.selectFxReturn(number));
        FxPanelRig.recall({
                "routes": [[FxPanelRig.selectedUnit(), 0, 0]]
            });
        const page = makePage({
                "state": "extended"
            });
        const driver = page.driverHolder.fxBackPanelDriver;
        driver.setRouteMode(mode);
        const types = mode === 1 ? driver.insertTypeModel : driver.directOutModel;
        const row = rowOf(types, typeText);
        verify(row >= 0, typeText + " is offered");
        if (mode === 1)
            driver.setInsertSourceTypeIndex(row);
        else
            driver.setDirectOutSourceTypeIndex(row);
        if (channelRow !== undefined) {
            verify(channelRow < driver.channelModel.items.count, "the console has the channel");
            driver.setSourceModelIndex(channelRow);
        }
        driver.applyChanges();
        verify(driver.sourceChannel, "a source is applied");
        const loader = findChild(page, mode === 1 ? "fxInsertControlsLoader" : "fxMixReturnControlsLoader");
        tryVerify(() => loader.status === Loader.Ready, 5000, "the strip is made");
        settle(loader.item);
        return loader.item;
    }
    function centreOf(meter) {
        return meter.x + meter.width / 2 - meter.parent.width / 2;
    }

    function test_insertMeters_data() {
        return [{
                "tag": "mono input",
                "type": "Input",
                "row": 0,
                "stereo": false
            }, {
                "tag": "stereo main",
                "type": "Main",
                "stereo": true
            }];
    }
    function test_insertMeters(data) {
        const strip = applyRouting("fx", 1, 1, data.type, data.row);
        const source = strip.sourceChannel;
        compare(source.isStereo, data.stereo);
        const name = source.channelName !== "" ? source.channelName : source.designator;
        compare(findChild(strip, "leftPanel").title, "Insert Send - " + name);
        compare(findChild(strip, "middlePanel").title, "PEQ");
        compare(findChild(strip, "returnPanel").title, "Insert Return - " + name);
        const spacing = 0.6 * strip.meterWidth;
        for (const side of ["fxSendMeter", "fxRetMeter"]) {
            const left = findChild(strip, side + "Left");
            const right = findChild(strip, side + "Right");
            compare(right.visible, data.stereo, side);
            compare(centreOf(left), data.stereo ? -spacing : 0, side + " left");
            if (data.stereo)
                compare(centreOf(right), spacing, side + " right");
        }
        const channel = strip.returnChannel;
        compare(findChild(strip, "fxSendMeterLeft").driver, data.stereo ? source.leftMeterDriver : source.meterDriver);
        compare(findChild(strip, "fxRetMeterLeft").driver, data.stereo ? channel.leftMeterDriver : channel.meterDriver);
        compare(findChild(strip, "fxSendMeterRight").driver, source.rightMeterDriver);
    }

    function test_insertSwitchAndBlockers() {
        const strip = applyRouting("fx", 1, 1, "Input", 0);
        const insert = findChild(strip, "insertIn");
        insert.driver.value = 0;
        compare(insert.text, "In");
        verify(insert.on);
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_FX_PARAMS]);
        clickCentre(insert);
        compare(insert.driver.value, 1, "the insert switch is the channel's, not the FX unit's");
        compare(insert.text, "Out");
        verify(!insert.on);
        compare(mainPage.refusals, []);
        const peq = findChild(strip, "fxRetPeqInButton");
        const peqBefore = peq.driver.value;
        const dry = findChild(strip, "dryControl");
        const dryBefore = dry.driver.value;
        for (const name of ["fxRetPeqInButton", "dryControl", "wetControl"])
            clickCentre(findChild(strip, name));
        dragBy(dry, 60, 0);
        compare(mainPage.refusals.length, 4);
        compare(peq.driver.value, peqBefore);
        compare(dry.driver.value, dryBefore);
    }

    function test_insertLevels() {
        const strip = applyRouting("fx", 1, 1, "Input", 0);
        const dry = findChild(strip, "dryControl");
        const holder = fxContainer.driverHolder;
        compare(dry.driver, holder.dryLevelDriver);
        compare(findChild(strip, "wetControl").driver, holder.wetLevelDriver);
        compare(dry.valueMin, dry.driver.min());
        compare(dry.valueMax, dry.driver.max());
        verify(dry.sendZeroOnMin);
        compare(dry.text, ConnectionInterface.unitsHelper.getStringForValue(dry.driver.value, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0));
        const peq = findChild(strip, "fxRetPeqInButton");
        const before = peq.driver.value;
        clickCentre(peq);
        verify(peq.driver.value !== before, "the PEQ switch toggles");
    }

    // The source's own mix guards its mute and level.
    function test_mixReturnSourcePermission_data() {
        return [{
                "tag": "input",
                "number": 1,
                "type": "Ip Direct Out",
                "row": 0,
                "permission": QtUserPermissionManager.USER_PERMISSION_ROUTING_CH_MIX_SETTINGS
            }, {
                "tag": "group 3",
                "list": "groupChannels",
                "index": 2,
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_01 + 2
            }, {
                "tag": "aux 1",
                "list": "mixChannels",
                "index": 0,
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_17
            }, {
                "tag": "main LR",
                "number": 1,
                "type": "Main",
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_33
            }, {
                "tag": "FX send 1",
                "number": 1,
                "type": "FX Send",
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_36
            }, {
                "tag": "DUV send 2",
                "select": "duv",
                "number": 2,
                "type": "DUV Send",
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_51 + 1
            }, {
                "tag": "matrix 6 (the last the manager holds)",
                "list": "matrixChannels",
                "index": 5,
                "permission": QtUserPermissionManager.USER_PERMISSION_MIX_44 + 5
            }];
    }
    function test_mixReturnSourcePermission(data) {
        // The rig's console configures no groups or auxes and fewer matrices: those sources are the
        // manager's channels handed to a strip applied from the main LR channel.
        const strip = applyRouting(data.select || "fx", data.number || 1, 2, data.type || "Main", data.row);
        if (data.list) {
            strip.sourceChannel = ConnectionInterface.channelManager[data.list].get(data.index);
            compare(strip.sourceChannel.channelNumber, data.index + 1);
        }
        compare(findChild(strip, "userPermissionStateSend").permissionType, data.permission);
        const input = data.type === "Ip Direct Out";
        compare(findChild(strip, "sourceTrimControl").visible, input);
        compare(findChild(strip, "sourceSendControl").visible, !input);
        verify(findChild(strip, "sourceLevelLabel").visible);
        const source = strip.sourceChannel;
        compare(findChild(strip, "leftPanel").title, source.channelName !== "" ? source.channelName : source.designator);
        const ret = strip.returnChannel;
        compare(findChild(strip, "returnPanel").title, ret.channelName !== "" ? ret.channelName : ret.designator);
        verify(findChild(strip, "fxRetMeterRight").visible, "the return meters are always a pair");
        compare(findChild(strip, "fxSendMeterRight").visible, source.isStereo);
        goOnlineWithout([data.permission]);
        const mute = findChild(strip, "sourceMuteButton");
        const muted = mute.channel.muteDriver.value;
        clickCentre(mute);
        if (input) {
            compare(mainPage.refusals, [], "an input's mute is never blocked");
            verify(mute.channel.muteDriver.value !== muted);
        } else {
            compare(mainPage.refusals.length, 1, "the mute is refused");
            compare(mute.channel.muteDriver.value, muted);
        }
        mainPage.refusals = [];
        const level = findChild(strip, input ? "sourceTrimControl" : "sourceSendControl");
        const value = level.driver.value;
        dragBy(level, 60, 0);
        compare(mainPage.refusals.length, 1, "the level is refused");
        compare(level.driver.value, value);
        mainPage.refusals = [];
        clickCentre(findChild(strip, "sourcePaflButton"));
        clickCentre(findChild(strip, "fxRetMuteButton"));
        compare(mainPage.refusals, [], "PAFL and the return keep working");
    }

    function test_mixReturnLevels() {
        const strip = applyRouting("fx", 2, 2, "Main");
        const driver = fxContainer.driverHolder.fxBackPanelDriver;
        const send = findChild(strip, "sourceSendControl");
        compare(send.driver, driver.sourceSendDriver);
        compare(send.ccDriver, driver.sourceSendCCDriver);
        const level = findChild(strip, "returnSendControl");
        compare(level.ccDriver, driver.returnSendCCDriver);
        compare(level.driver, driver.returnSendDriver);
        level.ccDriver.floatValue = 0.25;
        compare(level.text, ConnectionInterface.unitsHelper.getStringForValue(driver.returnSendDriver.value, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0));
        goOnlineWithout([QtUserPermissionManager.USER_PERMISSION_FX_PARAMS]);
        for (const name of ["fxRetPeqInButton", "returnSendControl", "fxRetMuteButton"])
            clickCentre(findChild(strip, name));
        compare(mainPage.refusals.length, 3);
    }
}
