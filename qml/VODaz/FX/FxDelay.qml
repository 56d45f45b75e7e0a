// The front panel of the stereo tap delay: input and feedback filters, feedback and width, scatter, and
// the tap-tempo section: two delay times in milliseconds or one tempo with two note divisions, linking
// the right side to the left and locking the unit to the global tap tempo.
import QtQuick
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

    function getMaximumNoteForBPM(bpm) {
        return tapSection.getMaximumNoteForBPM(bpm);
    }

    anchors.fill: parent

    FxTapTempoSection {
        id: tapSection

        holder: root.holder
        modeSlot: 13
        linkSlot: 9
        lockSlot: 10
    }
    FxDelayNotes {
        id: bpmListModel

        objectName: "bpmListModel"
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        source: "qrc:/VODaz/FX/FXDelay_Background"
    }
    FxPanelText {
        objectName: "title"
        holder: root.holder
        isTitle: true
        x: 0.0359 * root.width
        y: 0.6147 * root.height
        width: 0.2730 * root.width
        height: 0.0993 * root.height
        color: "black"
    }
    FxPanelText {
        id: progNameRegion
        objectName: "progNameRegion"
        holder: root.holder
        x: 0.0359 * root.width
        y: 0.7637 * root.height
        width: 0.2730 * root.width
        height: 0.0993 * root.height
    }
    FxDelayKnob {
        id: ifLeftRotaryRegion
        objectName: "ifLeftRotaryRegion"
        paramIndex: 5
        x: 0.0675 * root.width
        y: 0.2466 * root.height
    }
    FxDelayKnob {
        id: ifRightRotaryRegion
        objectName: "ifRightRotaryRegion"
        paramIndex: 6
        x: 0.2126 * root.width
        y: 0.2466 * root.height
    }
    FxDelayTapRegion {
        id: ltapControl
        objectName: "ltapControl"
        x: 0.3391 * root.width
        visible: !tapSection.bpmMode
        driver: tapSection.slotDriver(0)
        valueMin: tapSection.slotMin(0)
        valueMax: tapSection.slotMax(0)
        tapTimer: tapSection.leftRegionTimer
        text: tapSection.slotValue(0) + " ms"
        autoFontSize: true
        onValueChanged: value => tapSection.globalSync(value, [rtapControl.driver, tapSection.globalDriver])
    }
    Image {
        id: leftTapTempoLed
        objectName: "leftTapTempoLed"
        x: 0.4282 * root.width
        y: 0.3904 * root.height
        width: 0.0259 * root.width
        height: 0.0616 * root.height
        source: root.holder && root.holder.leftTapTempoLedOn ? "qrc:/VODaz/FX/FXDelay_LED_On" : "qrc:/VODaz/FX/FXDelay_LED_Off"
    }
    FxDelayTapRegion {
        id: ctapControl
        objectName: "ctapControl"
        x: 0.4555 * root.width
        visible: tapSection.bpmMode
        driver: tapSection.slotDriver(0)
        valueMin: tapSection.slotMax(0)
        valueMax: tapSection.slotMin(0)
        tapTimer: tapSection.leftRegionTimer
        text: String(tapSection.beatsPerMinute)
        onValueChanged: value => tapSection.globalSync(value, [tapSection.globalDriver])
    }
    Image {
        id: rightTapTempoLed
        objectName: "rightTapTempoLed"
        x: 0.5460 * root.width
        y: 0.3904 * root.height
        width: 0.0259 * root.width
        height: 0.0616 * root.height
        source: root.holder && root.holder.rightTapTempoLedOn ? "qrc:/VODaz/FX/FXDelay_LED_On" : "qrc:/VODaz/FX/FXDelay_LED_Off"
    }
    FxDelayTapRegion {
        id: rtapControl

        readonly property int slot: tapSection.rightRegionSlot

        objectName: "rtapControl"
        x: 0.5718 * root.width
        visible: !tapSection.bpmMode
        driver: tapSection.slotDriver(slot)
        valueMin: tapSection.slotMin(slot)
        valueMax: tapSection.slotMax(slot)
        tapTimer: tapSection.rightRegionTimer
        text: tapSection.slotValue(slot) + " ms"
        autoFontSize: true
        onValueChanged: value => tapSection.globalSync(value, [tapSection.slotDriver(0), tapSection.globalDriver])
    }
    FxDelayImageScroll {
        id: lhTapBPMRegion
        objectName: "lhTapBPMRegion"
        x: 0.3477 * root.width
        y: 0.2808 * root.height
        width: 0.0690 * root.width
        height: 0.2603 * root.height
        visible: tapSection.bpmMode
        minIndex: tapSection.noteLimit
        driver: tapSection.leftNoteDriver
        imageListModel: bpmListModel
        imageHighlight: "qrc:/VODaz/FX/FXDelay_FN_Highlight"
    }
    FxDelayImageScroll {
        id: rhTapBPMRegion
        objectName: "rhTapBPMRegion"
        x: 0.5805 * root.width
        y: 0.2808 * root.height
        width: 0.0690 * root.width
        height: 0.2603 * root.height
        visible: tapSection.bpmMode
        minIndex: tapSection.noteLimit
        driver: tapSection.rightNoteDriver
        imageListModel: bpmListModel
        imageHighlight: "qrc:/VODaz/FX/FXDelay_FN_Highlight"
    }
    FxPanelSwitch {
        id: linkToggleSwitch
        objectName: "linkToggleSwitch"
        holder: root.holder
        paramIndex: 9
        image_x: 0.4713 * root.width
        image_y: 0.5856 * root.height
        image_width: 0.0575 * root.width
        image_height: 0.1164 * root.height
        imageOff: "qrc:/VODaz/FX/FXDelay_LinkButton"
        imageOn: "qrc:/VODaz/FX/FXDelay_LinkButtonActive"
    }
    FxPanelSwitch {
        id: localGlobalToggleSwitch
        objectName: "localGlobalToggleSwitch"
        holder: root.holder
        paramIndex: 10
        image_x: 0.3721 * root.width
        image_y: 0.8048 * root.height
        image_width: 0.0259 * root.width
        image_height: 0.1199 * root.height
        imageOff: "qrc:/VODaz/FX/FXDelay_SwitchUp"
        imageOn: "qrc:/VODaz/FX/FXDelay_SwitchDown"
    }
    FxPanelSwitch {
        id: bpmMsToggleSwitch
        objectName: "bpmMsToggleSwitch"
        holder: root.holder
        paramIndex: 13
        upIsOn: true
        image_x: 0.6063 * root.width
        image_y: 0.8048 * root.height
        image_width: 0.0259 * root.width
        image_height: 0.1199 * root.height
        imageOff: "qrc:/VODaz/FX/FXDelay_SwitchUp"
        imageOn: "qrc:/VODaz/FX/FXDelay_SwitchDown"
    }
    FxDelayKnob {
        id: ffFrequencyRegion
        objectName: "ffFrequencyRegion"
        paramIndex: 7
        x: 0.7126 * root.width
        y: 0.2466 * root.height
    }
    FxDelayKnob {
        id: ffSlopeRegion
        objectName: "ffSlopeRegion"
        paramIndex: 8
        x: 0.8721 * root.width
        y: 0.2466 * root.height
    }
    FxPanelSwitch {
        id: scatterToggleSwitch
        objectName: "scatterToggleSwitch"
        holder: root.holder
        paramIndex: 2
        image_x: 0.7989 * root.width
        image_y: 0.4521 * root.height
        image_width: 0.0560 * root.width
        image_height: 0.1164 * root.height
        imageOff: "qrc:/VODaz/FX/FXDelay_ScatterButton"
        imageOn: "qrc:/VODaz/FX/FXDelay_ScatterButtonActive"
    }
    FxDelayKnob {
        id: ffFeedbackRegion
        objectName: "ffFeedbackRegion"
        paramIndex: 3
        x: 0.7126 * root.width
        y: 0.6644 * root.height
    }
    FxDelayKnob {
        id: ffWidthRegion
        objectName: "ffWidthRegion"
        paramIndex: 4
        x: 0.8721 * root.width
        y: 0.6644 * root.height
    }

    component FxDelayKnob: FxPanelKnob {
        holder: root.holder
        height: 0.1541 * root.height
        width: height
        dialImageUrl: "qrc:/VODaz/FX/FXDelay_RotaryPointer"
        dialImageHighlightUrl: "qrc:/VODaz/FX/FXDelay_RotaryPointerPressed"
    }
    component FxDelayTapRegion: FxTapRegion {
        section: tapSection
        y: 0.3288 * root.height
        width: 0.0891 * root.width
        height: 0.1815 * root.height
        imageSource: "qrc:/VODaz/FX/FXDelay_RangeInactive"
        imageSourceActive: "qrc:/VODaz/FX/FXDelay_RangeActive"
        textColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
