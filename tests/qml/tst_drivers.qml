// Value drivers as QML sees them: bindings follow the console, writes reach it at the next scan,
// the translator maps onto 0..1, and drivers cannot be created from QML.
import QtQuick
import QtTest
import VODaz 1.0
import KXTest 1.0

// The drivers sit on gate parameters of channel 1: 16 depth, 17 attack, 18 release, 20 hold.
KXTestCase {
    id: testCase
    name: "ValueDrivers"

    Item {
        id: view
        property ParamDriver driver: null
        readonly property int shown: driver ? driver.value : -1
        property CCDriver linear: null
        readonly property real position: linear ? linear.floatValue : -1
    }

    QmlFloatTranslator {
        id: translator
        min: 0
        max: 100
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_paramDriverValueFollowsTheConsoleAndSendsWrites() {
        var driver = TestConsole.paramDriver(17, 1)
        view.driver = driver
        compare(view.shown, 0)
        TestConsole.sendFromConsole(17, 1, 42)
        compare(view.shown, 42)

        var sent = TestConsole.sentCount()
        driver.value = 77
        compare(view.shown, 77)
        compare(TestConsole.mirrorValue(17, 1), 42, "nothing sent before the scan")
        TestConsole.runTicks()
        compare(TestConsole.mirrorValue(17, 1), 77)
        compare(TestConsole.sentCount(), sent + 1)
        compare(driver.min(), 0)
        compare(driver.max(), 0)
        view.driver = null
    }

    function test_ccDriverFloatValue() {
        var driver = TestConsole.ccDriver(0, 3, 18, 1)
        view.linear = driver
        compare(driver.min(), 0)
        compare(driver.max(), 3)
        TestConsole.sendFromConsole(18, 1, 3)
        compare(view.position, 1)
        driver.floatValue = 0.5
        compare(view.position, 0.5)
        TestConsole.runTicks()
        compare(TestConsole.mirrorValue(18, 1), 2)
        view.linear = null
    }

    function test_nonLinearDriverPlacesGains() {
        var fader = TestConsole.faderDriver(20, 1)
        fuzzyCompare(fader.getFloatValueForDBValue(0), 196 / 255, 1e-6)
        fader.floatValue = 1
        TestConsole.runTicks()
        compare(TestConsole.mirrorValue(20, 1), 35328)
        TestConsole.sendFromConsole(20, 1, 32768)
        fuzzyCompare(fader.floatValue, 196 / 255, 1e-6)
    }

    function test_translatorMapsADriverOntoZeroToOne() {
        var driver = TestConsole.paramDriver(16, 1)
        TestConsole.sendFromConsole(16, 1, 50)
        translator.driver = driver
        fuzzyCompare(translator.floatValue, 0.5, 1e-6)
        verify(translator.isCentered)
        TestConsole.sendFromConsole(16, 1, 49)
        fuzzyCompare(translator.floatValue, 0.49, 1e-6)
        verify(!translator.isCentered)

        translator.step = 4
        translator.floatValue = 0.3
        compare(driver.value, 50)
        fuzzyCompare(translator.floatValue, 0.5, 1e-6)
        translator.step = 0
        translator.driver = null
    }

    function test_driversCannotBeCreatedInQml_data() {
        return [
            {tag: "ParamDriver"}, {tag: "CCDriver"}, {tag: "NonLinearCCDriver"},
            {tag: "QtValueDriverInterface"}, {tag: "QtWideValueInterface"}, {tag: "QtColorProxy"},
            {tag: "UnitsHelper"}
        ]
    }

    function test_driversCannotBeCreatedInQml(data) {
        var error = null
        try {
            Qt.createQmlObject("import VODaz 1.0\n" + data.tag + " {}", testCase)
        } catch (e) {
            error = e
        }
        verify(error !== null, "created")
        compare(error.qmlErrors[0].message, "Cannot instantiate " + data.tag + " objects from qml")
    }

    function test_translatorCanBeCreatedInQml() {
        var made = Qt.createQmlObject("import VODaz 1.0\nQmlFloatTranslator { min: 10; max: 20 }", testCase)
        compare(made.min, 10)
        compare(made.floatValue, 0)
        made.destroy()
    }
}
