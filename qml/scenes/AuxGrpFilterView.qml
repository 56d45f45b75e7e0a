// The aux and group page of the scene filters: two panels at the edges of a centred area. The main and
// matrix page is laid out by the same document with its own panels.
import QtQuick

Item {
    id: root

    // qmllint disable unqualified
    readonly property var filterDrivers: drivers
    // qmllint enable unqualified
    property string leftTitle: "Aux"
    property string rightTitle: "Group"
    // Pairs of driver name and label; an empty name leaves the cell empty.
    property var leftEntries: [["auxPatchDriver", "Patch"], ["auxPreampsDriver", "Ext In Preamp"], ["auxNamesColoursDriver", "Name/Colour"], ["auxProcInsertDriver", "Insert"], ["auxProcEQDriver", "EQ"], ["auxProcDynamicsDriver", "Dynamics"], ["auxProcOtherDriver", "Other"], ["auxFadersDriver", "Fader"], ["", ""], ["auxMutesDriver", "Mute"], ["auxSendsDriver", "Sends to Aux"]]
    property var rightEntries: [["grpPatchDriver", "Patch"], ["grpPreampsDriver", "Ext In Preamp"], ["grpNamesColoursDriver", "Name/Colour"], ["grpProcInsertDriver", "Insert"], ["grpProcEQDriver", "EQ"], ["grpProcDynamicsDriver", "Dynamics"], ["grpProcOtherDriver", "Other"], ["grpFadersDriver", "Fader"], ["grpPanDriver", "Pan/Balance"], ["grpMutesDriver", "Mute"], ["grpSendsDriver", "Assign to Group"]]

    function driverList(entries) {
        return entries.map(e => ({
                        "driver": e[0] !== "" && filterDrivers ? filterDrivers[e[0]] : null,
                        "text": e[1]
                    }));
    }

    Item {
        id: area
        anchors.centerIn: parent
        width: 0.75 * root.width
        height: 0.95 * root.height

        Item {
            width: area.width / 3
            height: area.height

            GlobalFilterDriverPanel {
                objectName: "leftPanel"
                title: root.leftTitle
                driverList: root.driverList(root.leftEntries)
            }
        }
        Item {
            x: area.width - width
            width: area.width / 3
            height: area.height

            GlobalFilterDriverPanel {
                objectName: "rightPanel"
                title: root.rightTitle
                driverList: root.driverList(root.rightEntries)
            }
        }
    }
}
