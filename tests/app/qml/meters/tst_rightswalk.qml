// The rights walk over the meters page: the meter strips of the inputs and the analyser page with its
// controls. With the meter and analyser rights withdrawn while the page is open, no press, right-click or
// drag writes anything; with them held, the walk changes a value.
import QtQuick
import QtTest
import VODaz
import ConnectionInterfaceSingleton
import KXTest
import "qrc:/"
import "../processing"

RightsWalkCase {
    name: "MetersRightsWalk"

    function meterPage() {
        menu.selectedPage = MenuManager.Meters;
        tryVerify(() => !!findChild(window.mainPage, "meterPage"), 5000, "the meters page is made");
        return findChild(window.mainPage, "meterPage");
    }
    function show(data) {
        const meters = meterPage();
        meters.currentSubPage = data.subPage;
        const screen = data.subPage === MeterPage.RTA ? meters.rtaPage : meters;
        tryVerify(() => screen.visible && screen.width > 0 && !isPolishScheduled(screen), 5000, "the page is laid out");
        Frame.drawn(screen);
        return screen;
    }

    function test_walk_data() {
        const denied = [rights.USER_PERMISSION_METER_SETTINGS, rights.USER_PERMISSION_RTA_SETTINGS, rights.USER_PERMISSION_RTA_FOLLOW];
        // The meter strips guard nothing of their own: the page's row leads to the analyser's controls.
        return [{
                "tag": "input meters",
                "subPage": MeterPage.Inputs,
                "denied": denied,
                "refusals": false
            }, {
                "tag": "analyser",
                "subPage": MeterPage.RTA,
                "denied": denied
            }];
    }
    function test_walk(data) {
        walker.setUsers([]);
        let screen = show(data);
        walker.check(() => screen, data.denied, {
                "refusals": data.refusals,
                "prepare": () => {
                    screen = show(data);
                },
                "reopen": () => {
                    screen = show(data);
                }
            });
    }
}
