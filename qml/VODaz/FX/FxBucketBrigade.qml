// The front panel of the bucket-brigade delay: two voices with their own delay time, note and EQ mode,
// shared filters, damping, width, regeneration and distortion, and the tap-tempo section of the tap
// delays on this program's slots, read out on red LCD screens.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: root

    readonly property var holder: driverHolder
    readonly property var globalTapTimer: tapSection.globalTapTimer
    readonly property var leftTapTimer: tapSection.leftTapTimer
    readonly property var rightTapTimer: tapSection.rightTapTimer
    readonly property int const_TapNoteWholeDot: 0
    readonly property int const_TapNoteWhole: 1
    readonly property int const_TapNoteHalfDot: 2
    readonly property int const_TapNoteWholeTrip: 3
    readonly property int const_TapNoteHalf: 4
    readonly property int const_TapNoteQuarterDot: 5
    readonly property int const_TapNoteHalfTrip: 6
    readonly property int const_TapNoteQuarter: 7
    readonly property alias bpmListModel: bpmListModel
    readonly property alias switchModel: switchModel

    function getMaximumNoteForBPM(bpm) {
        return tapSection.getMaximumNoteForBPM(bpm);
    }

    anchors.fill: parent

    FxTapTempoSection {
        id: tapSection

        holder: root.holder
        modeSlot: 13
        linkSlot: 4
        lockSlot: 16
    }
    FxDelayNotes {
        id: bpmListModel

        objectName: "bpmListModel"
    }
    ListModel {
        id: switchModel

        ListElement {
            driverVal: 32800
            image: "qrc:/VODaz/FX/FXBucketBrigade_LrgToggleDown"
        }
        ListElement {
            driverVal: 32784
            image: "qrc:/VODaz/FX/FXBucketBrigade_LrgToggleMid"
        }
        ListElement {
            driverVal: 32768
            image: "qrc:/VODaz/FX/FXBucketBrigade_LrgToggleUp"
        }
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXBucketBrigade_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: 0.03879 * root.width
        y: 0.7089 * root.height
        width: 0.2284 * root.width
        height: 0.1062 * root.height
        color: "#B8AB90"
    }
    FxPanelText {
        id: progNameRegion
        objectName: "progNameRegion"
        holder: root.holder
        x: 0.0417 * root.width
        y: 0.8390 * root.height
        width: 0.2227 * root.width
        height: 0.0925 * root.height
        color: "#B8AB90"
    }
    BbdLamp {
        id: leftTapTempoLed
        objectName: "leftTapTempoLed"
        x: 0.3649 * root.width
        lit: root.holder !== null && root.holder.leftTapTempoLedOn
    }
    BbdLamp {
        id: rightTapTempoLed
        objectName: "rightTapTempoLed"
        x: 0.5934 * root.width
        lit: root.holder !== null && root.holder.rightTapTempoLedOn
    }
    BbdLabel {
        objectName: "labelL"
        name: "L"
        x: 0.3750 * root.width
        y: 0.3322 * root.height
        width: 0.0086 * root.width
        visible: lhTapBPMRegion.visible
    }
    BbdStrip {
        id: lhTapBPMRegion
        objectName: "lhTapBPMRegion"
        x: 0.3448 * root.width
        driver: tapSection.leftNoteDriver
    }
    BbdLabel {
        objectName: "labelR"
        name: "R"
        x: 0.6006 * root.width
        y: 0.3322 * root.height
        width: 0.0101 * root.width
        visible: rhTapBPMRegion.visible
    }
    BbdStrip {
        id: rhTapBPMRegion
        objectName: "rhTapBPMRegion"
        x: 0.5718 * root.width
        driver: tapSection.rightNoteDriver
    }
    BbdTapRegion {
        id: ltapControl
        objectName: "ltapControl"
        x: 0.3549 * root.width
        visible: !tapSection.bpmMode
        driver: tapSection.slotDriver(0)
        valueMin: tapSection.slotMin(0)
        valueMax: tapSection.slotMax(0)
        tapTimer: tapSection.leftRegionTimer
        text: String(tapSection.slotValue(0))
        onValueChanged: value => tapSection.globalSync(value, [rtapControl.driver, tapSection.globalDriver])
    }
    BbdLabel {
        objectName: "labelLTAP"
        name: "LTAP"
        x: 0.3836 * root.width
        y: 0.3493 * root.height
        width: 0.0431 * root.width
        visible: ltapControl.visible
    }
    BbdLabel {
        objectName: "labelMSLeft"
        name: "MS"
        x: 0.4626 * root.width
        y: 0.5377 * root.height
        width: 0.0216 * root.width
        visible: ltapControl.visible
    }
    BbdLabel {
        objectName: "labelTAP"
        name: "TAP"
        x: 0.4799 * root.width
        y: 0.3151 * root.height
        width: 0.0287 * root.width
        visible: ctapControl.visible
    }
    BbdTapRegion {
        id: ctapControl
        objectName: "ctapControl"
        x: 0.4425 * root.width
        visible: tapSection.bpmMode
        driver: tapSection.slotDriver(0)
        valueMin: tapSection.slotMax(0)
        valueMax: tapSection.slotMin(0)
        tapTimer: tapSection.leftRegionTimer
        text: String(tapSection.beatsPerMinute)
        onValueChanged: value => tapSection.globalSync(value, [tapSection.globalDriver])
    }
    BbdLabel {
        objectName: "labelBPM"
        name: "BPM"
        x: 0.4770 * root.width
        y: 0.5925 * root.height
        width: 0.0330 * root.width
        visible: ctapControl.visible
    }
    BbdTapRegion {
        id: rtapControl

        readonly property int slot: tapSection.rightRegionSlot

        objectName: "rtapControl"
        x: 0.5287 * root.width
        visible: !tapSection.bpmMode
        driver: tapSection.slotDriver(slot)
        valueMin: tapSection.slotMin(slot)
        valueMax: tapSection.slotMax(slot)
        tapTimer: tapSection.rightRegionTimer
        text: String(tapSection.slotValue(slot))
        onValueChanged: value => tapSection.globalSync(value, [tapSection.slotDriver(0), tapSection.globalDriver])
    }
    BbdLabel {
        objectName: "labelRTAP"
        name: "RTAP"
        x: 0.5560 * root.width
        y: 0.3493 * root.height
        width: 0.0445 * root.width
        visible: rtapControl.visible
    }
    BbdLabel {
        objectName: "labelMSRight"
        name: "MS"
        x: 0.6365 * root.width
        y: 0.5377 * root.height
        width: 0.0216 * root.width
        visible: rtapControl.visible
    }
    FxPanelSwitch {
        id: localGlobalToggleSwitch
        objectName: "localGlobalToggleSwitch"
        holder: root.holder
        paramIndex: 16
        image_x: 0.3721 * root.width
        image_y: 0.8048 * root.height
        image_width: 0.0259 * root.width
        image_height: 0.1199 * root.height
        imageOff: "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleUp"
        imageOn: "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleDown"
    }
    FxPanelSwitch {
        id: bpmMsToggleSwitch
        objectName: "bpmMsToggleSwitch"
        holder: root.holder
        paramIndex: 13
        image_x: 0.5920 * root.width
        image_y: 0.7637 * root.height
        image_width: 0.0330 * root.width
        image_height: 0.1301 * root.height
        imageOff: "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleDown"
        imageOn: "qrc:/VODaz/FX/FXBucketBrigade_SmlToggleUp"
    }
    BbdButton {
        id: linkToggleSwitch
        objectName: "linkToggleSwitch"
        paramIndex: 4
        image_x: 0.4641 * root.width
        image_y: 0.2055 * root.height
        image_width: 0.0647 * root.width
    }
    BbdButton {
        id: distToggleSwitch
        objectName: "distToggleSwitch"
        paramIndex: 10
        image_x: 0.6868 * root.width
        image_y: 0.2295 * root.height
        image_width: 0.0632 * root.width
    }
    BbdEqSwitch {
        id: leftSwitch
        objectName: "leftSwitch"
        x: 0.8118 * root.width
        driver: tapSection.slotDriver(11)
    }
    BbdEqSwitch {
        id: rightSwitch
        objectName: "rightSwitch"
        x: 0.9483 * root.width
        driver: tapSection.slotDriver(12)
    }
    BbdKnob {
        id: locutRegion
        objectName: "locutRegion"
        paramIndex: 5
        x: 0.0489 * root.width
        y: 0.1336 * root.height
    }
    BbdKnob {
        id: hicutRegion
        objectName: "hicutRegion"
        paramIndex: 6
        x: 0.2098 * root.width
        y: 0.1336 * root.height
    }
    BbdKnob {
        id: delayWidthRegion
        objectName: "delayWidthRegion"
        paramIndex: 3
        x: 0.1293 * root.width
        y: 0.4281 * root.height
    }
    BbdKnob {
        id: loDampRegion
        objectName: "loDampRegion"
        paramIndex: 8
        x: 0.7802 * root.width
        y: 0.1986 * root.height
    }
    BbdKnob {
        id: hiDampRegion
        objectName: "hiDampRegion"
        paramIndex: 7
        x: 0.8937 * root.width
        y: 0.1986 * root.height
    }
    FxPanelKnob {
        id: levelRegion
        objectName: "levelRegion"
        holder: root.holder
        paramIndex: 2
        x: 0.7011 * root.width
        y: 0.6233 * root.height
        height: 0.1815 * root.height
        width: height
        dialImageUrl: "qrc:/VODaz/FX/FXBucketBrigade_LargeRotary"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXBucketBrigade_LargeRotaryActive"
    }

    component BbdKnob: FxPanelKnob {
        holder: root.holder
        height: 0.1541 * root.height
        width: height
        dialImageUrl: "qrc:/VODaz/FX/FXBucketBrigade_SmallRotary"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXBucketBrigade_SmallRotaryActive"
    }
    component BbdLamp: Image {
        property bool lit: false

        y: 0.2192 * root.height
        width: 0.0259 * root.width
        height: 0.0616 * root.height
        source: lit ? "qrc:/VODaz/FX/FXBucketBrigade_LedOn" : "qrc:/VODaz/FX/FXBucketBrigade_LedOff"
    }
    component BbdLabel: Image {
        property string name: ""

        height: 0.0274 * root.height
        source: "qrc:/VODaz/FX/FXBucketBrigade_Label" + name
    }
    component BbdStrip: FxDelayImageScroll {
        y: 0.3699 * root.height
        width: 0.0690 * root.width
        height: 0.2603 * root.height
        visible: tapSection.bpmMode
        minIndex: tapSection.noteLimit
        imageListModel: bpmListModel
        imageHighlight: "qrc:/VODaz/FX/FXDelay_FN_Highlight"
    }
    component BbdTapRegion: FxTapRegion {
        section: tapSection
        y: 0.4144 * root.height
        width: 0.1006 * root.width
        height: 0.1575 * root.height
        imageSource: "qrc:/VODaz/FX/FXBucketBrigade_LCDScreen"
        imageSourceActive: "qrc:/VODaz/FX/FXBucketBrigade_LCDScreenActive"
        textColor: "red"
        fontFamily: GuiSettings.fontSettings.digitalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        autoFontSize: true
    }
    component BbdButton: FxPanelSwitch {
        holder: root.holder
        image_height: 0.0993 * root.height
        imageOff: "qrc:/VODaz/FX/FXBucketBrigade_BtnOff"
        imageOn: "qrc:/VODaz/FX/FXBucketBrigade_BtnOn"
    }
    // The EQ mode steps Up, Mid, Down and round again; a value off the list reads as Down.
    component BbdEqSwitch: CycleImageSwitch {
        y: 0.6473 * root.height
        width: 0.0402 * root.width
        height: 0.1712 * root.height
        switchModel: root.switchModel
        reverseCycle: true
    }
}
