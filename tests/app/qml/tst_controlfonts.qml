// The base controls' captions with the controls' own defaults, in the scope of the real main window: every
// text they show is drawn in one of the theme's faces, never in the platform's default face (a caption with
// no family at all, or with one no loaded font has).
import QtQuick
import QtTest
import VODaz
import KXTest
import GuiSettingsSingleton

KXTestCase {
    id: testCase
    name: "ControlFonts"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // The names the controls read from the main window, as the window gives them.
    property var mainWindow: null
    readonly property Item theme: mainWindow ? mainWindow.theme : null
    readonly property bool isDesktopPlatform: false
    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property Component rootDocument: Qt.createComponent("qrc:/main.qml")

    // A window of the base theme, for that theme's own face ("qrc:/opensans").
    property var baseWindow: null

    Component {
        id: baseWindowComponent
        AppWindow {
            visible: false
        }
    }

    Component {
        id: standardButton
        StandardButton {
            text: "Apply"
        }
    }
    Component {
        id: latchingButton
        LatchingButton {
            text: "Mute"
        }
    }
    Component {
        id: externalLatchingButton
        ExternalLatchingButton {
            text: "PAFL"
        }
    }
    Component {
        id: latchingHoldButton
        LatchingHoldButton {
            text: "On"
        }
    }
    Component {
        id: dropDown
        DropDown {
            text: "Linear"
        }
    }
    Component {
        id: rangeControl
        RangeControl {
            text: "-6.0 dB"
        }
    }
    Component {
        id: rangeValueControl
        RangeValueControl {
            text: "120 ms"
        }
    }
    Component {
        id: pickerList
        PickerList {
            fontPixelSize: 18
            menuModel: MenuFactory.menuModel(3, 1)
        }
    }
    Component {
        id: titledPanel
        TitledPanel {
            title: "Gate"
        }
    }

    function initTestCase() {
        compare(rootDocument.status, Component.Ready, rootDocument.errorString());
        mainWindow = rootDocument.createObject(null, {
                "width": 1024,
                "height": 714,
                "visible": false
            });
        verify(mainWindow);
        baseWindow = baseWindowComponent.createObject(null);
        verify(baseWindow);
        tryVerify(() => GuiSettings.fontSettings.normalFamily !== "" && baseWindow.theme.font.normalFamily !== "");
    }
    function cleanupTestCase() {
        baseWindow.destroy();
        mainWindow.destroy();
    }
    function init() {
        WarningCheck.failOnWarnings();
    }

    // Every item below `item` that shows a text, with the family asked for and, for a text item, the one
    // drawn.
    function texts(item, found) {
        if (item.text !== undefined && item.font !== undefined && typeof item.text === "string" && item.text !== "" && item.visible)
            found.push(item);
        for (let i = 0; i < item.children.length; ++i)
            texts(item.children[i], found);
        return found;
    }

    function test_captionsUseTheThemesFaces_data() {
        return [{
                "tag": "StandardButton",
                "component": standardButton
            }, {
                "tag": "LatchingButton",
                "component": latchingButton
            }, {
                "tag": "ExternalLatchingButton",
                "component": externalLatchingButton
            }, {
                "tag": "LatchingHoldButton",
                "component": latchingHoldButton
            }, {
                "tag": "DropDown",
                "component": dropDown
            }, {
                "tag": "RangeControl",
                "component": rangeControl
            }, {
                "tag": "RangeValueControl",
                "component": rangeValueControl
            }, {
                "tag": "PickerList",
                "component": pickerList
            }, {
                "tag": "TitledPanel",
                "component": titledPanel
            }];
    }
    function test_captionsUseTheThemesFaces(data) {
        const faces = [theme.font.normalFamily, baseWindow.theme.font.normalFamily];
        const control = createTemporaryObject(data.component, testCase, {
                "width": 200,
                "height": 120
            });
        verify(control);
        Frame.drawn(control);
        const shown = texts(control, []);
        verify(shown.length > 0, "the control shows a text");
        for (const item of shown) {
            verify(faces.indexOf(item.font.family) >= 0, "\"" + item.text + "\" asks for \"" + item.font.family + "\"");
            if (item.fontInfo !== undefined)
                verify(faces.indexOf(item.fontInfo.family) >= 0, "\"" + item.text + "\" is drawn in \"" + item.fontInfo.family + "\"");
        }
    }
}
