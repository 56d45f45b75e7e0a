// The library popup of the processing and I/O patch pages: the libraries of the processing block on
// screen for the selected channel, on two sides (the channel's alternative library and its main one).
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton
import ConnectionInterfaceSingleton

Item {
    id: root

    property real boxWidthFraction: 0.9
    property real boxHeightFraction: 0.8
    property real cornerRadius: 10 * widthScalingFactor
    property color panelColor: theme.colors.system_popup_color
    property color mainBackgroundColor: theme.colors.content_background
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null
    readonly property var liveChannel: selection && selection.channel ? selection.channel : null
    readonly property var libraryManager: ConnectionInterface.libraryManager
    readonly property var helper: libraryManager ? libraryManager.qmlHelper : null
    readonly property var menu: ConnectionInterface.menu
    readonly property int livePage: menu ? menu.selectedPage : -1
    readonly property var liveProcessingType: {
        const list = menu ? menu.processingTypeList : null;
        const index = menu ? menu.selectedProcessingIndex : -1;
        return list && index >= 0 && index < list.count ? list.get(index) : null;
    }
    // The channel, page and block the popup shows: followed while it is open; the popup kept closed
    // takes them up when it opens again.
    property var selectedChannel: liveChannel
    property int selectedPage: livePage
    property var processingType: liveProcessingType
    readonly property bool ioPatchEn: selectedPage === MenuManager.IOPatch
    readonly property int procTypeId: processingType ? processingType.typeId : -1
    readonly property string procTypeString: processingType ? processingType.buttonText : ""
    readonly property int leftHorizontalSelectionListIndex: DataCache.leftHorizontalSelectionList ?? 0
    readonly property bool isUser: helper ? helper.lastSelectedLibIsUser : false
    readonly property int channelType: selectedChannel ? selectedChannel.uiChannelType : -1
    readonly property bool isDuvChannel: channelType === Channel.DUV_RETURN || channelType === Channel.DUV_SEND
    readonly property bool isClassicFxChannel: channelType === Channel.FX_RETURN || channelType === Channel.FX_SEND
    readonly property bool hasTabs: selectedChannel !== null && (channelType === Channel.INPUT || selectedChannel.isMixChannel)
    readonly property var tabModel: hasTabs && helper ? helper.tabModel(selectedPage, procTypeId, selectedChannel, false) : null
    readonly property var tabItems: isDuvChannel && !ioPatchEn ? duvTabs : (tabModel ? tabModel.items : null)
    readonly property bool tabsShown: tabItems !== null && tabItems.count > 0
    readonly property int selectionIndex: tabsShown ? tabList.currentIndex : 1
    readonly property string titleText: titleFor(ioPatchEn, procTypeString)
    readonly property real buttonWidth: theme.common.buttonWidth
    readonly property real buttonHeight: theme.common.buttonHeight
    readonly property alias box: box
    readonly property alias altSide: altSide
    readonly property alias mainSide: mainSide
    readonly property alias tabList: tabList

    signal closed

    // The popup's frame closes it.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }
    // qmllint enable
    // Escape, asked for by the popup's frame: as a press beside the box.
    function cancel() {
        root.closed();
    }
    // Opened again: each side starts as a new popup's would.
    function reopened() {
        tabList.currentIndex = Qt.binding(() => root.tabsShown ? root.leftHorizontalSelectionListIndex : 1);
        altSide.reopened();
        mainSide.reopened();
    }
    function titleFor(ioPatch, text) {
        if (ioPatch)
            return "IO Library";
        const fixed = {
            "Mix Ext In": "Mix Library",
            "SOURCE": "Preamp Library",
            "PEQ": "PEQ Library",
            "FX Unit": "FX Library",
            "DUV Unit": "DUV Library",
            "FBA/GEQ": "FBA/GEQ Library",
            "GEQ": "GEQ Library"
        };
        if (fixed[text] !== undefined)
            return fixed[text];
        return text.charAt(0) + text.slice(1).toLowerCase() + " Library";
    }
    // What one side lists: bAltOption for the alternative side; the class list's row picks among the
    // FX classes inside the side.
    function sideModels(alt) {
        const h = helper;
        // Only a channel with tabs has an alternative library; asking for one of another channel is logged.
        if (!h || (alt && !tabsShown))
            return {
                "types": null,
                "libraries": null,
                "filter": KXLibraryQmlHelper.LFNullFilter,
                "libType": 0
            };
        return {
            "types": h.typeModelForProcessingTypeAndChannel(procTypeId, selectedPage, selectedChannel, alt, isUser),
            "libraries": h.modelForProcessingTypePageAndChannel(procTypeId, selectedPage, selectedChannel, ioPatchEn, alt, isUser),
            "filter": h.filterTypeForTypePageAndChannel(procTypeId, selectedPage, selectedChannel, ioPatchEn, alt),
            "libType": h.libraryTypeFromProcessingType(procTypeId, selectedPage, selectedChannel, ioPatchEn, alt)
        };
    }

    Binding {
        target: root
        property: "selectedChannel"
        value: root.liveChannel
        when: root.visible
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root
        property: "selectedPage"
        value: root.livePage
        when: root.visible
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root
        property: "processingType"
        value: root.liveProcessingType
        when: root.visible
        restoreMode: Binding.RestoreNone
    }
    ShowRecallObserver {
        objectName: "showRecallObserver"
        onRecallStart: root.closed()
    }
    Connections {
        target: ConnectionInterface.channelManager
        function onMixerConfigChanged() {
            root.closePopup();
        }
    }
    ListModel {
        id: duvTabs
        ListElement {
            buttonText: "FX"
        }
        ListElement {
            buttonText: "DUV"
        }
    }

    MouseArea {
        objectName: "outside"
        anchors.fill: parent
        onReleased: {
            if (containsMouse)
                root.closed();
        }
    }
    Rectangle {
        id: box
        objectName: "libraryBox"
        anchors.centerIn: parent
        width: Math.floor(root.boxWidthFraction * root.width)
        height: Math.floor(root.boxHeightFraction * root.height)
        color: theme.colors.content_background
        radius: theme.common.popup_radius
        border.color: theme.common.popup_border.color
        border.width: theme.common.popup_border.width

        Rectangle {
            id: title
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.round(1.8 * root.buttonWidth)
            height: root.buttonHeight
            color: "transparent"

            Text {
                objectName: "titleText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.family: theme.font.normalFamily
                font.pixelSize: theme.font.normalLargePixelSize
                text: root.titleText
            }
        }
        Item {
            objectName: "closeControl"
            anchors.top: parent.top
            anchors.right: parent.right
            width: title.height
            height: title.height

            Image {
                anchors.centerIn: parent
                width: Math.round(30 * heightScalingFactor)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: "qrc:/Cross"
            }
            MouseArea {
                anchors.fill: parent
                onReleased: {
                    if (containsMouse)
                        root.closePopup();
                }
            }
        }
        Item {
            id: content
            anchors.top: title.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: GuiSettings.horizontalGap

            LibraryList {
                id: altSide

                readonly property var models: root.sideModels(true)

                objectName: "altSide"
                anchors.fill: parent
                visible: root.selectionIndex === 0
                libTypeMenuModel: models.types
                menuModel: altSide.classItem ? altSide.classItem.childObject : models.libraries
                filterType: models.filter
                libTypeId: models.libType
                libSubTypeId: altSide.classItem ? altSide.classItem.type : 0
                selectedChannel: root.selectedChannel
                selectionAreaHeight: selectionArea.height
                panelColor: root.panelColor
                mainBackgroundColor: root.mainBackgroundColor
                cornerRadius: root.cornerRadius
                onClosed: root.closed()
            }
            LibraryList {
                id: mainSide

                readonly property var models: root.sideModels(false)

                objectName: "mainSide"
                anchors.fill: parent
                visible: root.selectionIndex === 1
                libTypeMenuModel: models.types
                menuModel: mainSide.classItem ? mainSide.classItem.childObject : models.libraries
                filterType: models.filter
                libTypeId: models.libType
                libSubTypeId: mainSide.classItem ? mainSide.classItem.type : 0
                selectedChannel: root.selectedChannel
                selectionAreaHeight: selectionArea.height
                panelColor: root.panelColor
                mainBackgroundColor: root.mainBackgroundColor
                cornerRadius: root.cornerRadius
                onClosed: root.closed()
            }
            Item {
                id: selectionArea
                objectName: "selectionArea"
                width: Math.round(content.width / 4)
                height: Math.round(box.height / 10)

                HorizontalSelectionList {
                    id: tabList
                    objectName: "tabList"
                    anchors.centerIn: parent
                    height: root.buttonHeight
                    itemWidth: root.buttonWidth
                    isCenterText: true
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                    visible: root.tabsShown
                    model: root.tabsShown ? root.tabItems : null
                    currentIndex: root.tabsShown ? root.leftHorizontalSelectionListIndex : 1
                    onPressed: DataCache.leftHorizontalSelectionList = currentIndex
                }
                Rectangle {
                    objectName: "fxPlate"
                    anchors.centerIn: parent
                    width: 2 * root.buttonWidth
                    height: root.buttonHeight
                    visible: root.isClassicFxChannel && !root.ioPatchEn
                    radius: theme.common.buttonRadius
                    gradient: theme.common.standardButtonSkin.gradient

                    Text {
                        anchors.centerIn: parent
                        color: theme.colors.buttontext
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        text: "FX"
                    }
                }
            }
        }
    }
}
