// The routing mode of an FX unit's back panel as it is being edited; a press offers the modes in a list
// whose "Apply" makes the marked one the edited mode, while the user holds the back panel's right.
import QtQuick
import VODaz
import VODaz.KXApps
import GuiSettingsSingleton

DropDown {
    id: root

    property var backPanelDriver: null
    // The back panel's UserPermissionItem: the list's Apply tests it when pressed.
    property var permission: null
    readonly property var modeModel: backPanelDriver ? backPanelDriver.routingModeModel : null

    function modeText() {
        const items = modeModel ? modeModel.items : null;
        const index = modeModel ? modeModel.currentIndex : -1;
        if (!items || index < 0 || index >= items.count)
            return "";
        const item = items.get(index);
        return item ? item.buttonText : "";
    }

    text: modeText()
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    // The list edits the unit's routing, whatever program it runs: it closes when the rack is bound to
    // another unit.
    onPressedSignal: popupMgr.createPopup(routingTypePopupComponent, {
            "kind": "routingType",
            "targets": [backPanelDriver]
        })

    // The popup's holder closes through the popup host's loader, a type unknown here.
    // qmllint disable
    Component {
        id: routingTypePopupComponent
        Item {
            function closePopup() {
                parent.closePopup();
            }

            CommonPopup {
                objectName: "routingTypePopup"
                popupTitle: "Routing Type"
                routingModel: root.modeModel ? root.modeModel.items : null
                cachedIndex: root.modeModel ? Math.max(0, root.modeModel.currentIndex) : 0
                confirmButtonText: "Apply"
                permission: root.permission
                onApply: (type, index) => {
                    if (root.backPanelDriver)
                        root.backPanelDriver.setRouteMode(index);
                }
            }
        }
    }
    // qmllint enable
}
