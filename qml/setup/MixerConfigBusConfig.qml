// The division of the twelve mix buses into auxes and groups: two linked counts edited locally that always
// add up to twelve, written to the console only after a confirmation, and reset whenever the console's
// configuration changes.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property int maxMixCount: 12
    readonly property var mixerConfigDriver: ConnectionInterface.mixerConfigManager ? ConnectionInterface.mixerConfigManager.mixerConfigDriver : null
    readonly property int driverGroups: mixerConfigDriver ? mixerConfigDriver.value : 0
    property int groupCount: driverGroups
    property int auxCount: maxMixCount - groupCount
    readonly property bool modified: !!mixerConfigDriver && driverGroups !== groupCount
    readonly property alias applyCancel: applyCancel
    // The UserPermissionItem of the bus split, tested when the change is confirmed: the console may take
    // the right while the question is open.
    property var permission: null

    function setAuxCount(value) {
        auxCount = Math.max(0, Math.min(maxMixCount, Math.floor(value)));
        groupCount = maxMixCount - auxCount;
    }
    function setGroupCount(value) {
        groupCount = Math.max(0, Math.min(maxMixCount, Math.floor(value)));
        auxCount = maxMixCount - groupCount;
    }
    function reset() {
        setGroupCount(driverGroups);
    }
    function apply() {
        popupMgr.createPopup(confirmComponent, {
                "kind": "busConfig"
            });
    }

    onDriverGroupsChanged: reset()

    // The dialog closes through its parent, the popup host's loader, and the linter follows no ids into a
    // component without a component-bound pragma, which the formatter of this Qt cuts.
    // qmllint disable
    Component {
        id: confirmComponent
        TwoButtonAutoClosingPopupDialog {
            objectName: "busConfigDialog"
            line1Text: "Mixer Config"
            line2Text: "The mix configuration will be changed.\nAre you sure you want to proceed?"
            buttonModel: yesNo
            onClosed: right => {
                closePopup();
                if (!right || !root.mixerConfigDriver)
                    return;
                if (!root.permission || root.permission.demand())
                    root.mixerConfigDriver.value = root.groupCount;
            }
        }
    }

    // qmllint enable
    // The linter does not follow ids into inline components without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    component CountControl: Item {
        id: control

        property alias caption: captionText.text
        property alias driver: range.driver

        width: Math.round(200 * root.widthScalingFactor)
        height: captionText.height + root.verticalGap + range.height
        y: (root.height - height) / 2 - 4 * root.verticalGap

        Text {
            id: captionText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
        RangeControl {
            id: range
            objectName: control.objectName + "Range"
            y: captionText.height + root.verticalGap
            width: parent.width
            height: Math.round(120 * root.heightScalingFactor)
            heightScalingFactor: root.heightScalingFactor
            valueMin: 0
            valueMax: root.maxMixCount
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            text: range.driver.value
        }
    }

    // qmllint enable unqualified
    QtObject {
        id: auxDriver
        property int value: 0
        onValueChanged: root.setAuxCount(value)
    }
    QtObject {
        id: groupDriver
        property int value: 0
        onValueChanged: root.setGroupCount(value)
    }
    // A control's write replaces the driver's binding; these keep it following the counts afterwards.
    Binding {
        target: auxDriver
        property: "value"
        value: root.auxCount
    }
    Binding {
        target: groupDriver
        property: "value"
        value: root.groupCount
    }

    VectorImage {
        objectName: "busConfigLink"
        anchors.horizontalCenter: parent.horizontalCenter
        y: auxControl.y + auxControl.height - height / 2 - Math.round(60 * root.heightScalingFactor)
        width: Math.round(180 * root.widthScalingFactor)
        height: Math.round(54 * root.heightScalingFactor)
        source: "qrc:/BusConfigLink"
        fillMode: Image.PreserveAspectFit
    }
    CountControl {
        id: auxControl
        objectName: "auxCountControl"
        x: root.width / 2 - width / 2 - 10 * root.horizontalGap - width / 2
        caption: "Number of\nAuxes:"
        driver: auxDriver
    }
    CountControl {
        id: groupControl
        objectName: "groupCountControl"
        x: root.width / 2 + 10 * root.horizontalGap - width / 2 + width / 2
        caption: "Number of\nGroups:"
        driver: groupDriver
    }
    ApplyCancel {
        id: applyCancel
        objectName: "busApplyCancel"
        y: root.height - 2 * root.verticalGap - height
        width: root.width
        buttonWidth: Math.round(0.128 * root.width)
        buttonHeight: Math.round(0.096 * root.height)
        en: root.modified
        onApplySignal: root.apply()
        onCancelSignal: root.reset()
    }
}
