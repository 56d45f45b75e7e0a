// The help page placeholder as the screens place it: an empty item that takes its size and visibility.
import QtQuick
import QtTest
import KXTest
import IOSWebView 1.0

KXTestCase {
    name: "IOSWebView"
    width: 200
    height: 100
    when: windowShown

    Component {
        id: webViewComponent
        IOSWebView {
            anchors.fill: parent
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_emptyItemFollowsItsGeometry() {
        var view = createTemporaryObject(webViewComponent, this)
        verify(view !== null)
        compare(view.width, 200)
        compare(view.height, 100)
        compare(view.children.length, 0)
        view.visible = false
        compare(view.visible, false)
    }
}
