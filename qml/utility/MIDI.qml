// The MIDI page: the MIDI channel of each DUV unit, the console's MIDI channel with the DAW control
// channel that follows it, and the NPRN fader law, edited locally and sent with Apply or dropped with Cancel.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var midiManager: ConnectionInterface.midiManager
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property var faderLawModel: midiManager ? midiManager.faderLawModel : null
    readonly property string faderLawText: faderLawModel && faderLawModel.itemAtCurrentIndex ? faderLawModel.itemAtCurrentIndex.buttonText : ""
    readonly property real labelPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property real valuePixelSize: GuiSettings.fontSettings.largePixelSize
    readonly property int boxWidth: Math.round(240 * widthScalingFactor)
    readonly property int boxHeight: Math.round(110 * heightScalingFactor)
    readonly property alias permission: permission

    function channelText(value) {
        return ConnectionInterface.unitsHelper.getStringForValue(value, UnitsHelper.DUV_PARAM_MIDI_CC_NUMBER, 0);
    }
    function setDuvChannel(unit, value) {
        // The box reports "none" once as 255 and once as its bottom, -1: both mean no channel.
        midiManager.setDUVMidiChannels(unit, value < 0 ? 255 : value);
        midiManager.evaluateApplyCancelFromQML();
    }
    function setMainChannel(value) {
        midiManager.mainMidiChannel = Math.max(0, Math.min(15, value));
        midiManager.evaluateApplyCancelFromQML();
    }
    function openFaderLawList() {
        if (faderLawModel)
            popupMgr.createPopup(faderLawPopup, {
                    "kind": "faderLaw"
                });
    }

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_MIDI
    }

    // The holder closes through its parent, the popup host's loader, and the linter follows no ids into
    // the component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: faderLawPopup
        // As every opener of the list popup holds it: a plain item that forwards the close.
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "faderLawPopup"
                popupTitle: "NPRN Fader Law"
                routingModel: root.faderLawModel ? root.faderLawModel.items : null
                cachedIndex: root.faderLawModel ? root.faderLawModel.currentIndex : 0
                confirmButtonText: "Apply"
                onApply: (type, index) => {
                    if (root.faderLawModel)
                        root.faderLawModel.currentIndex = index;
                }
            }
        }
    }

    // qmllint enable
    TitledPanel {
        id: mainPanel
        objectName: "midiChannelsPanel"
        anchors.fill: parent
        anchors.margins: root.horizontalGap
        title: "MIDI Channels"
        radius: root.cornerRadius

        Item {
            id: content
            x: root.horizontalGap
            y: mainPanel.titleHeight + root.verticalGap
            width: mainPanel.width - 2 * root.horizontalGap
            height: mainPanel.height - y - root.verticalGap

            TitledPanel {
                id: duvPanel
                objectName: "duvPanel"
                width: content.width
                height: Math.round(0.6 * content.height) - root.verticalGap
                title: "Quorvex FX Unit MIDI Channels"
                radius: root.cornerRadius

                Row {
                    id: duvRow
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: duvPanel.titleHeight / 2
                    spacing: Math.round(80 * root.widthScalingFactor)

                    // The linter does not follow ids into the delegate without a component-bound pragma, which the
                    // formatter of this Qt cuts.
                    // qmllint disable unqualified
                    Repeater {
                        model: 4

                        Item {
                            id: duvUnit
                            required property int index
                            readonly property int channel: root.midiManager ? root.midiManager.duvMidiChannels[index] : 255
                            readonly property bool unavailable: root.midiManager ? root.midiManager.duvMidiChannelUnavailable[index] : false
                            objectName: "duvUnit" + index
                            width: root.boxWidth + cross.width + root.horizontalGap
                            height: duvLabel.height + root.verticalGap + root.boxHeight

                            Text {
                                id: duvLabel
                                width: root.boxWidth
                                horizontalAlignment: Text.AlignHCenter
                                color: "white"
                                font.family: GuiSettings.fontSettings.normalFamily
                                font.pixelSize: root.labelPixelSize
                                text: "DUV " + (duvUnit.index + 1)
                            }
                            RangeValueControl {
                                id: duvBox
                                objectName: "duvBox" + duvUnit.index
                                y: duvLabel.height + root.verticalGap
                                width: root.boxWidth
                                height: root.boxHeight
                                heightScalingFactor: root.heightScalingFactor
                                radius: root.cornerRadius
                                value: duvUnit.channel
                                valueMin: -1
                                valueMax: 15
                                stepSize: 1
                                midiCCParam: true
                                fontFamily: GuiSettings.fontSettings.normalFamily
                                fontPixelSize: root.valuePixelSize
                                text: root.channelText(duvUnit.channel)
                                onValueChangedByUser: value => root.setDuvChannel(duvUnit.index, value)

                                UserPermissionBlocker {
                                    anchors.fill: parent
                                    visible: !permission.hasPermission
                                    text: permission.noPermissionText
                                }
                            }
                            VectorImage {
                                id: cross
                                objectName: "crossRed" + duvUnit.index
                                anchors.left: duvBox.right
                                anchors.leftMargin: root.horizontalGap
                                anchors.verticalCenter: duvBox.verticalCenter
                                width: Math.round(0.4 * root.boxHeight)
                                height: width
                                source: "qrc:/CrossRed"
                                visible: duvUnit.unavailable
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            Row {
                id: lowerRow
                y: duvPanel.height + root.verticalGap
                height: content.height - y
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Math.round(60 * root.widthScalingFactor)

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.verticalGap

                    Text {
                        width: root.boxWidth
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: root.labelPixelSize
                        text: "MIDI Channel"
                    }
                    RangeValueControl {
                        objectName: "mainChannelBox"
                        width: root.boxWidth
                        height: root.boxHeight
                        heightScalingFactor: root.heightScalingFactor
                        radius: root.cornerRadius
                        value: root.midiManager ? root.midiManager.mainMidiChannel : 0
                        valueMin: 0
                        valueMax: 15
                        stepSize: 1
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.valuePixelSize
                        text: root.channelText(value)
                        onValueChangedByUser: value => root.setMainChannel(value)

                        UserPermissionBlocker {
                            anchors.fill: parent
                            visible: !permission.hasPermission
                            text: permission.noPermissionText
                        }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.verticalGap

                    Text {
                        width: root.boxWidth
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: root.labelPixelSize
                        text: "MIDI DAW Control Channel"
                        wrapMode: Text.WordWrap
                    }
                    Rectangle {
                        width: root.boxWidth
                        height: root.boxHeight
                        radius: root.cornerRadius
                        color: "black"

                        Text {
                            objectName: "dawChannelText"
                            anchors.centerIn: parent
                            color: "white"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: root.valuePixelSize
                            text: root.midiManager ? String(root.midiManager.dawControlMidiChannel + 1) : ""
                        }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.verticalGap

                    Text {
                        width: faderLawDropDown.width
                        horizontalAlignment: Text.AlignHCenter
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: root.labelPixelSize
                        text: "NPRN Fader Law"
                    }
                    DropDown {
                        id: faderLawDropDown
                        objectName: "faderLawDropDown"
                        width: Math.round(1.6 * root.boxWidth)
                        height: root.boxHeight
                        radius: root.cornerRadius
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.labelPixelSize
                        text: root.faderLawText
                        onPressedSignal: root.openFaderLawList()

                        UserPermissionBlocker {
                            anchors.fill: parent
                            visible: !permission.hasPermission
                            text: permission.noPermissionText
                        }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.verticalGap

                    StandardButton {
                        objectName: "applyButton"
                        width: root.buttonWidth
                        height: root.buttonHeight
                        enabled: !!root.midiManager && root.midiManager.showApplyCancel
                        opacity: enabled ? 1 : 0.5
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.valuePixelSize
                        fontColor: appColours.kxGreen
                        text: "Apply"
                        // Uncovered, as the boxes above carry the blockers; the right may go while an
                        // edit is pending, so it is tested when pressed.
                        onPressedSignal: {
                            if (root.permission.demand())
                                root.midiManager.applyChanges();
                        }
                    }
                    StandardButton {
                        objectName: "cancelButton"
                        width: root.buttonWidth
                        height: root.buttonHeight
                        enabled: !!root.midiManager && root.midiManager.showApplyCancel
                        opacity: enabled ? 1 : 0.5
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: root.valuePixelSize
                        fontColor: appColours.kxRed
                        text: "Cancel"
                        onPressedSignal: root.midiManager.cancelChanges()
                    }
                }
            }
        }
    }
}
