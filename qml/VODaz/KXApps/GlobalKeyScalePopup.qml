// The console-wide key and scale of the FX units: a row of sharps over a row of naturals, like a piano's
// keys, and the three scales. The notes light from the FX holder's key lists and the scale follows its
// driver, so a change from the console shows at once. A click outside the window closes the popup.
import QtQuick
import VODaz
import GuiSettingsSingleton

BlockingItem {
    id: root

    property string popupTitle: "Global Key"
    property var pianoNoteSharpStr: ["C#", "D#", "", "F#", "G#", "A#"]
    property var pianoNoteStr: ["C", "D", "E", "F", "G", "A", "B"]
    property real noteSpacing: 20 * mainWindow.widthScalingFactor
    // The FX holder of the rack page the popup is opened from.
    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var scaleDriver: holder ? holder.globalScaleDriver : null
    // The seven naturals with a note's spacing at either end fit the window, also on a narrow one.
    readonly property real noteSide: (0.4 * mainWindow.width - 8 * noteSpacing) / 7
    // The opener's UserPermissionItem of the FX parameters: every press that writes tests it, as the
    // console may take the right while the popup is open.
    property var permission: null

    signal closed(bool right)

    // The parent closes the popup: the item its opener holds it in.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable
    function isLit(list, index) {
        return !!list && list[index] === 1;
    }
    function permitted() {
        return !permission || permission.demand();
    }

    Item {
        id: skin

        readonly property color windowColor: theme.colors.titled_panel_color
        readonly property color borderColor: theme.colors.titled_panel_bordercolor
        readonly property color contentColor: theme.colors.content_background
        readonly property color textColor: "white"
        readonly property real radius: theme.common.buttonRadius
        readonly property string fontFamily: GuiSettings.fontSettings.normalFamily
        readonly property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Rectangle {
        id: popupWindow
        objectName: "popupWindow"
        anchors.centerIn: parent
        width: 0.4 * mainWindow.width
        height: 0.7 * mainWindow.height
        color: skin.windowColor
        border.width: 1
        border.color: skin.borderColor
        radius: 2 * skin.radius
        clip: true

        // Presses inside the window stay here, so they never close the popup.
        MouseArea {
            objectName: "windowArea"
            anchors.fill: parent
        }

        Item {
            id: titleRegion
            objectName: "titleRegion"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: buttonHeight + 2 * GuiSettings.fixedGap

            Text {
                objectName: "titleText"
                anchors.centerIn: parent
                text: root.popupTitle
                color: skin.textColor
                font.family: skin.fontFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }

            Item {
                id: closeTab
                objectName: "closeTab"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: buttonHeight
                height: buttonHeight

                Image {
                    anchors.centerIn: parent
                    width: 30 * heightScalingFactor
                    height: width
                    sourceSize.width: 64
                    sourceSize.height: 64
                    source: "qrc:/CloseIcon"
                }

                MouseArea {
                    anchors.fill: parent
                    onReleased: {
                        if (!containsMouse)
                            return;
                        root.closed(true);
                        root.closePopup();
                    }
                }
            }
        }

        Rectangle {
            id: contentRegion
            objectName: "contentRegion"
            anchors.top: titleRegion.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: popupWindow.border.width
            anchors.rightMargin: popupWindow.border.width
            anchors.bottomMargin: buttonHeight + 2 * GuiSettings.fixedGap
            color: skin.contentColor

            Column {
                anchors.centerIn: parent
                spacing: root.noteSpacing

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.noteSpacing

                    DelegateRepeater {
                        rows: root.pianoNoteSharpStr

                        NoteButton {
                            required property int index
                            required property string modelData
                            objectName: "sharp" + index
                            text: modelData
                            spacerButton: modelData === ""
                            externalValue: root.isLit(root.holder ? root.holder.globalKeySharp : null, index)
                            onClicked: {
                                if (root.permitted())
                                    root.holder.setGlobalKey(index, true);
                            }
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.noteSpacing

                    DelegateRepeater {
                        rows: root.pianoNoteStr

                        NoteButton {
                            required property int index
                            required property string modelData
                            objectName: "natural" + index
                            text: modelData
                            externalValue: root.isLit(root.holder ? root.holder.globalKeyNatural : null, index)
                            onClicked: {
                                if (root.permitted())
                                    root.holder.setGlobalKey(index, false);
                            }
                        }
                    }
                }
                HorizontalSelectionList {
                    id: scaleList
                    objectName: "scaleList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: theme.common.standardButtonSkin.height
                    color: theme.colors.button
                    itemWidth: 0.8 * theme.common.standardButtonSkin.width
                    border.color: "#000"
                    margins: verticalGap / 3
                    radius: cornerRadius
                    isCenterText: true
                    fontFamily: skin.fontFamily
                    fontPixelSize: skin.fontPixelSize
                    model: ListModel {
                        ListElement {
                            buttonText: "Major"
                            buttonID: 0
                        }
                        ListElement {
                            buttonText: "Minor"
                            buttonID: 1
                        }
                        ListElement {
                            buttonText: "Chromatic"
                            buttonID: 2
                        }
                    }
                    onPressed: {
                        // Refused, the list's index goes back to the driver's through the binding below.
                        if (root.scaleDriver && root.permitted())
                            root.scaleDriver.value = currentIndex;
                        else
                            currentIndex = Qt.binding(() => root.scaleDriver ? root.scaleDriver.value : -1);
                    }

                    // A press moves the list's own index; the driver takes it back over after every change.
                    Binding {
                        target: scaleList
                        property: "currentIndex"
                        value: root.scaleDriver ? root.scaleDriver.value : -1
                    }
                }
            }
        }
    }

    onClicked: mouse => {
        const inside = popupWindow.mapFromItem(root, mouse.x, mouse.y);
        if (!popupWindow.contains(inside))
            root.closePopup();
    }

    // The button's own skin (its default size) hides the popup's skin here.
    component NoteButton: ExternalLatchingButton {
        height: Math.min(skin.height, root.noteSide)
        width: height
        radius: popupWindow.radius / 2
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
