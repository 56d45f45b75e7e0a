// The front panel of the symphonic chorus: frequency and depth only. Its title stands on a name plate at
// its natural size in the application's font, centred on the plate whatever its length.
import QtQuick
import GuiSettingsSingleton

Item {
    id: root

    readonly property var holder: driverHolder

    anchors.fill: parent

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXSymphChorus_Background"
    }
    Item {
        id: titleRegion
        objectName: "titleRegion"
        x: 0.7243 * root.width
        y: 0.6264 * root.height
        width: 0.1473 * root.width
        height: 0.3326 * root.height

        FxPanelText {
            objectName: "title"
            holder: root.holder
            isTitle: true
            anchors.centerIn: parent
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            elide: Text.ElideNone
            color: "black"
        }
    }
    FxPanelText {
        id: progNameRegion
        objectName: "progNameRegion"
        holder: root.holder
        x: 0.3046 * root.width
        y: 0.4692 * root.height
        width: 0.2443 * root.width
        height: 0.0719 * root.height
        color: "lime"
    }
    SymphKnob {
        id: frequencyRegion
        objectName: "frequencyRegion"
        paramIndex: 2
        x: 0.6494 * root.width
    }
    SymphKnob {
        id: depthRegion
        objectName: "depthRegion"
        paramIndex: 3
        x: 0.8305 * root.width
    }

    component SymphKnob: FxPanelKnob {
        holder: root.holder
        y: 0.4007 * root.height
        width: 0.0862 * root.width
        height: width
        dialImageUrl: "qrc:/VODaz/FX/FXSymphChorus_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXSymphChorus_RotaryPointerPressed"
    }
}
