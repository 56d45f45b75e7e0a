// The rear of a classic FX unit's rack (or of a unit without a program): a picture of the loaded type's
// back and, over it, the unit's routing as edited, applied with "Apply" and discarded with "Cancel".
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import GuiSettingsSingleton

Rectangle {
    id: root
    objectName: "fxBackPanel"

    property string buttonColor: Qt.rgba(0, 0, 0, 0.7)
    property var backPanelDriver: fxContainer.driverHolder ? fxContainer.driverHolder.fxBackPanelDriver : null
    // One rear picture per classic type, in the holder's order; DUV types have none. A unit without a
    // program shows a rear of its own: the empty rack's picture is its front, which the routing editor
    // would be drawn over.
    readonly property var rearPictures: ["Empty_Rack_Backpanel", "FXSMR_Backpanel", "FXDelay_Backpanel", "FXFlanger_Backpanel", "FXChorus_Backpanel", "FXADT_Backpanel", "FXSymphChorus_Backpanel", "FXGatedVerb_Backpanel", "FXPhaser_Backpanel", "FXMultiband3_Backpanel", "FXMultiband4_Backpanel", "FXDeEsser_Backpanel", "FXDynEq_Backpanel", "FXVovedeza_Backpanel", "FXBucketBrigade_Backpanel", "FXEcho_Backpanel"]
    // The page reads the holder's type once per notification; reading it again here would log twice.
    readonly property int uiFxType: fxContainer.fxType

    anchors.fill: parent
    color: fxContainer.driverHolder ? fxContainer.driverHolder.colorFromUIFxType(uiFxType) : "transparent"
    radius: fxContainer.cornerRadius

    Image {
        id: rearPicture
        objectName: "rearPicture"
        anchors.fill: parent
        source: root.uiFxType >= 0 && root.uiFxType < root.rearPictures.length ? fxContainer.fxSourcePrefix + root.rearPictures[root.uiFxType] : ""
    }
    FxRoutingTypeDropDown {
        id: routingTypeButton
        objectName: "routingTypeButton"
        permission: fxContainer.backPanelPermission
        x: 0.0259 * root.width
        y: 0.1473 * root.height
        width: 0.2443 * root.width
        height: 0.1164 * root.height
        backPanelDriver: root.backPanelDriver
    }
    Text {
        id: insertInfoButton
        objectName: "insertInfoButton"
        x: 0.0259 * root.width
        y: 0.2877 * root.height
        width: 0.2443 * root.width
        height: 0.1164 * root.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.backPanelDriver ? root.backPanelDriver.insertInfoText : ""
        color: "white"
        lineHeight: 0.8
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }
    FxRoutingPicker {
        id: insertTypeButton
        objectName: "insertTypeButton"
        x: 0.3147 * root.width
        y: 0.3174 * root.height
        width: 0.2011 * root.width
        height: 0.2539 * root.height
        color: root.buttonColor
        menuModel: root.backPanelDriver ? root.backPanelDriver.insertTypeModel : null
        onPicked: index => root.backPanelDriver.setInsertSourceTypeIndex(index)
    }
    FxRoutingPicker {
        id: directOutTypeButton
        objectName: "directOutTypeButton"
        x: 0.3147 * root.width
        y: 0.3174 * root.height
        width: 0.2011 * root.width
        height: 0.2539 * root.height
        color: root.buttonColor
        menuModel: root.backPanelDriver ? root.backPanelDriver.directOutModel : null
        onPicked: index => root.backPanelDriver.setDirectOutSourceTypeIndex(index)
    }
    FxRoutingPicker {
        id: channelButton
        objectName: "channelButton"
        x: 0.5603 * root.width
        y: 0.3174 * root.height
        width: 0.2011 * root.width
        height: 0.2539 * root.height
        color: root.buttonColor
        menuModel: root.backPanelDriver ? root.backPanelDriver.channelModel : null
        onPicked: index => root.backPanelDriver.setSourceModelIndex(index)
    }
    FxRoutingActionButton {
        id: applyButton
        objectName: "applyButton"
        x: 0.8233 * root.width
        y: 0.1164 * root.height
        width: 1.5 * fxContainer.buttonWidth
        height: 0.1159 * root.height
        text: "Apply"
        letterColor: SharedAppColours.kxGreen
        lit: !!root.backPanelDriver && root.backPanelDriver.showApplyCancel
        // Under the page's blocker; tested again when pressed, as the console may take the right while an
        // edit is pending.
        onPressedSignal: {
            if (fxContainer.backPanelPermission.demand())
                root.backPanelDriver.applyChanges();
        }
    }
    FxRoutingActionButton {
        id: cancelButton
        objectName: "cancelButton"
        x: 0.8233 * root.width
        y: 0.2560 * root.height
        width: 1.5 * fxContainer.buttonWidth
        height: 0.1159 * root.height
        text: "Cancel"
        letterColor: SharedAppColours.kxRed
        lit: !!root.backPanelDriver && root.backPanelDriver.showApplyCancel
        onPressedSignal: root.backPanelDriver.cancelChanges()
    }
}
