// Qt Quick Test's test case, its findChild made cheap (TestConsole.findChild finds the same object): the
// walks and page tests look items up by name thousands of times in a window that holds every page made
// ahead, and the test case's own lookup cost some tests half their processor time.
import QtTest
import KXTestCaseSupport

TestCase {
    function findChild(parent, objectName) {
        return TestConsole.findChild(parent, objectName);
    }
}
