// The upper area of the processing page: one place per processing screen, of which it shows exactly the
// one of the selected processing tab.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton

Item {
    id: root

    readonly property var menu: ConnectionInterface.menu
    // The tab type whose screen shows; -1 until a tab is known.
    property int shownType: -1
    // The state of the screens for the bar's place: extended while it is at the bottom.
    readonly property string screenState: menu.barPosition === "bottom" ? "extended" : "normal"
    readonly property alias channelContent: processingChannelContent

    // The tab list can lag behind the index: then nothing changes.
    function showSelectedScreen() {
        const list = menu.processingTypeList;
        const index = menu.selectedProcessingIndex;
        if (!list || index < 0 || index >= list.count)
            return;
        const entry = list.get(index);
        if (entry)
            shownType = entry.typeId;
    }

    Component.onCompleted: showSelectedScreen()

    Connections {
        target: root.menu
        function onSelectedProcessingIndexChanged() {
            root.showSelectedScreen();
        }
        function onForceRefreshSelectedProcessingIndexSignal() {
            root.showSelectedScreen();
        }
    }

    ProcessingScreenPlace {
        id: processingPEQContent
        objectName: "processingPEQContent"
        anchors.fill: parent
        screenSource: "qrc:/ProcessingPEQContent.qml"
        typeId: ProcessingType.PEQ
        visible: root.shownType === typeId
    }
    ProcessingScreenPlace {
        id: processingHPFContent
        objectName: "processingHPFContent"
        anchors.fill: parent
        screenSource: "qrc:/ProcessingHPFContent.qml"
        typeId: ProcessingType.HPF
        visible: root.shownType === typeId
    }
    ProcessingScreenPlace {
        id: processingInsertContent
        objectName: "processingInsertContent"
        anchors.fill: parent
        screenSource: "qrc:/ProcessingInsertContent.qml"
        typeId: ProcessingType.INSERT
        visible: root.shownType === typeId
    }
    ProcessingChannelContent {
        id: processingChannelContent
        objectName: "processingChannelContent"
        anchors.fill: parent
        typeId: ProcessingType.CHANNEL
        visible: root.shownType === typeId
    }
    // The gate screen is found by this id from its panels and columns, so it stands here itself.
    ProcessingGateContent {
        id: processingGateContent

        readonly property int typeId: ProcessingType.GATE

        objectName: "processingGateContent"
        anchors.fill: parent
        visible: root.shownType === typeId
        widthScalingFactor: processingCompressorContent.widthScalingFactor
        heightScalingFactor: processingCompressorContent.heightScalingFactor
        cornerRadius: processingCompressorContent.cornerRadius
        horizontalGap: processingCompressorContent.horizontalGap
        verticalGap: processingCompressorContent.verticalGap
        buttonHeight: processingCompressorContent.buttonHeight
        buttonWidth: processingCompressorContent.buttonWidth

        // Hidden, it keeps the state it was last shown in (see ProcessingScreenPlace).
        Binding on state {
            when: processingGateContent.visible || processingGateContent.state === ""
            value: root.screenState
            restoreMode: Binding.RestoreNone
        }
    }
    // The compressor screen is found by this id from its panels, columns and side chain, and the gate
    // screen takes the page's sizes and state from it.
    ProcessingCompressorContent {
        id: processingCompressorContent

        readonly property int typeId: ProcessingType.COMPRESSOR

        objectName: "processingCompressorContent"
        anchors.fill: parent
        visible: root.shownType === typeId
        // qmllint disable unqualified
        widthScalingFactor: processingPage.widthScalingFactor
        heightScalingFactor: processingPage.heightScalingFactor
        cornerRadius: processingPage.cornerRadius
        horizontalGap: processingPage.horizontalGap
        verticalGap: processingPage.verticalGap
        buttonHeight: processingPage.buttonHeight
        buttonWidth: processingPage.buttonWidth
        // qmllint enable unqualified

        Binding on state {
            when: processingCompressorContent.visible || processingCompressorContent.state === ""
            value: root.screenState
            restoreMode: Binding.RestoreNone
        }
    }
    ProcessingScreenPlace {
        id: processingGEQContent
        objectName: "processingGEQContent"
        anchors.fill: parent
        screenSource: "qrc:/ProcessingGEQContent.qml"
        typeId: ProcessingType.GEQ
        visible: root.shownType === typeId
    }
}
