// The graphic equaliser screen of the selected channel: 28 band faders over the analyser, coloured and
// badged by the equaliser's type, with its meters and in switch, and the analyser's controls (extended).
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property var holder: {
        const manager = ConnectionInterface.channelManager;
        const drivers = manager && manager.selected ? manager.selected.channelDrivers : null;
        return drivers ? drivers.geqDriverHolder : null;
    }
    readonly property var typeDriver: holder ? holder.typeDriver : null
    readonly property var inDriver: holder ? holder.inDriver : null
    readonly property int geqType: typeDriver ? typeDriver.value : 0
    readonly property color textColor: geqType === GEQDriverHolder.GEQ_TYPE_NON_CONST_Q || geqType === GEQDriverHolder.GEQ_TYPE_WYSIWYG ? "black" : "white"
    readonly property var rtaManager: ConnectionInterface.rtaPEQManager
    readonly property real extendedControlWidth: state === "extended" ? 0.6 * buttonWidth : 0
    readonly property real extendedControlHeight: Math.round(100 * heightScalingFactor)
    // Region colour and logo by type; any other type reads as the hybrid.
    readonly property var typeLook: {
        switch (geqType) {
        case GEQDriverHolder.GEQ_TYPE_CONST_Q:
            return {
                "colour": Qt.rgba(53 / 255, 51 / 255, 52 / 255, 1),
                "logo": "CONSTANT-GEQ"
            };
        case GEQDriverHolder.GEQ_TYPE_NON_CONST_Q:
            return {
                "colour": Qt.rgba(200 / 255, 202 / 255, 202 / 255, 1),
                "logo": "PROPORTIONAL-Q"
            };
        case GEQDriverHolder.GEQ_TYPE_WYSIWYG:
            return {
                "colour": Qt.rgba(65 / 255, 214 / 255, 131 / 255, 1),
                "logo": "DIGI-GEQ"
            };
        }
        return {
            "colour": Qt.rgba(37 / 255, 66 / 255, 139 / 255, 1),
            "logo": "HYBRID"
        };
    }
    readonly property var bandLabels: ["31", "40", "50", "63", "80", "100", "125", "160", "200", "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5", "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k"]
    readonly property color knobColour: inDriver && inDriver.value ? textColor : "grey"
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property alias region: region
    readonly property alias logo: logo
    readonly property alias faders: faders
    readonly property alias options: options

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    ProcessingBlockOptions {
        id: options
        permission: geqPermission
    }
    UserPermissionItem {
        id: geqPermission
        permissionType: options.eqPermissionType(false)
    }

    // The in switch refuses a user without the right in both states (the extended one stands outside the
    // region's blocker).
    component InSwitch: LatchingButton {
        skin: theme.common.inOutBypassSkin
        driver: root.inDriver
        text: root.inDriver && root.inDriver.value ? "In" : "Out"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
        userPermissionEnabled: geqPermission.hasPermission
        onUserPermissionBlocked: mainPage.userPermissionBlocked(geqPermission.validateNoText())
    }
    component GainLabel: Text {
        color: root.textColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }

    Rectangle {
        id: region
        objectName: "geqRegion"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap - (root.state === "extended" ? root.extendedControlWidth + root.horizontalGap : 0)
        height: Math.round(600 * root.heightScalingFactor) - 2 * root.verticalGap
        radius: root.cornerRadius
        color: root.typeLook.colour

        readonly property real headerHeight: Math.round(80 * root.heightScalingFactor)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onDoubleClicked: {
                if (PersistentLocalSettings.doubleClickMenu.value)
                    root.options.open("GEQ", CopyPasteResetDriver.CPR_TYPE_GEQ);
            }
            onReleased: mouse => {
                if (mouse.button === Qt.RightButton && !PersistentLocalSettings.doubleClickMenu.value)
                    root.options.open("GEQ", CopyPasteResetDriver.CPR_TYPE_GEQ);
            }
        }
        VectorImage {
            id: logo
            objectName: "geqLogo"
            x: root.horizontalGap
            y: root.verticalGap
            height: region.headerHeight - 2 * root.verticalGap
            width: 4 * height
            imageWidth: 320
            imageHeight: 80
            fillMode: Image.PreserveAspectFit
            source: "qrc:/" + root.typeLook.logo
        }
        RTASourceNote {
            objectName: "rtaSourceNote"
            x: logo.x + logo.width + root.horizontalGap
            anchors.verticalCenter: logo.verticalCenter
            rtaManager: root.rtaManager
            textColor: root.textColor
        }
        InSwitch {
            objectName: "geqInSwitchNormal"
            x: region.width - width - meters.width - 2 * root.horizontalGap
            y: root.verticalGap
            width: Math.round(100 * root.widthScalingFactor)
            height: region.headerHeight - 2 * root.verticalGap
            visible: root.state !== "extended"
        }
        Item {
            id: bandArea
            objectName: "geqBandArea"
            x: gainLabels.width + 2 * root.horizontalGap
            y: region.headerHeight
            width: meters.x - x - root.horizontalGap
            height: region.height - y - root.verticalGap

            // One travel for every band, above the longest label: a band sized by its own label would put
            // its 0 dB elsewhere, and a flat equaliser would not look flat.
            readonly property real labelSpace: Math.ceil(Math.max(...root.bandLabels.map(label => labelMetrics.advanceWidth(label)))) + root.verticalGap
            readonly property real faderHeight: height - labelSpace
            readonly property real knobHeight: Math.round(60 * root.heightScalingFactor)

            // The analyser and its canvas are registered from C++ at run time, which the linter cannot see.
            // qmllint disable
            // A band's fader stands where the analyser draws that band.
            function bandX(index) {
                return width * graphItem.getBandXPosition(index);
            }

            RTAGraphItemGEQ {
                id: graphItem
                objectName: "geqGraphItem"
                anchors.fill: parent
                opacity: 0.5
                visible: PersistentLocalSettings.showRTA.value
                showRTA: PersistentLocalSettings.showRTA.value
                bandWidth: (width / 61) * 0.3
                bandHeight: 0.89 * height
                leftBase: 0.89 * height
            }
            RTACanvas {
                objectName: "geqRtaCanvas"
                anchors.fill: parent
                visible: PersistentLocalSettings.showRTA.value
                drawBackground: true
                backgroundColor: Qt.lighter(root.typeLook.colour, 1.2)
                maxIndicator: rtaControls.maxIndicator
                dominantPeakIndicatorColor: Qt.rgba(1, 0, 0, 0.9)
            }
            // qmllint enable
            FontMetrics {
                id: labelMetrics
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            }
            DelegateRepeater {
                id: faders
                rows: root.bandLabels.length

                Item {
                    id: band

                    required property int index
                    readonly property var driver: root.holder && root.holder.bandGainDrivers ? root.holder.bandGainDrivers.get(index) : null

                    objectName: "geqBand" + index
                    x: bandArea.bandX(index) - width / 2
                    width: Math.round(40 * root.widthScalingFactor)
                    height: bandArea.height

                    // The 0 dB mark in the middle of the fader's travel.
                    Rectangle {
                        objectName: "zeroDbMark"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: fader.knobHeight / 2 + (fader.maxFaderYPosition - fader.minFaderYPosition) / 2 - height / 2
                        width: Math.round(30 * root.widthScalingFactor)
                        height: Math.max(1, Math.round(2 * root.heightScalingFactor))
                        color: root.knobColour
                    }
                    FaderMeter {
                        id: fader
                        objectName: "geqFader"
                        width: band.width
                        height: bandArea.faderHeight
                        meterVisible: false
                        scaleVisible: false
                        // Without a slot, so that the analyser's bands show behind the knobs.
                        showFaderSlot: false
                        knobWidth: Math.round(40 * root.widthScalingFactor)
                        knobHeight: bandArea.knobHeight
                        knobStripeHeight: Math.round(4 * root.heightScalingFactor)
                        knobColor: root.knobColour
                        faderYThreshold: Qt.platform.os === "windows" ? 2 : Screen.pixelDensity
                        faderXYThresholdRatio: 1
                        onDoubleClicked: {
                            if (PersistentLocalSettings.doubleClickMenu.value)
                                root.options.open("GEQ", CopyPasteResetDriver.CPR_TYPE_GEQ);
                        }
                        onActionRightClicked: root.options.open("GEQ", CopyPasteResetDriver.CPR_TYPE_GEQ)

                        // Without a driver the fader keeps its own, which holds 0.
                        Binding on faderDriver  {
                            when: !!band.driver
                            value: band.driver
                        }
                    }
                    Text {
                        id: bandLabel
                        objectName: "bandLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: band.height - height / 2 - width / 2
                        rotation: -90
                        // A band that goes reads its index as -1 first.
                        text: root.bandLabels[band.index] ?? ""
                        color: root.textColor
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                    }
                }
            }
        }
        Item {
            id: gainLabels
            objectName: "gainScale"

            readonly property real travelTop: bandArea.y + bandArea.knobHeight / 2
            readonly property real travel: bandArea.faderHeight - bandArea.knobHeight

            x: root.horizontalGap
            width: Math.round(40 * root.widthScalingFactor)
            height: region.height

            GainLabel {
                y: gainLabels.travelTop - height / 2
                text: "+12"
            }
            GainLabel {
                y: gainLabels.travelTop + gainLabels.travel / 2 - height / 2
                text: "0"
            }
            GainLabel {
                y: gainLabels.travelTop + gainLabels.travel - height / 2
                text: "-12"
            }
        }
        ProcessingMeterColumn {
            id: meters
            objectName: "geqMeters"
            x: region.width - width - root.horizontalGap
            y: region.headerHeight
            width: Math.round(60 * root.widthScalingFactor)
            height: region.height - y - root.verticalGap
            scaleColor: root.textColor
            leftDriver: root.holder ? root.holder.geqLMeterDriver : null
            rightDriver: root.holder ? root.holder.geqRMeterDriver : null
        }
        UserPermissionBlocker {
            anchors.fill: parent
            enabled: !geqPermission.hasPermission
            text: geqPermission.noPermissionText
        }
    }

    Column {
        objectName: "geqExtendedColumn"
        x: root.width - width - root.horizontalGap
        y: region.y
        width: root.extendedControlWidth
        spacing: root.verticalGap
        visible: root.state === "extended"

        StandardButton {
            objectName: "rtaOnOffButton"
            width: parent.width
            height: root.extendedControlHeight
            text: PersistentLocalSettings.showRTA.value ? "RTA On" : "RTA Off"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: root.fontPixelSize
            onPressedSignal: PersistentLocalSettings.showRTA.value = !PersistentLocalSettings.showRTA.value
        }
        InSwitch {
            objectName: "geqInSwitch"
            width: parent.width
            height: root.extendedControlHeight
        }
    }
    RTAControls {
        id: rtaControls
        objectName: "geqRtaControls"
        x: root.horizontalGap
        y: region.y + region.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: root.height - y - root.verticalGap
        visible: root.state === "extended"
        anchors.top: undefined
        anchors.left: undefined
        anchors.bottom: undefined
        rtaManager: root.rtaManager
        showOpacity: false
        showBarHistSwitch: false
    }
}
