// One panel of the USB drive page: the titled-panel body with the slanted title plate at its top-left and,
// beside it, the status strip with the transport's state and, in the large font, its file name. The
// panel's controls are its further children, placed below contentTop.
import QtQuick
import GuiSettingsSingleton

Rectangle {
    id: root

    property color plateColour: "white"
    property url plateIcon
    property string titleText: ""
    property real titlePlateWidth: 200
    property real titlePlateSlopeXOverY: -1.112
    property string statusText: ""
    property string fileName: ""
    property bool fileNameVisible: true
    readonly property real headerHeight: buttonHeight
    readonly property real contentTop: headerHeight + verticalGap

    color: theme.colors.titled_panel_color
    radius: cornerRadius

    TitlePlateWithIconTopLeft {
        objectName: "titlePlate"
        width: root.titlePlateWidth
        height: root.headerHeight
        fillColor: root.plateColour
        iconSource: root.plateIcon
        titleText: root.titleText
        titlePlateSlopeXOverY: root.titlePlateSlopeXOverY
    }

    Rectangle {
        id: statusRegion
        objectName: "statusRegion"
        x: root.titlePlateWidth + horizontalGap
        width: root.width - x - horizontalGap
        height: root.headerHeight
        color: theme.kxdrive.kxDriveStatusRegion

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: theme.kxdrive.kxDriveStatusRegionSepLine
        }

        Text {
            objectName: "status"
            x: horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            text: root.statusText
        }

        Text {
            objectName: "fileName"
            anchors.centerIn: parent
            width: parent.width / 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            visible: root.fileNameVisible
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            text: root.fileName
        }
    }
}
