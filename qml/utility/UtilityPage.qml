// The utility page: a column of sub-pages (MIDI, the data page, AMM, the USB drive, firmware; which of them
// depends on whether the session is offline) beside the chosen sub-page.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    enum SubPage {
        MIDI,
        AMM,
        KXDrive,
        Data,
        Firmware,
        Count
    }

    readonly property real heightScalingFactor: height / 1416
    readonly property real widthScalingFactor: width / 2048
    readonly property int panelHeight: Math.round(1416 * heightScalingFactor)
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int buttonHeight: GuiSettings.buttonHeight
    readonly property int buttonWidth: GuiSettings.buttonWidth
    property int currentSubPage: UtilityPage.MIDI
    readonly property bool offline: ConnectionInterface.connectionManager.offlineMode
    // The places that later pages fill: the data and firmware page, and the USB drive page.
    readonly property alias utilityDataPlace: utilityDataPlace
    readonly property alias kxDrivePagePlace: kxDrivePagePlace
    readonly property var midiPage: midiLoader.item
    readonly property var ammPage: ammLoader.item

    // A sub-page that this session does not offer gives way to the MIDI page.
    function correctSubPage() {
        if (offline) {
            if (currentSubPage !== UtilityPage.MIDI && currentSubPage !== UtilityPage.AMM && currentSubPage !== UtilityPage.Data)
                currentSubPage = UtilityPage.MIDI;
        } else if (currentSubPage === UtilityPage.Data) {
            currentSubPage = UtilityPage.MIDI;
        }
    }

    implicitWidth: 2048
    implicitHeight: 1416
    onVisibleChanged: {
        if (visible)
            correctSubPage();
    }
    Component.onCompleted: {
        if (visible)
            correctSubPage();
    }

    Rectangle {
        id: leftPanel
        width: root.buttonWidth
        height: root.height
        color: "black"

        Rectangle {
            id: selectionBorder
            anchors.right: parent.right
            width: Math.min(3, 0.02 * leftPanel.width)
            height: parent.height
            color: theme.colors.left_panel_highlight_border
            visible: theme.common.useSelectionCanvas
        }
        Column {
            id: subPageColumn
            anchors.fill: parent
            spacing: root.verticalGap

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            Repeater {
                model: [{
                        "page": UtilityPage.MIDI,
                        "title": "MIDI",
                        "icon": "UtilGeneral",
                        "online": true,
                        "offline": true
                    }, {
                        "page": UtilityPage.Data,
                        "title": "Data",
                        "icon": "UtilData",
                        "online": false,
                        "offline": true
                    }, {
                        "page": UtilityPage.AMM,
                        "title": "AMM",
                        "icon": "Amm",
                        "online": true,
                        "offline": true
                    }, {
                        "page": UtilityPage.KXDrive,
                        "title": "KX Drive",
                        "icon": "KxDrive",
                        "online": true,
                        "offline": false
                    }, {
                        "page": UtilityPage.Firmware,
                        "title": "Firmware",
                        "icon": "UtilData",
                        "online": true,
                        "offline": false
                    }]

                SubmenuSelectionItem {
                    required property var modelData
                    objectName: "subPage" + modelData.page
                    width: subPageColumn.width
                    height: theme.font.horizontalTabPixelSize
                    visible: root.offline ? modelData.offline : modelData.online
                    lineWidth: selectionBorder.width
                    isSelected: root.currentSubPage === modelData.page
                    iconSource: "qrc:/" + modelData.icon + (isSelected ? "On" : "Off")
                    titleText: modelData.title
                    onClicked: root.currentSubPage = modelData.page
                }
            }
            // qmllint enable unqualified
        }
    }

    Item {
        id: mainPanel
        objectName: "utilityMainPanel"
        x: leftPanel.width + root.horizontalGap
        width: root.width - x - root.horizontalGap
        height: root.panelHeight

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        Loader {
            id: midiLoader
            objectName: "midiLoader"
            anchors.fill: parent
            visible: root.currentSubPage === UtilityPage.MIDI
            // Made on the first visit and kept.
            active: false
            onVisibleChanged: {
                if (visible)
                    active = true;
            }
            Component.onCompleted: active = visible
            sourceComponent: MIDI {
                objectName: "midiPage"
                midiManager: ConnectionInterface.midiManager
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
        }
        // qmllint enable unqualified
        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        Loader {
            id: ammLoader
            objectName: "ammLoader"
            anchors.fill: parent
            visible: root.currentSubPage === UtilityPage.AMM
            active: false
            onVisibleChanged: {
                if (visible)
                    active = true;
            }
            Component.onCompleted: active = visible
            sourceComponent: AMM {
                objectName: "ammPage"
                heightScalingFactor: root.heightScalingFactor
                widthScalingFactor: root.widthScalingFactor
                cornerRadius: root.cornerRadius
                horizontalGap: root.horizontalGap
                verticalGap: root.verticalGap
                buttonHeight: root.buttonHeight
                buttonWidth: root.buttonWidth
            }
        }
        // qmllint enable unqualified
        // The USB drive page goes here.
        Item {
            id: kxDrivePagePlace
            objectName: "kxDrivePagePlace"
            anchors.fill: parent
            visible: root.currentSubPage === UtilityPage.KXDrive
        }
        // The data page (offline) and the firmware page (online) go here.
        Item {
            id: utilityDataPlace
            objectName: "utilityDataPlace"
            anchors.fill: parent
            visible: root.currentSubPage === UtilityPage.Data || root.currentSubPage === UtilityPage.Firmware
        }
    }
}
