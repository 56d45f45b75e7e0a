// The two-list routing picker: a category on the left, an item of that category on the right, then Apply.
// It only reports the choice (apply) and closes through its holder; its opener writes the route. With the
// opener's permission item, Apply refuses (and stays open) while the user lacks the right.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

BlockingItem {
    id: root

    // Categories: {buttonText, model (items with buttonText, type, value), typeOverride}.
    property var routingModel: []
    property int initialMajorIndex: 0
    property int initialMinorIndex: 0
    property int selectedMajorIndex: initialMajorIndex
    property int selectedMinorIndex: 0
    property bool isInsert: false
    property bool isInsertSend: false
    property string titleText: ""
    property color titleColor: "#505050"
    property color titleTextColor: "white"
    property string leftTitleText: ""
    property color leftTitleColor: "transparent"
    property color leftTitleTextColor: "white"
    // The item position the opener started on, once fetched.
    property int initialItemPosition: 0
    // The opener's UserPermissionItem of the route, tested when Apply is pressed; null guards nothing.
    property var permission: null
    readonly property int categoryCount: countOf(routingModel)
    readonly property var selectedItems: {
        const category = itemAt(routingModel, selectedMajorIndex);
        return category ? category.model : null;
    }
    readonly property bool changed: selectedMajorIndex !== initialMajorIndex || selectedMinorIndex !== initialItemPosition
    readonly property real leftRowHeight: 1.5 * buttonHeight
    readonly property real rightRowHeight: buttonHeight
    readonly property alias categoryList: categoryList
    readonly property alias itemList: itemList
    readonly property alias actionButton: actionButton

    signal closed(bool right)
    signal apply(var type, var index)

    // Lists come as arrays or as object list models.
    function countOf(list) {
        if (!list)
            return 0;
        return list.count !== undefined ? list.count : (list.length || 0);
    }
    function itemAt(list, index) {
        if (!list || index < 0 || index >= countOf(list))
            return null;
        return (list.get !== undefined ? list.get(index) : list[index]) || null;
    }
    // The position of the opener's item in the selected category, 0 where there is none.
    function fetchItemPosition() {
        if (categoryCount === 0)
            return 0;
        if (selectedMajorIndex < 0 || selectedMajorIndex >= categoryCount) {
            console.warn("Selected major index out of bounds:", selectedMajorIndex);
            selectedMajorIndex = 0;
            return 0;
        }
        const items = selectedItems;
        for (let i = 0; i < countOf(items); ++i) {
            const item = itemAt(items, i);
            if (item && item.value === initialMinorIndex)
                return i;
        }
        return 0;
    }
    // Selects the row of the chosen category to open on; an opener that keeps its own notion of the
    // current row replaces it.
    function fetchSelectedIndex() {
        selectedMinorIndex = fetchItemPosition();
    }
    function refreshSelection() {
        fetchSelectedIndex();
        if (selectedMajorIndex === initialMajorIndex)
            initialItemPosition = selectedMinorIndex;
        if (categoryList)
            centreLists();
    }
    function centreLists() {
        centre(categoryList, selectedMajorIndex, leftRowHeight);
        centre(itemList, selectedMinorIndex, rightRowHeight);
    }
    function centre(list, index, rowHeight) {
        const wanted = (index + 0.5) * rowHeight - list.height / 2;
        list.contentY = Math.max(0, Math.min(wanted, Math.max(0, list.contentHeight - list.height)));
    }
    function chooseCategory(index) {
        selectedMajorIndex = index;
        selectedMinorIndex = 0;
        centre(itemList, 0, rightRowHeight);
    }
    function confirm() {
        if (permission && !permission.demand())
            return;
        const category = itemAt(routingModel, selectedMajorIndex);
        const items = category ? category.model : null;
        if (selectedMajorIndex === 0)
            root.apply(0, 0);
        else if (countOf(items) === 0)
            root.apply(category ? category.typeOverride : 0, 0);
        else {
            const item = itemAt(items, selectedMinorIndex);
            root.apply(item ? item.type : 0, item ? item.value : 0);
        }
        closePopup();
    }
    // The holder the popup manager made closes it.
    // qmllint disable
    function closePopup() {
        parent.closePopup();
    }

    // qmllint enable
    // Escape: as the close tab, the close reported and nothing applied.
    function dismiss() {
        root.closed(true);
        root.closePopup();
    }

    anchors.fill: undefined
    anchors.centerIn: parent
    width: 0.8 * mainWindow.width
    height: 0.8 * mainWindow.height

    Component.onCompleted: refreshSelection()
    onInitialMinorIndexChanged: refreshSelection()
    onSelectedMajorIndexChanged: refreshSelection()

    ShowRecallObserver {
        onRecallStart: root.closePopup()
    }
    Connections {
        target: ConnectionInterface.channelManager
        function onMixerConfigChanged() {
            root.closePopup();
        }
    }

    component ListRow: Rectangle {
        id: row

        property string text: ""
        property bool selected: false

        signal chosen

        radius: theme.common.buttonRadius
        border.width: 2
        border.color: selected ? "#E2B116" : "transparent"
        color: selected ? "#231304" : "transparent"

        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: row.text
            color: "white"
            fontSizeMode: Text.Fit
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        MouseArea {
            anchors.fill: parent
            onReleased: {
                if (containsMouse)
                    row.chosen();
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "routingPopupPanel"
        anchors.centerIn: parent
        width: 0.5 * mainWindow.width
        height: 0.8 * mainWindow.height
        color: "#242830"
        border.width: theme.common.popup_border.width
        border.color: theme.common.popup_border.color
        radius: theme.common.popup_radius

        Item {
            id: titleBar
            objectName: "titleBar"
            width: panel.width
            height: buttonHeight + 2 * GuiSettings.fixedGap

            Rectangle {
                objectName: "leftTitle"
                x: GuiSettings.fixedGap
                y: GuiSettings.fixedGap
                width: buttonWidth
                height: buttonHeight
                radius: theme.common.buttonRadius
                color: root.leftTitleColor

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.leftTitleText
                    color: root.leftTitleTextColor
                    fontSizeMode: Text.Fit
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
            }
            Column {
                anchors.centerIn: parent

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Current"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                }
                Rectangle {
                    objectName: "currentBox"
                    width: buttonWidth
                    height: 0.6 * buttonHeight
                    radius: theme.common.buttonRadius
                    color: root.titleColor

                    Text {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.titleText
                        color: root.titleTextColor
                        fontSizeMode: Text.Fit
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                }
            }
            Item {
                objectName: "closeTab"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: buttonHeight
                height: buttonHeight

                Image {
                    anchors.centerIn: parent
                    width: 30 * heightScalingFactor
                    height: width
                    sourceSize.width: 64
                    sourceSize.height: 64
                    source: "qrc:/CloseIcon"
                }
                MouseArea {
                    objectName: "closeArea"
                    anchors.fill: parent
                    onReleased: {
                        if (containsMouse)
                            root.closed(true);
                        root.closePopup();
                    }
                }
            }
        }
        Text {
            id: subtitle
            objectName: "subtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: titleBar.height
            text: root.isInsertSend ? "Destination" : "Source"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        Rectangle {
            id: listArea
            x: panel.border.width
            y: subtitle.y + subtitle.height + GuiSettings.fixedGap
            width: panel.width - 2 * panel.border.width
            height: buttonRegion.y - y
            color: "#151517"

            Flickable {
                id: categoryList
                objectName: "categoryList"
                x: GuiSettings.fixedGap
                width: listArea.width * 0.4 - GuiSettings.fixedGap
                height: listArea.height
                clip: true
                contentHeight: root.categoryCount * root.leftRowHeight

                Column {
                    DelegateRepeater {
                        rows: root.categoryCount

                        ListRow {
                            required property int index
                            readonly property var category: root.itemAt(root.routingModel, index)

                            objectName: "category" + index
                            width: categoryList.width
                            height: root.leftRowHeight
                            text: category ? category.buttonText : ""
                            selected: index === root.selectedMajorIndex
                            onChosen: root.chooseCategory(index)
                        }
                    }
                }
            }
            Flickable {
                id: itemList
                objectName: "itemList"
                x: listArea.width * 0.4 + GuiSettings.fixedGap
                width: listArea.width - x - GuiSettings.fixedGap
                height: listArea.height
                clip: true
                contentHeight: root.countOf(root.selectedItems) * root.rightRowHeight

                Column {
                    DelegateRepeater {
                        rows: root.countOf(root.selectedItems)

                        ListRow {
                            required property int index
                            readonly property var item: root.itemAt(root.selectedItems, index)

                            objectName: "item" + index
                            width: itemList.width
                            height: root.rightRowHeight
                            text: item ? item.buttonText : ""
                            selected: index === root.selectedMinorIndex
                            onChosen: root.selectedMinorIndex = index
                        }
                    }
                }
            }
        }
        Item {
            id: buttonRegion
            y: panel.height - height
            width: panel.width
            height: buttonHeight + 2 * GuiSettings.fixedGap

            StandardButton {
                id: actionButton
                objectName: "actionButton"
                anchors.centerIn: parent
                width: buttonWidth
                height: buttonHeight
                text: root.isInsert ? "OK" : "Apply"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                enabled: root.changed
                opacity: enabled ? 1 : 0.5
                onPressedSignal: root.confirm()
            }
        }
    }

    // The popup takes the keys from the frame that holds it.
    focus: true
    Keys.onEscapePressed: root.dismiss()
}
