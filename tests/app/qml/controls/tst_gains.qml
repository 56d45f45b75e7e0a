// The gain script as the screens import it: every constant against the gain its name spells, the
// conversions' table, and the round trip over every 16-bit value.
import QtQuick
import QtTest
import KXTest
import "qrc:/Gains.js" as Gains

KXTestCase {
    id: testCase
    name: "Gains"

    // Names that spell their number in words.
    readonly property var wordedGains: ({
            "SIX_POINT_02_DB": 6.02,
            "TWELVE_POINT_04_DB": 12.04,
            "EIGHTEEN_POINT_06_DB": 18.06,
            "TWENTY_FOUR_POINT_08_DB": 24.08,
            "ONE_AND_A_HALF_DB": 1.5,
            "PLUS_EIGHTY_DB_OFFSET_B": 80,
            "PLUS_FIVE_DB_OFFSET_B": 5,
            "PLUS_ZERO_POINT_ONE_DB_OFFSET_B": 0.1,
            "MINUS_ZERO_POINT_FIVE_DB_OFFSET_B": -0.5
        })

    function init() {
        WarningCheck.failOnWarnings();
    }

    // The gain in dB that a name spells: PLUS_/MINUS_, then digits with POINT_ for the decimal point.
    function spelledGain(name) {
        if (wordedGains[name] !== undefined)
            return wordedGains[name];
        const body = name.replace(/_DB(_OFFSET_B)?$/, "");
        if (body === "ZERO")
            return 0;
        const match = /^(PLUS|MINUS)_(.*)$/.exec(body);
        verify(match, name);
        const number = Number(match[2].replace("POINT_", ".").replace(/_/g, ""));
        verify(!isNaN(number), name);
        return match[1] === "MINUS" ? -number : number;
    }

    function test_everyConstantHoldsTheGainItsNameSpells() {
        const names = [
            "PLUS_65_DB",
            "PLUS_60_DB",
            "PLUS_40_DB",
            "PLUS_30_DB",
            "PLUS_27_DB",
            "PLUS_25_DB",
            "PLUS_24_DB",
            "PLUS_20_DB",
            "PLUS_18_DB",
            "PLUS_16_DB",
            "PLUS_15_DB",
            "PLUS_14_DB",
            "PLUS_12_DB",
            "PLUS_10_DB",
            "PLUS_9_DB",
            "PLUS_8_DB",
            "PLUS_7_DB",
            "PLUS_6_DB",
            "PLUS_5_DB",
            "PLUS_3_DB",
            "PLUS_2_DB",
            "PLUS_1_DB",
            "ZERO_DB",
            "MINUS_1_DB",
            "MINUS_2_DB",
            "MINUS_3_DB",
            "MINUS_4_DB",
            "MINUS_5_DB",
            "MINUS_6_DB",
            "MINUS_8_DB",
            "MINUS_9_DB",
            "MINUS_10_DB",
            "MINUS_12_DB",
            "MINUS_14_DB",
            "MINUS_15_DB",
            "MINUS_16_DB",
            "MINUS_18_DB",
            "MINUS_20_DB",
            "MINUS_21_DB",
            "MINUS_22_DB",
            "MINUS_24_DB",
            "MINUS_25_DB",
            "MINUS_26_DB",
            "MINUS_30_DB",
            "MINUS_33_DB",
            "MINUS_34_DB",
            "MINUS_36_DB",
            "MINUS_38_DB",
            "MINUS_40_DB",
            "MINUS_42_DB",
            "MINUS_46_DB",
            "MINUS_48_DB",
            "MINUS_50_DB",
            "MINUS_54_DB",
            "MINUS_56_DB",
            "MINUS_60_DB",
            "MINUS_64_DB",
            "MINUS_66_DB",
            "MINUS_72_DB",
            "MINUS_80_DB",
            "MINUS_90_DB",
            "MINUS_96_DB",
            "MINUS_100_DB",
            "MINUS_POINT_1_DB",
            "MINUS_POINT_03_DB",
            "MINUS_1_POINT_5_DB",
            "MINUS_2_POINT_5_DB",
            "MINUS_4_POINT_5_DB",
            "MINUS_12_POINT_04_DB",
            "ONE_AND_A_HALF_DB",
            "SIX_POINT_02_DB",
            "TWELVE_POINT_04_DB",
            "EIGHTEEN_POINT_06_DB",
            "TWENTY_FOUR_POINT_08_DB",
            "PLUS_65_DB_OFFSET_B",
            "PLUS_60_DB_OFFSET_B",
            "PLUS_48_DB_OFFSET_B",
            "PLUS_40_DB_OFFSET_B",
            "PLUS_30_DB_OFFSET_B",
            "PLUS_25_DB_OFFSET_B",
            "PLUS_24_DB_OFFSET_B",
            "PLUS_20_DB_OFFSET_B",
            "PLUS_18_DB_OFFSET_B",
            "PLUS_15_DB_OFFSET_B",
            "PLUS_12_DB_OFFSET_B",
            "PLUS_10_DB_OFFSET_B",
            "PLUS_9_DB_OFFSET_B",
            "PLUS_8_DB_OFFSET_B",
            "PLUS_6_DB_OFFSET_B",
            "PLUS_5_DB_OFFSET_B",
            "PLUS_4_DB_OFFSET_B",
            "PLUS_3_DB_OFFSET_B",
            "PLUS_2_DB_OFFSET_B",
            "PLUS_1_DB_OFFSET_B",
            "PLUS_EIGHTY_DB_OFFSET_B",
            "PLUS_FIVE_DB_OFFSET_B",
            "ZERO_DB_OFFSET_B",
            "MINUS_1_DB_OFFSET_B",
            "MINUS_2_DB_OFFSET_B",
            "MINUS_3_DB_OFFSET_B",
            "MINUS_4_DB_OFFSET_B",
            "MINUS_5_DB_OFFSET_B",
            "MINUS_6_DB_OFFSET_B",
            "MINUS_7_DB_OFFSET_B",
            "MINUS_8_DB_OFFSET_B",
            "MINUS_9_DB_OFFSET_B",
            "MINUS_10_DB_OFFSET_B",
            "MINUS_12_DB_OFFSET_B",
            "MINUS_15_DB_OFFSET_B",
            "MINUS_18_DB_OFFSET_B",
            "MINUS_20_DB_OFFSET_B",
            "MINUS_22_DB_OFFSET_B",
            "MINUS_24_DB_OFFSET_B",
            "MINUS_30_DB_OFFSET_B",
            "MINUS_35_DB_OFFSET_B",
            "MINUS_36_DB_OFFSET_B",
            "MINUS_40_DB_OFFSET_B",
            "MINUS_46_DB_OFFSET_B",
            "MINUS_48_DB_OFFSET_B",
            "MINUS_50_DB_OFFSET_B",
            "MINUS_54_DB_OFFSET_B",
            "MINUS_59_DB_OFFSET_B",
            "MINUS_62_DB_OFFSET_B",
            "MINUS_64_DB_OFFSET_B",
            "MINUS_72_DB_OFFSET_B",
            "MINUS_90_DB_OFFSET_B",
            "PLUS_ZERO_POINT_ONE_DB_OFFSET_B",
            "MINUS_0_POINT_25_DB_OFFSET_B",
            "MINUS_ZERO_POINT_FIVE_DB_OFFSET_B",
            "MINUS_0_POINT_75_DB_OFFSET_B",
            "MINUS_1_POINT_5_DB_OFFSET_B",
            "MINUS_2_POINT_5_DB_OFFSET_B"
        ];
        compare(names.length, 132);
        for (const name of names) {
            const dB = spelledGain(name);
            const expected = name.endsWith("_OFFSET_B") ? dB * 256 + 0x8000 : dB * 256;
            compare(Gains[name], expected, name);
        }
        compare(Gains.MINUS_INFINITY, -32767);
        compare(Gains.PLUS_INFINITY, 32767);
        compare(Gains.MINUS_INFINITY_OFFSET_B, 0);
    }

    function test_constantsThatDoNotFollowAtSight_data() {
        return [
            {tag: "SIX_POINT_02_DB", value: 1541.12},
            {tag: "TWELVE_POINT_04_DB", value: 3082.24},
            {tag: "EIGHTEEN_POINT_06_DB", value: 4623.36},
            {tag: "TWENTY_FOUR_POINT_08_DB", value: 6164.48},
            {tag: "MINUS_POINT_1_DB", value: -25.6},
            {tag: "MINUS_POINT_03_DB", value: -7.68},
            {tag: "MINUS_1_POINT_5_DB", value: -384},
            {tag: "MINUS_2_POINT_5_DB", value: -640},
            {tag: "MINUS_4_POINT_5_DB", value: -1152},
            {tag: "MINUS_12_POINT_04_DB", value: -3082.24},
            {tag: "ONE_AND_A_HALF_DB", value: 384},
            {tag: "PLUS_EIGHTY_DB_OFFSET_B", value: 53248},
            {tag: "PLUS_FIVE_DB_OFFSET_B", value: 34048},
            {tag: "PLUS_5_DB_OFFSET_B", value: 34048},
            {tag: "PLUS_ZERO_POINT_ONE_DB_OFFSET_B", value: 32793.6},
            {tag: "MINUS_0_POINT_25_DB_OFFSET_B", value: 32704},
            {tag: "MINUS_ZERO_POINT_FIVE_DB_OFFSET_B", value: 32640},
            {tag: "MINUS_0_POINT_75_DB_OFFSET_B", value: 32576},
            {tag: "MINUS_1_POINT_5_DB_OFFSET_B", value: 32384},
            {tag: "MINUS_2_POINT_5_DB_OFFSET_B", value: 32128},
            {tag: "PLUS_65_DB", value: 16640},
            {tag: "MINUS_100_DB", value: -25600},
            {tag: "PLUS_65_DB_OFFSET_B", value: 49408},
            {tag: "MINUS_90_DB_OFFSET_B", value: 9728},
            {tag: "ZERO_DB_OFFSET_B", value: 32768},
        ];
    }

    function test_constantsThatDoNotFollowAtSight(data) {
        compare(Gains[data.tag], data.value);
    }

    function test_conversions_data() {
        return [
            {tag: "uwordToGain(0) is minus infinity", result: Gains.uwordToGain(0), expected: -32767},
            {tag: "uwordToGain(1) reads as minus infinity", result: Gains.uwordToGain(1), expected: -32767},
            {tag: "uwordToGain(32768)", result: Gains.uwordToGain(32768), expected: 0},
            {tag: "uwordToGain(65535)", result: Gains.uwordToGain(65535), expected: 32767},
            {tag: "uwordToGain keeps fractions", result: Gains.uwordToGain(0.5), expected: 0.5 - 32768},
            {tag: "gainToUWORD(-32767)", result: Gains.gainToUWORD(-32767), expected: 0},
            {tag: "gainToUWORD(-32768)", result: Gains.gainToUWORD(-32768), expected: 0},
            {tag: "gainToUWORD(32767)", result: Gains.gainToUWORD(32767), expected: 65535},
            {tag: "gainToUWORD keeps fractions", result: Gains.gainToUWORD(-9.9 * 256), expected: 30233.6},
            {tag: "gainToUWORD compares strictly", result: Gains.gainToUWORD(-32766.5), expected: 1.5},
            {tag: "gainToDB_OFFSET_B(-8.3)", result: Gains.gainToDB_OFFSET_B(-8.3), expected: 30643.2},
            {tag: "gainToDB_OFFSET_B(-128) has no infinity case", result: Gains.gainToDB_OFFSET_B(-128), expected: 0},
            {tag: "addGain(minus infinity, +24 dB)", result: Gains.addGain(Gains.MINUS_INFINITY, Gains.PLUS_24_DB), expected: -32767},
            {tag: "addGain(+65 dB, +65 dB) saturates", result: Gains.addGain(Gains.PLUS_65_DB, Gains.PLUS_65_DB), expected: 32767},
            {tag: "addGain(-100 dB, -100 dB) saturates", result: Gains.addGain(Gains.MINUS_100_DB, Gains.MINUS_100_DB), expected: -32767},
            {tag: "addGain(-20000, -12767)", result: Gains.addGain(-20000, -12767), expected: -32767},
            {tag: "addGain keeps fractions", result: Gains.addGain(Gains.MINUS_POINT_1_DB, Gains.ONE_AND_A_HALF_DB), expected: 358.4},
        ];
    }

    function test_conversions(data) {
        fuzzyCompare(data.result, data.expected, 1e-9);
    }

    function test_roundTripOverEverySixteenBitValue() {
        compare(Gains.gainToUWORD(Gains.uwordToGain(0)), 0);
        compare(Gains.gainToUWORD(Gains.uwordToGain(1)), 0);
        let mismatches = [];
        for (let v = 2; v <= 65535; ++v) {
            if (Gains.gainToUWORD(Gains.uwordToGain(v)) !== v)
                mismatches.push(v);
        }
        compare(mismatches, []);
    }
}
