// The key and scale of a pitch-correction panel: the box with the current key and scale (a press on it
// opens and closes the page of three scale and twelve key buttons over the whole panel), the toggle that
// locks the unit to the console's global key and scale, and the topmost touch absorber. Locked, the box and
// the buttons follow the global drivers and a choice goes to the global driver first, then to the unit.
// The program answers a new key or scale itself, with the note states and a cleared custom flag.
import QtQuick
import VODaz
import GuiSettingsSingleton
import ConnectionInterfaceSingleton
import "FxKeyScale.js" as FxKeyScale

Item {
    id: selector

    property int keyParam: 3
    property int scaleParam: 4
    property int lockParam: -1
    property int customParam: -1
    property string popupSource: ""
    property string globalOnSource: ""
    property string globalOffSource: ""
    property real keyDisplayY: 0.2353
    property color themeColour: "#6C8289"
    property color highlightColour: "#FF503C"
    property string fontFamily: ""
    // The scale buttons' gradient, selected and not, top and bottom.
    property var scaleButtonColours: ({
            "selectedTop": "#FFFFFF",
            "selectedBottom": "#C0BFC0",
            "top": "#DEE9E2",
            "bottom": "#92AAAE"
        })
    // Whether a scale button clears the custom flag before it writes the scale (else after).
    property bool customBeforeScale: true
    // Whether only a flag of exactly 1 reads as custom (else any non-zero flag).
    property bool customOnlyAtOne: true
    readonly property var scales: ["Major", "Minor", "Chromatic"]
    readonly property int const_NUMBER_OF_KEYS: 12

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var keyDriver: getDriver(keyParam)
    readonly property var scaleDriver: getDriver(scaleParam)
    readonly property var lockDriver: getDriver(lockParam)
    readonly property var customDriver: getDriver(customParam)
    readonly property var globalKeyDriver: holder ? holder.globalKeyDriver : null
    readonly property var globalScaleDriver: holder ? holder.globalScaleDriver : null
    readonly property int globalKeyActive: lockDriver ? fxToSigned(lockDriver.value) : 0
    readonly property int customValue: customDriver ? customDriver.value : 0
    // The key and scale in force: the global pair while locked, else the unit's own; -1 for none.
    readonly property int effectiveKey: globalKeyActive ? (globalKeyDriver ? globalKeyDriver.value : -1) : (keyDriver ? fxToSigned(keyDriver.value) : -1)
    readonly property int effectiveScale: globalKeyActive ? (globalScaleDriver ? globalScaleDriver.value : -1) : (scaleDriver ? fxToSigned(scaleDriver.value) : -1)

    function getDriver(param) {
        return holder && param >= 0 ? holder.fxParamDriverList.get(param) : null;
    }
    function fxToSigned(value) {
        return ConnectionInterface.unitsHelper.fxToSigned(value);
    }
    function chooseScale(scale) {
        const clearCustom = () => {
            if (customDriver)
                customDriver.value = 0;
        };
        FxKeyScale.choose(globalKeyActive !== 0, globalScaleDriver, scaleDriver, scale, ConnectionInterface.unitsHelper, customBeforeScale ? clearCustom : null);
        if (!customBeforeScale)
            clearCustom();
    }
    function chooseKey(key) {
        FxKeyScale.choose(globalKeyActive !== 0, globalKeyDriver, keyDriver, key, ConnectionInterface.unitsHelper);
    }

    anchors.fill: parent

    Image {
        id: keyPopup
        objectName: "keyPopup"
        anchors.fill: parent
        source: selector.popupSource
        visible: false

        // While the page is shown, nothing beneath it takes a press or a touch.
        MouseArea {
            anchors.fill: parent
            onClicked: {
            }
        }
        MultiPointTouchArea {
            anchors.fill: parent
            onUpdated: {
            }
        }
    }
    Item {
        objectName: "popupKeyDisplay"
        x: 0.1374 * selector.width
        y: selector.keyDisplayY * selector.height
        width: 0.0590 * selector.width
        height: 0.1095 * selector.height

        DUV_PianoNoteWidget {
            objectName: "popupKeyNote"
            driverParam: selector.globalKeyActive ? -1 : selector.keyParam
            indexValue: selector.globalKeyActive ? selector.effectiveKey : 0
            colorOverlay: "#6D8389"
            centerNote: true
            enlargeNote: true
        }
    }
    Item {
        id: popupScaleDisplay
        objectName: "popupScaleDisplay"

        readonly property int scale: selector.effectiveScale
        readonly property int isCustom: selector.customValue
        readonly property bool showsCustom: selector.customOnlyAtOne ? isCustom === 1 : isCustom !== 0

        x: 0.1995 * selector.width
        y: 0.2233 * selector.height
        width: 0.1129 * selector.width
        height: 0.1095 * selector.height

        Text {
            objectName: "popupScaleText"
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            // A scale the list does not name (the parameter allows 3) shows nothing.
            text: popupScaleDisplay.showsCustom ? "Custom" : (popupScaleDisplay.scale >= 0 && popupScaleDisplay.scale < selector.scales.length ? selector.scales[popupScaleDisplay.scale] : "")
            color: selector.themeColour
            font.family: selector.fontFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }
    Item {
        objectName: "globalKey"
        x: 0.0257 * selector.width
        y: 0.0980 * selector.height
        width: 0.0728 * selector.width
        height: 0.2651 * selector.height

        Image {
            objectName: "globalKeyImage"
            anchors.fill: parent
            source: selector.globalKeyActive ? selector.globalOnSource : selector.globalOffSource
        }
        MouseArea {
            objectName: "globalKeyMouseArea"
            anchors.fill: parent
            onClicked: {
                if (selector.lockDriver)
                    selector.lockDriver.value = ConnectionInterface.unitsHelper.fxToOffset(selector.globalKeyActive ? 0 : 1);
            }
        }
    }
    Repeater {
        model: [["majorButtonContainer", 0.3940], ["minorButtonContainer", 0.5859], ["chromaticButtonContainer", 0.7777]]

        Item {
            id: scaleButton

            required property var modelData
            required property int index
            readonly property var driver: selector.scaleDriver
            readonly property bool isSelected: selector.effectiveScale === index && selector.customValue === 0

            objectName: modelData[0]
            x: modelData[1] * selector.width
            y: 0.2147 * selector.height
            width: 0.1336 * selector.width
            height: 0.1239 * selector.height
            visible: keyPopup.visible

            DUV_PillButton {
                anchors.fill: parent
                selected: scaleButton.isSelected
                text: selector.scales[scaleButton.index]
                colours: selector.scaleButtonColours
                border.width: Math.max(1, 0.03 * scaleButton.height)
                themeColour: selector.themeColour
                highlightColour: selector.highlightColour
                fontFamily: selector.fontFamily
            }
            MouseArea {
                anchors.fill: parent
                onClicked: selector.chooseScale(scaleButton.index)
            }
        }
    }
    DelegateRepeater {
        id: popupKeys
        objectName: "popupKeys"
        rows: selector.const_NUMBER_OF_KEYS

        Item {
            id: popupKeyDelegate
            objectName: "popupKeyDelegate"

            required property int index
            readonly property var driver: selector.keyDriver
            readonly property int driverValue: driver ? selector.fxToSigned(driver.value) : -1
            readonly property bool keySelected: selector.globalKeyActive ? selector.effectiveKey === index : driverValue === index

            width: 0.1230 * selector.width
            height: 0.4669 * selector.height
            visible: keyPopup.visible

            Item {
                id: popupKeyContainer
                objectName: "popupKeyContainer"
                x: (0.0454 + 0.0767 * popupKeyDelegate.index) * selector.width
                y: 0.4669 * selector.height
                width: 0.0667 * selector.width
                height: 0.2536 * selector.height

                readonly property real inset: Math.max(1, 0.03 * height)

                Rectangle {
                    id: keyFace
                    anchors.fill: parent
                    radius: 0.18 * width
                    gradient: Gradient {
                        GradientStop {
                            position: 0.0
                            color: "#FFFFFF"
                        }
                        GradientStop {
                            position: 1.0
                            color: "#2C474F"
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: popupKeyContainer.inset
                        radius: keyFace.radius - 2
                        gradient: Gradient {
                            GradientStop {
                                position: 0.0
                                color: "#C6D1C7"
                            }
                            GradientStop {
                                position: 1.0
                                color: "#526D69"
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "popupKeySelectedFace"
                    anchors.fill: parent
                    visible: popupKeyDelegate.keySelected
                    radius: 0.18 * width
                    border.color: selector.highlightColour
                    border.width: popupKeyContainer.inset
                    gradient: Gradient {
                        GradientStop {
                            position: 0.0
                            color: "#F2F3FD"
                        }
                        GradientStop {
                            position: 1.0
                            color: "#9BACAE"
                        }
                    }
                }
                DUV_PianoNoteWidget {
                    indexValue: popupKeyDelegate.index
                    colorOverlay: "#3C3C3C"
                    centerNote: true
                }
                MouseArea {
                    objectName: "popupKeyMouseArea"
                    anchors.fill: parent
                    onClicked: selector.chooseKey(popupKeyDelegate.index)
                }
            }
        }
    }
    MouseArea {
        objectName: "keyPopupButton"
        x: 0.1236 * selector.width
        y: 0.0331 * selector.height
        width: 0.2014 * selector.width
        height: 0.3300 * selector.height
        onClicked: keyPopup.visible = !keyPopup.visible
    }
    // Two or more fingers over the panel end here on the one platform whose trackpad sends them as touches.
    MultiPointTouchArea {
        objectName: "coprophagus"
        anchors.fill: parent
        minimumTouchPoints: 2
        maximumTouchPoints: 10
        mouseEnabled: false
        enabled: Qt.platform.os === "osx"
    }
}
