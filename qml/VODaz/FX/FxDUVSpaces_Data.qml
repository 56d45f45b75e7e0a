// What the spaces reverb panel keeps besides its pictures: the translators of the room's width/length link,
// the parameter lists that each quick-setup menu sets at once, and the menus' stored rows. The rows hold
// signed FX settings; gains, times and frequencies are converted to them once, when the panel is made, by
// the same laws the console uses, so a stored row compares equal to what an Apply wrote.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import "qrc:/Gains.js" as Gains

QtObject {
    id: spacesData
    objectName: "spacesData"

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    property var unitsHelper: ConnectionInterface.unitsHelper

    readonly property int c_NUMBER_OF_SPACE_TYPES: 9
    readonly property int c_NUMBER_OF_SPACE_VALUES: 10
    readonly property int c_NUMBER_OF_ECHOES_TYPES: 5
    readonly property int c_NUMBER_OF_ECHOES_VALUES: 19
    readonly property int c_NUMBER_OF_TEXTURE_TYPES: 5
    readonly property int c_NUMBER_OF_TEXTURE_VALUES: 7
    readonly property int c_NUMBER_OF_EQ_TYPES: 4
    readonly property int c_NUMBER_OF_EQ_VALUES: 17

    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    property QmlFloatTranslator linkDriver: QmlFloatTranslator {
        objectName: "linkDriver"
        min: spacesData.slotMin(59)
        max: spacesData.slotMax(59)
        driver: spacesData.slotDriver(59)
    }
    property QmlFloatTranslator widthDriver: QmlFloatTranslator {
        objectName: "widthDriver"
        min: spacesData.slotMin(16)
        max: spacesData.slotMax(16)
        driver: spacesData.slotDriver(16)
    }
    property QmlFloatTranslator lengthDriver: QmlFloatTranslator {
        objectName: "lengthDriver"
        min: spacesData.slotMin(17)
        max: spacesData.slotMax(17)
        driver: spacesData.slotDriver(17)
    }

    // qmllint enable
    property var quickSetupSpaceValueDriverIndexs: [16, 17, 0, 47, 7, 20, 21, 33, 1, 15]
    property var quickSetupEchoesValueDriverIndexs: [34, 36, 38, 40, 42, 44, 35, 37, 39, 41, 43, 45, 49, 50, 51, 52, 53, 54, 48]
    property var quickSetupTextureValueDriverIndexs: [3, 4, 5, 6, 2, 23, 22]
    property var quickSetupEQValueDriverIndexs: [9, 10, 31, 18, 19, 32, 11, 12, 30, 13, 14, 24, 28, 26, 25, 29, 27]

    // Filled by the panel once it is complete.
    property var quickSetupSpaceValueDrivers: []
    property var quickSetupEchoesValueDrivers: []
    property var quickSetupTextureValueDrivers: []
    property var quickSetupEQValueDrivers: []

    // Columns in the order of the index lists above.
    readonly property var quickSetupSpaceDefaultValues: [[15, 27, 1, 65, 45, dB(-9.9), dB(-13.2), dB(-0.8), 78, seconds(4.56)], [22, 30, 1, 44, 20, dB(-7.2), dB(-17.3), gain(Gains.MINUS_12_DB), 28, seconds(2.66)], [15, 30, 1, 52, 20, dB(-11.7), dB(-14.9), dB(-14.0), 26, seconds(2.54)], [12, 31, 2, 20, 20, dB(-13.4), dB(-9.7), dB(-6.8), 36, seconds(1.96)], [10, 18, 3, 15, 20, gain(Gains.MINUS_20_DB), dB(-8.8), gain(Gains.MINUS_10_DB), 0, seconds(1.44)], [7, 20, 7, 35, 20, dB(-7.9), gain(Gains.MINUS_10_DB), dB(-10.7), 20, seconds(1.72)], [4, 7, 3, 80, 20, dB(-3.3), gain(Gains.MINUS_8_DB), dB(-11.8), 0, seconds(1.00)], [4, 8, 3, 15, 20, dB(-15.5), dB(-8.6), gain(Gains.MINUS_20_DB), 0, seconds(0.90)], [7, 7, 8, 16, 52, dB(-2.1), dB(-13.3), gain(Gains.MINUS_12_DB), 12, seconds(0.32)]]
    readonly property var quickSetupEchoesDefaultValues: [[27, 60, 82, 32, 54, 90, dB(-8.3), gain(Gains.MINUS_6_DB), dB(-6.7), dB(-11.6), dB(-6.7), gain(Gains.MINUS_6_DB), 1, 1, 1, 1, 1, 1, 0], [14, 24, 34, 28, 46, 66, dB(-4.5), gain(Gains.MINUS_10_DB), gain(Gains.MINUS_5_DB), dB(-4.5), dB(-2.7), dB(-6.7), 1, 1, 1, 1, 1, 1, 1], [60, 82, 3, 52, 90, 3, gain(Gains.MINUS_6_DB), dB(-6.7), gain(Gains.MINUS_40_DB), dB(-6.7), gain(Gains.MINUS_6_DB), gain(Gains.MINUS_40_DB), 1, 1, 0, 1, 1, 0, 1], [46, 64, 3, 60, 16, 3, gain(Gains.MINUS_6_DB), gain(Gains.MINUS_4_DB), gain(Gains.MINUS_40_DB), gain(Gains.MINUS_4_DB), gain(Gains.MINUS_6_DB), gain(Gains.MINUS_40_DB), 1, 1, 0, 1, 1, 0, 1], [110, 80, 3, 72, 101, 3, dB(-19.0), gain(Gains.MINUS_5_DB), gain(Gains.MINUS_40_DB), dB(-11.0), gain(Gains.MINUS_10_DB), gain(Gains.MINUS_40_DB), 1, 1, 0, 1, 1, 0, 1]]
    readonly property var quickSetupTextureDefaultValues: [[30, 0, 1, 3, 0, 10, 25], [50, 1, 3, 8, 40, 0, 0], [60, 1, 6, 8, 60, 30, 40], [100, 8, 5, 2, 80, 70, 40], [100, 8, 8, 8, 100, 10, 0]]
    readonly property var quickSetupEQDefaultValues: [[hz(47.5), gain(Gains.MINUS_6_DB), 1, hz(5150), gain(Gains.MINUS_12_DB), 2, hz(5150), gain(Gains.MINUS_12_DB), 2, hz(10910), gain(Gains.MINUS_9_DB), hz(20), gain(Gains.ZERO_DB), 1, hz(4590), gain(Gains.ZERO_DB), 2], [hz(260), gain(Gains.MINUS_6_DB), 1, hz(15110), gain(Gains.MINUS_2_DB), 3, hz(13110), gain(Gains.ZERO_DB), 3, hz(2730), gain(Gains.PLUS_2_DB), hz(253), gain(Gains.ZERO_DB), 1, hz(15300), gain(Gains.MINUS_2_DB), 3], [hz(260), gain(Gains.MINUS_6_DB), 1, hz(5410), gain(Gains.MINUS_6_DB), 1, hz(9651), gain(Gains.MINUS_2_DB), 3, hz(1010), gain(Gains.ZERO_DB), hz(63), gain(Gains.ZERO_DB), 1, hz(8620), gain(Gains.MINUS_6_DB), 1], [hz(80), gain(Gains.MINUS_6_DB), 1, hz(15000), gain(Gains.MINUS_6_DB), 1, hz(14000), gain(Gains.MINUS_6_DB), 1, hz(1000), gain(Gains.ZERO_DB), hz(63), gain(Gains.ZERO_DB), 1, hz(18900), gain(Gains.ZERO_DB), 1]]

    // Without a unit: the bounds 0 and 1 and no driver.
    function slotMin(slot) {
        return holder ? holder.fxParamMin(slot) : 0;
    }
    function slotMax(slot) {
        return holder ? holder.fxParamMax(slot) : 1;
    }
    function slotDriver(slot) {
        return holder ? holder.fxParamDriverList.get(slot) : null;
    }

    // The setting of a 16-bit code, the code's fraction dropped first as the console's word has none.
    function codeSetting(code) {
        return unitsHelper.fxToSigned(Math.floor(code));
    }
    function gain(gainIn256thsOfDB) {
        return codeSetting(Gains.gainToUWORD(gainIn256thsOfDB));
    }
    function dB(decibels) {
        return codeSetting(Gains.gainToDB_OFFSET_B(decibels));
    }
    function seconds(time) {
        return codeSetting(unitsHelper.timeToUWORD(time));
    }
    function hz(frequency) {
        return codeSetting(unitsHelper.freqToUWORD(frequency));
    }

    function rebuildDriverList(indexList) {
        return indexList.map(index => slotDriver(index));
    }
    // A missing driver is skipped; a row that does not exist writes nothing.
    function writeRow(drivers, table, index) {
        const row = table[index];
        if (!row)
            return;
        for (let column = 0; column < row.length; ++column) {
            if (drivers[column])
                drivers[column].value = unitsHelper.fxToOffset(row[column]);
        }
    }
    function setSpaceLibraryDefaultValues(index) {
        writeRow(quickSetupSpaceValueDrivers, quickSetupSpaceDefaultValues, index);
    }
    function setEchoesLibraryDefaultValues(index) {
        writeRow(quickSetupEchoesValueDrivers, quickSetupEchoesDefaultValues, index);
    }
    function setTextureLibraryDefaultValues(index) {
        writeRow(quickSetupTextureValueDrivers, quickSetupTextureDefaultValues, index);
    }
    function setEQLibraryDefaultValues(index) {
        writeRow(quickSetupEQValueDrivers, quickSetupEQDefaultValues, index);
    }
}
