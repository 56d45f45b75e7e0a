// The spaces reverb's room: direct send and stereo spread of the early reflections, the room's width and
// length joined by the link button, and the early, late and sub levels on slim faders. The width and length
// rotaries tell the panel's link which of them is under the finger, so that only that one drives the other.
import QtQuick
import VODaz
import GuiSettingsSingleton

Item {
    id: page
    objectName: "spacePageControls"

    // The panel root; named by type it would make the two documents depend on each other.
    required property var panel
    required property FxDUVSpaces_Data spacesData
    readonly property int pageNumber: 1

    // The link lives in the panel: it learns from these which rotary is under the finger.
    signal sizeRotaryPressed(bool isWidth)
    signal sizeRotaryReleased

    function signedText(driver) {
        return driver ? panel.unitsHelper.getStringForValue(driver.value, UnitsHelper.FX_LINEAR_OFFSET, 0) : "";
    }
    // Switched on, the ratio is taken afresh when a rotary is next pressed.
    function toggleLink() {
        const link = spacesData.linkDriver;
        if (!link)
            return;
        link.floatValue = panel.isLinkOn() ? 0.0 : 1.0;
        if (panel.isLinkOn())
            panel.linkRatio = 0;
        else
            panel.getLinkRatio();
    }

    anchors.fill: parent
    visible: panel.pageCachedIndex === pageNumber
    enabled: visible

    FxDUVSpaces_RotaryRegion {
        objectName: "directSend"
        panel: page.panel
        fx: 0.3450
        fy: 0.2524
        size: 0.1232
        paramIndex: 7
        text: percentText
    }

    Item {
        id: stereoSpreadRegion
        objectName: "stereoSpread"
        x: 0.5811 * page.panel.width
        y: 0.2524 * page.panel.height
        width: 0.1273 * page.panel.width
        height: width

        // The translator type is registered from C++ at run time, which the linter cannot see.
        // qmllint disable
        property QtObject translator: QmlFloatTranslator {
            min: page.panel.holder ? page.panel.holder.fxParamMin(47) : 0
            max: page.panel.holder ? page.panel.holder.fxParamMax(47) : 1
            driver: page.panel.slotDriver(47)
        }
        // qmllint enable

        // The spread opens both ways from the top of the ring.
        DUV_RotaryWidget {
            id: stereoSpread
            objectName: "stereoSpreadRotary"
            anchors.fill: parent
            driver: stereoSpreadRegion.translator
            trackColour: "#000000"
            arcColour: page.panel.uiThemeColour
            arcSelectedColour: page.panel.uiThemeColour
            arcRadius: width / 2.38
            arcStrokeWidth: Math.max(1, width * 0.02)
            mirrorArc: true
            minRotation: 90
            maxRotation: 224
            rotaryTrackImage: page.panel.rotaryTrack
            rotaryTrackImageSelected: page.panel.rotaryTrackSelected

            Text {
                objectName: "stereoSpreadText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: page.panel.uiThemeColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                text: stereoSpread.driver ? Math.floor(100 * stereoSpread.value) + "%" : ""
            }
        }
    }

    FxDUVSpaces_RotaryRegion {
        objectName: "width"
        panel: page.panel
        fx: 0.1129
        fy: 0.6095
        size: 0.1684
        driver: page.spacesData.widthDriver
        text: page.signedText(page.panel.slotDriver(16))
        onPressed: page.sizeRotaryPressed(true)
        onReleased: page.sizeRotaryReleased()
    }
    Image {
        objectName: "linkButton"
        x: 0.3347 * page.panel.width
        y: 0.7619 * page.panel.height
        width: 0.0719 * page.panel.width
        height: 0.0905 * page.panel.height
        source: page.panel.fxSourcePrefix + (page.panel.isLinkOn() ? "FxDUVSpaces_Link_ON" : "FxDUVSpaces_Link_OFF")

        MouseArea {
            objectName: "linkButtonArea"
            anchors.fill: parent
            onClicked: page.toggleLink()
        }
    }
    FxDUVSpaces_RotaryRegion {
        objectName: "length"
        panel: page.panel
        fx: 0.4600
        fy: 0.6095
        size: 0.1684
        driver: page.spacesData.lengthDriver
        text: page.signedText(page.panel.slotDriver(17))
        onPressed: page.sizeRotaryPressed(false)
        onReleased: page.sizeRotaryReleased()
    }

    LevelFader {
        objectName: "earlyFader"
        fx: 0.7605
        slot: 20
    }
    LevelFader {
        objectName: "lateFader"
        fx: 0.8368
        slot: 21
    }
    LevelFader {
        objectName: "subFader"
        fx: 0.9138
        slot: 33
    }

    component LevelFader: FxDUVPlateReverb_Fader {
        id: fader

        property real fx: 0
        property int slot: 0

        x: fx * page.panel.width
        y: 0.3032 * page.panel.height
        width: 0.0370 * page.panel.width
        height: 0.6190 * page.panel.height
        // qmllint disable
        driver: QmlFloatTranslator {
            min: page.panel.holder ? page.panel.holder.fxParamMin(fader.slot) : 0
            max: page.panel.holder ? page.panel.holder.fxParamMax(fader.slot) : 1
            driver: page.panel.slotDriver(fader.slot)
        }
        // qmllint enable
    }
}
