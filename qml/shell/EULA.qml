// The licence agreement, over the whole window until the user accepts it; declining ends the
// application with the acceptance still unset, so the agreement returns at the next start.
import QtQuick
import VODaz
import GuiSettingsSingleton
import PersistentLocalSettingsSingleton
import ConnectionInterfaceSingleton

Rectangle {
    id: root

    property real stateTransitionTime: 0.25
    property string logoSource: ""
    property real fontPixelSize: GuiSettings.fontSettings.normalPixelSize

    function accept() {
        PersistentLocalSettings.eulaAccepted.value = true;
    }
    function decline() {
        Qt.quit();
    }

    gradient: theme.colors.backgroundGradient

    BlockingItem {
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    MVSafeArea {
        id: safeArea

        readonly property real gap: mainWindow.verticalGap

        VectorImage {
            id: logo
            objectName: "eulaLogo"
            anchors.top: parent.top
            anchors.topMargin: safeArea.gap * 2
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.25 * parent.width
            height: 0.08 * parent.height
            fillMode: Image.PreserveAspectFit
            source: root.logoSource
        }
        Text {
            id: heading
            anchors.top: logo.bottom
            anchors.topMargin: safeArea.gap
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
            text: "Licence Agreement"
        }
        Rectangle {
            id: panel
            anchors.top: heading.bottom
            anchors.topMargin: safeArea.gap
            anchors.bottom: buttons.top
            anchors.bottomMargin: safeArea.gap * 2
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.8 * parent.width
            color: "black"
            border.color: "white"
            border.width: 2

            Flickable {
                id: flick
                objectName: "eulaFlickable"
                anchors.fill: parent
                anchors.margins: safeArea.gap * 2
                clip: true
                contentWidth: width
                contentHeight: agreement.height
                boundsBehavior: Flickable.StopAtBounds
                // The agreement is made once the panel has a width: until the window is shown the page
                // has none, and a text wrapped to no width is laid out a word to a line for nothing.
                onWidthChanged: {
                    if (width > 0)
                        agreement.active = true;
                }

                Loader {
                    id: agreement
                    width: flick.width
                    active: false

                    // The linter does not follow ids into the loaded component (see TwoButtonPopupDialog).
                    // qmllint disable unqualified
                    sourceComponent: EULAText {
                        color: "white"
                        linkColour: "deepskyblue"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: root.fontPixelSize
                    }
                    // qmllint enable unqualified
                }
            }
            // Shown only while the text moves.
            Rectangle {
                objectName: "scrollIndicator"
                anchors.right: parent.right
                anchors.rightMargin: 4
                y: flick.y + flick.visibleArea.yPosition * flick.height
                width: 6
                height: Math.max(20, flick.visibleArea.heightRatio * flick.height)
                radius: 3
                color: "white"
                opacity: 0.6
                visible: flick.moving || flick.dragging || flick.flicking
            }
        }
        Row {
            id: buttons
            anchors.bottom: version.top
            anchors.bottomMargin: safeArea.gap
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: mainWindow.horizontalGap * 4

            StandardButton {
                objectName: "acceptButton"
                width: mainWindow.buttonWidth
                height: mainWindow.buttonHeight
                text: "Accept"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: root.accept()
            }
            StandardButton {
                objectName: "declineButton"
                width: mainWindow.buttonWidth
                height: mainWindow.buttonHeight
                text: "Decline"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: root.decline()
            }
        }
        Text {
            id: version
            anchors.bottom: parent.bottom
            anchors.bottomMargin: safeArea.gap
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            text: ConnectionInterface.versionString
        }
    }
}
