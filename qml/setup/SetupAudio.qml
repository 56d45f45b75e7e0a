// The audio sub-page of the setup page: a row of three tabs over the PAFL, signal generator or digital I/O
// screen. Only the chosen screen exists; it is made afresh each time its tab is chosen.
import QtQuick
import VODaz

Item {
    id: root

    enum Tab {
        PAFL,
        SigGen,
        DigitalIO
    }

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property alias selectedTab: tabRow.selectedIndex
    readonly property var currentScreen: [paflLoader, sigGenLoader, usbLoader][tabRow.selectedIndex].item

    signal selectTab(int tabIndex)

    onSelectTab: tabIndex => tabRow.selectedIndex = tabIndex

    HorizontalTabMenuWithUnderline {
        id: tabRow

        function labelForIndex(index) {
            return ["PAFL", "SigGen", "Digital I/O"][index];
        }
        function selectTab(index) {
            root.selectTab(index);
        }

        objectName: "audioTabs"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: theme.font.horizontalTabPixelSize
        model: 3
        selectedIndex: SetupAudio.PAFL
    }
    Rectangle {
        id: contentArea
        objectName: "audioContent"
        x: root.horizontalGap
        y: tabRow.y + tabRow.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: root.height - y - root.verticalGap
        color: "transparent"
        radius: root.cornerRadius

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        FinishingLoader {
            id: paflLoader
            objectName: "paflLoader"
            anchors.fill: parent
            wantedActive: tabRow.selectedIndex === SetupAudio.PAFL
            sourceComponent: PaflSetup {
                objectName: "paflSetup"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
            }
        }
        FinishingLoader {
            id: sigGenLoader
            objectName: "sigGenLoader"
            anchors.fill: parent
            wantedActive: tabRow.selectedIndex === SetupAudio.SigGen
            sourceComponent: SigGenSetup {
                objectName: "sigGenSetup"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
            }
        }
        FinishingLoader {
            id: usbLoader
            objectName: "usbLoader"
            anchors.fill: parent
            wantedActive: tabRow.selectedIndex === SetupAudio.DigitalIO
            sourceComponent: USBSetup {
                objectName: "usbSetup"
            }
        }
        // qmllint enable unqualified
    }
}
