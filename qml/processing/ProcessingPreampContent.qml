// The preamp screen of the selected channel: its source, the socket's preamp, trim and polarity, the
// channel delay, the input meters and the tube stage; at the bottom, a stereo input's image.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

// The popup manager makes this document's popups outside its scope, so its components cannot be bound
// to it; the linter does not follow ids into them.
// qmllint disable unqualified
Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 80
    property int buttonWidth: 200
    readonly property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null
    readonly property var drivers: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channelDrivers : null
    readonly property var holder: drivers ? drivers.preampDriverHolder : null
    readonly property var modelHolder: drivers ? drivers.preampModelDriverHolder : null
    readonly property var controls: holder ? holder.preampControls : null
    readonly property var units: ConnectionInterface.unitsHelper
    readonly property color labelColour: "#CCCCCC"
    readonly property bool hasPreamp: !!channel && channel.hasPreamp
    readonly property bool isStereo: !!channel && !!channel.isStereo
    readonly property bool showPreampControls: !!controls && controls.showPreampControls
    readonly property bool padOn: !!controls && !!controls.padDriver && !!controls.padDriver.value
    readonly property bool showTubeStage: !!channel && channel.canPreampModel && !!modelHolder && modelHolder.showTubeStageValve
    readonly property var stereoModes: ["L / R", "R / L", "L -Pol / R", "R -Pol / L", "Mono", "L / L", "R / R", "M / S"]
    readonly property int stereoMode: holder && holder.stereoModeDriver ? holder.stereoModeDriver.value : 0
    readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property int topHeight: Math.round(590 * heightScalingFactor)
    readonly property string sourceText: {
        if (!controls || !channel || !channel.isValid)
            return "";
        return controls.stringFromChannelType(controls.sourceType) + "\n" + controls.stringFromSocketIndex(controls.sourceIndex, controls.sourceType, isStereo);
    }
    readonly property string gainText: units.getStringForValue(controls && controls.gainDriver ? controls.gainDriver.value : 0, padOn ? UnitsHelper.PADDED_GAIN_OFFSET_DB_KX_ROUNDING : UnitsHelper.GAIN_OFFSET_DB, 0)
    readonly property string widthText: {
        const driver = holder ? holder.stereoWidthDriver : null;
        const value = driver ? driver.value : 0;
        if (value <= 0)
            return "Mono";
        return value >= 100 ? "Stereo" : value + "%";
    }
    readonly property alias processingPermission: processingPermission
    readonly property alias preampPermission: preampPermission
    readonly property alias sourcePermission: sourcePermission
    readonly property alias sourceButton: sourceButton
    readonly property alias phantomButton: phantomButton
    readonly property alias mainPanel: mainPanel
    readonly property alias stereoImagePanel: stereoImagePanel

    function permissionFor(inputGroup, mix) {
        if (!channel)
            return -2;
        if (channel.isInputGroupChannel)
            return inputGroup;
        return channel.isMixNotGroupChannel ? mix : -2;
    }
    // The categories of the source popup, in the order of the console's routing types.
    function sourceCategories() {
        const patch = ConnectionInterface.ioPatchManager;
        const items = model => model ? model.items : null;
        return [{
                "buttonText": "Unassign",
                "model": null,
                "typeOverride": 0
            }, {
                "buttonText": "Local",
                "model": items(patch ? patch.inputLocalModel : null),
                "typeOverride": 1
            }, {
                "buttonText": "Zline",
                "model": items(patch ? patch.inputZlineModel : null),
                "typeOverride": 2
            }, {
                "buttonText": "USB",
                "model": items(patch ? patch.inputUSBModel : null),
                "typeOverride": 3
            }, {
                "buttonText": "IO Port",
                "model": items(patch ? patch.inputDanteModel : null),
                "typeOverride": 4
            }, {
                "buttonText": "SigGen",
                "model": null,
                "typeOverride": 19
            }];
    }
    function openSourcePopup() {
        const patch = ConnectionInterface.ioPatchManager;
        if (!channel || !controls || !patch)
            return;
        patch.setSelectedSourceSocket(channel.channelIndex);
        const type = controls.sourceType;
        // Titled with the channel it patches; it closes when that channel is paired, split or goes.
        popupMgr.createPopup(sourcePopup, {
                "kind": "preampSource",
                "targets": [channel],
                "majorIndex": type === 19 ? 5 : type,
                "minorIndex": controls.sourceIndex
            });
    }
    // The page opens the library on its tube-stage models.
    function addTubeStage() {
        if (processingPermission.demand())
            processingPage.libButtonClicked();
    }
    function openStereoModePopup() {
        // The popup names no channel: it closes when the mode's driver is re-aimed at another, or the
        // channel's pair is split (a mono channel has no stereo mode) or goes.
        if (holder && holder.stereoModeDriver && channel)
            popupMgr.createPopup(stereoModePopup, {
                    "kind": "preampStereoMode",
                    "targets": [holder.stereoModeDriver, channel]
                });
    }

    UserPermissionItem {
        id: processingPermission
        permissionType: root.permissionFor(QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING, QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING)
    }
    UserPermissionItem {
        id: preampPermission
        permissionType: root.permissionFor(QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP, QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP)
    }
    UserPermissionItem {
        id: sourcePermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_IOPATCH_INPUT
    }

    component Panel: TitledPanel {
        color: theme.colors.titled_panel_color
        radius: root.cornerRadius
        fontPixelSize: root.fontPixelSize
    }
    component Blocker: UserPermissionBlocker {
        property var permission: null

        anchors.fill: parent
        enabled: !!permission && !permission.hasPermission
        text: permission ? permission.noPermissionText : ""
    }
    component Value: RangeControl {
        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
    }
    component Switch: LatchingButton {
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: root.fontPixelSize
    }

    // The mode popup's rows: the list takes a model with rows, not an array.
    ListModel {
        id: stereoModeRows
        Component.onCompleted: root.stereoModes.forEach((text, index) => append({
                        "buttonText": text,
                        "type": index
                    }))
    }

    // The popups close through their holder, the popup host's loader.
    // qmllint disable
    Component {
        id: sourcePopup
        Item {
            id: sourceHolder

            property int majorIndex: 0
            property int minorIndex: 0

            function closePopup() {
                parent.closePopup();
            }

            anchors.fill: parent

            RoutingPopupDialog {
                objectName: "sourcePopup"
                permission: sourcePermission
                routingModel: root.sourceCategories()
                initialMajorIndex: sourceHolder.majorIndex
                initialMinorIndex: sourceHolder.minorIndex
                titleText: root.sourceText.replace("\n", " ")
                leftTitleText: root.channel ? (root.channel.channelName !== "" ? root.channel.channelName : root.channel.shortDesignator) : ""
                leftTitleColor: appColours.kxColor(root.channel ? root.channel.channelColorId : 8)
                leftTitleTextColor: appColours.kxTextColor(root.channel ? root.channel.channelColorId : 8)
                onApply: (type, index) => {
                    if (root.channel && ConnectionInterface.ioPatchManager)
                        ConnectionInterface.ioPatchManager.setInputRoute(root.channel.channelIndex, type, index);
                }
            }
        }
    }
    Component {
        id: stereoModePopup
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "stereoModePopup"
                popupTitle: "Mode"
                routingModel: stereoModeRows
                cachedIndex: root.stereoMode
                confirmButtonText: "Apply"
                permission: preampPermission
                onApply: (type, index) => {
                    if (root.holder && root.holder.stereoModeDriver)
                        root.holder.stereoModeDriver.value = index;
                }
            }
        }
    }

    // qmllint enable
    // qmllint disable unqualified
    ProcessingPreampKXPlusRectangle {
        id: mainPanel
        objectName: "preampMainPanel"
        width: Math.round(root.width / 2)
        height: root.topHeight
        visible: root.hasPreamp

        Panel {
            id: sourcePanel
            objectName: "sourceSelectPanel"
            x: root.horizontalGap
            y: root.verticalGap
            width: mainPanel.lhs.width - 2 * root.horizontalGap
            height: Math.round(0.4 * mainPanel.height) - root.verticalGap
            title: "Source Select"

            IOPatchButton {
                id: sourceButton
                objectName: "sourceButton"
                x: root.horizontalGap
                y: sourcePanel.titleHeight
                width: sourcePanel.width - 2 * root.horizontalGap
                height: sourcePanel.height - y
                showTitle: false
                showTypeIcon: !!root.controls && root.controls.sourceType !== 0
                sourceType: root.controls ? root.controls.sourceType : 0
                buttonText: root.sourceText
                socketExists: true
                userPermissionEnabled: sourcePermission.hasPermission
                onAction: root.openSourcePopup()
                onUserPermissionBlocked: mainPage.userPermissionBlocked(sourcePermission.noPermissionText)
            }
        }
        Panel {
            id: socketPanel
            objectName: "socketPreampPanel"
            x: root.horizontalGap
            y: sourcePanel.y + sourcePanel.height + root.verticalGap
            width: sourcePanel.width
            height: mainPanel.height - y - root.verticalGap
            title: "Socket Preamp"
            borderColor: "transparent"

            Column {
                x: root.horizontalGap
                y: socketPanel.titleHeight + root.verticalGap
                width: socketPanel.width - 2 * root.horizontalGap
                spacing: root.verticalGap

                Value {
                    objectName: "gainControl"
                    width: parent.width
                    height: root.buttonHeight
                    visible: root.showPreampControls
                    driver: root.controls && root.controls.gainDriver ? root.controls.gainDriver : defaultDriver
                    valueMin: 0x8000
                    valueMax: 0xBC00
                    text: root.gainText
                }
                Row {
                    spacing: root.horizontalGap

                    Switch {
                        objectName: "padButton"
                        width: Math.round(100 * root.widthScalingFactor)
                        height: root.buttonHeight
                        text: "Pad"
                        driver: root.controls ? root.controls.padDriver : null
                        enabled: root.showPreampControls
                        opacity: enabled ? 1 : 0.2
                    }
                    Column {
                        LatchingHoldButton {
                            id: phantomButton
                            objectName: "phantomButton"
                            width: Math.round(100 * root.widthScalingFactor)
                            height: root.buttonHeight
                            text: "48V"
                            holdTime: 1500
                            fontFamily: GuiSettings.fontSettings.normalFamily
                            fontPixelSize: root.fontPixelSize
                            driver: root.controls ? root.controls.phantomPwrDriver : null
                            enabled: root.showPreampControls
                            opacity: enabled ? 1 : 0.2
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "(Hold)"
                            color: root.labelColour
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                        }
                    }
                }
            }
            // The hold's progress runs along the panel's edge: up towards on, down towards off.
            Rectangle {
                objectName: "holdProgress"
                y: socketPanel.height - height
                width: socketPanel.width * (phantomButton.state === "on" ? 1 - phantomButton.progress : phantomButton.progress)
                height: Math.max(2, Math.round(4 * root.heightScalingFactor))
                color: "#E2B116"
                visible: phantomButton.progress > 0
            }
            Blocker {
                permission: preampPermission
            }
        }
        Panel {
            id: delayPanel
            objectName: "channelDelayPanel"
            x: mainPanel.rhs.x + root.horizontalGap
            y: root.verticalGap
            width: mainPanel.rhs.width - 2 * root.horizontalGap
            height: mainPanel.rhs.y - 2 * root.verticalGap
            title: "Channel Delay"

            Row {
                x: root.horizontalGap
                y: delayPanel.titleHeight + root.verticalGap
                spacing: root.horizontalGap

                Value {
                    objectName: "delayControl"
                    width: delayPanel.width - 3 * root.horizontalGap - delayIn.width
                    height: root.buttonHeight
                    driver: root.holder && root.holder.delayDriver ? root.holder.delayDriver : defaultDriver
                    valueMin: root.units.delayTimeToUWORD(0)
                    valueMax: root.units.delayTimeToUWORD(root.channel ? root.channel.delayMax : 0)
                    stepSize: root.units.delayTimeToUWORD(0.00001)
                    text: root.units.getStringForValue(root.holder && root.holder.delayDriver ? root.holder.delayDriver.value : 0, UnitsHelper.DELAY_TIME_MS, 2)
                }
                Switch {
                    id: delayIn
                    objectName: "delayInButton"
                    width: Math.round(80 * root.widthScalingFactor)
                    height: root.buttonHeight
                    skin: theme.common.inOutBypassSkin
                    driver: root.holder ? root.holder.delayInDriver : null
                    text: driver && driver.value ? "In" : "Out"
                }
            }
            Blocker {
                permission: processingPermission
            }
        }
        Panel {
            id: trimPanel
            objectName: "trimPanel"
            x: mainPanel.rhs.x + root.horizontalGap
            y: mainPanel.rhs.y + root.verticalGap
            width: mainPanel.rhs.width - 2 * root.horizontalGap
            height: mainPanel.rhs.height - 2 * root.verticalGap
            title: "Trim"

            Column {
                x: root.horizontalGap
                y: trimPanel.titleHeight + root.verticalGap
                width: trimPanel.width - 2 * root.horizontalGap
                spacing: root.verticalGap

                Value {
                    objectName: "trimControl"
                    width: parent.width
                    height: root.buttonHeight
                    driver: root.holder && root.holder.trimDriver ? root.holder.trimDriver : defaultDriver
                    valueMin: 0x8000 - 24 * 256
                    valueMax: 0x8000 + 24 * 256
                    text: root.units.getStringForValue(root.holder && root.holder.trimDriver ? root.holder.trimDriver.value : 0, UnitsHelper.GAIN_OFFSET_DB, 1)
                }
                Switch {
                    id: polarityButton
                    objectName: "polarityButton"
                    width: Math.round(100 * root.widthScalingFactor)
                    height: root.buttonHeight
                    driver: root.holder ? root.holder.polDriver : null
                    buttonIcon: state === "on" ? "qrc:/PolarityOn" : "qrc:/PolarityOff"
                    iconScale: 0.7
                    iconWidthScaleLimit: 0.7
                }
            }
            Blocker {
                permission: preampPermission
            }
        }
    }
    ProcessingMeterColumn {
        objectName: "preampMeters"
        x: mainPanel.width + root.horizontalGap
        y: root.verticalGap
        width: Math.round(root.width / 10) - 2 * root.horizontalGap
        height: root.topHeight - 2 * root.verticalGap
        visible: root.hasPreamp
        leftDriver: root.holder ? root.holder.preampLMeterDriver : null
        rightDriver: root.isStereo && root.holder ? root.holder.preampRMeterDriver : null
    }
    Item {
        id: tubeArea
        objectName: "tubeStageArea"
        x: mainPanel.width + Math.round(root.width / 10)
        width: root.width - x
        height: root.topHeight
        visible: root.hasPreamp

        TubeStageValvePreamp {
            objectName: "tubeStagePanel"
            anchors.fill: parent
            anchors.margins: root.horizontalGap
            visible: root.showTubeStage
            holder: root.modelHolder
            isStereo: root.isStereo

            MouseArea {
                id: tubeStageBlocker
                anchors.fill: parent
                enabled: !processingPermission.hasPermission
                onClicked: mainPage.userPermissionBlocked(processingPermission.noPermissionText)

                // Coming up over a drag under way, it ends the drag and tells why once. Registered from
                // C++ at run time, which the linter cannot see.
                // qmllint disable
                CoveredPressCanceller {
                    cover: tubeStageBlocker
                    onPressEnded: mainPage.userPermissionBlocked(processingPermission.noPermissionText)
                }
                // qmllint enable
                // qmllint disable unqualified
            }
        }
        Rectangle {
            objectName: "mixExternalInput"
            anchors.fill: parent
            anchors.margins: root.horizontalGap
            radius: root.cornerRadius
            color: theme.colors.titled_panel_color
            visible: !!root.channel && root.channel.isMixChannel

            Column {
                anchors.centerIn: parent
                width: parent.width * 0.8
                spacing: root.verticalGap

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Mix External Input"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Add signal from a single mono or stereo input source to mix at unity gain"
                    color: root.labelColour
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: root.fontPixelSize
                }
            }
        }
        StandardButton {
            objectName: "addTubeStageButton"
            anchors.centerIn: parent
            width: 1.5 * root.buttonWidth
            height: root.buttonHeight
            text: "+ Add Tube Stage"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: root.fontPixelSize
            visible: !root.showTubeStage && !!root.channel && !root.channel.isFXChannel && !root.channel.isMixChannel
            onPressedSignal: root.addTubeStage()
        }
    }

    Panel {
        id: stereoImagePanel
        objectName: "stereoImagePanel"
        x: root.horizontalGap
        y: root.topHeight + root.verticalGap
        width: Math.round(root.width / 2) - 2 * root.horizontalGap
        height: Math.min(root.height - y - root.verticalGap, Math.round(260 * root.heightScalingFactor))
        title: "Stereo Image"
        visible: root.state === "extended" && !!root.channel && root.channel.uiChannelType === Channel.INPUT && root.isStereo

        Row {
            x: root.horizontalGap
            y: stereoImagePanel.titleHeight + root.verticalGap
            spacing: root.horizontalGap

            StandardButton {
                objectName: "stereoModeButton"
                width: root.buttonWidth
                height: root.buttonHeight
                text: root.stereoModes[root.stereoMode] || ""
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.fontPixelSize
                onPressedSignal: root.openStereoModePopup()
            }
            Value {
                objectName: "stereoWidthControl"
                width: stereoImagePanel.width - root.buttonWidth - 3 * root.horizontalGap
                height: root.buttonHeight
                visible: root.stereoMode < 4 || root.stereoMode > 6
                driver: root.holder && root.holder.stereoWidthDriver ? root.holder.stereoWidthDriver : defaultDriver
                valueMin: 0
                valueMax: 100
                text: root.widthText
            }
        }
        Blocker {
            permission: preampPermission
        }
    }
}
