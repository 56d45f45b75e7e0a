// The mix reset reached by "Reset Mix..." in the real main window: the role choice and what each role's
// text says, Reset only with a role, its question, and the reset request with the box id of the session
// (the offline model's, or 1 on a console); the popup closes once the reset is sent; Escape answers No.
import QtQuick
import QtTest
import VODaz
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton
import KXTest
import ".."

ScenesTestCase {
    id: rolesCase
    name: "SetupRoles"

    function openRoles(offline) {
        const screen = openScreen(offline);
        mouseClick(child(screen, "resetMixButton"));
        let roles = null;
        tryVerify(() => (roles = findChild(topPopup(), "setupRoles")) !== null, 5000, "the roles");
        Frame.drawn(roles);
        return roles;
    }
    function explanation(roles) {
        return child(roles, "explanationText").text.split("\n");
    }

    function test_noRoleChosen() {
        const roles = openRoles(true);
        compare(explanation(roles)[0], "Choose an operation role.");
        compare(explanation(roles).length, 19, "eighteen lines, each ending in a line break");
        verify(!child(roles, "resetButton").enabled);
        verify(!child(roles, "joiningLine").visible);
        mouseClick(child(roles, "resetButton"));
        compare(popups().length, 1, "no question without a role");
    }
    function test_roles_data() {
        return [{
                "tag": "Standard",
                "press": "standardRole",
                "first": "for general purpose, FOH,",
                "last": "Master fader = Mix Master"
            }, {
                "tag": "Monitor",
                "press": "monitorRole",
                "first": "for dedicated side of",
                "last": "(engineer's listen wedge)"
            }];
    }
    function test_roles(data) {
        const roles = openRoles(true);
        const combo = child(roles, data.press);
        // The dot and the button both choose.
        mouseClick(combo, combo.checkWidth / 2, combo.height / 2);
        const lines = explanation(roles);
        compare(lines[1], data.first);
        compare(lines[lines.length - 2], data.last);
        verify(child(combo, "dot").visible);
        verify(combo.button.on);
        verify(child(roles, "resetButton").enabled);
        const line = child(roles, "joiningLine");
        verify(line.visible);
        compare(line.y, child(roles, data.press).mapToItem(roles, 0, combo.height / 2).y);
        const other = child(roles, data.press === "standardRole" ? "monitorRole" : "standardRole");
        mouseClick(other.button);
        verify(!child(combo, "dot").visible, "one role at a time");
        verify(child(other, "dot").visible);
    }
    function test_resetConfirmed_data() {
        return [{
                "tag": "offline",
                "offline": true,
                "boxId": 11
            }, {
                "tag": "online",
                "offline": false,
                "boxId": 1
            }];
    }
    function test_resetConfirmed(data) {
        PersistentLocalSettings.offlineBoxID = 11;
        const roles = openRoles(data.offline);
        mouseClick(child(roles, "monitorRole").button);
        mouseClick(child(roles, "resetButton"));
        expectQuestion("Reset Mix Settings - MONITOR Role", "This will reset all current settings.\nScenes and Libraries are not affected.\nSafes are reset.\nContinue?");
        TestConsole.clearSent();
        answer(true);
        tryVerify(() => popups().length === 0, 5000, "the reset popup closes");
        TestConsole.runTicks();
        const resets = TestConsole.sentMessages().filter(m => m.bytes[1] === 2 && m.bytes[2] === 29);
        compare(resets.length, 1);
        compare(resets[0].bytes[3], 1, "the monitor role");
        compare(resets[0].reserved, data.boxId);
    }
    // A session's end forgets the choice.
    function test_cleanupForgetsTheRole() {
        const roles = openRoles(true);
        mouseClick(child(roles, "standardRole").button);
        verify(roles.isStdReset);
        manager.cleanupSignal();
        verify(!roles.isStdReset && !roles.isMonitorReset);
        compare(explanation(roles)[0], "Choose an operation role.");
    }

    PopupEscapeWalker {
        id: escapeWalker
        test: rolesCase
        window: rolesCase.window
    }
    // Escape answers the reset's question as its No does: no reset sent, the roles popup still open.
    function test_escapeAnswersTheResetQuestionNo() {
        const roles = openRoles(true);
        mouseClick(child(roles, "monitorRole").button);
        TestConsole.runTicks();
        TestConsole.clearSent();
        escapeWalker.check("", () => mouseClick(child(roles, "resetButton")), () => {
                TestConsole.runTicks();
                return TestConsole.sentMessages().filter(m => m.bytes[1] === 2 && m.bytes[2] === 29).length === 0;
            });
        compare(popups().length, 1, "the roles popup stays");
    }
}
