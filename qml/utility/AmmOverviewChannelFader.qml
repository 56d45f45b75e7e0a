// The priority fader of one AMM slot: its priority level as a gain over a fader from -15 dB to +15 dB.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property var ammChannel: null
    readonly property var driver: ammChannel ? ammChannel.priorityLevelDriver : null
    readonly property bool active: interaction.faderActiveFlag
    readonly property color lineColour: active ? "#C39B18" : "#808080"
    readonly property alias translator: translator

    // The translator is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    QmlFloatTranslator {
        id: translator
        driver: root.driver
        min: 28928
        max: 36608
    }

    // qmllint enable
    Rectangle {
        id: valueBox
        objectName: "priorityBox"
        width: parent.width
        height: Math.round(0.12 * root.height)
        radius: theme.common.buttonRadius
        color: "black"

        Text {
            objectName: "priorityText"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: root.driver ? ConnectionInterface.unitsHelper.getStringForValue(root.driver.value, UnitsHelper.GAIN_OFFSET_DB_NO_UNITS, 1) : ""
        }
    }

    Item {
        id: faderArea
        objectName: "faderArea"
        y: valueBox.height + verticalGap
        width: parent.width
        height: parent.height - y

        Rectangle {
            id: track
            objectName: "track"
            anchors.horizontalCenter: parent.horizontalCenter
            y: knob.height / 2
            width: Math.max(2, Math.round(0.08 * parent.width))
            height: parent.height - knob.height
            radius: width / 2
            color: root.lineColour
        }
        Rectangle {
            id: knob
            objectName: "knob"
            readonly property real position: Math.max(0, Math.min(1, translator.floatValue)) // qmllint disable
            width: Math.round(0.7 * parent.width)
            height: Math.round(0.5 * width)
            anchors.horizontalCenter: parent.horizontalCenter
            // The knob's centre sits at the translated position.
            y: interaction.maxFaderPosition * (1 - position)
            radius: theme.common.buttonRadius
            color: "#3A3A3A"
            border.color: "#101010"

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: Math.max(2, Math.round(0.1 * parent.height))
                color: root.lineColour
            }
        }
        FaderInteractionArea {
            id: interaction
            objectName: "faderInteraction"
            faderKnob: knob
            faderDriverInternal: translator
        }
    }
}
