// The button that names a side chain's key source and opens the two-list popup choosing it: self keyed,
// or an input, mix or matrix channel. Its caption is empty while the package's routing index lies
// outside its list.
import QtQuick
import VODaz
import VODaz.KXApps
import "SideChainRoutingHelper.js" as SideChainRoutingHelper

StandardButton {
    id: root

    property var sideChainPackage: null
    // The popup's left title; the self-keyed choice writes the channel's own index.
    property string popupLeftTitle: ""
    property color popupLeftTitleColor: "transparent"
    property color popupLeftTitleTextColor: "white"
    property int socketIndex: 0
    // The screen's UserPermissionItem of the side chain: the popup's Apply tests it when pressed.
    property var permission: null
    readonly property var sideChainList: [{
            "buttonText": "Self Keyed",
            "model": [],
            "typeOverride": 0
        }, {
            "buttonText": "Input",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scInputModel : null)
        }, {
            "buttonText": "Mix",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scMixModel : null)
        }, {
            "buttonText": "Matrix",
            "model": itemsOf(sideChainPackage ? sideChainPackage.scMatrixModel : null)
        }]

    function itemsOf(model) {
        return model ? model.items : [];
    }
    function sourceText() {
        const model = sideChainPackage ? sideChainPackage.scRoutingModel : null;
        if (!model || !model.items)
            return "";
        const index = model.currentIndex;
        if (index < 0 || index >= model.items.count)
            return "";
        const item = model.items.get(index);
        return item ? item.buttonText : "";
    }
    // The application's colour table and the popup manager come from the window's scope.
    // qmllint disable unqualified
    function openSourcePopup() {
        if (!sideChainPackage)
            return;
        const major = sideChainPackage.scModelType;
        const minor = SideChainRoutingHelper.resolveMinorIndex(sideChainPackage, major);
        const sourceItem = SideChainRoutingHelper.resolveSourceItem(sideChainPackage, major, minor);
        const descriptor = SideChainRoutingHelper.buildSideChainPopupDescriptor(major, minor, sourceItem, "Self Keyed", popupLeftTitle, popupLeftTitleColor, popupLeftTitleTextColor, appColours, theme.colors.buttontext);
        descriptor.socketIndex = socketIndex;
        // Titled with the channel it was opened on: it closes when the package is re-aimed at another.
        descriptor.kind = "sideChainSource";
        descriptor.targets = [sideChainPackage];
        popupMgr.createPopup(sourcePopup, descriptor);
    }

    // qmllint enable unqualified
    text: sourceText()
    onPressedSignal: openSourcePopup()

    // The popup closes through its holder, the popup host's loader.
    // qmllint disable
    Component {
        id: sourcePopup
        Item {
            id: sourceHolder

            property int socketIndex: 0
            property int initialMajorIndex: 0
            property int initialMinorIndex: 0
            property string titleText: ""
            property color titleColor: "transparent"
            property color titleTextColor: "white"
            property string leftTitleText: ""
            property color leftTitleColor: "transparent"
            property color leftTitleTextColor: "white"

            function closePopup() {
                parent.closePopup();
            }

            anchors.fill: parent

            RoutingPopupDialog {
                id: dialog

                property int socketIndex: sourceHolder.socketIndex
                // The picker finds its opening entry by the item's value, the source channel.
                readonly property var openingItem: SideChainRoutingHelper.resolveSourceItem(root.sideChainPackage, sourceHolder.initialMajorIndex, sourceHolder.initialMinorIndex)

                objectName: "sideChainPopup"
                permission: root.permission
                routingModel: root.sideChainList
                initialMajorIndex: sourceHolder.initialMajorIndex
                initialMinorIndex: openingItem ? openingItem.value : 0
                titleText: sourceHolder.titleText
                titleColor: sourceHolder.titleColor
                titleTextColor: sourceHolder.titleTextColor
                leftTitleText: sourceHolder.leftTitleText
                leftTitleColor: sourceHolder.leftTitleColor
                leftTitleTextColor: sourceHolder.leftTitleTextColor
                // The package takes a kind and a position in that kind's list, not what the picker reports;
                // self keyed is the channel's own index.
                onApply: {
                    if (root.sideChainPackage)
                        root.sideChainPackage.setRoutingByTypeIndex(dialog.selectedMajorIndex, dialog.selectedMajorIndex === 0 ? dialog.socketIndex : dialog.selectedMinorIndex);
                }
            }
        }
    }
    // qmllint enable
}
