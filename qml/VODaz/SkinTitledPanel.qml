// The look of a titled panel: body, title bar, border and a background drawing.
import QtQuick

SkinCommon {
    id: root

    mainColor: theme.colors.button
    textColor: "white"

    property color titleBackgroundColor: "black"
    property real titleHeight: 70 * heightScalingFactor
    property bool showDefaultTitle: true
    // A colour table without a titled-panel border colour leaves the border black.
    property QmlTypeBorder border: QmlTypeBorder {
        width: 3
        color: theme.colors.titled_panel_bordercolor ?? "black"
    }
    property Component background: Component {
        Rectangle {
            color: "transparent"
            border.width: 1
            border.color: "black"
            radius: theme.common.radius
        }
    }
}
