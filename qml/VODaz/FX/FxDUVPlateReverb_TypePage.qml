// The plate reverb's type page: a grid of the plate types, the one in force marked, with its name and
// description. A choice writes the type and leaves the page open, so types can be compared by ear; only
// the two close regions (and the panel's close control above them) go back to the main page. It reads
// the panel's names (fxData, fxSourcePrefix, the selected type's texts) from the panel that makes it.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

BlockingItem {
    id: popupPage
    objectName: "popupPage"

    // The panel's data table, found by its id in the panel that makes this page.
    // qmllint disable unqualified
    readonly property QtObject plateData: fxData
    // qmllint enable unqualified
    readonly property QtObject typeDriver: fxContainer && fxContainer.driverHolder ? fxContainer.driverHolder.fxParamDriverList.get(plateData.const_MVFX_PLATE_REVERB_LOW_XOVER_TYPE_PARAM_IDX) : null
    // No type is marked while the unit's drivers are not bound.
    readonly property int typeInForce: typeDriver ? ConnectionInterface.unitsHelper.fxToSigned(typeDriver.value) : -1

    function closePage() {
        FxSessionPersistentData.plateReverbSelectedPage = 0;
    }

    // A region that goes back to the main page on a release still inside it.
    component CloseRegion: Item {
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    popupPage.closePage();
            }
        }
    }

    CloseRegion {
        objectName: "cornerCloseRegion"
        anchors.top: parent.top
        anchors.right: parent.right
        height: 0.1 * parent.height
        width: height
    }
    CloseRegion {
        objectName: "typeBoxCloseRegion"
        x: 0.0128 * parent.width
        y: 0.2353 * parent.height
        width: 0.1714 * parent.width
        height: 0.2382 * parent.height
    }
    Item {
        id: plateTypeButtonGrid
        objectName: "plateTypeButtonGrid"
        x: 0.3095 * parent.width
        y: 0.1441 * parent.height
        width: 0.5051 * parent.width
        height: 0.7818 * parent.height

        Grid {
            id: plateTypeGrid
            objectName: "plateTypeGrid"
            anchors.fill: parent
            columns: 3
            flow: Grid.TopToBottom
            rowSpacing: 0.05 * plateTypeButtonGrid.height
            columnSpacing: 0.05 * plateTypeButtonGrid.width

            DelegateRepeater {
                rows: popupPage.plateData.plateTypeModel

                Item {
                    id: cell

                    required property int typeId
                    required property string displayName

                    objectName: "typeCell" + typeId
                    width: plateTypeGrid.width / plateTypeGrid.columns - plateTypeGrid.columnSpacing
                    height: plateTypeGrid.height / Math.ceil(popupPage.plateData.plateTypeModel.count / plateTypeGrid.columns) - plateTypeGrid.rowSpacing

                    Image {
                        id: buttonImage
                        objectName: "buttonImage"

                        property bool bSelected: popupPage.typeInForce === cell.typeId

                        anchors.fill: parent
                        enabled: cell.typeId !== -1
                        visible: enabled
                        source: popupPage.parent ? popupPage.parent.fxSourcePrefix + (bSelected ? "FxUFXPLATE_Listbox_Selected" : "FxUFXPLATE_Listbox_BG") : ""

                        Text {
                            objectName: "typeName"
                            anchors.centerIn: parent
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                            font.family: GuiSettings.fontSettings.normalFamily
                            color: buttonImage.bSelected ? "cyan" : "#84babd"
                            text: cell.displayName
                        }
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton
                            onReleased: {
                                if (containsMouse && popupPage.typeDriver)
                                    popupPage.typeDriver.value = ConnectionInterface.unitsHelper.fxToOffset(cell.typeId);
                            }
                        }
                    }
                }
            }
        }
    }
    Item {
        id: infoPanel
        objectName: "infoPanel"
        x: 0.0269 * parent.width
        y: 0.7000 * parent.height
        width: 0.3257 * parent.width
        height: 0.1971 * parent.height

        Text {
            id: infoTitleText
            objectName: "infoTitleText"
            anchors.bottom: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: 0.18 * parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            font.family: GuiSettings.fontSettings.normalFamily
            color: "cyan"
            text: popupPage.parent ? popupPage.parent.selectedTypeName : ""
        }
        Text {
            id: infoDescriptionText
            objectName: "infoDescriptionText"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: parent.height - 1.5 * GuiSettings.fontSettings.largePixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            font.family: GuiSettings.fontSettings.normalFamily
            color: "#84babd"
            text: popupPage.parent ? popupPage.parent.selectedTypeDescription : ""
        }
    }
}
