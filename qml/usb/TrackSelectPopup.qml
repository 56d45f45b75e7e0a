// The stereo playback's track chooser: the common list popup with two tabs in its title, "Playback" over
// the play list and "Record" over the recordings, each tab showing its own list with that list's chosen
// row; "Select" reports the tab's row. A list that changes while it is open scrolls its cached row back to
// the middle.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

BlockingItem {
    id: root

    // The menus of the two tabs, by tab: the play list, then the recordings list.
    property var routingModel: []
    // The rows of the tab shown.
    property var selectedModel: routingModel && routingModel[pageIndex] ? routingModel[pageIndex].items : null
    property int cachedIndex: 0
    // 0 "Playback", 1 "Record".
    property int pageIndex: 0
    property real pixelSize: GuiSettings.fontSettings.normalPixelSize
    // The opener's UserPermissionItem of what the choice writes, tested when it is confirmed.
    property var permission: null
    readonly property alias popup: popup

    signal apply(var type, var index)
    signal closed(bool right)

    // The parent closes the popup: the item its opener holds it in.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable

    // Shows a tab with its own list's chosen row.
    function selectPage(index) {
        pageIndex = index;
        const list = routingModel ? routingModel[index] : null;
        cachedIndex = list ? list.currentIndex : 0;
    }

    anchors.fill: undefined
    anchors.centerIn: parent
    width: 0.8 * mainWindow.width
    height: 0.8 * mainWindow.height

    CommonPopup {
        id: popup
        objectName: "trackPopup"
        routingModel: root.selectedModel
        confirmButtonText: "Select"
        permission: root.permission
        confirmButtonEnabled: root.cachedIndex >= 0 && root.cachedIndex < rowCount
        recentreDuration: 200
        titleComponent: tabs
        onCachedIndexChanged: root.cachedIndex = cachedIndex
        onApply: (type, index) => root.apply(type, index)
        onClosed: right => root.closed(right)
    }

    // The list's own row choice replaces a plain binding, so the cached row is handed on by this.
    Binding {
        target: popup
        property: "cachedIndex"
        value: root.cachedIndex
    }

    // The linter does not follow ids into the component without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: tabs

        Row {
            id: tabRow

            Repeater {
                model: [{
                        "text": "Playback",
                        "icon": "qrc:/Play"
                    }, {
                        "text": "Record",
                        "icon": "qrc:/Record"
                    }]

                Item {
                    id: tab

                    required property int index
                    required property var modelData
                    readonly property bool selected: index === root.pageIndex

                    objectName: "tab" + index
                    width: tabRow.parent.width / 2
                    height: tabRow.parent.height

                    Row {
                        anchors.centerIn: parent
                        spacing: root.pixelSize / 2

                        VectorImage {
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.pixelSize
                            height: root.pixelSize
                            imageWidth: 48
                            imageHeight: 48
                            opacity: tab.selected ? 1 : 0.5
                            source: tab.modelData.icon
                        }
                        Text {
                            objectName: "label"
                            anchors.verticalCenter: parent.verticalCenter
                            color: tab.selected ? "white" : "grey"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: root.pixelSize
                            text: tab.modelData.text
                        }
                    }

                    Rectangle {
                        objectName: "underline"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: 0.7 * parent.width
                        height: 2
                        color: "#43adff"
                        visible: tab.selected
                    }

                    MouseArea {
                        anchors.fill: parent
                        onReleased: {
                            if (containsMouse)
                                root.selectPage(tab.index);
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
