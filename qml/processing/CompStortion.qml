// The distortion compressor's rack front: the gain-reduction LED row, the input, attack, release and
// output knobs, the eight ratio buttons, and the detector and distortion switches that step through their
// settings. Every control edits the console; the whole front is guarded.
import QtQuick
import VODaz
import VODaz.KXApps

RackFront {
    id: root

    readonly property var ratioButtons: ["2.1", "3.1", "4.1", "6.1", "10.1", "20.1", "SMASH", "BRIT"]

    ListModel {
        id: reductionMarks
        Component.onCompleted: {
            const marks = [-26, -23, -20, -17, -14, -12, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1];
            for (const mark of marks)
                append({
                        "value": mark,
                        "ledIndex": mark <= -23 ? 0 : mark <= -12 ? 1 : mark <= -7 ? 2 : 3
                    });
        }
    }
    // Reversed pairs: a mark at or below the reduction shows dark, so the row lights from the right as the
    // reduction grows.
    ListModel {
        id: reductionLeds
        ListElement {
            ledOn: "qrc:/CompStortion_Red_Off"
            ledOff: "qrc:/CompStortion_Red_On"
        }
        ListElement {
            ledOn: "qrc:/CompStortion_Orange_Off"
            ledOff: "qrc:/CompStortion_Orange_On"
        }
        ListElement {
            ledOn: "qrc:/CompStortion_Yellow_Off"
            ledOff: "qrc:/CompStortion_Yellow_On"
        }
        ListElement {
            ledOn: "qrc:/CompStortion_Green_Off"
            ledOff: "qrc:/CompStortion_Green_On"
        }
    }
    ListModel {
        id: detectorRows
        ListElement {
            driverVal: 0
            image: "qrc:/CompStortion_Btn_Detector_All_OFF"
        }
        ListElement {
            driverVal: 1
            image: "qrc:/CompStortion_Btn_Detector_HP"
        }
        ListElement {
            driverVal: 2
            image: "qrc:/CompStortion_Btn_Detector_Bell"
        }
        ListElement {
            driverVal: 3
            image: "qrc:/CompStortion_Btn_Detector_All"
        }
    }
    ListModel {
        id: distortionRows
        ListElement {
            driverVal: 0
            image: "qrc:/CompStortion_Btn_Distortion_OFF"
        }
        ListElement {
            driverVal: 1
            image: "qrc:/CompStortion_Btn_Distortion_A"
        }
        ListElement {
            driverVal: 2
            image: "qrc:/CompStortion_Btn_Distortion_B"
        }
        ListElement {
            driverVal: 3
            image: "qrc:/CompStortion_Btn_Distortion_C"
        }
        ListElement {
            driverVal: 4
            image: "qrc:/CompStortion_Btn_Distortion_D"
        }
    }

    // The translator type is registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    QmlFloatTranslator {
        id: attackTranslator
        min: 0
        max: 100
        driver: root.holderDriver("attackDriver")
    }
    QmlFloatTranslator {
        id: releaseTranslator
        min: 0
        max: 100
        driver: root.holderDriver("releaseDriver")
    }

    // qmllint enable
    Image {
        anchors.fill: parent
        sourceSize.width: Math.max(1, Math.round(width))
        sourceSize.height: Math.max(1, Math.round(height))
        source: "qrc:/COMPStortion_Background"
    }
    LEDMeter {
        objectName: "reductionMeter"
        x: 0.2332 * root.width
        y: 0.0556 * root.height
        ledWidth: 0.0333 * root.width
        ledHeight: 0.0776 * root.height
        driver: root.reduction
        valuemodel: reductionMarks
        ledModel: reductionLeds
    }
    StortionKnob {
        objectName: "inputKnob"
        x: 0.0579 * root.width
        y: 0.5565 * root.height
        width: 0.1868 * root.width
        driver: root.holderDriver("nonLinearCompStortionInGainDriver")
    }
    StortionKnob {
        objectName: "attackKnob"
        x: 0.2896 * root.width
        y: 0.5565 * root.height
        width: 0.1868 * root.width
        // qmllint disable
        driver: attackTranslator
        // qmllint enable
    }
    StortionKnob {
        objectName: "releaseKnob"
        x: 0.5201 * root.width
        y: 0.5565 * root.height
        width: 0.1868 * root.width
        // qmllint disable
        driver: releaseTranslator
        // qmllint enable
    }
    StortionKnob {
        objectName: "outputKnob"
        x: 0.7509 * root.width
        y: 0.5565 * root.height
        width: 0.1868 * root.width
        driver: root.holderDriver("nonLinearCompStortionOutGainDriver")
    }
    RadioButtonStrip {
        objectName: "ratioStrip"
        x: 0.1861 * root.width
        y: 0.2445 * root.height
        width: 0.6293 * root.width
        height: 0.2260 * root.height
        driver: root.holderDriver("ratioDriver")
        model: root.ratioButtons.map((name, index) => ({
                        "driverVal": index,
                        "switchOn": "qrc:/CompStortion_Btn_" + name + "_ON",
                        "switchOff": "qrc:/CompStortion_Btn_" + name + "_OFF"
                    }))
    }
    CycleImageSwitch {
        objectName: "detectorSwitch"
        x: 0.0500 * root.width
        y: 0.1062 * root.height
        width: 0.0898 * root.width
        height: 0.3642 * root.height
        switchModel: detectorRows
        driver: root.holderDriver("r37Driver")
    }
    CycleImageSwitch {
        objectName: "distortionSwitch"
        x: 0.8653 * root.width
        y: 0.0253 * root.height
        width: 0.0825 * root.width
        height: 0.4452 * root.height
        switchModel: distortionRows
        driver: root.holderDriver("distortionDriver")
    }
    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: root.blocked
        text: root.blockedText
    }

    component StortionKnob: ImageRotaryControl {
        height: width
        startAngle: 150
        rotationRange: 300
        dialImageUrl: "qrc:/COMPStortion_LargeRotary"
        dialImageHighlightUrl: "qrc:/COMPStortion_LargeRotaryActive"
    }
}
