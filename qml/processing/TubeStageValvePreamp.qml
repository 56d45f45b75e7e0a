// The tube stage of the preamp screen: its in switch as an LED and a toggle, the tube-type selector with
// the names of its positions, the drive and level knobs, and its meters.
pragma ComponentBehavior: Bound
import QtQuick
import VODaz
import GuiSettingsSingleton

Rectangle {
    id: root

    property var holder: null
    property bool isStereo: false
    readonly property var inDriver: holder ? holder.tubeStageValveInDriver : null
    readonly property int typeCount: holder ? holder.tubeStageTypeStringCount : 0
    readonly property var typeStrings: holder ? holder.tubeStageTypeStrings : []
    readonly property real rowHeight: height / 3
    readonly property real gap: Math.round(10 * heightScalingFactor)
    readonly property real textSize: GuiSettings.fontSettings.smallPixelSize

    color: "#4B6167"
    border.color: "black"
    border.width: 1
    gradient: Gradient {
        GradientStop {
            position: 0
            color: "#52686D"
        }
        GradientStop {
            position: 1
            color: "#475657"
        }
    }

    // A property named like a handler can only be given through a binding element.
    Binding {
        target: led
        property: "onImageUrl"
        value: "qrc:/TSV_LED_On"
    }
    Binding {
        target: toggle
        property: "onImageUrl"
        value: "qrc:/TSV_Toggle_On"
    }
    Binding {
        target: typeSelector
        property: "driver"
        value: root.holder ? root.holder.tubeStageValveTypeDriver : null
        when: !!root.holder && !!root.holder.tubeStageValveTypeDriver
    }
    // Without a driver the switches keep their own, which hold off.
    Binding {
        target: led
        property: "driver"
        value: root.inDriver
        when: !!root.inDriver
    }
    Binding {
        target: toggle
        property: "driver"
        value: root.inDriver
        when: !!root.inDriver
    }

    component Caption: Text {
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.textSize
    }

    Item {
        id: content
        width: root.width * 7 / 8
        height: root.height

        // Top row: the logo and the LED.
        VectorImage {
            objectName: "tubeStageLogo"
            x: root.gap
            y: root.gap
            width: content.width * 0.6
            height: root.rowHeight - 2 * root.gap
            imageWidth: 300
            imageHeight: 80
            fillMode: Image.PreserveAspectFit
            source: "qrc:/TubeStageLogo"
        }
        ImageButton {
            id: led
            objectName: "tubeStageLed"
            x: content.width - width - root.gap
            y: root.gap
            width: root.rowHeight / 3
            height: width
            offImageUrl: "qrc:/TSV_LED_Off"
        }
        // Middle row: the toggle and the tube-type selector with its position names.
        Column {
            x: root.gap
            y: root.rowHeight
            width: content.width * 0.2

            Caption {
                width: parent.width
                text: "OFF"
            }
            ImageButton {
                id: toggle
                objectName: "tubeStageToggle"
                width: parent.width
                height: root.rowHeight * 0.6
                offImageUrl: "qrc:/TSV_Toggle_Off"
            }
            Caption {
                width: parent.width
                text: "ON"
            }
        }
        ImageRotarySwitch {
            id: typeSelector
            objectName: "tubeTypeSelector"
            x: content.width * 0.3
            y: root.rowHeight + root.gap
            width: root.rowHeight - 2 * root.gap
            height: width
            positionCount: Math.max(2, root.typeCount)
            rotationRange: 160
            startAngle: 100
            enableYGesture: false
            dialImageUrl: "qrc:/KX_Rotary"
        }
        Canvas {
            id: typeLines
            objectName: "tubeTypeLines"
            x: typeSelector.x
            y: typeSelector.y
            width: content.width - x - root.gap
            height: typeSelector.height
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                const n = root.typeCount;
                if (n < 2)
                    return;
                const r = typeSelector.width / 2;
                const cx = r;
                const cy = height / 2;
                const top = 0.08 * height;
                const span = 0.84 * height;
                const endX = typeSelector.width + 0.15 * (width - typeSelector.width);
                ctx.strokeStyle = "white";
                ctx.fillStyle = "white";
                ctx.lineWidth = 1;
                ctx.font = Math.round(root.textSize) + "px '" + GuiSettings.fontSettings.normalFamily + "'";
                for (let i = 0; i < n; ++i) {
                    const angle = ((i / (n - 1)) * 160 + 10 - 90) * Math.PI / 180;
                    const lineY = top + span * i / (n - 1);
                    ctx.beginPath();
                    ctx.moveTo(cx + r * Math.sin(angle), cy - r * Math.cos(angle));
                    ctx.lineTo(endX, lineY);
                    ctx.stroke();
                    ctx.fillText(root.typeStrings[i] || "", endX + 4, lineY + root.textSize / 3);
                }
            }
        }
        // Bottom row: the fine adjustment and the level.
        Row {
            x: root.gap
            y: 2 * root.rowHeight
            spacing: root.gap * 2

            Column {
                Caption {
                    width: fineAdj.width
                    text: "FineAdj"
                }
                ImageRotaryControl {
                    id: fineAdj
                    objectName: "fineAdjKnob"
                    width: root.rowHeight * 0.55
                    height: width
                    driver: root.holder ? root.holder.tubeStageValveDriveDriver : null
                    dialImageUrl: "qrc:/KX_Rotary"
                }
                Rectangle {
                    width: fineAdj.width
                    height: fineAdjText.height
                    color: "#DDFFFFFF"

                    Text {
                        id: fineAdjText
                        objectName: "fineAdjText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.holder ? root.holder.fineAdjString : ""
                        color: "black"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: root.textSize
                    }
                }
            }
            Column {
                Caption {
                    width: level.width
                    text: "Level"
                }
                ImageRotaryControl {
                    id: level
                    objectName: "levelKnob"
                    width: root.rowHeight * 0.55
                    height: width
                    driver: root.holder ? root.holder.tubeStageValveTrimDriver : null
                    dialImageUrl: "qrc:/KX_Rotary"
                }
            }
        }
    }
    ProcessingMeterColumn {
        objectName: "tubeStageMeters"
        x: content.width
        y: root.gap
        width: root.width - content.width - root.gap
        height: root.height - 2 * root.gap
        leftDriver: root.holder ? root.holder.meterLDriver : null
        rightDriver: root.isStereo && root.holder ? root.holder.meterRDriver : null
    }
}
