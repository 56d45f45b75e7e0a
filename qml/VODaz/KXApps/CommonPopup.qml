// The popup that picks one row of a short list: a titled panel with a close tab, a scrolling column
// of rows with the current one framed, and a confirm button. It only reports; its opener applies the
// choice. With the opener's permission item the confirm refuses (and the popup stays) while the user
// lacks the right. It takes every press over the window and the keys, closes on Escape as on its close
// tab, and closes itself when a show store or recall starts.
import QtQuick
import VODaz
import GuiSettingsSingleton

BlockingItem {
    id: root

    property var routingModel: null
    property string popupTitle: ""
    property int cachedIndex: 0
    property string confirmButtonText: "Apply"
    property bool cachedIndexIsCentered: true
    property bool confirmButtonEnabled: true
    // Shown in the title's place when set, such as tabs over the list.
    property Component titleComponent: null
    // For lists that change while the popup is open: after each change of their height the list scrolls
    // the cached row to the middle over this many ms. Below 0 it is centred once, as the popup opens.
    property int recentreDuration: -1
    // The opener's UserPermissionItem of what the choice writes, tested when it is confirmed.
    property var permission: null

    readonly property real rowHeight: 1.5 * buttonHeight
    readonly property int rowCount: routingModel ? routingModel.count : 0

    signal selected(var type, var index)
    signal apply(var type, var index)
    signal closed(bool right)

    // The parent closes the popup: the item its opener holds it in.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable

    // The model row at an index, or null where there is none.
    function rowAt(index) {
        if (!routingModel || index < 0 || index >= rowCount)
            return null;
        return routingModel.get(index) || null;
    }

    // Where the list shows the cached row in its middle, as near as its ends allow.
    function centredContentY() {
        const centre = (cachedIndex + 0.5) * rowHeight - listItem.height / 2;
        const last = Math.max(0, listItem.contentHeight - listItem.height);
        return Math.max(0, Math.min(centre, last));
    }
    function recentre() {
        centring.to = centredContentY();
        centring.restart();
    }

    // Leaves without a choice: the close tab and Escape.
    function dismiss() {
        root.closed(true);
        root.closePopup();
    }

    function confirm() {
        if (permission && !permission.demand())
            return;
        const row = rowAt(cachedIndex);
        if (!row)
            return;
        root.apply(row.type, cachedIndex);
        root.closePopup();
    }

    Item {
        id: skin

        readonly property color popupWindowBackground: "#242830"
        readonly property color backgroundColor: "#151517"
        readonly property color sceneListBorderColor: "#e2b116"
        readonly property color sceneListFillColor: "#231304"
        readonly property color textColor: "white"
        readonly property color scrollbarColor: "#808080"
        readonly property color applyButtonFontColor: "lime"
        readonly property color titledPanelBorderColor: theme.colors.titled_panel_bordercolor
        readonly property Gradient backgroundGradient: theme.colors.backgroundGradient
        readonly property real itemRadius: theme.common.buttonRadius
        readonly property string fontFamily: GuiSettings.fontSettings.normalFamily
        readonly property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        readonly property int scrollTrackWidth: 12
        readonly property real scrollbarHandleWidthFactor: 10
    }

    ShowRecallObserver {
        id: showRecallObserver
        objectName: "showRecallObserver"
        onRecallStart: root.closePopup()
    }

    Rectangle {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: 0.4 * mainWindow.width
        height: 0.7 * mainWindow.height
        color: skin.popupWindowBackground
        border.width: theme.common.popup_border.width
        border.color: theme.common.popup_border.color
        radius: theme.common.popup_radius

        Item {
            id: titleRegion
            objectName: "titleRegion"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: buttonHeight + 2 * GuiSettings.fixedGap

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
                        if (containsMouse)
                            root.dismiss();
                    }
                }
            }

            Loader {
                objectName: "titleLoader"
                anchors.left: parent.left
                anchors.right: closeTab.left
                height: parent.height
                active: root.titleComponent !== null
                sourceComponent: root.titleComponent
            }

            Item {
                anchors.centerIn: parent
                visible: root.titleComponent === null
                width: buttonWidth - 4 * GuiSettings.fixedGap
                height: Math.max(0, titleRegion.height - 4 * GuiSettings.fixedGap)

                Text {
                    objectName: "titleText"
                    anchors.centerIn: parent
                    width: buttonWidth
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                    text: root.popupTitle
                    color: skin.textColor
                    font.family: skin.fontFamily
                    font.pixelSize: skin.fontPixelSize
                }
            }
        }

        Item {
            id: listRegion
            anchors.top: titleRegion.bottom
            anchors.bottom: buttonRegion.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: panel.border.width
            anchors.rightMargin: panel.border.width

            Rectangle {
                id: listRect
                objectName: "listRect"
                anchors.fill: parent
                color: skin.backgroundColor

                Flickable {
                    id: listItem
                    objectName: "listItem"
                    anchors.fill: parent
                    anchors.topMargin: GuiSettings.fixedGap
                    anchors.bottomMargin: GuiSettings.fixedGap
                    clip: true
                    flickableDirection: Flickable.VerticalFlick
                    contentWidth: width
                    contentHeight: root.rowCount * root.rowHeight
                    // After whatever else changes with the list, such as the cached row.
                    onContentHeightChanged: {
                        if (root.recentreDuration >= 0)
                            Qt.callLater(root.recentre);
                    }

                    NumberAnimation {
                        id: centring
                        target: listItem
                        property: "contentY"
                        duration: Math.max(0, root.recentreDuration)
                        easing.type: Easing.InOutQuad
                    }

                    Column {
                        width: listItem.width

                        // qmllint disable unqualified
                        DelegateRepeater {
                            id: rows
                            objectName: "rows"
                            rows: root.routingModel

                            row: Item {
                                id: row

                                required property int index
                                required property var model

                                width: listItem.width
                                height: root.rowHeight

                                Rectangle {
                                    objectName: "selectionFrame"
                                    anchors.centerIn: parent
                                    width: parent.width + 10
                                    height: root.rowHeight
                                    radius: skin.itemRadius
                                    border.width: 2
                                    border.color: row.index === root.cachedIndex ? skin.sceneListBorderColor : "transparent"
                                    color: row.index === root.cachedIndex ? skin.sceneListFillColor : "transparent"
                                }

                                Text {
                                    anchors.centerIn: parent
                                    text: row.model.buttonText ?? ""
                                    color: skin.textColor
                                    font.family: skin.fontFamily
                                    font.pixelSize: skin.fontPixelSize
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    onReleased: {
                                        if (!containsMouse)
                                            return;
                                        // A list without a confirm button acts on the row itself.
                                        if (root.confirmButtonText === "" && root.permission && !root.permission.demand())
                                            return;
                                        root.cachedIndex = row.index;
                                        const entry = root.rowAt(row.index);
                                        root.selected(entry ? entry.type : undefined, row.index);
                                    }
                                }
                            }
                        }

                        // qmllint enable unqualified
                    }
                }

                Rectangle {
                    id: scrollTrack
                    objectName: "scrollTrack"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.topMargin: GuiSettings.fixedGap
                    anchors.bottomMargin: GuiSettings.fixedGap
                    width: skin.scrollTrackWidth
                    gradient: skin.backgroundGradient
                    clip: true
                    visible: listItem.contentHeight > listItem.height

                    Rectangle {
                        objectName: "scrollHandle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: skin.scrollbarHandleWidthFactor * widthScalingFactor
                        height: listItem.contentHeight > 0 ? listItem.height / listItem.contentHeight * scrollTrack.height : 0
                        y: listItem.contentHeight > 0 ? listItem.contentY / listItem.contentHeight * scrollTrack.height : 0
                        color: skin.scrollbarColor
                    }
                }
            }
        }

        Item {
            id: buttonRegion
            objectName: "buttonRegion"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: buttonHeight + 2 * GuiSettings.fixedGap

            StandardButton {
                id: btn
                objectName: "confirmButton"
                anchors.centerIn: parent
                width: buttonWidth
                height: buttonHeight
                text: root.confirmButtonText
                // A list that acts on the chosen row itself names no confirm button.
                visible: root.confirmButtonText !== ""
                fontFamily: skin.fontFamily
                fontPixelSize: skin.fontPixelSize
                radius: skin.itemRadius
                border.width: 1
                enabled: root.confirmButtonEnabled
                fontColor: root.confirmButtonEnabled ? skin.applyButtonFontColor : "black"
                border.color: root.confirmButtonEnabled ? skin.titledPanelBorderColor : "black"
                color: root.confirmButtonEnabled ? btn.skin.mainColor : "transparent"
                gradient: root.confirmButtonEnabled ? btn.skin.gradient : null
                onPressedSignal: root.confirm()
            }
        }
    }

    // The popup the opener holds takes the keys from the host that opens it.
    focus: true

    Component.onCompleted: {
        if (cachedIndexIsCentered)
            listItem.contentY = centredContentY();
    }
    Keys.onEscapePressed: root.dismiss()
}
