// The two-way toggle: who may flip it, what a refusal reports, and its geometry.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "UpDownToggle"
    width: 400
    height: 300
    visible: true
    when: windowShown

    AppWindow {
        id: appWindow
        visible: false
    }
    readonly property Theme testTheme: appWindow.theme
    // The two options read their selected fill from two theme values: make them tell apart.
    Gradient {
        id: skinGradient
        GradientStop {
            position: 0
            color: "red"
        }
    }
    property bool isDesktopPlatform: false

    Component {
        id: permissionItem
        Item {
            property bool hasPermission: false
            property int consulted: 0
            function validateNoText() {
                ++consulted;
                return "Scene recall";
            }
        }
    }

    Component {
        id: toggle
        UpDownToggle {
            x: 20
            y: 20
            width: 300
            height: 120
            theme: testTheme
            upperOptionText: "On"
            lowerOptionText: "Off"
        }
    }

    SignalSpy {
        id: blockedSpy
        signalName: "userPermissionBlocked"
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_permission_data() {
        return [
            {tag: "bypass flips without consulting the item", bypass: true, permission: false, flips: true, blocked: []},
            {tag: "permission flips", bypass: false, permission: true, flips: true, blocked: []},
            {tag: "no permission is refused with its text", bypass: false, permission: false, flips: false, blocked: ["Scene recall"]},
            {tag: "neither item nor bypass does nothing", bypass: false, permission: null, flips: false, blocked: []},
        ];
    }

    function test_permission(data) {
        const item = data.permission === null ? null : createTemporaryObject(permissionItem, testCase, {hasPermission: data.permission});
        const control = createTemporaryObject(toggle, testCase, {userPermission: item, bypassUserPermissions: data.bypass});
        blockedSpy.target = control;
        blockedSpy.clear();
        // Upper half and lower half: which option is clicked does not matter.
        mouseClick(control, 150, 20);
        compare(control.isToggledUp, data.flips);
        mouseClick(control, 150, 100);
        compare(control.isToggledUp, false);
        compare(blockedSpy.signalArguments.map(args => args[0]), data.blocked.concat(data.blocked));
        if (item && data.bypass)
            compare(item.consulted, 0);
    }

    function test_releaseOutsideIsACancel() {
        const control = createTemporaryObject(toggle, testCase, {bypassUserPermissions: true});
        mousePress(control, 150, 20, Qt.LeftButton);
        mouseMove(control, 350, 20, -1, Qt.LeftButton);
        mouseRelease(control, 350, 20, Qt.LeftButton);
        compare(control.isToggledUp, false);
    }

    function test_geometryAndFills() {
        testTheme.common.standardButtonSkin.gradient = skinGradient;
        const control = createTemporaryObject(toggle, testCase, {isToggledUp: true});
        compare(control.internalMargins, 4);
        const upper = control.children[0];
        const lower = control.children[1];
        compare(upper.height, 54);
        compare(lower.height, 54);
        compare(upper.y, 4);
        compare(lower.y, 62);
        compare(upper.gradient, skinGradient);
        verify(!lower.gradient);
        compare(upper.children[0].color, testTheme.colors.activebuttontext);
        compare(lower.children[0].color, testTheme.colors.buttontext);
        control.isToggledUp = false;
        verify(!upper.gradient);
        compare(lower.gradient, testTheme.colors.buttonGradient);
        compare(lower.children[0].color, testTheme.colors.activebuttontext);

        const small = createTemporaryObject(toggle, testCase, {width: 90, height: 40});
        compare(small.internalMargins, 2);
        const wide = createTemporaryObject(toggle, testCase, {width: 700, height: 65});
        compare(wide.internalMargins, 2, "65 / 30 drops its fraction");
    }
}
