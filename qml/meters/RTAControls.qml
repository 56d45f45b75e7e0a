// Every control of one real-time analyser in a titled panel: averaging and peak times, trim, opacity, bar
// or line display, maximum/peak hold, low-frequency damping, the source, follow-this-device and
// mono/stereo. It edits the analyser manager it is given and keeps no state of its own.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

TitledPanel {
    id: root

    property var rtaManager: ConnectionInterface.rtaManager
    property var rtaCoreDriver: rtaManager ? rtaManager.rtaCoreDriver : null
    property bool mono: rtaManager !== null && !!rtaManager.rtaStereoModeDriver.value
    property bool maxIndicator: peakModeSwitch.driverValue !== 1
    property bool showStereoButton: false
    property alias showOpacity: opacityBlock.visible
    property alias showFollowMe: followButton.visible
    property alias showBarHistSwitch: barLineSwitch.visible
    property alias modeCtrl: sourceToggle
    property alias channelCtrl: channelPicker
    property alias opacityCtrl: opacityBlock
    property real rtaSmallTextFontSize: 1.33 * GuiSettings.fontSettings.smallPixelSize
    readonly property alias settingsPermission: settingsPermission
    readonly property alias followPermission: followPermission

    title: "RTA"
    radius: cornerRadius
    // The parametric equaliser page names its graph `peq`: by default the panel hangs below it.
    anchors.top: typeof peq !== "undefined" && peq ? peq.bottom : undefined // qmllint disable unqualified
    anchors.topMargin: verticalGap
    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: horizontalGap
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: verticalGap
    width: parent ? 0.9 * parent.width : 0

    UserPermissionItem {
        id: settingsPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_RTA_SETTINGS
    }
    UserPermissionItem {
        id: followPermission
        permissionType: QtUserPermissionManager.USER_PERMISSION_RTA_FOLLOW
    }
    // qmllint disable
    // The translators are registered from C++ at run time, which the linter cannot see.
    QmlFloatTranslator {
        id: avgTranslator
        driver: root.rtaManager ? root.rtaManager.rtaAvgDriver : null
        min: 144
        max: 32768
    }
    QmlFloatTranslator {
        id: maxTranslator
        driver: root.rtaManager ? root.rtaManager.rtaMaxDriver : null
        min: 400
        max: 13107
    }
    QmlFloatTranslator {
        id: biasTranslator
        driver: root.rtaManager ? root.rtaManager.rtaBiasDriver : null
        min: 25088
        max: 40448
    }
    QmlFloatTranslator {
        id: opacityTranslator
        driver: root.rtaManager ? root.rtaManager.rtaOpacityDriver : null
        min: 78
        max: 202
    }

    // qmllint enable
    component Dial: Item {
        id: dialBlock
        property Item column: parent
        property alias dial: rotary
        property string titleText: ""
        property string leftText: "Slow"
        property string rightText: "Fast"
        property real topFraction: 0.1612
        property var translator: null
        property real smallTextSize: 10

        width: Math.min(0.3 * column.height, 0.45 * column.width)
        height: width
        x: (column.width - width) / 2
        y: topFraction * column.height

        ImageRotaryControl {
            id: rotary
            anchors.fill: parent
            baseImageUrl: "qrc:/RTACircleDialBase"
            dialImageUrl: "qrc:/RTACircleDial"
            dialImageHighlightUrl: "qrc:/RTACircleDialHighlight"
            driver: dialBlock.translator
        }
        Text {
            anchors.bottom: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            text: dialBlock.titleText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }
        Text {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.left
            text: dialBlock.leftText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: dialBlock.smallTextSize
        }
        Text {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.right
            text: dialBlock.rightText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: dialBlock.smallTextSize
        }
    }
    component Switch: Item {
        id: switchBlock
        property Item column: parent
        property alias driver: cycleSwitch.driver
        property alias backgroundImage: cycleSwitch.backgroundImage
        property alias switchModel: cycleSwitch.switchModel
        property alias driverValue: cycleSwitch.driverValue
        property var labels: []
        property real smallTextSize: 10

        width: Math.min(0.3 * 98 / 39 * column.height, 0.85 * column.width)
        height: width * 39 / 98
        x: (column.width - width) / 2
        y: 0.6084 * column.height

        CycleImageSwitch {
            id: cycleSwitch
            anchors.fill: parent
        }
        DelegateRepeater {
            rows: switchBlock.labels
            Text {
                required property var modelData
                x: modelData.centre - width / 2
                y: switchBlock.height
                text: modelData.text
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: switchBlock.smallTextSize
            }
        }
    }
    component Divider: Rectangle {
        width: 1
        height: 0.75 * parent.height
        anchors.verticalCenter: parent.verticalCenter
        color: "black"
    }

    Item {
        id: spacer
        x: 1
        y: 1
        width: 48 * widthScalingFactor - 2
        height: root.height - 2
    }
    Row {
        id: regionA
        anchors.left: spacer.right
        anchors.leftMargin: 1
        width: 0.68 * root.width
        height: root.height

        Item {
            id: column1
            width: regionA.width / 4 - 3
            height: regionA.height

            Dial {
                id: avgBlock
                smallTextSize: root.rtaSmallTextFontSize
                objectName: "averageDial"
                titleText: "Average"
                translator: avgTranslator
                UserPermissionBlocker {
                    anchors.fill: parent
                    visible: !settingsPermission.hasPermission
                    text: settingsPermission.noPermissionText
                }
            }
            Switch {
                id: barLineSwitch
                smallTextSize: root.rtaSmallTextFontSize
                objectName: "barLineSwitch"
                driver: root.rtaManager ? root.rtaManager.rtaBarLineDriver : null
                backgroundImage: "qrc:/RTASwitchBase2"
                switchModel: ListModel {
                    ListElement {
                        driverVal: 0
                        image: "qrc:/RTASwitchLeft"
                    }
                    ListElement {
                        driverVal: 1
                        image: "qrc:/RTASwitchRight"
                    }
                }
                labels: [{
                        "text": "Bar",
                        "centre": 26 / 98 * width
                    }, {
                        "text": "Line",
                        "centre": 69 / 98 * width
                    }]
            }
        }
        Divider {
        }
        Item {
            id: column2
            width: regionA.width / 4 - 3
            height: regionA.height

            Dial {

                smallTextSize: root.rtaSmallTextFontSize
                objectName: "maxDial"
                titleText: "Max / Peak"
                translator: maxTranslator
            }
            Switch {
                id: peakModeSwitch
                smallTextSize: root.rtaSmallTextFontSize
                objectName: "peakModeSwitch"
                driver: root.rtaManager ? root.rtaManager.rtaPeakModeDriver : null
                backgroundImage: "qrc:/RTASwitchBase3"
                switchModel: ListModel {
                    ListElement {
                        driverVal: 0
                        image: "qrc:/RTASwitchLeft"
                    }
                    ListElement {
                        driverVal: 1
                        image: "qrc:/RTASwitchCenter"
                    }
                    ListElement {
                        driverVal: 2
                        image: "qrc:/RTASwitchRight"
                    }
                }
                labels: [{
                        "text": "Max",
                        "centre": 26 / 98 * width - column2.width / 10
                    }, {
                        "text": "Off",
                        "centre": width / 2
                    }, {
                        "text": "Peak",
                        "centre": 69 / 98 * width + column2.width / 10
                    }]
            }
            UserPermissionBlocker {
                anchors.fill: parent
                visible: !settingsPermission.hasPermission
                text: settingsPermission.noPermissionText
            }
        }
        Divider {
        }
        Item {
            id: column3
            width: regionA.width / 2 - 3
            height: regionA.height

            Item {
                id: column3Left
                width: column3.width / 2
                height: column3.height

                Dial {
                    id: trimBlock
                    smallTextSize: root.rtaSmallTextFontSize
                    objectName: "trimDial"
                    titleText: "Trim"
                    leftText: "Lo"
                    rightText: "Hi"
                    topFraction: root.showOpacity ? 0.1612 : 0.3714
                    translator: biasTranslator
                    UserPermissionBlocker {
                        anchors.fill: parent
                        visible: !settingsPermission.hasPermission
                        text: settingsPermission.noPermissionText
                    }
                }
                Dial {
                    id: opacityBlock
                    smallTextSize: root.rtaSmallTextFontSize
                    objectName: "opacityDial"
                    titleText: "Opacity"
                    leftText: "Lo"
                    rightText: "Hi"
                    topFraction: 0.5584
                    translator: opacityTranslator
                }
            }
            LatchingButton {
                id: lfDampingButton
                objectName: "lfDampingButton"
                x: column3.width / 2 + (column3.width / 2 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 0.75 * buttonWidth
                height: 2 * buttonHeight
                text: "LF\nDamping"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                autoTextSizeEnable: true
                autoTextSizeMax: GuiSettings.fontSettings.normalPixelSize
                autoTextColorEnable: true
                latchOnGradient: theme.colors.turquoiseGradient
                driver: root.rtaManager ? root.rtaManager.rtaFreqWeightDriver : defaultDriver
                userPermissionEnabled: settingsPermission.hasPermission
                onUserPermissionBlocked: mainPage.userPermissionBlocked(settingsPermission.validateNoText())
            }
        }
        Divider {
        }
    }
    Item {
        id: regionB
        anchors.left: regionA.right
        anchors.right: parent.right
        height: root.height

        Item {
            id: sourceArea
            width: root.showStereoButton ? 0.62 * regionB.width : regionB.width
            height: regionB.height

            Text {
                anchors.bottom: sourceToggle.top
                anchors.bottomMargin: 4 * heightScalingFactor
                anchors.horizontalCenter: sourceToggle.horizontalCenter
                text: "Source"
                color: theme.colors.activebuttontext
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            UpDownToggle {
                id: sourceToggle
                objectName: "sourceToggle"
                readonly property var modeModel: root.rtaManager ? root.rtaManager.rtaModeModel : null
                x: (sourceArea.width - width) / 2
                y: 0.2308 * sourceArea.height
                width: 0.83 * sourceArea.width
                height: 0.2541 * sourceArea.height
                theme: mainWindow.theme
                upperOptionText: modeModel && modeModel.items.get(0) ? modeModel.items.get(0).buttonText : ""
                lowerOptionText: modeModel && modeModel.items.get(1) ? modeModel.items.get(1).buttonText : ""
                userPermission: settingsPermission
                onUserPermissionBlocked: message => mainPage.userPermissionBlocked(message)
                onFlipped: up => {
                    if (!modeModel)
                        return;
                    modeModel.currentIndex = up ? 0 : 1;
                    root.rtaManager.setFollowMode(modeModel.currentIndex);
                }
            }
            // The console's mode keeps driving the toggle after a tap has set it.
            Binding {
                target: sourceToggle
                property: "isToggledUp"
                value: sourceToggle.modeModel !== null && sourceToggle.modeModel.currentIndex === 0
            }
            PickerList {
                id: channelPicker
                objectName: "channelPicker"
                x: (sourceArea.width - width) / 2
                y: 0.5152 * sourceArea.height
                width: 0.83 * sourceArea.width
                height: 0.2541 * sourceArea.height
                itemHeight: height / 3
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                font: GuiSettings.fontSettings.normalFamily
                visible: !sourceToggle.isToggledUp
                enabled: settingsPermission.hasPermission
                menuModel: root.rtaManager ? root.rtaManager.rtaChannelModel : null
                onPicked: root.rtaManager.setFixedChannel(channelPicker.currentIndex)
            }
            // Beside the picker, not in it: a disabled picker passes no touch to its children.
            UserPermissionBlocker {
                objectName: "channelPickerBlocker"
                anchors.fill: channelPicker
                visible: channelPicker.visible && !settingsPermission.hasPermission
                text: settingsPermission.noPermissionText
            }
            LatchingButton {
                id: followButton
                objectName: "followButton"
                x: (sourceArea.width - width) / 2
                y: 0.6352 * sourceArea.height
                width: 0.83 * sourceArea.width
                height: 0.1541 * sourceArea.height
                visible: sourceToggle.isToggledUp
                enabled: !ConnectionInterface.connectionManager.offlineMode
                opacity: enabled ? 1 : 0.5
                text: "Follow Device"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                latchOnGradient: theme.colors.turquoiseGradient
                latchingTextColor: "#000000"
                enableExternalControl: true
                externalValue: root.rtaCoreDriver !== null && root.rtaCoreDriver.rtaFollowingMe
                userPermissionEnabled: followPermission.hasPermission
                onClicked: root.rtaCoreDriver.rtaFollowingMe = !root.rtaCoreDriver.rtaFollowingMe
                onUserPermissionBlocked: mainPage.userPermissionBlocked(followPermission.validateNoText())
            }
        }
        Binding {
            target: stereoToggle
            property: "isToggledUp"
            value: root.mono
        }
        Item {
            id: stereoArea
            anchors.left: sourceArea.right
            anchors.right: parent.right
            height: regionB.height
            visible: root.showStereoButton

            UpDownToggle {
                id: stereoToggle
                objectName: "stereoToggle"
                anchors.centerIn: parent
                width: 0.75 * buttonWidth
                height: 4 * buttonHeight
                theme: mainWindow.theme
                upperOptionText: "Mono"
                lowerOptionText: "Stereo"
                userPermission: settingsPermission
                onUserPermissionBlocked: message => mainPage.userPermissionBlocked(message)
                onFlipped: up => {
                    if (root.rtaManager)
                        root.rtaManager.rtaStereoModeDriver.value = up ? 1 : 0;
                }
            }
        }
    }
}
