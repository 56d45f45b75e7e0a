// A model selector of the amp and cabinet panel: it shows the row of its slot's signed value and, on a
// release inside it, opens the list of its models beside it; a pressed row is written and closes the list.
// A value without a row leaves the shown text as it was and highlights no row.
import QtQuick
import VODaz.KXApps
import ConnectionInterfaceSingleton

Item {
    id: ampCabDropdown

    property int paramIndex: 3
    property var driver: fxContainer.driverHolder ? fxContainer.driverHolder.fxParamDriverList.get(paramIndex) : null
    property int driverVal: driver ? ConnectionInterface.unitsHelper.fxToSigned(driver.value) : -1
    property string fontFamily: ""
    property real fontPixelSize: 0
    property ListModel model: ListModel {
        ListElement {
            buttonText: "None"
            typeId: 0
        }
    }
    readonly property bool hasRow: driverVal >= 0 && driverVal < model.count

    // Only a value with a row changes the text; without one it stays as it was.
    function showRow() {
        if (driverVal >= 0 && driverVal < model.count)
            cabSimText.text = model.get(driverVal).buttonText;
    }

    x: 0.7262 * (parent ? parent.width : 0)
    y: 0.2166 * (parent ? parent.height : 0)
    width: 0.2016 * (parent ? parent.width : 0)
    height: 0.1113 * (parent ? parent.height : 0)

    onDriverValChanged: showRow()
    onModelChanged: showRow()
    Component.onCompleted: showRow()

    MouseArea {
        id: touchArea
        objectName: "touchArea"
        anchors.fill: parent
        onReleased: {
            // A pressed row writes the program's slot: another unit or program closes the list.
            if (containsMouse)
                popupMgr.createPopup(ampCabPopupComponent, {
                        "kind": "ampCabList",
                        "targets": [fxContainer.driverHolder]
                    });
        }
    }
    Text {
        id: cabSimText
        objectName: "cabSimText"
        x: 0
        y: 0
        width: 0.76 * parent.width
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: ampCabDropdown.fontFamily
        font.pixelSize: ampCabDropdown.fontPixelSize > 0 ? ampCabDropdown.fontPixelSize : 1
        elide: Text.ElideMiddle
    }
    // Declared here so that the list reaches the selector and the rack page from the popup.
    Component {
        id: ampCabPopupComponent

        Item {
            id: popupContent
            objectName: "ampCabPopup"

            // The popup host's loader closes the popup; its type is the frame's, unknown here.
            // qmllint disable
            function closePopup() {
                parent.closePopup();
            }

            // qmllint enable
            SelectionList {
                id: selectionList
                objectName: "ampCabSelectionList"

                readonly property point anchor: ampCabDropdown.mapToItem(popupContent, 0, 0)

                x: anchor.x + ampCabDropdown.width + fxContainer.horizontalGap
                y: Math.min(anchor.y, popupContent.height - height)
                width: 200 * fxContainer.widthScalingFactor
                itemHeight: 100 * fxContainer.heightScalingFactor
                radius: fxContainer.cornerRadius
                gradient: theme.colors.inverseBackgroundGradient
                font: ampCabDropdown.fontFamily
                fontPixelSize: ampCabDropdown.fontPixelSize
                model: ampCabDropdown.model
                currentIndex: ampCabDropdown.hasRow ? ampCabDropdown.driverVal : -1
                // The console may take the FX right while the list is open.
                onPressed: {
                    const permission = fxContainer.fxPermission;
                    const row = ampCabDropdown.model.get(currentIndex);
                    if ((!permission || permission.demand()) && row && ampCabDropdown.driver)
                        ampCabDropdown.driver.value = ConnectionInterface.unitsHelper.fxToOffset(row.typeId);
                    popupContent.closePopup();
                }
            }
        }
    }
}
