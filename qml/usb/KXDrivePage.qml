// The USB drive page of the utility page: the "Stereo" and "Multitrack" tabs over the console's USB
// drive, with the sizes its host gives it, and the file chooser it can open over itself.
import QtQuick
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    property int menuIndex: 0
    property int flashInterval: 500
    property real heightScalingFactor: height / implicitHeight
    property real widthScalingFactor: width / implicitWidth
    readonly property real titlePlateWidth: GuiSettings.fontSettings.normalPixelSize * 13.5
    readonly property real titlePlateSlopeXOverY: -1.112
    readonly property real titlePlateSlopeYOverHypothenuse: 1 / Math.sqrt(titlePlateSlopeXOverY * titlePlateSlopeXOverY + 1)
    readonly property real titlePlateSlopeXOverHypothenuse: titlePlateSlopeXOverY * titlePlateSlopeYOverHypothenuse
    readonly property alias stereoPage: stereoPage
    readonly property alias multitrackPage: multitrackPage

    signal selectTab(int tabIndex)

    // The file chooser over the page, on the multitrack projects or the stereo lists.
    function openPlaybackSelect(multi) {
        popupMgr.createPopup(playbackSelect, {
                "kind": "usbPlaybackSelect",
                "playbackListMulti": multi
            });
    }

    implicitWidth: 2048
    implicitHeight: 1416
    onSelectTab: tabIndex => {
        if (tabIndex === 0 || tabIndex === 1)
            menuIndex = tabIndex;
    }

    HorizontalTabMenuWithUnderline {
        id: tabMenu
        objectName: "kxDriveTabMenu"
        width: root.width
        height: theme.font.horizontalTabPixelSize
        model: 2
        selectedIndex: root.menuIndex
        function labelForIndex(index) {
            return ["Stereo", "Multitrack"][index];
        }
        function selectTab(index) {
            root.selectTab(index);
        }
    }

    KXDrivePage_Stereo {
        id: stereoPage
        objectName: "kxDriveStereo"
        y: tabMenu.height + root.verticalGap
        width: root.width
        height: root.height - y
        visible: root.menuIndex === 0
        flashInterval: root.flashInterval
        titlePlateWidth: root.titlePlateWidth
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
    }

    KXDrivePage_Multitrack {
        id: multitrackPage
        objectName: "kxDriveMultitrack"
        y: tabMenu.height + root.verticalGap
        width: root.width
        height: root.height - y
        visible: root.menuIndex === 1
        flashInterval: root.flashInterval
        titlePlateWidth: root.titlePlateWidth
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
    }

    // The popup host's loader holds it and closes it; the linter follows no ids into the component
    // without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: playbackSelect
        Item {
            property alias playbackListMulti: selectPanel.playbackListMulti

            function closePopup() {
                parent.closePopup();
            }

            USBPlaybackSelect {
                id: selectPanel
                objectName: "playbackSelect"
                anchors.centerIn: parent
                width: 0.9 * root.width
                height: 0.9 * root.height
            }
        }
    }
    // qmllint enable
}
