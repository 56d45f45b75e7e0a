// A list of large rows that drops down from the title bar; a release on an enabled row hides the list
// and runs the row's action.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property var activeModel: []
    property bool showSeparator: true
    readonly property real rowHeight: 128 * heightScalingFactor
    readonly property real separatorHeight: 8 * heightScalingFactor
    readonly property real fullHeight: rows.implicitHeight
    readonly property real animationVelocity: 2 * (mainPage ? mainPage.height : 1)

    function entryEnabled(entry) {
        return entry.enabled === undefined || entry.enabled;
    }
    function release(entry) {
        if (!entryEnabled(entry))
            return;
        state = "hidden";
        entry.action(entry);
    }

    x: 128 * widthScalingFactor
    y: 128 * heightScalingFactor
    width: 400 * widthScalingFactor
    clip: true
    state: "hidden"

    Rectangle {
        anchors.fill: parent
        color: theme.colors.menu.session_menu
        border.color: theme.colors.menu.session_menu_border
        border.width: 2
    }
    Column {
        id: rows
        width: parent.width

        // The linter does not follow ids into the delegate (see TwoButtonPopupDialog).
        // qmllint disable unqualified
        DelegateRepeater {
            rows: root.activeModel

            Item {
                id: row

                required property var modelData
                required property int index
                // Bindings here outlive the menu by a moment when it is destroyed: they read it guarded.
                readonly property bool rowEnabled: root?.entryEnabled(modelData) ?? false
                readonly property bool hasSubText: modelData.subText !== undefined && modelData.subText !== ""

                objectName: "dropDownRow_" + modelData.buttonText
                width: rows.width
                height: (root?.rowHeight ?? 0) + (separator.visible ? (root?.separatorHeight ?? 0) : 0)

                Text {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: row.hasSubText ? -0.6 * GuiSettings.fontSettings.normalPixelSize : 0
                    color: row.rowEnabled ? theme.colors.menu.session_menu_text : theme.colors.menu.session_menu_disabled_text
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    text: row.modelData.buttonText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: GuiSettings.fontSettings.largePixelSize * 0.6
                    visible: row.hasSubText
                    color: row.rowEnabled ? theme.colors.menu.session_menu_text : theme.colors.menu.session_menu_disabled_text
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    text: row.hasSubText ? row.modelData.subText : ""
                }
                MouseArea {
                    anchors.fill: parent
                    onReleased: mouse => {
                        if (containsMouse)
                            root.release(row.modelData);
                    }
                }
                Rectangle {
                    id: separator
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.8
                    height: root?.separatorHeight ?? 0
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.3)
                    visible: (root?.showSeparator ?? false) && row.index < root.activeModel.length - 1
                }
            }
        }
    }

    states: [
        State {
            name: "visible"
            PropertyChanges {
                target: root
                height: root.fullHeight
                opacity: 1
                visible: true
            }
        },
        State {
            name: "hidden"
            PropertyChanges {
                target: root
                height: 0
                opacity: 0
                visible: false
            }
        }
    ]
    transitions: Transition {
        SequentialAnimation {
            PropertyAction {
                target: root
                property: "visible"
                value: true
            }
            ParallelAnimation {
                SmoothedAnimation {
                    target: root
                    property: "height"
                    velocity: root.animationVelocity
                }
                SmoothedAnimation {
                    target: root
                    property: "opacity"
                    velocity: root.animationVelocity / 8
                }
            }
            PropertyAction {
                target: root
                property: "visible"
            }
        }
    }
}
