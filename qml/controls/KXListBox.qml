// The scrolling selection list over a menu's items: equal rows, ten per view, one selected row, click,
// double-click and right-click signals, a message while it is empty and a slim scroll indicator.
import QtQuick
import VODaz
import GuiSettingsSingleton

Rectangle {
    id: root

    property real listBoxHGap: 6
    property real listBoxVGap: 0
    property alias model: listView.model
    property alias listView: listView
    property alias currentIndex: listView.currentIndex
    property string emptyMessage: "Empty"
    property real largeFontSize: GuiSettings.fontSettings.largePixelSize
    property real smallFontSize: GuiSettings.fontSettings.normalPixelSize
    property real delegateWidth: Math.floor(listView.width)
    property real delegateHeight: Math.floor(listView.height / 10)
    property real delegateBorderWidth: 2
    property real delegateInnerWidth: Math.floor(delegateWidth - 2 * listBoxHGap)
    property real delegateInnerHeight: delegateHeight - delegateBorderWidth
    property real delegateTextWidth: delegateInnerWidth - 2 * delegateBorderWidth - (showModelValue ? 2 * (valueWidth.advanceWidth + modelValueMarginRaw * widthScalingFactor) : 0)
    property real delegateTextHeight: delegateInnerHeight - 2 * delegateBorderWidth
    property bool showIndex: false
    property bool showModelValue: false
    property bool showSubText: false
    property bool showTypeText: false
    property var typeTextArray: ["Invalid", "KX V1", ""]
    property bool rightClickSelects: true
    property int modelValueMarginRaw: 10
    property string fontSizeValidationString: ""
    property bool useSmallFontSize: fontSizeValidationString === "" || fontTest.contentWidth > fontTest.width || fontTest.contentHeight > fontTest.height
    property real fontPixelSize: useSmallFontSize ? smallFontSize : largeFontSize
    property color disabledTextColor: "black"
    property color disabledCellColor: "grey"
    property real disabledFontPixelSize: fontPixelSize
    property bool highlightSurface: true
    property bool highlightBorder: false
    property bool ignoreEnabled: false
    property var delegate: defaultContent
    property bool isFocused: false
    property bool leftHandSideIcon: false
    property bool leftHandSideText: false
    property bool enlargeImageIconSize: false

    signal actionClick(var index)
    signal actionDoubleClick(var index)
    signal actionRightClick(var index)

    function doEnable(enabled, ignore) {
        return ignore || enabled;
    }

    // A hook: a false answer disables the row.
    function isEnabled(index) {
        return true;
    }

    // A hook: users that keep the choice in a model send it there instead.
    function selectIndex(index) {
        currentIndex = index;
    }

    // Hooks of a row's colours: its frame, its body and its text, by whether it is the highlighted row
    // (and the entry enabled). A list with a palette of its own redefines them.
    function frameColour(highlighted) {
        return highlighted ? (isFocused ? "darkgoldenrod" : "white") : "black";
    }
    function bodyColour(highlighted, entryEnabled) {
        return highlighted ? (isFocused ? theme.colors.dark_brown : theme.colors.light_grey) : "#151517";
    }
    function textColour(highlighted, entryEnabled) {
        return entryEnabled ? "White" : disabledTextColor;
    }

    function makeFontValidationString(len) {
        return "W".repeat(len);
    }

    // A hook: users whose currentIndex is bound redefine it to do nothing, which keeps their binding.
    function resetSelection() {
        currentIndex = entryCount() > 0 ? 0 : -1;
        // Followers of the selection hear of the new model even when the index stays.
        currentIndexChanged();
    }

    function pad(number, width) {
        let text = String(number);
        while (text.length < width)
            text = "0" + text;
        return text;
    }

    // The model's entries, counted from the model itself: the view may not have caught up with it yet.
    function entryCount() {
        const model = listView.model;
        if (!model)
            return 0;
        if (typeof model === "number")
            return model;
        if (model.length !== undefined)
            return model.length;
        if (model.count !== undefined)
            return model.count;
        return listView.count;
    }

    function typeText(type) {
        const text = typeTextArray ? typeTextArray[type] : undefined;
        return text === undefined || text === null ? "" : String(text);
    }

    color: "transparent"
    anchors.fill: parent

    TextMetrics {
        id: valueWidth
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
        text: "0000"
    }

    // The names use the large size only where this test text fits a name's box at it.
    Text {
        id: fontTest
        visible: false
        width: root.delegateTextWidth
        height: root.delegateTextHeight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.largeFontSize
        text: (root.showIndex ? listView.count + ") " : "") + root.fontSizeValidationString
    }

    // The linter does not follow ids into components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    Component {
        id: defaultContent

        Item {
            id: content

            property var model
            property int index: -1
            property var control
            readonly property bool entryEnabled: root.doEnable(model.enabled, root.ignoreEnabled)
            readonly property bool highlighted: index === root.currentIndex && root.highlightSurface
            readonly property color textColor: root.textColour(highlighted, entryEnabled)
            readonly property real rowHeight: root.delegateHeight

            anchors.fill: parent

            VectorImage {
                id: leftIcon
                x: content.rowHeight / 4
                anchors.verticalCenter: parent.verticalCenter
                width: height
                height: content.rowHeight * (root.enlargeImageIconSize ? 1.5 : 0.5)
                imageWidth: 64
                imageHeight: 64
                fillMode: Image.PreserveAspectFit
                visible: root.leftHandSideIcon
                source: root.leftHandSideIcon ? content.model.imageSource : ""
            }

            VectorImage {
                anchors.right: parent.right
                anchors.rightMargin: content.rowHeight / 4
                anchors.verticalCenter: parent.verticalCenter
                width: height
                height: content.rowHeight / 2
                fillMode: Image.PreserveAspectFit
                visible: !root.leftHandSideIcon
                source: root.leftHandSideIcon ? "" : content.model.imageSource
            }

            Text {
                objectName: "typeText"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: content.rowHeight / 10
                visible: root.showTypeText
                color: "grey"
                font.family: theme.font.normalFamily
                font.pixelSize: theme.font.normalPixelSize
                text: root.typeText(content.model.type)
            }

            Text {
                objectName: "name"
                x: root.leftHandSideText ? leftIcon.x + leftIcon.width + content.rowHeight / 4 : (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: root.delegateTextWidth
                height: root.delegateTextHeight
                horizontalAlignment: root.leftHandSideText ? Text.AlignLeft : Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: content.textColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: content.entryEnabled ? root.fontPixelSize : root.disabledFontPixelSize
                text: (root.showIndex ? (content.index + 1) + ") " : "") + content.model.buttonText
            }

            Text {
                objectName: "value"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: root.modelValueMarginRaw * widthScalingFactor
                anchors.bottomMargin: root.modelValueMarginRaw * heightScalingFactor
                visible: root.showModelValue
                color: content.textColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: root.pad(content.model.value, 4)
            }

            Text {
                objectName: "subtext"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: root.modelValueMarginRaw * widthScalingFactor
                anchors.bottomMargin: root.modelValueMarginRaw * heightScalingFactor
                visible: root.showSubText
                color: content.textColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                text: root.pad(content.model.subtext, 4)
            }
        }
    }

    ListView {
        id: listView
        objectName: "listView"
        // The view's own highlight draws nothing here, so it jumps to the current entry: gliding there, it
        // would redraw the window on every step of the way (seconds, across a long list).
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.topMargin: GuiSettings.fontSettings.largePixelSize / 3
        anchors.bottomMargin: GuiSettings.fontSettings.largePixelSize / 3
        // By the indicator's own condition: a list hidden with its page keeps its width.
        width: Math.floor(root.width - (count > 0 && Math.round(contentHeight) > Math.round(height) ? scrollIndicator.width : 0))
        orientation: ListView.Vertical
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onModelChanged: root.resetSelection()

        delegate: Item {
            id: row

            required property int index
            required property var model
            readonly property bool highlighted: ListView.isCurrentItem && root.highlightSurface
            // A list without the focus may still frame its choice.
            readonly property bool framed: ListView.isCurrentItem && (root.highlightSurface || root.highlightBorder)
            property Item content: null

            width: root.delegateWidth
            height: root.delegateHeight

            Component.onDestruction: {
                // The content's bindings must never see a vanished entry.
                if (content) {
                    content.model = {buttonText: "", subtext: "", imageSource: "", type: 0, value: 0, enabled: true};
                    content.destroy();
                }
            }

            Rectangle {
                objectName: "frame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.delegateInnerWidth
                height: parent.height
                color: root.frameColour(row.framed)
            }

            Rectangle {
                id: body
                objectName: "body"
                anchors.centerIn: parent
                width: root.delegateInnerWidth
                height: root.delegateInnerHeight
                color: root.bodyColour(row.highlighted, root.doEnable(row.model.enabled, root.ignoreEnabled))
                enabled: root.isEnabled(row.index)
                opacity: enabled ? 1.0 : 0.5
                Component.onCompleted: {
                    row.content = root.delegate.createObject(body, {model: row.model, index: row.index, control: root});
                    if (row.content) {
                        row.content.model = Qt.binding(() => row.model);
                        row.content.index = Qt.binding(() => row.index);
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    gradient: theme.colors.faintBlueGradient
                    visible: mouseArea.pressed && mouseArea.containsMouse
                }

                Timer {
                    id: doubleClickTimer
                    objectName: "doubleClickTimer"
                    interval: 300
                }

                MouseArea {
                    id: mouseArea
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    enabled: root.doEnable(row.model.enabled, root.ignoreEnabled)
                    onPressed: mouse => {
                        if (mouse.button !== Qt.LeftButton)
                            return;
                        root.isFocused = true;
                        if (doubleClickTimer.running)
                            root.actionDoubleClick(row.index);
                        else
                            doubleClickTimer.start();
                    }
                    onReleased: mouse => {
                        if (!containsMouse)
                            return;
                        if (mouse.button === Qt.RightButton) {
                            root.actionRightClick(row.index);
                            if (!root.rightClickSelects)
                                return;
                        }
                        root.selectIndex(row.index);
                        root.actionClick(row.index);
                    }
                }
            }
        }
    }

    Text {
        objectName: "emptyMessage"
        x: listView.x
        y: listView.y + listView.height / 2 - height / 2
        width: listView.width
        height: 2 * font.pixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        visible: listView.count === 0
        color: "White"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        text: root.emptyMessage
    }

    Item {
        id: scrollIndicator
        objectName: "scrollIndicator"
        anchors.right: parent.right
        y: root.listBoxVGap
        width: Math.floor(20 * widthScalingFactor)
        height: root.height - 2 * root.listBoxVGap
        visible: listView.count > 0 && Math.round(listView.contentHeight) > Math.round(listView.height)

        Rectangle {
            id: track
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -4 * widthScalingFactor
            width: 4 * widthScalingFactor
            height: parent.height - 10 * widthScalingFactor
            radius: width / 2
            color: "#121212"
        }

        Rectangle {
            objectName: "thumb"
            readonly property real travel: track.height - track.width
            readonly property real ratio: travel / (listView.contentHeight - listView.height)
            x: track.x + (track.width - width) / 2
            y: track.y + track.width / 2 + Math.min(Math.max((listView.contentY - listView.originY) * ratio, 0), travel) - height / 2
            width: 8 * widthScalingFactor
            height: width
            radius: width / 2
        }
    }
}
