// One channel strip of any channel type: the name box, the mute or soft-key controls, on/pre and pan when
// extended, the fader with its meter and gain-reduction marks, and the PAFL key. A tap selects the
// strip; the name box shows the fader or pan value for two seconds after a change.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton

Rectangle {
    id: root

    property var channel: null
    property real verticalGap: GuiSettings.verticalGap
    property real horizontalGap: GuiSettings.horizontalGap
    property real heightScalingFactor: GuiSettings.heightScalingFactor
    property real widthScalingFactor: GuiSettings.widthScalingFactor
    property var flickableContainer: null
    property alias faderMeter: fader
    property bool showGRMeters: true
    property bool narrowScale: false
    property alias nameRectangle: nameBox
    property bool disableSwipesOnFaderMeter: true
    // A strip outside the tray's window is given no height.
    readonly property bool lowVisualMode: !visible || height <= 0 || ConnectionInterface.guiResizing
    readonly property bool noChannelSelected: !channel || channel.uiChannelType === Channel.UNUSED
    readonly property bool selectable: channel !== null && channel.uiChannelType !== Channel.MUTEGROUP_ARRAY && channel.uiChannelType !== Channel.SOFTROTARY && !noChannelSelected
    readonly property bool thinFader: PersistentLocalSettings.numberOfChannelsInTray.value > 8
    readonly property bool veryThinFader: PersistentLocalSettings.numberOfChannelsInTray.value > 12
    property bool isMixPanelFader: false
    property bool useMonitorParam: false
    property bool userPermissionPrePost: true
    property string userPermissionPrePostText: ""
    readonly property var faderDriver: {
        if (!channel)
            return null;
        if (useMonitorParam && channel.uiChannelType === Channel.MAIN_LR)
            return channel.monitorFaderDriver;
        return channel.hasFader ? channel.faderDriver : null;
    }
    readonly property string faderValueString: {
        if (!channel)
            return "";
        if (useMonitorParam && channel.uiChannelType === Channel.MAIN_LR)
            return channel.monitorFaderValueString;
        return channel.hasFader ? channel.faderValueString : "";
    }
    readonly property bool ghosted: channel !== null && channel.isFXChannel && channel.stripIsVisible === false
    property real unselectedBorderWidth: 2
    property color unselectedBorderColor: "black"

    readonly property int type: channel ? channel.uiChannelType : Channel.INVALID
    readonly property bool isSpacer: type === Channel.SPACER
    readonly property bool isSelected: channel !== null && channel.selected === true && !noChannelSelected
    readonly property bool minimal: state === "minimal"
    readonly property bool extended: state === "extended"
    readonly property bool threeLineType: [Channel.SOFTKEY, Channel.MUTEGROUP, Channel.SOFTKEY_ARRAY, Channel.MUTEGROUP_ARRAY].indexOf(type) >= 0
    readonly property bool audio: channel !== null && channel.isAudioChannel === true
    readonly property bool inputFxGroup: type === Channel.INPUT || type === Channel.FX_RETURN || type === Channel.GROUP
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var selectedMix: selection ? selection.mix : null
    // "" (the name), "fader" or "pan": what the name box shows for two seconds.
    property string valueDisplay: ""
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)

    signal actionDoubleClicked
    signal actionRightClicked

    function startFaderDisplay() {
        if (!channel || !channel.hasFader || minimal || veryThinFader)
            return;
        valueDisplay = "fader";
        valueTimer.restart();
    }
    function startPanDisplay() {
        valueDisplay = "pan";
        valueTimer.restart();
    }
    function selectStrip() {
        if (selection && channel)
            selection.setChannelWithStrip(channel, isMixPanelFader);
        if (!ghosted)
            startFaderDisplay();
    }
    function nameText() {
        if (!channel)
            return "";
        if (valueDisplay === "fader")
            return faderValueString;
        if (valueDisplay === "pan")
            return channel.panValueString || "";
        if (channel.channelName !== "")
            return channel.channelName;
        if ((!isMixPanelFader && thinFader) || (isMixPanelFader && !threeLineType))
            return channel.designatorTwoLine;
        if (type === Channel.MUTEGROUP)
            return channel.designator;
        return channel.shortDesignator;
    }

    // Shows a refusal through the main page when there is one.
    function refuse(text) {
        if (typeof mainPage !== "undefined" && mainPage)
            mainPage.userPermissionBlocked(text);
    }

    objectName: channel ? channel.channelTypeName + channel.channelNumber : ""
    enabled: channel !== null && channel.isValid
    opacity: enabled ? 1 : 0
    color: "transparent"
    gradient: isSpacer ? null : (isSelected ? theme.colors.channelStripSelected : theme.colors.channelStripUnselected)
    border.width: isSpacer ? 0 : (isSelected ? 6 * widthScalingFactor : unselectedBorderWidth)
    border.color: isSelected ? SharedAppColours.kxGreen : unselectedBorderColor
    state: "normal"
    onChannelChanged: {
        if (valueDisplay === "fader") {
            valueTimer.stop();
            valueDisplay = "";
        }
    }
    Timer {
        id: valueTimer
        interval: 2000
        onTriggered: root.valueDisplay = ""
    }
    Timer {
        id: doubleClickWindow
        interval: 300
    }

    // Presses that reach no control select the strip.
    MouseArea {
        id: stripArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button !== Qt.LeftButton || !root.selectable || root.isSpacer)
                return;
            if (doubleClickWindow.running) {
                doubleClickWindow.stop();
                root.actionDoubleClicked();
            } else {
                doubleClickWindow.start();
            }
        }
        onReleased: mouse => {
            if (!containsMouse)
                return;
            if (mouse.button === Qt.RightButton) {
                if (!PersistentLocalSettings.doubleClickMenu.value)
                    root.actionRightClicked();
                return;
            }
            root.selectStrip();
        }
    }

    // The selected mix's colour behind the fader column (and the on/pre and pan rows when extended).
    Item {
        id: mixOverlay
        readonly property bool shown: !root.lowVisualMode && !root.noChannelSelected && root.selectedMix !== null && root.selectedMix.uiChannelType !== Channel.MAIN_LR && root.selectedMix.uiChannelType !== Channel.GROUP && root.inputFxGroup && (!!root.channel.assignDriver || !!root.channel.preDriver)
        readonly property color tint: shown ? SharedAppColours.kxDarkColor(root.selectedMix.channelColorId) : "transparent"
        anchors.fill: parent
        visible: shown

        Rectangle {
            x: 0.1905 * root.width
            width: 0.619 * root.width
            y: fader.y
            height: fader.height
            color: mixOverlay.tint
        }
        Rectangle {
            visible: root.extended
            width: root.width
            y: onPreRow.y
            height: onPreRow.height
            color: mixOverlay.tint
        }
        Rectangle {
            visible: root.extended && pan.visible
            width: root.width
            y: pan.y
            height: pan.height
            color: mixOverlay.tint
        }
    }

    Rectangle {
        id: nameBox
        objectName: "nameBox"

        readonly property bool named: root.channel !== null && root.channel.channelName !== ""

        x: root.horizontalGap / 2
        y: root.verticalGap / 2
        width: root.width - root.horizontalGap
        height: {
            let h = root.minimal && !ConnectionInterface.guiResizing ? root.height - root.verticalGap : (root.extended ? 120 : 70) * root.heightScalingFactor;
            if (root.lowVisualMode)
                h = Math.min(h, Math.max(0, root.height - 2 * root.horizontalGap));
            return h;
        }
        visible: !root.isSpacer
        opacity: root.ghosted ? 0.5 : 1
        radius: 4 * root.widthScalingFactor
        color: root.channel ? SharedAppColours.kxColor(root.channel.channelColorId) : "black"
        border.width: root.isSelected && root.minimal ? 5 * root.widthScalingFactor : 1
        border.color: root.isSelected && root.minimal ? "#00FF00" : (root.useMonitorParam ? "#FF1010" : color)

        Text {
            anchors.fill: parent
            anchors.margins: 2
            visible: !ConnectionInterface.guiResizing && !root.lowVisualMode
            text: root.nameText()
            color: root.channel ? SharedAppColours.kxTextColor(root.channel.channelColorId) : "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeight: 0.9
            fontSizeMode: Text.Fit
            minimumPixelSize: 6
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: !root.isMixPanelFader && (root.veryThinFader || (root.threeLineType && root.thinFader)) ? GuiSettings.fontSettings.smallPixelSize : GuiSettings.fontSettings.normalPixelSize
        }
        Text {
            visible: root.extended && nameBox.named && !root.lowVisualMode
            x: 3
            y: 2
            text: root.channel ? root.channel.designator : ""
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
        }
    }

    // On and pre/post, extended only.
    Item {
        id: onPreRow
        x: nameBox.x
        anchors.top: nameBox.bottom
        anchors.topMargin: root.verticalGap / 2
        width: nameBox.width
        height: root.extended ? root.buttonHeight : 0
        visible: root.extended && !root.minimal

        LatchingButton {
            id: selButton

            readonly property bool shows: root.extended && !root.minimal && root.type === Channel.MIDI && root.channel.isValid

            anchors.fill: parent
            visible: shows
            text: "Sel"
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            driver: shows ? root.channel.selDriver : defaultDriver
            enableExternalControl: true
            externalValue: shows && !!root.channel.selLedDriver && root.channel.selLedDriver.value !== 0
        }
        LatchingButton {
            id: onButton

            readonly property bool shows: root.extended && !root.minimal && root.inputFxGroup && !!root.channel.assignDriver

            visible: shows
            width: preButton.shows ? (parent.width - root.horizontalGap / 2) / 2 : parent.width
            height: parent.height
            text: 1.5 * fontPixelSize > width ? "O" : "On"
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            driver: shows ? root.channel.assignDriver : defaultDriver
            userPermissionEnabled: root.userPermissionPrePost
            onUserPermissionBlocked: root.refuse(root.userPermissionPrePostText)
        }
        LatchingButton {
            id: preButton

            readonly property bool shows: root.extended && !root.minimal && root.inputFxGroup && !!root.channel.preDriver

            visible: shows
            anchors.right: parent.right
            width: onButton.shows ? onButton.width : parent.width
            height: parent.height
            readonly property bool narrow: 3 * fontPixelSize > width
            text: state === "on" ? (narrow ? "P" : "Pre") : (narrow ? "P" : "Post")
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            driver: shows ? root.channel.preDriver : defaultDriver
            latchOnGradient: SharedAppColours.kxGreenGradient
            latchOffGradient: SharedAppColours.kxRedGradient
            latchingTextColor: "black"
            textColor: "black"
            userPermissionEnabled: root.userPermissionPrePost
            onUserPermissionBlocked: root.refuse(root.userPermissionPrePostText)
        }
    }

    PanControl {
        id: pan

        readonly property bool shows: root.extended && root.inputFxGroup && !root.ghosted && !root.lowVisualMode

        x: nameBox.x
        anchors.top: onPreRow.bottom
        anchors.topMargin: root.verticalGap / 2
        width: nameBox.width
        height: shows ? root.buttonHeight : 0
        visible: shows
        channel: shows ? root.channel : null
        mixChannel: root.selectedMix
        driver: shows && root.channel.panDriver ? root.channel.panDriver : null
        onPanPressed: root.startPanDisplay()
        onPanChanged: root.startPanDisplay()
    }

    Item {
        id: upperControls
        x: nameBox.x
        anchors.top: root.extended ? pan.bottom : nameBox.bottom
        anchors.topMargin: root.verticalGap / 2
        width: nameBox.width
        height: root.minimal ? 0 : (root.type === Channel.SOFTKEY ? width : root.buttonHeight)
        visible: !root.minimal

        MuteButton {
            readonly property bool shows: !root.minimal && root.channel !== null && [Channel.SOFTKEY, Channel.SOFTROTARY, Channel.SOFTKEY_ARRAY, Channel.MUTEGROUP_ARRAY, Channel.SPACER].indexOf(root.type) < 0

            anchors.fill: parent
            visible: shows
            channel: shows ? root.channel : null
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        }
        SoftKeyButton {
            readonly property bool shows: !root.minimal && root.type === Channel.SOFTKEY

            anchors.fill: parent
            visible: shows
            channel: shows ? root.channel : null
            enabled: !ConnectionInterface.connectionManager.offlineMode
            opacity: enabled ? 1 : 0.3
        }
    }

    SoftRotaryItem {
        readonly property bool shows: root.type === Channel.SOFTROTARY && !root.minimal

        x: nameBox.x
        anchors.top: nameBox.bottom
        anchors.topMargin: root.verticalGap / 2
        width: nameBox.width
        height: 2 * width
        visible: shows
        channel: shows ? root.channel : null
        enabled: !ConnectionInterface.connectionManager.offlineMode
    }

    Text {
        id: softKeyDetail

        readonly property bool shows: root.type === Channel.SOFTKEY && !root.veryThinFader && !root.minimal && !root.lowVisualMode

        x: nameBox.x
        anchors.top: upperControls.bottom
        anchors.topMargin: root.verticalGap / 2
        width: nameBox.width
        visible: shows
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        text: {
            if (!shows)
                return "";
            let detail = root.channel.typeString;
            if (root.channel.subtypeString !== "")
                detail += "<br>" + root.channel.subtypeString;
            if (root.channel.valueString !== "")
                detail += "<br>" + root.channel.valueString;
            return detail;
        }
    }

    Item {
        id: arrayArea
        x: nameBox.x
        anchors.top: nameBox.bottom
        anchors.topMargin: root.verticalGap / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.verticalGap / 2
        width: nameBox.width
        visible: !root.minimal && (root.type === Channel.MUTEGROUP_ARRAY || root.type === Channel.SOFTKEY_ARRAY)

        ButtonArray {
            readonly property bool shows: !root.minimal && root.type === Channel.MUTEGROUP_ARRAY

            anchors.fill: parent
            visible: shows
            channel: shows ? root.channel : null
        }
        SoftkeyButtonArray {
            readonly property bool shows: !root.minimal && root.type === Channel.SOFTKEY_ARRAY

            visible: shows
            channel: shows ? root.channel : null
            showNumbers: root.veryThinFader
            state: root.state
        }
    }

    FaderMeter {
        id: fader

        readonly property bool shown: root.channel !== null && !!root.faderDriver && !root.minimal && !root.lowVisualMode

        x: nameBox.x
        anchors.top: upperControls.bottom
        anchors.topMargin: root.verticalGap / 2
        anchors.bottom: paflButton.top
        anchors.bottomMargin: root.verticalGap / 2
        width: nameBox.width
        visible: shown
        faderDriver: shown ? root.faderDriver : null
        meterDriver: shown && root.audio ? root.channel.meterDriver : null
        meterMinDb: -40
        meterMaxDb: 18
        meterWidth: 20 * root.widthScalingFactor
        faderYThreshold: Qt.platform.os === "windows" ? 2 : Screen.pixelDensity
        faderXYThresholdRatio: 1.0
        knobWidth: Math.round(4 * 0.112 * root.width)
        knobHeight: Math.round(70 * root.heightScalingFactor)
        knobStripeHeight: Math.round(6 * root.heightScalingFactor)
        useMidiScale: root.type === Channel.MIDI
        meterVisible: root.audio
        narrowScale: root.narrowScale
        disableSwipes: root.disableSwipesOnFaderMeter
        onSingleClick: root.selectStrip()
        onFaderMoved: root.startFaderDisplay()
        onDoubleClicked: root.actionDoubleClicked()
        onActionRightClicked: root.actionRightClicked()
        onFaderActiveFlagChanged: {
            if (root.flickableContainer)
                root.flickableContainer.contentsPressed(faderActiveFlag);
        }
    }

    // Compressor and gate marks beside the fader.
    GRMeter {
        id: compMark
        readonly property bool shown: root.showGRMeters && root.channel !== null && root.channel.hasComp === true && !root.minimal && !root.lowVisualMode
        anchors.right: nameBox.right
        anchors.top: fader.top
        width: Math.round(8 * root.widthScalingFactor)
        height: Math.round(60 * root.heightScalingFactor)
        visible: shown
        driver: shown ? root.channel.compGRMeterDriver : null
        color: shown && root.channel.compInDriver && root.channel.compInDriver.value ? "red" : "grey"

        Text {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: "C"
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
        }
    }
    GRIndicator {
        id: gateMark
        readonly property bool shown: root.showGRMeters && root.channel !== null && root.channel.hasGate === true && !root.minimal && !root.lowVisualMode
        anchors.right: nameBox.right
        anchors.top: compMark.bottom
        anchors.topMargin: 2 * GuiSettings.fontSettings.verySmallPixelSize
        width: compMark.width
        height: width
        visible: shown
        grMeterDriver: shown ? root.channel.gateGRMeterDriver : null
        inDriver: shown ? root.channel.gateInDriver : null

        Text {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: "G"
            color: "white"
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
        }
    }

    PaflButton {
        id: paflButton

        readonly property bool shows: !root.minimal && (root.audio || root.type === Channel.DCA || root.type === Channel.MIDI)

        x: nameBox.x
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.verticalGap / 2
        width: nameBox.width
        height: shows ? root.buttonHeight : 0
        visible: shows
        channel: shows ? root.channel : null
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
    }

    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        },
        State {
            name: "minimal"
        }
    ]
}
