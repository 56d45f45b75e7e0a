// The spaces reverb's echoes page: the six echoes on the time/gain graph (three left-hand, three
// right-hand) and the column that edits the one last pressed. It fills the panel, so every place is a
// fraction of the panel; the selection lives in the graph and lasts as long as the panel.
import QtQuick
import ConnectionInterfaceSingleton

Item {
    id: echoesPageRoot
    objectName: "echoesPageContent"

    property color uiThemeColour: "#57dec7"
    property color echoLHSColour: "#2BAAE2"
    property color echoRHSColour: "#66B22E"

    readonly property var allOnOffDriver: fxContainer && fxContainer.driverHolder ? fxContainer.driverHolder.fxParamDriverList.get(48) : null
    readonly property ListModel echoModel: ListModel {
        ListElement {
            echoIndex: 1
            isRightHand: false
            timeDriverIdx: 34
            gainDriverIdx: 35
            inOutDriverIdx: 49
        }
        ListElement {
            echoIndex: 2
            isRightHand: false
            timeDriverIdx: 36
            gainDriverIdx: 37
            inOutDriverIdx: 50
        }
        ListElement {
            echoIndex: 3
            isRightHand: false
            timeDriverIdx: 38
            gainDriverIdx: 39
            inOutDriverIdx: 51
        }
        ListElement {
            echoIndex: 4
            isRightHand: true
            timeDriverIdx: 40
            gainDriverIdx: 41
            inOutDriverIdx: 52
        }
        ListElement {
            echoIndex: 5
            isRightHand: true
            timeDriverIdx: 42
            gainDriverIdx: 43
            inOutDriverIdx: 53
        }
        ListElement {
            echoIndex: 6
            isRightHand: true
            timeDriverIdx: 44
            gainDriverIdx: 45
            inOutDriverIdx: 54
        }
    }

    anchors.fill: parent

    DUV_EchoesWidget {
        id: echoesWidget
        objectName: "echoesWidget"
        dataModel: echoesPageRoot.echoModel
        leftColor: echoesPageRoot.echoLHSColour
        rightColor: echoesPageRoot.echoRHSColour
        allOnOffDriverValue: echoesPageRoot.allOnOffDriver ? ConnectionInterface.unitsHelper.fxToSigned(echoesPageRoot.allOnOffDriver.value) : 0
    }
    FxDUVEchoColumn {
        objectName: "echoColumn"
        anchors.fill: parent
        dataModel: echoesPageRoot.echoModel
        selectedIndex: echoesWidget.selectedIndex
        allOnOffDriver: echoesPageRoot.allOnOffDriver
        leftColor: echoesPageRoot.echoLHSColour
        rightColor: echoesPageRoot.echoRHSColour
        themeColour: echoesPageRoot.uiThemeColour
        outOpacity: 0.5
        inOutPlace: Qt.rect(0.8645, 0.1471, 0.1049, 0.1088)
        directionPlace: Qt.rect(0.8555, 0.2882, 0.1216, 0.1005)
        timeLabelPlace: Qt.rect(0.8555, 0.3876, 0.1216, 0.0718)
        timePlace: Qt.rect(0.8645, 0.4603, 0.1049, 0.1074)
        gainLabelPlace: Qt.rect(0.8555, 0.5789, 0.1216, 0.0766)
        gainPlace: Qt.rect(0.8645, 0.6529, 0.1049, 0.1088)
        onOffPlace: Qt.rect(0.8645, 0.8176, 0.1049, 0.1088)
    }
}
