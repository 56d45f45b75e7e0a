// A rounded button of a pitch-correction panel: a vertical gradient, a highlight border and a centred
// caption, each in its selected or plain form. The panels' bypass and scale buttons.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: pill

    property bool selected: false
    property string text: ""
    property color themeColour: "#6C8289"
    property color highlightColour: "#FF503C"
    property string fontFamily: ""
    // The gradient, selected and not, top and bottom.
    property var colours: ({
            "selectedTop": "#FFFFFF",
            "selectedBottom": "#C0BFC0",
            "top": "#DEE9E2",
            "bottom": "#92AAAE"
        })

    radius: width / 2
    border.color: selected ? highlightColour : "transparent"
    gradient: Gradient {
        GradientStop {
            position: 0.0
            color: pill.selected ? pill.colours.selectedTop : pill.colours.top
        }
        GradientStop {
            position: 1.0
            color: pill.selected ? pill.colours.selectedBottom : pill.colours.bottom
        }
    }

    Text {
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        text: pill.text
        color: pill.selected ? pill.highlightColour : pill.themeColour
        font.family: pill.fontFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
