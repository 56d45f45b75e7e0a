// One voice of a harmoniser as a vertical strip: an on/off title tab, interval and formant boxes edited by a
// horizontal drag, the voice gain as an arc rotary beside its level meter, and the voice's pan. The voice is
// the index of the repeater delegate that creates the strip; every action writes one FX parameter.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "qrc:/Gains.js" as Gains

Rectangle {
    id: root
    objectName: "voiceWidget"

    property var meterVector: []
    property real rootWidth: parent ? parent.width : 0
    property real rootHeight: parent ? parent.height : 0
    property real radiusInt: 0.036 * Math.min(rootWidth, rootHeight)
    property real borderWidth: Math.max(1, 0.005 * Math.min(rootWidth, rootHeight))
    property color themeColour: "#cccbcb"
    property color highlightedColour: "#d73c94"
    property color inactiveBorderColour: "#2c0000"
    property color redRectBackgroundColour: "#aa0023"
    property color selectedColour: "#ffa000"
    property color rotaryColour: "#cf5a57"
    property Gradient onGradient: null
    property Gradient offGradient: null
    property string fxSourcePrefix: "qrc:/VODaz/FX/"
    property string uiFontFamily: GuiSettings.fontSettings.normalFamily
    property bool standardViewPort: ConnectionInterface.menu.barPosition === "middle" || width < 180
    property real analogueAlignment: Gains.PLUS_18_DB
    property var voiceActiveParams: [3, 8, 13, 18]
    property var intervalParams: [4, 9, 14, 19]
    property var formantParams: [5, 10, 15, 20]
    property var panParams: [6, 11, 16, 21]
    property var gainParams: [7, 12, 17, 22]
    // Read once: the holder re-targets its drivers in place, so these objects stay valid.
    readonly property var intervalDriver: getDriver(intervalParams[index])
    readonly property var formantDriver: getDriver(formantParams[index])
    readonly property real voiceActive: voiceActiveDriver.floatValue
    property bool intervalSelected: false
    property bool formantSelected: false
    readonly property var meterDriver: meterVector && index < meterVector.length ? meterVector[index] : null

    function gainRotaryLevel(inputValue) {
        const inverse = 1.0 - inputValue;
        const rounded = Math.round(inverse * 400) / 400;
        const level = rounded * -40.0;
        // No "-0.0" at the top of the range.
        return (level === 0 ? 0 : level).toFixed(1);
    }
    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }
    function convertFloatToBool(inputValue) {
        return Math.round(inputValue) !== 0;
    }
    function getDriver(param) {
        return fxContainer && fxContainer.driverHolder ? fxContainer.driverHolder.fxParamDriverList.get(param) : null;
    }
    function fxToSigned(value) {
        return ConnectionInterface.unitsHelper.fxToSigned(value);
    }
    function fxToOffset(value) {
        return ConnectionInterface.unitsHelper.fxToOffset(value);
    }
    function meteringNormalised(gain) {
        const u = Gains.gainToUWORD(gain);
        const max = Gains.PLUS_18_DB_OFFSET_B - analogueAlignment;
        const min = Gains.MINUS_30_DB_OFFSET_B - analogueAlignment;
        return clamp((u - min) / (max - min), 0.0, 1.0);
    }
    // A text size of the pair: the first in the standard view port.
    function textSize(small, large) {
        return standardViewPort ? small : large;
    }

    anchors.left: parent ? parent.left : undefined
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    radius: radiusInt
    color: voiceActive !== 0 ? redRectBackgroundColour : inactiveBorderColour
    gradient: voiceActive !== 0 ? onGradient : offGradient
    border.width: borderWidth
    border.color: voiceActive !== 0 ? highlightedColour : "transparent"

    component SlotTranslator: QmlFloatTranslator {
        property int paramIndex: 0

        min: fxContainer && fxContainer.driverHolder ? fxContainer.driverHolder.fxParamMin(paramIndex) : 0
        max: fxContainer && fxContainer.driverHolder ? fxContainer.driverHolder.fxParamMax(paramIndex) : 0
        driver: root.getDriver(paramIndex)
    }

    SlotTranslator {
        id: voiceActiveDriver
        objectName: "voiceActiveDriver"
        paramIndex: root.voiceActiveParams[index]
    }
    SlotTranslator {
        id: panDriver
        objectName: "panDriver"
        paramIndex: root.panParams[index]
    }
    SlotTranslator {
        id: gainDriver
        objectName: "gainDriver"
        paramIndex: root.gainParams[index]
    }

    // A box edited by a horizontal drag of the raw driver, counted from the press point: one step takes
    // (half the strip's width) / sensitivity of travel, and the fraction is dropped toward zero.
    component DragBox: Item {
        id: box

        property var driver: null
        property string label: ""
        property string valueText: ""
        property int valueFormat: Text.PlainText
        property real valueMargin: 0.09
        property real sensitivity: 1
        property int limit: 0
        readonly property bool selected: boxArea.pressed
        readonly property int value: driver ? driver.value : 0

        x: 0.0909 * root.width
        width: 0.8182 * root.width
        height: 0.1593 * root.height

        Image {
            anchors.fill: parent
            source: root.fxSourcePrefix + (box.selected ? "DUV_Interval_Selected" : "DUV_Interval_Unselected")
            fillMode: Image.PreserveAspectFit
            mipmap: true
            smooth: true
            antialiasing: true
        }
        Text {
            objectName: "boxLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.12 * box.height
            text: box.label
            color: box.selected ? root.selectedColour : root.inactiveBorderColour
            font.bold: true
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.normalPixelSize, GuiSettings.fontSettings.largePixelSize)
        }
        Text {
            objectName: "boxValue"
            anchors.horizontalCenter: parent.horizontalCenter
            // Its bottom edge hangs below the box's by this fraction of the box's height.
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -box.valueMargin * box.height
            text: box.valueText
            textFormat: box.valueFormat
            color: box.selected ? root.selectedColour : root.themeColour
            font.pixelSize: root.textSize(GuiSettings.fontSettings.largePixelSize, GuiSettings.fontSettings.veryLargePixelSize)
        }
        MouseArea {
            id: boxArea
            objectName: "boxArea"

            property real sensitivity: box.sensitivity
            property real startValue: 0
            property real startX: 0

            anchors.fill: parent
            onPressed: mouse => {
                startX = mouse.x;
                startValue = root.fxToSigned(box.value);
            }
            onPositionChanged: mouse => {
                if (!pressed || !box.driver || root.width <= 0)
                    return;
                const delta = (mouse.x - startX) / (root.width / 2) * sensitivity;
                const target = root.clamp(startValue + delta, -box.limit, box.limit);
                box.driver.value = root.fxToOffset(Math.trunc(target));
            }
        }
    }

    Rectangle {
        id: voiceTitleRect
        objectName: "voiceTitleRect"
        x: (root.width - width) / 2
        y: -0.06 * root.height
        width: 0.1483 * root.rootWidth
        height: 0.1235 * root.rootHeight
        radius: root.radiusInt
        color: root.convertFloatToBool(root.voiceActive) ? root.redRectBackgroundColour : root.inactiveBorderColour
        border.width: root.borderWidth
        border.color: root.convertFloatToBool(root.voiceActive) ? root.highlightedColour : root.redRectBackgroundColour

        Text {
            objectName: "voiceTitleText"
            anchors.centerIn: parent
            text: "Voice " + (index + 1) + (root.convertFloatToBool(root.voiceActive) ? " <b>ON</b>" : " <b>OFF</b>")
            textFormat: Text.RichText
            color: root.themeColour
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.normalPixelSize, GuiSettings.fontSettings.largePixelSize)
        }
        MouseArea {
            objectName: "voiceTitleArea"
            anchors.fill: parent
            onClicked: voiceActiveDriver.floatValue = root.convertFloatToBool(root.voiceActive) ? 0.0 : 1.0
        }
    }

    DragBox {
        id: intervalRoot
        objectName: "intervalRoot"
        y: 0.1153 * root.height
        driver: root.intervalDriver
        label: "Interval"
        valueText: ConnectionInterface.unitsHelper.getStringForValue(value, UnitsHelper.DUV_INTERVAL, 0)
        valueFormat: Text.RichText
        valueMargin: 0.09
        sensitivity: 1.5
        limit: 7
        onSelectedChanged: root.intervalSelected = selected
    }
    DragBox {
        id: formantRoot
        objectName: "formantRoot"
        y: 0.3220 * root.height
        driver: root.formantDriver
        label: "Formant"
        valueText: ConnectionInterface.unitsHelper.getStringForValue(value, UnitsHelper.DUV_FORMANT, 0)
        valueMargin: 0.12
        sensitivity: 20
        limit: 120
        onSelectedChanged: root.formantSelected = selected
    }

    Item {
        id: rotaryContainer
        objectName: "rotaryContainer"
        x: 0.1136 * root.width
        y: 0.5859 * root.height
        width: 0.5985 * root.width
        height: width

        DUV_RotaryWidget {
            id: gainRotary
            objectName: "gainRotary"
            anchors.fill: parent
            trackColour: "#000000"
            arcColour: root.rotaryColour
            arcSelectedColour: root.selectedColour
            arcRadius: rotaryContainer.width / 2.2
            arcStrokeWidth: Math.max(3, 0.03 * rotaryContainer.width)
            mirrorArc: false
            driver: gainDriver
        }
        Text {
            id: gainText
            objectName: "gainText"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -0.04 * rotaryContainer.width
            text: root.gainRotaryLevel(gainRotary.value)
            color: root.themeColour
            font.bold: true
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.largePixelSize, GuiSettings.fontSettings.veryLargePixelSize)
        }
        Text {
            objectName: "gainUnit"
            anchors.horizontalCenter: gainText.horizontalCenter
            anchors.verticalCenter: gainText.verticalCenter
            anchors.verticalCenterOffset: 0.18 * rotaryContainer.width
            text: "dB"
            color: root.themeColour
            font.bold: true
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.smallPixelSize, GuiSettings.fontSettings.normalPixelSize)
        }
    }

    Image {
        id: meterImage
        objectName: "meterImage"
        x: 0.8106 * root.width
        y: 0.5763 * root.height
        width: 0.0909 * root.width
        height: 0.2508 * root.height
        source: root.fxSourcePrefix + "DUV_Meter_OFF"
        fillMode: Image.Stretch

        Item {
            id: meterClip
            objectName: "meterClip"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: meterImage.height * (root.meterDriver ? root.meteringNormalised(root.meterDriver.gain) : 0)
            clip: true

            Image {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: meterImage.height
                source: root.fxSourcePrefix + "DUV_Meter_ON"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
        }
        Text {
            id: unityMarker
            objectName: "unityMarker"
            x: meterImage.width * 1.2
            y: 0.25 * meterImage.height
            text: "0"
            color: "white"
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.verySmallPixelSize, GuiSettings.fontSettings.smallPixelSize)
        }
    }

    DUV_PanWidget {
        id: pan
        objectName: "pan"
        visible: true
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - 0.04 * root.height - height
        width: 0.7 * root.width
        height: 0.2 * width
        driver: panDriver
        lineColour: "black"
        fillColour: root.rotaryColour
        selectedColor: root.selectedColour
    }
    Repeater {
        model: [["L", "panLeftLabel"], ["PAN", "panLabel"], ["R", "panRightLabel"]]

        Text {
            required property var modelData
            required property int index

            objectName: modelData[1]
            x: index === 0 ? pan.x : (index === 1 ? pan.x + (pan.width - width) / 2 : pan.x + pan.width - width)
            y: pan.y + pan.height
            text: modelData[0]
            color: root.themeColour
            font.family: root.uiFontFamily
            font.pixelSize: root.textSize(GuiSettings.fontSettings.verySmallPixelSize, GuiSettings.fontSettings.smallPixelSize)
        }
    }
}
