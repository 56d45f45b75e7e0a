// The modal message box: one or two lines of text in a white box over a row of buttons. It reports the
// released button through closed and never closes itself: the handler acts and then closes it. Escape
// answers as the left button does (No, Cancel, or OK alone), or as the right one where a question says so;
// a question whose two answers both go on closes unanswered.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property alias line1Text: line1.text
    property alias line2Text: line2.text
    property string title: ""
    property real fadeVelocity: 6.0
    property real boxHeightFraction: 0.25
    // Of the dialog's height, not its width: the box keeps its shape when only the width changes.
    property real boxWidthFraction: 0.5
    property alias dialogRect: box
    property string font: GuiSettings.fontSettings.normalFamily
    property ListModel buttonModel: cancelOkModel
    property alias cancelOk: cancelOkModel
    property alias yesNo: yesNoModel
    property alias okButton: okButtonModel
    property int smallFontPixelSize: GuiSettings.fontSettings.normalHeightCentricPixelSize
    property int normalFontPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize
    property alias line1FontPixelSize: line1.font.pixelSize
    property alias line2FontPixelSize: line2.font.pixelSize
    property alias backgroundAreaColour: backdrop.color
    property alias showHorizontalButtonDivider: rowDivider.visible
    // The answer Escape gives: false, the left button's; true where the right one is the way back; null
    // where neither is, and Escape leaves the question unanswered.
    property var escapeAnswer: false

    // The button's index taken as a truth value: the right one of two is true, a single button false.
    signal closed(bool right)

    // The answer to Escape, asked for by the popup's frame.
    function cancel() {
        if (root.escapeAnswer === null)
            root.closePopup();
        else
            root.closed(root.escapeAnswer);
    }
    // Only a dialog hosted by the popup manager has a parent that can close it: the host's loader.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable
    width: 375
    height: 667

    ListModel {
        id: cancelOkModel
        ListElement {
            buttonText: "Cancel"
        }
        ListElement {
            buttonText: "OK"
        }
    }
    ListModel {
        id: yesNoModel
        ListElement {
            buttonText: "No"
        }
        ListElement {
            buttonText: "Yes"
        }
    }
    ListModel {
        id: okButtonModel
        ListElement {
            buttonText: "OK"
        }
    }

    // Takes every press, so nothing behind the dialog reacts and a press outside the box does nothing.
    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: "transparent"

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }
    }

    Rectangle {
        id: box

        readonly property real textMargin: 5 * GuiSettings.heightScalingFactor
        readonly property real leastHeight: root.boxHeightFraction * root.height
        readonly property real rowHeight: 0.4 * leastHeight
        readonly property real line1Height: Math.max(0, line1.implicitHeight)
        // A hidden second line takes no room.
        readonly property real line2Height: line2.visible ? Math.max(0, line2.implicitHeight) : 0
        // A title takes its own row above the lines.
        readonly property real titleHeight: root.title !== "" ? titleText.anchors.topMargin + titleText.implicitHeight : 0
        readonly property real contentHeight: line1Height + line2Height

        anchors.centerIn: parent
        width: root.boxWidthFraction * root.height
        height: Math.max(leastHeight, titleHeight + contentHeight + rowHeight + 2 * textMargin)
        color: "white"
        border.color: "black"
        border.width: 1
        radius: (20 / 1344) * root.height

        Item {
            id: textArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: buttonRow.top

            Text {
                id: titleText
                anchors.top: parent.top
                anchors.topMargin: Math.max(0.01 * textArea.width, 10)
                width: textArea.width
                visible: root.title !== ""
                text: root.title
                horizontalAlignment: Text.AlignHCenter
                color: "black"
                font.family: root.font
                font.pixelSize: root.normalFontPixelSize
            }

            Item {
                id: textColumn
                anchors.fill: parent
                anchors.margins: box.textMargin
                anchors.topMargin: box.textMargin + box.titleHeight

                Item {
                    id: slot1
                    width: parent.width
                    height: box.contentHeight > 0 ? textColumn.height * box.line1Height / box.contentHeight : 0

                    Text {
                        id: line1
                        anchors.centerIn: parent
                        width: textColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        color: "black"
                        font.family: root.font
                        font.pixelSize: root.normalFontPixelSize
                    }
                }
                Item {
                    id: slot2
                    anchors.top: slot1.bottom
                    width: parent.width
                    height: box.contentHeight > 0 ? textColumn.height * box.line2Height / box.contentHeight : 0
                    visible: root.line2Text !== ""

                    Text {
                        id: line2
                        anchors.centerIn: parent
                        width: textColumn.width
                        visible: text !== ""
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: "black"
                        font.family: root.font
                        font.pixelSize: root.smallFontPixelSize
                    }
                }
            }
        }

        Item {
            id: buttonRow
            x: 1
            y: box.height - 1 - height
            width: box.width - 2
            height: box.rowHeight

            Rectangle {
                id: rowDivider
                width: parent.width
                height: 1
                color: "#006666"
            }

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.buttonModel

                Item {
                    id: button

                    required property int index
                    required property string buttonText

                    x: index * width
                    width: buttonRow.width / Math.max(1, root.buttonModel.count)
                    height: buttonRow.height

                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: "#006666"
                        visible: button.index < root.buttonModel.count - 1
                    }
                    Text {
                        anchors.centerIn: parent
                        text: button.buttonText
                        color: "#007AFF"
                        font.family: root.font
                        font.pixelSize: root.normalFontPixelSize
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "#006666"
                        opacity: 0.5
                        visible: buttonArea.pressed && buttonArea.containsMouse
                    }
                    MouseArea {
                        id: buttonArea
                        anchors.fill: parent
                        onReleased: {
                            if (containsMouse)
                                root.closed(button.index !== 0);
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
