// The settings element of a routing strip: the kind of output the channel's settings page edits, over
// the settings icon.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    property int channelType: Channel.INVALID
    readonly property string titleText: {
        switch (channelType) {
        case Channel.INPUT:
            return "Dir Out";
        case Channel.GROUP:
            return "Group";
        case Channel.AUX:
            return "Aux Snd";
        case Channel.MAIN_LR:
            return "Main Snd";
        case Channel.MATRIX:
            return "Matrix";
        case Channel.FX_SEND:
            return "FX Snd";
        case Channel.DUV_SEND:
            return "DUV Snd";
        }
        return "";
    }

    signal settingsClickedSignal

    Text {
        id: title
        y: 2
        width: root.width
        height: root.height * 0.4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 4
        text: root.titleText
        color: theme.velloq.routingStripItemSkin.titleTextColor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
    }
    VectorImage {
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: height
        imageWidth: 48
        imageHeight: 48
        source: "qrc:/SetupIcon"
    }
    MouseArea {
        objectName: "settingsArea"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.settingsClickedSignal();
        }
    }
}
