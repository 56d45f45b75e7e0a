// Unsigned 32-bit integers as the login screens use them: a calculator declared inline, values
// made, combined in place and compared, with wrap-around and logical shifts.
import QtQuick
import QtTest
import KXTest
import VODaz 1.0

KXTestCase {
    name: "UInt32"

    UInt32Calculator {
        id: calc
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function same(a, b) {
        return calc.isEqual(a, b)
    }

    function test_calculatorWrapsAndShiftsLogically() {
        var max = calc.createInt(65535, -1)
        verify(same(max, calc.createInt(-1)))
        verify(same(calc.add(max, calc.createInt(1)), calc.createInt(0)))
        verify(same(calc.multiply(max, max), calc.createInt(1)))
        verify(same(calc.modulo(max, calc.createInt(10)), calc.createInt(5)))
        verify(same(calc.modulo(calc.createInt(7), calc.createInt(0)), calc.createInt(0)))
        verify(same(calc.rightShift(calc.createInt(0x8000, 0), 31), calc.createInt(1)))
        verify(same(calc.bitwiseAnd(max, 0xFF), calc.createInt(255)))
        verify(same(calc.bitwiseOr(calc.createInt(0x8000, 0), calc.createInt(1)), calc.createInt(0x8000, 1)))
        calc.destroyInt(max)
    }

    function test_inPlaceOperationsChain() {
        var value = calc.createInt(0x1234, 0x5678)
        verify(value.leftShiftAssign(32) === value, "returns itself")
        verify(same(value, calc.createInt(0x1234, 0x5678)), "a shift by 32 changes nothing")
        value.rightModuloAssign(0)
        verify(same(value, calc.createInt(0x1234, 0x5678)))
        value.assign(-1).rightShiftAssign(28)
        verify(same(value, calc.createInt(15)))
        value.bitwiseOrAssignMove(calc.createInt(0x10))
        verify(same(value, calc.createInt(0x1F)))
        value.bitwiseNot()
        verify(same(value, calc.createInt(0xFFFF, 0xFFE0)))
        var copy = value.clone()
        copy.assign(0)
        verify(!copy.isNonZero())
        verify(value.isNonZero())
    }

    function test_bothTypesCanBeCreatedInQml() {
        var made = Qt.createQmlObject("import VODaz 1.0\nUInt32 {}", this)
        verify(!made.isNonZero())
        made.destroy()
        made = Qt.createQmlObject("import VODaz 1.0\nUInt32Calculator {}", this)
        verify(made.isEqual(made.createInt(3), made.createInt(3)))
        made.destroy()
    }
}
