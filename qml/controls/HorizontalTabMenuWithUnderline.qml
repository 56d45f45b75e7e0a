// A row of equal tabs with the selected one darker, white-lettered and underlined. The user supplies the
// labels (labelForIndex) and decides on a tap (selectTab); the menu itself never changes selectedIndex.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property real topBorderWidth: 1
    property real bottomBorderWidth: 1
    property real leftBorderWidth: 0
    property real rightBorderWidth: 0
    property real spacing: 1
    property var model
    property real radius: 0
    property int selectedIndex: 0
    property Component extraTabComponent: null
    readonly property real fontPixelSize: GuiSettings.fontSettings.largePixelSize
    readonly property bool isTextVisible: (tabRow.height - 2 * underlineRectHeight) > 1.2 * fontPixelSize
    readonly property real underlineRectHeight: Math.min(3, (height - 2 * spacing) * 0.5)
    // Counts the times the labels were taken anew (see retakeLabels).
    property int labelRevision: 0

    // The user's labelForIndex and selectTab live in its scope, on the instance or on its page; a menu
    // without them shows empty labels and ignores taps. A page on its way out, whose object goes before
    // the menu (as when a loader's making is cancelled half way), has no labels to give either.
    function labelFor(index) {
        let label = "";
        // qmllint disable unqualified
        if (typeof labelForIndex !== "function")
            return "";
        try {
            label = labelForIndex(index);
        } catch (gone) {
            return "";
        }
        // qmllint enable unqualified
        return label === undefined || label === null ? "" : String(label);
    }

    // Labels are taken anew each time the menu shows or comes into a window: one the user could not give
    // yet (a page made ahead out of the window, a session's data not yet in, a page on its way in) would
    // otherwise stay blank for the page's whole life, since what the user reads it from need not tell its
    // changes. Nothing is taken again on the way out, when the user may be gone.
    function retakeLabels() {
        if (visible && Window.window)
            ++labelRevision;
    }

    function tabReleased(index) {
        // qmllint disable unqualified
        if (typeof selectTab === "function")
            selectTab(index);
    // qmllint enable unqualified
    }

    onVisibleChanged: retakeLabels()
    Window.onWindowChanged: retakeLabels()

    Row {
        id: tabRow
        x: root.leftBorderWidth
        y: root.topBorderWidth
        width: root.width - root.leftBorderWidth - root.rightBorderWidth
        height: root.height - root.topBorderWidth - root.bottomBorderWidth
        spacing: root.spacing

        // The linter does not follow ids into the delegate without a component-bound pragma, which the
        // formatter of this Qt cuts.
        // qmllint disable unqualified
        DelegateRepeater {
            id: tabs
            rows: root.model

            Rectangle {
                id: tab

                required property int index
                readonly property bool selected: index === root.selectedIndex

                width: (tabRow.width - root.spacing * (tabs.count - 1)) / tabs.count
                height: tabRow.height
                radius: root.radius
                color: selected ? "#191A1C" : theme.colors.titled_panel_color

                Loader {
                    readonly property real labelX: label.x
                    readonly property int tabIndex: tab.index

                    anchors.fill: parent
                    sourceComponent: root.extraTabComponent
                }

                Rectangle {
                    objectName: "underline"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: root.underlineRectHeight
                    color: theme.colors.left_panel_highlight_border
                    visible: tab.selected
                }

                Text {
                    id: label
                    objectName: "label"
                    anchors.centerIn: parent
                    visible: root.isTextVisible
                    color: tab.selected ? "white" : "#5F686C"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: root.fontPixelSize
                    text: root.labelRevision, root.labelFor(tab.index)
                }

                MouseArea {
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse)
                            root.tabReleased(tab.index);
                    }
                }
            }
        }
    }
}
