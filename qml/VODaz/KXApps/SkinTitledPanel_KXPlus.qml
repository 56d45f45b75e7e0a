// The titled-panel look of the application theme: the background draws the title tab itself.
import QtQuick
import VODaz

SkinTitledPanel {
    id: root

    titleHeight: 2 * theme.font.normalPixelSize
    titleBackgroundColor: theme.colors.titled_panel_color
    showDefaultTitle: false
    background: Component {
        TitledPanelBackground {
        }
    }
}
