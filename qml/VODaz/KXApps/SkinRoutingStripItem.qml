// The look of the routing screens' panels, strips and DCA and mute-group cells.
import QtQuick
import VODaz.KXApps.Externals.HostGUI

Item {
    id: root

    property color panelColor: "#37393B"
    property color subPanelColor: SharedAppColours.kx400
    property color titleTextColor: "#AFAFAF"

    function dcaMuteCellColor(isAssigned: bool): color {
        return isAssigned ? theme.colors.left_panel_highlight_border : "#0C0C0C";
    }
}
