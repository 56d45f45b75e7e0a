// The remaining page of the scene filters: DCAs and mute groups, the input and output sockets, and the
// control and mixer configuration panels stacked in the last column.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    // qmllint disable unqualified
    readonly property var filterDrivers: drivers
    readonly property real spacing: 10 * widthScalingFactor
    // qmllint enable unqualified
    readonly property real columnWidth: width / 4 - spacing
    readonly property real columnHeight: 0.95 * height
    // This console has no soft rotaries to keep from a recall.
    readonly property bool hasSoftRotaries: ConnectionInterface.boxID !== BoxInfo.BOXID_DESK_C1

    function entry(name, text) {
        return {
            "driver": filterDrivers ? filterDrivers[name] : null,
            "text": text
        };
    }
    function cells(list) {
        return list.map(c => ({
                        "xGrid": c[0],
                        "yGrid": c[1],
                        "wItem": c[2] ?? 1
                    }));
    }

    Row {
        x: root.spacing
        anchors.verticalCenter: parent.verticalCenter
        height: root.columnHeight
        spacing: root.spacing

        Item {
            width: root.columnWidth
            height: parent.height

            GlobalFilterDriverPanel {
                objectName: "dcaMuteGroupPanel"
                title: "DCA / Mute Groups"
                rows: 4
                showProcessingPanel: false
                jsButtonMatrix: root.cells([[0, 0], [1, 0], [0, 1], [0, 2], [1, 2], [0, 3], [1, 3]])
                driverList: [root.entry("dcaNamesColoursDriver", "DCA Name/Colour"), root.entry("mutegrpNamesColoursDriver", "Mute Group Name"), root.entry("dcaFaderDriver", "DCA Fader"), root.entry("dcaMuteDriver", "DCA Mute"), root.entry("mutegrpMuteDriver", "Mute Group Mute"), root.entry("dcaAssignDriver", "DCA Assign"), root.entry("mutegrpAssignDriver", "Mute Group Assign")]
            }
        }
        Item {
            width: root.columnWidth
            height: parent.height

            GlobalFilterDriverPanel {
                objectName: "inputSocketsPanel"
                title: "Input Sockets"
                rows: 4
                showProcessingPanel: false
                jsButtonMatrix: root.cells([[0, 0, 2]])
                driverList: [root.entry("tielinePreampsDriver", "Tie Line Only Preamps")]
            }
        }
        Item {
            width: root.columnWidth
            height: parent.height

            GlobalFilterDriverPanel {
                objectName: "outputSocketsPanel"
                title: "Output Sockets"
                rows: 4
                showProcessingPanel: false
                jsButtonMatrix: root.cells([[0, 0], [0, 1], [1, 1], [0, 2], [1, 2]])
                driverList: [root.entry("opSocketsLocalDriver", "Local Patch"), root.entry("opSocketsZlineDriver", "Zline Patch"), root.entry("opSocketsUsbDriver", "USB Patch"), root.entry("opSocketsPqDriver", "PQ Patch"), root.entry("opSocketsIoportDriver", "I/O Port Patch")]
            }
        }
        Item {
            id: lastColumn
            width: root.columnWidth
            height: parent.height

            Item {
                width: parent.width
                height: 0.725 * lastColumn.height

                GlobalFilterDriverPanel {
                    id: controlPanel
                    objectName: "controlPanel"
                    title: "Control"
                    rows: 4
                    // As tall as the other columns' cells.
                    regionHeight: (lastColumn.height - 1.3 * titleHeight) / rows
                    showProcessingPanel: false
                    jsButtonMatrix: root.cells([[0, 0], [1, 0], [0, 1], [1, 1], [0, 2], [1, 2]])
                    driverList: {
                        const list = [root.entry("softKeysDriver", "SoftKeys"), root.entry("layerConfigDriver", "Strip Assign"), root.entry("footswitchDriver", "Foot Switch"), root.entry("gangingDriver", "Ganging")];
                        if (root.hasSoftRotaries)
                            list.push(root.entry("softRotariesDriver", "Soft Rotaries"));
                        return list;
                    }
                }
            }
            Item {
                y: 0.725 * lastColumn.height + GuiSettings.fixedGap
                width: parent.width
                height: 0.275 * lastColumn.height - GuiSettings.fixedGap

                GlobalFilterDriverPanel {
                    objectName: "mixerConfigPanel"
                    title: "Mixer Config"
                    rows: 1
                    showProcessingPanel: false
                    jsButtonMatrix: root.cells([[0, 0], [1, 0]])
                    driverList: [root.entry("inputStereoDriver", "Input<br>Stereo"), root.entry("mixStereoDriver", "Mix<br>Stereo")]
                }
            }
        }
    }
}
