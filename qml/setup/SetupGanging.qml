// The ganging setup: eight gang tabs, the input channels that can join the chosen gang, its members and its
// attributes, edited in the gang manager's copy and applied or cancelled; leaving a gang with unapplied
// changes asks first.
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property var gangManager: ConnectionInterface.gangManager
    readonly property int managerGang: gangManager ? gangManager.gangIndex : 0
    readonly property bool dirty: !!gangManager && gangManager.isDirty
    property int previousGangIndex: managerGang
    readonly property alias selectedTab: tabRow.selectedIndex
    readonly property alias gangDropArea: gangDropArea

    signal selectTab(int tabIndex)

    function chooseGang(index) {
        if (!gangManager || index === gangManager.gangIndex)
            return;
        if (gangManager.isDirty) {
            tabRow.selectedIndex = previousGangIndex;
            popupMgr.createPopup(unsavedComponent, {
                    "kind": "gangUnsaved",
                    "chosenGang": index
                });
            return;
        }
        gangManager.gangIndex = index;
        previousGangIndex = index;
    }
    function switchGang(index) {
        gangManager.gangIndex = index;
        tabRow.selectedIndex = index;
        previousGangIndex = index;
    }
    function gangNumberOf(channel) {
        if (!channel)
            return 0;
        return (channel.gangIndex === 255 ? managerGang : channel.gangIndex) + 1;
    }

    onSelectTab: tabIndex => {
        tabRow.selectedIndex = tabIndex;
        chooseGang(tabIndex);
    }
    onManagerGangChanged: {
        tabRow.selectedIndex = managerGang;
        previousGangIndex = managerGang;
    }

    UserPermissionItem {
        id: permission
        permissionType: QtUserPermissionManager.USER_PERMISSION_GANGING
    }

    // The dialog closes through its parent, the popup host's loader, and the linter follows no ids into a
    // component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: unsavedComponent
        TwoButtonAutoClosingPopupDialog {
            property int chosenGang: 0

            objectName: "unsavedGangDialog"
            line1Text: "Unsaved Changes"
            line2Text: "Settings for this gang have not been applied\nContinue?"
            buttonModel: yesNo
            onClosed: right => {
                closePopup();
                if (right)
                    root.switchGang(chosenGang);
            }
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component Panel: TitledPanel {
        color: GuiSettings.panelColor
        radius: root.cornerRadius
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }
    component Blocker: MouseArea {
        id: blocker
        anchors.fill: parent
        visible: !permission.hasPermission
        preventStealing: true
        onReleased: {
            if (containsMouse)
                mainPage.userPermissionBlocked(permission.validateNoText());
        }

        // Coming up over a drag under way, it ends the drag and reports once. Registered from C++ at run
        // time, which the linter cannot see.
        // qmllint disable
        CoveredPressCanceller {
            cover: blocker
            onPressEnded: mainPage.userPermissionBlocked(permission.validateNoText())
        }
    }

    // qmllint enable
    HorizontalTabMenuWithUnderline {
        id: tabRow

        function labelForIndex(index) {
            return index + 1;
        }
        function selectTab(index) {
            root.selectTab(index);
        }

        objectName: "gangTabs"
        x: root.horizontalGap
        y: root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: theme.font.horizontalTabPixelSize
        model: 8
        selectedIndex: root.managerGang
        // The linter does not follow ids into a component handed to another document.
        // qmllint disable unqualified
        extraTabComponent: Component {
            // The populated dot before the tab's label.
            Item {
                id: dotHost

                // The tab's index and label position, from the menu's loader.
                readonly property int dotTab: tabIndex
                readonly property real dotX: labelX

                Rectangle {
                    readonly property real size: 0.4 * GuiSettings.fontSettings.largePixelSize
                    objectName: "gangDot"
                    x: dotHost.dotX - 10 * root.widthScalingFactor - size
                    anchors.verticalCenter: parent.verticalCenter
                    width: size
                    height: size
                    radius: size / 2
                    color: root.gangManager && root.gangManager.gangPopulated[dotHost.dotTab] ? appColours.kxBlue : "#414141"
                }
            }
        }
        // qmllint enable unqualified
    }
    Panel {
        id: channelsPanel
        objectName: "gangChannelsPanel"
        x: root.horizontalGap
        y: tabRow.y + tabRow.height + root.verticalGap
        z: sourceGrid.dragging ? 2 : 1
        width: root.width - 2 * root.horizontalGap
        height: Math.round(0.42 * (root.height - y))
        title: "Channels"

        Grid {
            id: sourceGrid

            property bool dragging: false

            objectName: "gangSourceGrid"
            x: root.horizontalGap
            y: parent.titleHeight + root.verticalGap
            width: parent.width - 2 * root.horizontalGap
            height: parent.height - y - root.verticalGap
            columns: 12
            rows: 4
            spacing: 2

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.gangManager ? root.gangManager.sourceChannels : null

                DragChannel {
                    id: source
                    required property int index
                    required property var model
                    readonly property bool inUse: !!model.qtObject && model.qtObject.inUse
                    objectName: "gangSource" + index
                    isWrapper: true
                    channel: model.qtObject
                    width: (sourceGrid.width - 11 * sourceGrid.spacing) / 12
                    height: (sourceGrid.height - 3 * sourceGrid.spacing) / 4
                    dragEnabled: !inUse
                    onDragActiveChanged: sourceGrid.dragging = dragActive
                    onClicked: {
                        if (!inUse && shownChannel)
                            root.gangManager.addChannel(0, shownChannel.channelIndex);
                    }
                    onReleased: target => {
                        if (target && target === gangDropArea && shownChannel && !inUse)
                            root.gangManager.addChannel(gangDropArea.highlightindex, shownChannel.channelIndex);
                    }

                    Rectangle {
                        objectName: "inUseCover"
                        anchors.fill: parent
                        visible: source.inUse
                        color: Qt.rgba(0, 0, 0, 0.5)

                        Rectangle {
                            objectName: "gangNumber"
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 2
                            width: 0.3 * source.width
                            height: width
                            radius: width / 2
                            color: appColours.kxBlue

                            Text {
                                anchors.centerIn: parent
                                text: root.gangNumberOf(source.shownChannel)
                                color: "white"
                                font.pixelSize: Math.max(6, 0.6 * parent.height)
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
        Blocker {
            objectName: "gangChannelsBlocker"
        }
    }
    Panel {
        id: gangPanel
        objectName: "gangMembersPanel"
        x: root.horizontalGap
        y: channelsPanel.y + channelsPanel.height + root.verticalGap
        width: root.width - 2 * root.horizontalGap
        height: Math.round(0.3 * (root.height - channelsPanel.y))
        title: "Gang"

        Rectangle {
            objectName: "gangDropFrame"
            anchors.fill: gangDropArea
            anchors.margins: -border.width
            color: "transparent"
            visible: gangDropArea.containsDrag
            border.width: 3 * root.widthScalingFactor
            border.color: root.gangManager && root.gangManager.isFull && !gangDropArea.dragActive ? appColours.kxRed : appColours.kxYellow
        }
        ChannelDropArea {
            id: gangDropArea
            objectName: "gangDropArea"
            x: root.horizontalGap
            y: parent.titleHeight + root.verticalGap
            width: parent.width - 2 * root.horizontalGap
            height: parent.height - y - root.verticalGap
            model: root.gangManager ? root.gangManager.gangMemberModel : null
            channelDropManager: root.gangManager
            numberOfDestinationStripsVisible: 12
            canHighlight: false
            disableSpacerChannelDrag: true
            disableSpacerBlankText: true
            boundsBehavior: Flickable.StopAtBounds
        }
        Blocker {
            objectName: "gangMembersBlocker"
        }
    }
    Panel {
        id: attributesPanel
        objectName: "gangAttributesPanel"
        x: root.horizontalGap
        y: gangPanel.y + gangPanel.height + root.verticalGap
        width: root.width - 3 * root.horizontalGap - root.buttonWidth
        height: Math.min(Math.round(420 * root.heightScalingFactor), root.height - y - root.verticalGap)
        lhsTitleBar: true
        title: "Attributes"

        Grid {
            id: attributeGrid
            objectName: "gangAttributeGrid"
            x: parent.titleWidth + 2 * root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            columns: 6
            rows: 2
            columnSpacing: (parent.width - x - root.horizontalGap - 6 * root.buttonWidth) / 5
            rowSpacing: 2 * root.verticalGap

            // The linter does not follow ids into the delegate without a component-bound pragma, which the
            // formatter of this Qt cuts.
            // qmllint disable unqualified
            DelegateRepeater {
                rows: root.gangManager ? root.gangManager.gangSettingsModel.items : null

                Item {
                    id: attribute
                    required property int index
                    required property var model
                    width: root.buttonWidth
                    height: Math.round(90 * root.heightScalingFactor)

                    LatchingButton {
                        objectName: "gangAttribute" + attribute.index
                        anchors.fill: parent
                        visible: attribute.model.type !== 4
                        text: attribute.model.buttonText
                        enableExternalControl: true
                        externalValue: !!attribute.model.value
                        assignDriverValue: function (newValue) {}
                        latchOnGradient: null
                        latchingColor: "#FFFFFF"
                        latchingTextColor: "black"
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onClicked: root.gangManager.setGangSetting(attribute.model.type, !attribute.model.value)
                    }
                }
            }
            // qmllint enable unqualified
        }
        Blocker {
            objectName: "gangAttributesBlocker"
        }
    }
    Item {
        objectName: "gangApplyCancel"
        x: attributesPanel.x + attributesPanel.width + root.horizontalGap
        y: attributesPanel.y
        width: root.buttonWidth
        height: attributesPanel.height

        Column {
            anchors.centerIn: parent
            spacing: 2 * root.verticalGap

            Repeater {
                model: [{
                        "name": "gangApply",
                        "text": "Apply",
                        "apply": true
                    }, {
                        "name": "gangCancel",
                        "text": "Cancel",
                        "apply": false
                    }]

                // qmllint disable unqualified
                StandardButton {
                    required property var modelData
                    objectName: modelData.name
                    width: root.buttonWidth
                    height: Math.round(1.33 * root.buttonHeight)
                    enabled: root.dirty
                    opacity: enabled ? 1.0 : 0.5
                    text: modelData.text
                    fontColor: enabled ? (modelData.apply ? appColours.kxGreen : appColours.kxRed) : "lightgrey"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: modelData.apply ? root.gangManager.apply() : root.gangManager.cancel()
                }
                // qmllint enable unqualified
            }
        }
        Blocker {
            objectName: "gangApplyBlocker"
        }
    }
}
