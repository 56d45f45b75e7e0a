// The spaces reverb's first page beside its quick setup: pre-delay and decay time on rotaries, and the
// reverb's output filter, its HF and LF cut frequencies in value boxes with their slopes as pictures. Only
// the HF slope is chosen here, by stepping through its three types; the LF slope is shown as it stands.
import QtQuick
import VODaz
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: page
    objectName: "homePageControls"

    // The panel root; named by type it would make the two documents depend on each other.
    required property var panel
    readonly property int pageNumber: 0
    readonly property var unitsHelper: ConnectionInterface.unitsHelper
    readonly property var preDelayDriver: panel.slotDriver(1)
    readonly property var decayDriver: panel.slotDriver(15)
    readonly property var lfCutFreqDriver: panel.slotDriver(24)
    readonly property var hfCutFreqDriver: panel.slotDriver(25)
    readonly property var lfCutTypeDriver: panel.slotDriver(26)
    readonly property var hfCutTypeDriver: panel.slotDriver(27)
    readonly property int hfCutType: hfCutTypeDriver ? unitsHelper.fxToSigned(hfCutTypeDriver.value) : 0
    readonly property int lfCutType: lfCutTypeDriver ? unitsHelper.fxToSigned(lfCutTypeDriver.value) : 0

    function slotText(driver, unit, decimals) {
        return driver ? unitsHelper.getStringForValue(driver.value, unit, decimals) : "";
    }
    // Steps through the three slopes; a type outside them (none shown) starts again at the first.
    function stepHfCutType() {
        if (!hfCutTypeDriver)
            return;
        const next = hfCutType >= 1 && hfCutType < panel.outputHFImages.length ? hfCutType + 1 : 1;
        hfCutTypeDriver.value = unitsHelper.fxToOffset(next);
    }

    anchors.fill: parent
    visible: panel.pageCachedIndex === pageNumber
    enabled: visible

    FxDUVSpaces_RotaryRegion {
        objectName: "preDelay"
        panel: page.panel
        fx: 0.1684
        fy: 0.5810
        size: 0.1663
        paramIndex: 1
        text: page.slotText(page.preDelayDriver, UnitsHelper.FX_LINEAR_OFFSET, 0)
    }
    FxDUVSpaces_RotaryRegion {
        objectName: "decay"
        panel: page.panel
        fx: 0.4702
        fy: 0.5810
        size: 0.1663
        paramIndex: 15
        text: page.slotText(page.decayDriver, UnitsHelper.TIME_60PLUS, 2)
    }

    CutType {
        objectName: "hfCutType"
        x: 0.7929 * page.panel.width
        y: 0.3952 * page.panel.height
        width: 0.0795 * page.panel.width
        height: 0.0762 * page.panel.height
        source: page.panel.typePicture(page.panel.outputHFImages, page.hfCutType)

        MouseArea {
            objectName: "hfCutTypeArea"
            anchors.fill: parent
            onClicked: page.stepHfCutType()
        }
    }
    CutType {
        objectName: "lfCutType"
        x: 0.8935 * page.panel.width
        y: 0.6714 * page.panel.height
        width: 0.0716 * page.panel.width
        height: 0.0814 * page.panel.height
        source: page.panel.typePicture(page.panel.outputLFImages, page.lfCutType)
    }

    CutFrequency {
        objectName: "hfCutFreq"
        y: 0.4810 * page.panel.height
        slot: 25
        driver: page.hfCutFreqDriver
    }
    CutFrequency {
        objectName: "lfCutFreq"
        y: 0.7571 * page.panel.height
        slot: 24
        driver: page.lfCutFreqDriver
    }

    // A slope picture centred at half the item's size.
    component CutType: Item {
        id: cutType

        property string source: ""

        Image {
            objectName: cutType.objectName + "Image"
            anchors.centerIn: parent
            width: cutType.width / 2
            height: cutType.height / 2
            fillMode: Image.PreserveAspectFit
            source: cutType.source
        }
    }

    component CutFrequency: RangeControl {
        property int slot: 0

        x: 0.8152 * page.panel.width
        width: 0.1335 * page.panel.width
        height: 0.1048 * page.panel.height
        valueMin: page.panel.holder ? page.panel.holder.fxParamMin(slot) : 0
        valueMax: page.panel.holder ? page.panel.holder.fxParamMax(slot) : 1
        heightScalingFactor: fxContainer ? fxContainer.heightScalingFactor : 1
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        textColour: page.panel.uiThemeColour
        rangeBarColor: page.panel.uiThemeColour
        text: page.slotText(driver, UnitsHelper.FREQ_HZ, 0)
    }
}
