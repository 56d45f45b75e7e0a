// The units helper as the screens reach it: its unit names in QML and its texts.
import QtQuick
import QtTest
import VODaz 1.0
import KXTest 1.0

KXTestCase {
    name: "UnitsHelper"

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_textsByUnitName() {
        var units = TestConsole.unitsHelper
        compare(units.getStringForValue(0x7F80, UnitsHelper.GAIN_OFFSET_DB, 0), "-1 dB")
        compare(units.getStringForValue(0x7F80, UnitsHelper.GAIN_OFFSET_DB_KX_ROUNDING, 0), "0 dB")
        compare(units.getStringForValue(3599500, UnitsHelper.TIME_HHMMSS, 0), "01:00:00")
        compare(units.getStringForValue(1, UnitsHelper.STRING_ARRAY, 0, ["Mic", "Line"]), "Line")
        compare(units.getStringForValue(5, UnitsHelper.STRING_ARRAY, 0, ["Mic", "Line"]), "")
        compare(units.getStringForValue(255, UnitsHelper.DUV_PARAM_MIDI_CC_NUMBER, 0), "N/A")
        compare(units.fxToSigned(units.fxToOffset(-3)), -3)
        compare(units.delayTimeToUWORD(0.5), 48000)
    }
}
