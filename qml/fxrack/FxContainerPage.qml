// The FX rack screen of an FX channel: the front panel of the program its unit runs, or the unit's back
// panel, fitted to the artwork's proportions beside the column of global FX controls, and in the extended
// view the strip controls of the unit's routing below. Every panel finds the page's properties, the page
// itself (fxContainer) and the selected unit's holder (driverHolder) in its scope.
import QtQuick
import QtQuick.Layouts
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import FxPicturesSingleton
import GuiSettingsSingleton

Item {
    id: fxContainer
    objectName: "fxContainer"

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property var driverHolder: {
        const selection = ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected : null;
        const drivers = selection ? selection.channelDrivers : null;
        return drivers ? drivers.fxDriverHolder : null;
    }
    // Follows every type notification of the holder (see refresh()); each read of the holder's type logs
    // an unknown program, so it is read once per notification, here.
    property var fxType: FXDriverHolder.NONE
    property var fxModel: fxComponents.get(0)
    property real buttonWidth: 0.06 * width
    property real buttonHeight: 0.08 * width / 1.6
    property int rangeControlWidth: Math.round(160 * widthScalingFactor)
    property int rangeControlHeight: Math.round(96 * heightScalingFactor)
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    // The holder whose program the panel was made for: the holder's first value arrives while the page is
    // made, before its completion, and must not make the panel a second time.
    property var panelHolder: undefined

    // Takes the holder's program type and makes the front panel anew, also when the type stays the same
    // (another program of one kind); a panel still being made is finished first.
    function refresh() {
        const type = driverHolder ? driverHolder.uiFxType : FXDriverHolder.NONE;
        const known = Number.isInteger(type) && type >= 0 && type < fxComponents.count;
        fxType = type;
        fxModel = fxComponents.get(known ? type : FXDriverHolder.NONE);
        const address = fxPanelLoader.addressOf(fxModel.source);
        if (String(fxPanelLoader.wantedSource) === address)
            fxPanelLoader.remake();
        else
            fxPanelLoader.wantedSource = address;
        panelHolder = driverHolder;
    }

    Component.onCompleted: {
        if (panelHolder !== driverHolder)
            refresh();
    }
    onDriverHolderChanged: {
        if (panelHolder !== driverHolder)
            refresh();
    }

    // "extended" while the tray bar sits at the bottom (set by the processing screen): the strip area shows.
    states: [
        State {
            name: "normal"
        },
        State {
            name: "extended"
        }
    ]

    // One row per panel type of the holder, in its order: the document and the artwork's proportions. The
    // inverse ratio is used as given, never recomputed.
    ListModel {
        id: fxComponents
        objectName: "fxComponents"

        ListElement {
            source: "FxEmptyRack"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxReverb"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxDelay"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxFlanger"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxChorus"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxADT"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxSymphChorus"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxGatedVerb"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxPhaser"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxMultiband3"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxMultiband4"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxDeEsser"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxDynamicEq"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxUndertone"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxBucketBrigade"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxEcho"
            aspectRatio: 2.382561
            aspectRatioInv: 0.41954
        }
        ListElement {
            source: "FxDUVSpaces"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVAmpCabDistortion"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVPlateReverb"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVVocalGridder"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVVocalTuner"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVVocalShifter"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVHarmoniser2"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVHarmoniser4"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVSaturator"
            aspectRatio: 2.3
            aspectRatioInv: 0.43478
        }
        ListElement {
            source: "FxDUVOneKnobSaturator"
            aspectRatio: 2.383285
            aspectRatioInv: 0.41958
        }
        ListElement {
            source: "FxDUVOneKnobRoomSpaces"
            aspectRatio: 2.383285
            aspectRatioInv: 0.41958
        }
        ListElement {
            source: "FxDUVOneKnobHallSpaces"
            aspectRatio: 2.383285
            aspectRatioInv: 0.41958
        }
        ListElement {
            source: "FxDUVOneKnobPlate"
            aspectRatio: 2.383285
            aspectRatioInv: 0.41958
        }
        ListElement {
            source: "FxDUVOneKnobPlateVocal"
            aspectRatio: 2.383285
            aspectRatioInv: 0.41958
        }
    }
    ListModel {
        id: fxPanelSideModel
        objectName: "fxPanelSideModel"

        ListElement {
            buttonText: "Front\nPanel"
        }
        ListElement {
            buttonText: "Back\nPanel"
        }
    }
    // The panels and their popups test the rights when a press writes.
    readonly property alias fxPermission: userPermissionStateFX
    readonly property alias backPanelPermission: userPermissionStateBackPanel

    UserPermissionItem {
        id: userPermissionStateFX
        objectName: "userPermissionStateFX"
        permissionType: QtUserPermissionManager.USER_PERMISSION_FX_PARAMS
    }
    UserPermissionItem {
        id: userPermissionStateBackPanel
        objectName: "userPermissionStateBackPanel"
        permissionType: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX
    }
    // A binding to the type would see no change between two programs of one kind; the notification does.
    Connections {
        target: fxContainer.driverHolder
        function onUiFxTypeChanged() {
            fxContainer.refresh();
        }
    }
    // Declared here so that the picker reaches fxContainer and its holder from the popup.
    Component {
        id: globalKeyScalePopupComponent
        Item {
            objectName: "globalKeyScalePopupHolder"
            // The popup's loader closes it; its type is the frame's, unknown here.
            // qmllint disable
            function closePopup() {
                parent.closePopup();
            }

            // qmllint enable
            anchors.fill: parent

            GlobalKeyScalePopup {
                objectName: "globalKeyScalePopup"
                permission: fxContainer.fxPermission
            }
        }
    }

    // A blocker of the whole panel region: it takes every press and reports a release inside it; coming
    // up over a drag under way, it ends the drag and reports once.
    component RegionBlocker: MouseArea {
        id: regionBlocker

        property string text: ""

        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: enabled
        cursorShape: Qt.ForbiddenCursor
        preventStealing: true
        onReleased: {
            if (containsMouse)
                mainPage.userPermissionBlocked(text);
        }
        onWheel: wheel => wheel.accepted = true

        // Registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        CoveredPressCanceller {
            cover: regionBlocker
            onPressEnded: mainPage.userPermissionBlocked(regionBlocker.text)
        }
        // qmllint enable
    }

    // Left of the column (and above the strip area in the extended view): the panel is fitted into it.
    Item {
        id: fxSkinContainer
        objectName: "fxSkinContainer"

        // The largest region of the current row's proportions, centred; taken on size changes only, so a
        // new type keeps the previous fit until the next one.
        function fit() {
            const ratio = fxContainer.fxModel.aspectRatio;
            if (height * ratio > width) {
                fxFixedRegion.width = width;
                fxFixedRegion.height = width * fxContainer.fxModel.aspectRatioInv;
            } else {
                fxFixedRegion.width = height * ratio;
                fxFixedRegion.height = height;
            }
        }

        x: 0
        y: 0
        width: fxContainer.width - fxContainer.rangeControlWidth
        height: fxContainer.state === "extended" ? extendedControls.y : fxContainer.height
        onWidthChanged: fit()
        onHeightChanged: fit()

        Item {
            id: fxFixedRegion
            objectName: "fxFixedRegion"
            anchors.centerIn: parent
            width: Math.min(parent.height * 2.384, parent.width)
            height: parent.height

            FinishingLoader {
                id: fxPanelLoader
                objectName: "fxPanelLoader"

                // A panel whose document is not among the resources shows the empty rack.
                function addressOf(name) {
                    const address = "qrc:/qt/qml/VODaz/FX/" + name + ".qml";
                    return ConnectionInterface.fileIO.fileExists(address) ? address : "qrc:/qt/qml/VODaz/FX/FxEmptyRack.qml";
                }

                x: 0
                y: 0
                width: parent.width - fxContainer.horizontalGap
                height: parent.height
                wantedActive: fxPanelSideToggle.currentIndex === 0

                // The panel's pictures stay decoded for the next panel that shows them.
                onLoaded: FxPictures.keep(item)
            }
            FinishingLoader {
                id: fxBackPanelLoader
                objectName: "fxBackPanelLoader"
                x: 0
                y: 0
                width: fxPanelLoader.width
                height: parent.height
                wantedActive: fxPanelSideToggle.currentIndex === 1 && !(fxContainer.driverHolder && fxContainer.driverHolder.duvBackPanelOptions)
                wantedSource: ConnectionInterface.fileIO.fileExists("qrc:/FxBackPanel.qml") ? "qrc:/FxBackPanel.qml" : ""

                onLoaded: FxPictures.keep(item)
            }
            FinishingLoader {
                id: duvBackPanelLoader
                objectName: "duvBackPanelLoader"
                x: 0
                y: 0
                width: fxPanelLoader.width
                height: parent.height
                wantedActive: fxPanelSideToggle.currentIndex === 1 && !!fxContainer.driverHolder && fxContainer.driverHolder.duvBackPanelOptions
                wantedSource: ConnectionInterface.fileIO.fileExists("qrc:/DUVBackPanel.qml") ? "qrc:/DUVBackPanel.qml" : ""

                onLoaded: FxPictures.keep(item)
            }
            RegionBlocker {
                id: fxFrontPanelBlocker
                objectName: "fxFrontPanelBlocker"
                enabled: !userPermissionStateFX.hasPermission && fxPanelSideToggle.currentIndex === 0
                text: userPermissionStateFX.noPermissionText
            }
            // Whenever the classic back panel shows, on a DUV channel too (a unit without a DUV program).
            RegionBlocker {
                id: fxBackPanelBlocker
                objectName: "fxBackPanelBlocker"
                enabled: !userPermissionStateBackPanel.hasPermission && fxBackPanelLoader.active
                text: userPermissionStateBackPanel.noPermissionText
            }
        }
    }

    Rectangle {
        id: globalFxOptions
        objectName: "globalFxOptions"

        readonly property var channel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected ? ConnectionInterface.channelManager.selected.channel : null

        anchors.right: parent.right
        anchors.top: parent.top
        width: fxContainer.rangeControlWidth
        height: fxContainer.state === "extended" ? extendedControls.y - fxContainer.verticalGap : fxContainer.height
        color: theme.colors.titled_panel_color
        radius: fxContainer.cornerRadius

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: fxContainer.horizontalGap
            anchors.rightMargin: fxContainer.horizontalGap
            anchors.topMargin: fxContainer.verticalGap
            anchors.bottomMargin: fxContainer.verticalGap
            spacing: 2 * fxContainer.verticalGap

            Item {
                id: tapCell
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    id: globalTapTitle
                    objectName: "globalTapTitle"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    horizontalAlignment: Text.AlignHCenter
                    text: "Global Tap"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                // Its value always reads 0, so it never latches and each release inside is one tap.
                LatchingButton {
                    id: globalTapButton
                    objectName: "globalTapButton"
                    anchors.top: globalTapTitle.bottom
                    anchors.topMargin: fxContainer.verticalGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.8 * fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    highlightColor: "Gold"
                    driver: fxContainer.driverHolder ? fxContainer.driverHolder.globalTapTempoTimer : null
                    text: globalTapButton.driver && globalTapButton.driver.driver ? globalTapButton.driver.driver.value + "ms" : "ms"
                    textColor: "white"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                UserPermissionBlocker {
                    id: globalTapBlocker
                    objectName: "globalTapBlocker"
                    anchors.fill: globalTapButton
                    enabled: !userPermissionStateFX.hasPermission
                    text: userPermissionStateFX.noPermissionText
                }
            }
            Item {
                id: keyCell
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    id: globalKeyTitle
                    objectName: "globalKeyTitle"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    horizontalAlignment: Text.AlignHCenter
                    visible: globalKeyButton.visible
                    text: "Global Key"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
                LatchingButton {
                    id: globalKeyButton
                    objectName: "globalKeyButton"

                    property var keys: ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
                    property var scales: ["Major", "Minor", "Chrom"]
                    readonly property var keyDriver: fxContainer.driverHolder ? fxContainer.driverHolder.globalKeyDriver : null
                    readonly property var scaleDriver: fxContainer.driverHolder ? fxContainer.driverHolder.globalScaleDriver : null
                    readonly property int key: keyDriver ? keyDriver.value : -1
                    readonly property int scale: scaleDriver ? scaleDriver.value : -1

                    anchors.top: globalKeyTitle.bottom
                    anchors.topMargin: fxContainer.verticalGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.8 * fxContainer.rangeControlWidth
                    height: fxContainer.rangeControlHeight
                    visible: !!globalFxOptions.channel && globalFxOptions.channel.isDUVChannel
                    highlightColor: "Gold"
                    driver: null
                    text: key >= 0 && key < keys.length && scale >= 0 && scale < scales.length ? keys[key] + " " + scales[scale] : ""
                    textColor: "white"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.normalPixelSize

                    // Over the button's own area, so that the button never latches.
                    MouseArea {
                        id: globalKeyArea
                        objectName: "globalKeyArea"
                        anchors.fill: parent
                        onClicked: popupMgr.createPopup(globalKeyScalePopupComponent, {
                                "kind": "globalKeyScale"
                            })
                    }
                }
                // Also over the hidden button of a classic FX channel.
                UserPermissionBlocker {
                    id: globalKeyBlocker
                    objectName: "globalKeyBlocker"
                    anchors.fill: globalKeyButton
                    enabled: !userPermissionStateFX.hasPermission
                    text: userPermissionStateFX.noPermissionText
                }
            }
            Item {
                id: toggleCell
                Layout.fillWidth: true
                Layout.fillHeight: true

                UpDownToggle {
                    id: fxPanelSideToggle
                    objectName: "fxPanelSideToggle"

                    // 0 for the front panel (the upper option), 1 for the back panel.
                    readonly property int currentIndex: isToggledUp ? 0 : 1

                    anchors.centerIn: parent
                    width: 0.8 * fxContainer.rangeControlWidth
                    height: 1.5 * fxContainer.buttonHeight
                    isToggledUp: true
                    bypassUserPermissions: true
                    theme: mainWindow.theme
                    upperOptionText: fxPanelSideModel.get(0).buttonText
                    lowerOptionText: fxPanelSideModel.get(1).buttonText
                    pixelSize: GuiSettings.fontSettings.smallerThanNormalPixelSize
                }
            }
        }
    }

    // The strip controls of the unit's applied routing; they follow the routing also while hidden.
    Item {
        id: extendedControls
        objectName: "extendedControls"

        readonly property var backPanelDriver: fxContainer.driverHolder ? fxContainer.driverHolder.fxBackPanelDriver : null
        readonly property int routingMode: backPanelDriver ? backPanelDriver.appliedRoutingMode : QtFxBackPanelDriver.FX_ROUTING_MODE_UNASSIGNED

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2 * fxContainer.rangeControlHeight
        visible: fxContainer.state === "extended" && !ConnectionInterface.guiResizing

        FinishingLoader {
            id: fxInsertControlsLoader
            objectName: "fxInsertControlsLoader"
            anchors.fill: parent
            wantedActive: extendedControls.routingMode === QtFxBackPanelDriver.FX_ROUTING_MODE_INSERT
            wantedSource: ConnectionInterface.fileIO.fileExists("qrc:/FxSouthInsertControls.qml") ? "qrc:/FxSouthInsertControls.qml" : ""
        }
        FinishingLoader {
            id: fxMixReturnControlsLoader
            objectName: "fxMixReturnControlsLoader"
            anchors.fill: parent
            wantedActive: extendedControls.routingMode === QtFxBackPanelDriver.FX_ROUTING_MODE_MIX_RETURN
            wantedSource: ConnectionInterface.fileIO.fileExists("qrc:/FxSouthMixReturnControls.qml") ? "qrc:/FxSouthMixReturnControls.qml" : ""
        }
    }
}
