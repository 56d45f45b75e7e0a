// Picks a file to play from the drive: the stereo play list or recordings list (chosen on the left) or the
// multitrack projects, numbered, with "Select" on the right opening the chosen file on its transport.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Rectangle {
    id: root

    property var usbConfigManager: ConnectionInterface.usbConfigManager
    property int playbackNameLenMax: 16
    // 0 the stereo play list, 1 the stereo recordings list.
    property int playbackListSelect: 0
    // The multitrack projects instead of the stereo lists.
    property bool playbackListMulti: false
    readonly property var shownList: !usbConfigManager ? null : playbackListMulti ? usbConfigManager.multiRecordList : playbackListSelect === 0 ? usbConfigManager.stereoPlaybackList : usbConfigManager.stereoRecordList
    readonly property alias listBox: listBox
    readonly property bool rowSelected: listBox.currentIndex >= 0 && listBox.currentIndex < listBox.listView.count

    // The parent closes the popup: the item its opener holds it in.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable

    // Opens the chosen row's file: the entry's own number in the console's list, which the row is not
    // where the list has gaps.
    function openSelected() {
        const item = rowSelected && shownList ? shownList.items.get(listBox.currentIndex) : null;
        if (!item)
            return;
        if (playbackListMulti)
            usbConfigManager.kxDriveMultiDriver.sendMultiPlayOpenCmd(item.value);
        else
            usbConfigManager.kxDriveStereoDriver.sendStereoPlayOpenCmd(playbackListSelect === 0, item.value);
        closePopup();
    }

    color: theme.colors.titled_panel_color
    radius: cornerRadius
    border.color: theme.common.popup_border.color
    border.width: theme.common.popup_border.width

    DualToggleButton {
        objectName: "listToggle"
        x: horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: buttonWidth
        height: 2 * buttonHeight
        visible: !root.playbackListMulti
        upperOptionText: "Playback"
        lowerOptionText: "Recordings"
        driver: QtObject {
            readonly property int value: root.playbackListSelect
        }
        onToggle: newState => root.playbackListSelect = newState
    }

    Item {
        id: listHolder
        x: buttonWidth + 2 * horizontalGap
        y: verticalGap
        width: root.width - 2 * buttonWidth - 4 * horizontalGap
        height: root.height - 2 * verticalGap

        ProjectListBox {
            id: listBox
            objectName: "listBox"
            model: root.shownList ? root.shownList.items : null
            showIndex: true
            emptyMessage: "No tracks found."
            fontSizeValidationString: makeFontValidationString(root.playbackNameLenMax)
        }
    }

    StandardButton {
        objectName: "selectButton"
        anchors.right: parent.right
        anchors.rightMargin: horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: buttonWidth
        height: buttonHeight
        text: "Select"
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        enabled: root.rowSelected
        onPressedSignal: root.openSelected()
    }
}
