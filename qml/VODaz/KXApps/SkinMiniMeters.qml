// The look of the mini group meters of the processing screens.
import QtQuick
import VODaz

SkinCommon {
    id: root

    mainColor: theme.colors.button
    textColor: theme.colors.buttontext

    property color oddBackground: "#1B1B1B"
    property color evenBackground: "#303030"
    property real containerRadius: cornerRadius
}
