// The popup that names and colours a channel: a six-character name from a small character set, a colour
// swatch row, and Prev/Next to step to the neighbouring nameable channels of the same list.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property alias text: field.text
    property int maximumLength: 6
    property var caller: undefined
    readonly property string dialogText: (channel && channel.uiChannelType === Channel.DCA ? "Enter DCA name for:" : "Enter Channel name for:") + (channel ? channel.designator : "")
    property bool navigation: true
    property alias nextEnabled: nextButton.enabled
    property alias prevEnabled: prevButton.enabled
    readonly property bool isCustomStrip: !ConnectionInterface.connectionManager.offlineMode
    // The processing page, once the session has made it: its bank selection picks the default list.
    readonly property var processingPage: typeof mainPage !== "undefined" && mainPage && mainPage.processingPagePlace ? mainPage.processingPagePlace.page : null
    property int channelBankSelectionIndex: processingPage ? processingPage.channelBankSelectionIndex : 0
    property int customSelectionIndex: processingPage ? processingPage.customSelectionIndex : 0
    readonly property var layerManager: ConnectionInterface.layerManager
    property var channels: {
        if (!layerManager)
            return null;
        if (channelBankSelectionIndex === -1)
            return layerManager.getLayerChannels(customSelectionIndex, isCustomStrip);
        const bank = layerManager.stdBankTypeList.get(channelBankSelectionIndex);
        return bank ? bank.channelList : null;
    }
    property int channelIndex: 0
    readonly property var channel: channels ? channels.get(channelIndex) : null
    readonly property int channelColorIndex: channel && channel.canColor ? channel.channelColorId : 0
    property int internalChannelColorIndex: channelColorIndex

    signal accepted(string validatedText, string rawText, int colorIndex)
    signal next(string validatedText, string rawText, int colorIndex)
    signal prev(string validatedText, string rawText, int colorIndex)

    // The name as the console stores it: curly apostrophes straightened, dashes spelt with hyphens.
    function validatedText() {
        return field.text.replace(/[\u2018\u2019]/g, "'").replace(/\u2013/g, "---").replace(/\u2014/g, "--").substring(0, maximumLength);
    }
    function nameable(row) {
        const candidate = channels ? channels.get(row) : null;
        return !!candidate && candidate.canName && candidate.isValid;
    }
    function nearestRow(from, step) {
        const count = channels ? channels.count : 0;
        for (let row = from + step; row >= 0 && row < count; row += step) {
            if (nameable(row))
                return row;
        }
        return -1;
    }
    function updateButtons() {
        const count = channels ? channels.count : 0;
        prevButton.enabled = navigation && channelIndex > 0 && nearestRow(channelIndex, -1) >= 0;
        nextButton.enabled = navigation && channelIndex < count - 1 && nearestRow(channelIndex, 1) >= 0;
    }
    // Answers whether the name and colour were stored: the console may take the right while the dialog is
    // open, and then the dialog refuses and stays.
    function store(name, colorIndex) {
        if (!permission.hasPermission) {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(permission.noPermissionText);
            return false;
        }
        if (!channel)
            return true;
        channel.channelName = name;
        if (channel.canColor)
            channel.channelColorId = colorIndex;
        return true;
    }
    function startEditing() {
        field.text = channel ? channel.channelName : "";
        field.selectAll();
        field.forceActiveFocus();
    }
    // The popup frame's loader closes the popup; the dialog may also stand alone.
    // qmllint disable
    function closeDialog() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup();
    }

    // qmllint enable
    anchors.fill: parent
    onChannelChanged: {
        if (channel && channel.canColor)
            internalChannelColorIndex = channel.channelColorId;
        startEditing();
        updateButtons();
    }
    onChannelsChanged: updateButtons()
    onNavigationChanged: updateButtons()
    onAccepted: (validated, raw, colorIndex) => {
        if (store(validated, colorIndex))
            closeDialog();
    }
    onPrev: (validated, raw, colorIndex) => {
        if (!store(validated, colorIndex))
            return;
        const row = nearestRow(channelIndex, -1);
        if (row >= 0)
            channelIndex = row;
        updateButtons();
    }
    onNext: (validated, raw, colorIndex) => {
        if (!store(validated, colorIndex))
            return;
        const row = nearestRow(channelIndex, 1);
        if (row >= 0)
            channelIndex = row;
        updateButtons();
    }
    Component.onCompleted: {
        startEditing();
        updateButtons();
    }
    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR
    }
    Connections {
        target: ConnectionInterface.channelManager
        function onMixerConfigChanged() {
            console.log("Closing Name/Color Edit Dialog due to Mixer Config Change");
            root.closeDialog();
        }
    }

    Rectangle {
        id: dialog
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Qt.platform.os === "android" ? -300 * GuiSettings.heightScalingFactor : 0
        width: Math.round(760 * GuiSettings.widthScalingFactor)
        height: content.implicitHeight + 2 * content.anchors.margins
        color: theme.colors.popup_color
        border.color: "white"
        border.width: 1
        radius: theme.common.popup_radius

        // Presses on the dialog stay with it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: Math.round(24 * GuiSettings.widthScalingFactor)
            spacing: Math.round(18 * GuiSettings.heightScalingFactor)

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.dialogText
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            Rectangle {
                width: parent.width
                height: Math.round(90 * GuiSettings.heightScalingFactor)
                color: "black"
                border.color: "white"
                border.width: 1

                TextInput {
                    id: field
                    anchors.fill: parent
                    anchors.margins: 4
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    maximumLength: root.maximumLength
                    inputMethodHints: Qt.ImhNoPredictiveText
                    selectByMouse: true
                    clip: true
                    color: "white"
                    selectionColor: SharedAppColours.kxGreen
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    validator: RegularExpressionValidator {
                        regularExpression: /[a-zA-Z0-9 .*\-–—!&'‘’()+,\/:=?@_]*/
                    }
                    Keys.onReturnPressed: {
                        if (acceptableInput && text !== "")
                            root.accepted(root.validatedText(), text, root.internalChannelColorIndex);
                    }
                    Keys.onEnterPressed: {
                        if (acceptableInput && text !== "")
                            root.accepted(root.validatedText(), text, root.internalChannelColorIndex);
                    }
                }
            }
            Grid {
                id: picker

                readonly property real cell: width / 8

                width: parent.width
                columns: 8
                enabled: root.channel !== null && root.channel.canColor
                opacity: enabled ? 1 : 0.25

                Repeater {
                    model: root.channel && ConnectionInterface.channelManager ? ConnectionInterface.channelManager.channelColorCount() - 1 : 0

                    Item {
                        id: swatchCell
                        required property int index
                        width: picker.cell
                        height: picker.cell

                        Rectangle {
                            anchors.centerIn: parent
                            width: (root.internalChannelColorIndex === swatchCell.index ? 0.9 : 0.7) * parent.width
                            height: width
                            radius: width / 2
                            color: SharedAppColours.kxColor(swatchCell.index)
                            border.color: "white"
                            border.width: 2
                        }
                        MouseArea {
                            anchors.fill: parent
                            onPressed: root.internalChannelColorIndex = swatchCell.index
                        }
                    }
                }
            }
            Row {
                spacing: Math.round(20 * GuiSettings.widthScalingFactor)
                anchors.horizontalCenter: parent.horizontalCenter

                StandardButton {
                    id: prevButton
                    width: Math.round(200 * GuiSettings.widthScalingFactor)
                    height: Math.round(80 * GuiSettings.heightScalingFactor)
                    text: "< Prev"
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    opacity: enabled ? 1 : 0.5
                    onPressedSignal: root.prev(root.validatedText(), field.text, root.internalChannelColorIndex)
                }
                StandardButton {
                    id: okButton
                    width: prevButton.width
                    height: prevButton.height
                    text: "Ok"
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    onPressedSignal: root.accepted(root.validatedText(), field.text, root.internalChannelColorIndex)
                }
                StandardButton {
                    id: nextButton
                    width: prevButton.width
                    height: prevButton.height
                    text: "Next >"
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    opacity: enabled ? 1 : 0.5
                    onPressedSignal: root.next(root.validatedText(), field.text, root.internalChannelColorIndex)
                }
            }
        }
    }
}
