// The front panel of the spaces reverb: five pages behind tabs along the top, the page remembered for the
// whole run, the room's width and length following each other while linked, and the quick setup that
// applies a stored row of values at once and marks its name while any of them has left the row.
import QtQuick
import QtQml
import VODaz
import VODaz.KXApps
import ConnectionInterfaceSingleton
import GuiSettingsSingleton

Item {
    id: root
    objectName: "duvSpaces"

    enum LinkSource {
        NONE,
        WIDTH,
        LENGTH
    }

    readonly property var holder: fxContainer ? fxContainer.driverHolder : null
    readonly property var unitsHelper: ConnectionInterface.unitsHelper

    readonly property int pageCachedIndex: FxSessionPersistentData.spacesReverbSelectedPage
    readonly property string fxSourcePrefix: "qrc:/VODaz/FX/"
    readonly property color uiThemeColour: "#57dec7"
    readonly property color echoLHSColour: "#2BAAE2"
    readonly property color echoRHSColour: "#66B22E"
    readonly property string rotaryTrack: fxSourcePrefix + "DUV_Rotary_Track"
    readonly property string rotaryTrackSelected: fxSourcePrefix + "DUV_Rotary_Track_Selected"
    readonly property string rotaryPointer: fxSourcePrefix + "DUV_Rotary_Pointer"
    readonly property string rotaryPointerSelected: fxSourcePrefix + "DUV_Rotary_Pointer_Selected"

    readonly property real linkActive: spacesData.linkDriver ? spacesData.linkDriver.floatValue : 0
    property real linkRatio: 0.0
    property int linkSource: FxDUVSpaces.NONE
    property bool linkGuard: false

    readonly property var dampingLFImages: pictures(["FxDUVSpaces_Damping_LF_6", "FxDUVSpaces_Damping_LF_12"])
    readonly property var dampingHFImages: pictures(["FxDUVSpaces_Damping_HF_6", "FxDUVSpaces_Damping_HF_12", "FxDUVSpaces_Damping_HF"])
    readonly property var colourCutImages: pictures(["FxDUVSpaces_Colour_Boost", "FxDUVSpaces_Colour_Cut"])
    readonly property var colourHFImages: pictures(["FxDUVSpaces_Colour_HF_6", "FxDUVSpaces_Colour_HF_12", "FxDUVSpaces_Colour_HF"])
    readonly property var outputLFImages: pictures(["FxDUVSpaces_Output_LF_6", "FxDUVSpaces_Output_LF_12"])
    readonly property var outputHFImages: pictures(["FxDUVSpaces_Output_HF_6", "FxDUVSpaces_Output_HF_12", "FxDUVSpaces_Output_HF"])
    readonly property var dotImages: pictures(["FxDUVSpaces_Dots_1", "FxDUVSpaces_Dots_2", "FxDUVSpaces_Dots_3"])

    // The reflection model rows are not in the order of the parameter's values; the table is its own inverse.
    readonly property var indexLookupTable: [0, 1, 2, 3, 5, 4, 6, 7]
    readonly property int driverIndexOffset: 1

    readonly property var spaceModelDriver: slotDriver(55)
    readonly property var echoesModelDriver: slotDriver(56)
    readonly property var textureModelDriver: slotDriver(57)
    readonly property var eqModelDriver: slotDriver(58)
    readonly property var reflectionModelDriver: slotDriver(0)
    readonly property int spaceTypeCachedIndex: homeMenuRow(spaceModelDriver, spaceTypeModel.count)
    readonly property int echoesTypeCachedIndex: homeMenuRow(echoesModelDriver, echoesTypeModel.count)
    readonly property int textureTypeCachedIndex: homeMenuRow(textureModelDriver, textureTypeModel.count)
    readonly property int eqTypeCachedIndex: homeMenuRow(eqModelDriver, eqTypeModel.count)
    readonly property int reflectionTypeCachedIndex: reflectionRow(reflectionModelDriver)
    property bool quickSetupSpacesDirty: false
    property bool quickSetupEchoesDirty: false
    property bool quickSetupTextureDirty: false
    property bool quickSetupEQDirty: false

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }
    // The link is on from half the switch's travel up.
    function isLinkOn() {
        return Math.round(linkActive) !== 0;
    }
    function linkTranslatorsPresent() {
        return spacesData.widthDriver !== null && spacesData.lengthDriver !== null;
    }
    function getLinkRatio() {
        if (!linkTranslatorsPresent())
            return;
        const width = spacesData.widthDriver.floatValue;
        const length = spacesData.lengthDriver.floatValue;
        linkRatio = isLinkOn() && width !== 0 && length !== 0 ? length / width : 0;
    }
    function setWidth(value) {
        if (spacesData.widthDriver)
            spacesData.widthDriver.floatValue = clamp(value, 0, 1);
    }
    function setLength(value) {
        if (spacesData.lengthDriver)
            spacesData.lengthDriver.floatValue = clamp(value, 0, 1);
    }
    // Only the side under the user's finger drives the other; the ratio is the one taken when it was
    // pressed, or at its first move off zero, and the follower's clamping does not change it.
    function followLink(source) {
        if (!linkTranslatorsPresent() || !isLinkOn() || linkGuard || linkSource !== source)
            return;
        if (linkRatio === 0) {
            getLinkRatio();
            if (linkRatio === 0)
                return;
        }
        linkGuard = true;
        if (source === FxDUVSpaces.WIDTH)
            setLength(spacesData.widthDriver.floatValue * linkRatio);
        else
            setWidth(spacesData.lengthDriver.floatValue / linkRatio);
        linkGuard = false;
    }

    function pictures(names) {
        return names.map(name => fxSourcePrefix + name);
    }
    // Entry type - 1 of a picture list; no picture for a type the list lacks.
    function typePicture(images, type) {
        return type >= 1 && type <= images.length ? images[type - 1] : "";
    }

    function slotDriver(slot) {
        return holder ? holder.fxParamDriverList.get(slot) : null;
    }
    function signedValue(driver) {
        return unitsHelper.fxToSigned(driver.value);
    }
    // A type from the count upwards (or no driver) gives the count itself, which is no row.
    function homeMenuRow(driver, count) {
        return driver ? clamp(signedValue(driver), 0, count) : count;
    }
    function reflectionRow(driver) {
        if (!driver)
            return reflectionTypeModel.count;
        const position = signedValue(driver) - driverIndexOffset;
        return position >= indexLookupTable.length ? reflectionTypeModel.count : indexLookupTable[Math.max(0, position)];
    }
    function menuDiffers(drivers, table, row) {
        const values = table[row];
        if (!values)
            return false;
        return values.some((value, column) => drivers[column] && signedValue(drivers[column]) !== value);
    }
    function quickSetupSpaceValueChanged() {
        quickSetupSpacesDirty = menuDiffers(spacesData.quickSetupSpaceValueDrivers, spacesData.quickSetupSpaceDefaultValues, spaceTypeCachedIndex);
    }
    function quickSetupEchoesValueChanged() {
        quickSetupEchoesDirty = menuDiffers(spacesData.quickSetupEchoesValueDrivers, spacesData.quickSetupEchoesDefaultValues, echoesTypeCachedIndex);
    }
    function quickSetupTextureValueChanged() {
        quickSetupTextureDirty = menuDiffers(spacesData.quickSetupTextureValueDrivers, spacesData.quickSetupTextureDefaultValues, textureTypeCachedIndex);
    }
    function quickSetupEQValueChanged() {
        quickSetupEQDirty = menuDiffers(spacesData.quickSetupEQValueDrivers, spacesData.quickSetupEQDefaultValues, eqTypeCachedIndex);
    }
    // The type is written first, so that the values' own change notices already compare against it.
    function applyHomeMenu(typeDriver, index, writeValues, valueChanged) {
        if (typeDriver)
            typeDriver.value = unitsHelper.fxToOffset(index);
        writeValues(index);
        valueChanged();
    }
    function applyReflectionModel(index) {
        if (reflectionModelDriver && index >= 0 && index < indexLookupTable.length)
            reflectionModelDriver.value = unitsHelper.fxToOffset(indexLookupTable[index] + driverIndexOffset);
    }

    function buildValueLists() {
        spacesData.quickSetupSpaceValueDrivers = spacesData.rebuildDriverList(spacesData.quickSetupSpaceValueDriverIndexs);
        spacesData.quickSetupEchoesValueDrivers = spacesData.rebuildDriverList(spacesData.quickSetupEchoesValueDriverIndexs);
        spacesData.quickSetupTextureValueDrivers = spacesData.rebuildDriverList(spacesData.quickSetupTextureValueDriverIndexs);
        spacesData.quickSetupEQValueDrivers = spacesData.rebuildDriverList(spacesData.quickSetupEQValueDriverIndexs);
    }

    anchors.fill: parent

    Component.onCompleted: buildValueLists()

    FxDUVSpaces_Data {
        id: spacesData
    }

    ListModel {
        id: backgroundImageModel
        objectName: "backgroundImageModel"

        ListElement {
            imageSource: "FxDUVSpaces_Home_BG"
        }
        ListElement {
            imageSource: "FxDUVSpaces_Space_BG"
        }
        ListElement {
            imageSource: "FxDUVSpaces_Echoes_BG"
        }
        ListElement {
            imageSource: "FxDUVSpaces_Texture_BG"
        }
        ListElement {
            imageSource: "FxDUVSpaces_EQ_BG"
        }
    }
    ListModel {
        id: spaceTypeModel
        objectName: "spaceTypeModel"

        ListElement {
            buttonText: "Massive Space"
        }
        ListElement {
            buttonText: "XL Hall"
        }
        ListElement {
            buttonText: "Large Hall"
        }
        ListElement {
            buttonText: "Concert Hall"
        }
        ListElement {
            buttonText: "Vocal Hall"
        }
        ListElement {
            buttonText: "Small Hall"
        }
        ListElement {
            buttonText: "Large Club"
        }
        ListElement {
            buttonText: "Intimate Lounge"
        }
        ListElement {
            buttonText: "Small Room"
        }
    }
    ListModel {
        id: echoesTypeModel
        objectName: "echoesTypeModel"

        ListElement {
            buttonText: "Off"
        }
        ListElement {
            buttonText: "Dense"
        }
        ListElement {
            buttonText: "Live"
        }
        ListElement {
            buttonText: "Stage"
        }
        ListElement {
            buttonText: "Large Slap"
        }
    }
    ListModel {
        id: textureTypeModel
        objectName: "textureTypeModel"

        ListElement {
            buttonText: "Sparce"
        }
        ListElement {
            buttonText: "Neutral"
        }
        ListElement {
            buttonText: "Bloom"
        }
        ListElement {
            buttonText: "Thick"
        }
        ListElement {
            buttonText: "Reflective"
        }
    }
    ListModel {
        id: eqTypeModel
        objectName: "eqTypeModel"

        ListElement {
            buttonText: "Dark"
        }
        ListElement {
            buttonText: "Bright"
        }
        ListElement {
            buttonText: "Natural"
        }
        ListElement {
            buttonText: "Flat"
        }
    }
    ListModel {
        id: reflectionTypeModel
        objectName: "reflectionTypeModel"

        ListElement {
            buttonText: "Large Hall"
        }
        ListElement {
            buttonText: "Medium Hall"
        }
        ListElement {
            buttonText: "Small Hall"
        }
        ListElement {
            buttonText: "Room"
        }
        ListElement {
            buttonText: "Classic Large"
        }
        ListElement {
            buttonText: "Classic Medium"
        }
        ListElement {
            buttonText: "Classic Small"
        }
        ListElement {
            buttonText: "Classic Room"
        }
    }

    // The link follows its translators; both are made with the panel and go with it.
    Connections {
        target: spacesData.linkDriver
        function onFloatValueChanged() {
            root.getLinkRatio();
        }
    }
    Connections {
        target: spacesData.widthDriver
        function onFloatValueChanged() {
            root.followLink(FxDUVSpaces.WIDTH);
        }
    }
    Connections {
        target: spacesData.lengthDriver
        function onFloatValueChanged() {
            root.followLink(FxDUVSpaces.LENGTH);
        }
    }
    // The drivers outlive the panel: these connections go with it.
    ValueWatch {
        drivers: spacesData.quickSetupSpaceValueDrivers
        onDriverValueChanged: root.quickSetupSpaceValueChanged()
    }
    ValueWatch {
        drivers: spacesData.quickSetupEchoesValueDrivers
        onDriverValueChanged: root.quickSetupEchoesValueChanged()
    }
    ValueWatch {
        drivers: spacesData.quickSetupTextureValueDrivers
        onDriverValueChanged: root.quickSetupTextureValueChanged()
    }
    ValueWatch {
        drivers: spacesData.quickSetupEQValueDrivers
        onDriverValueChanged: root.quickSetupEQValueChanged()
    }

    // Nothing reaches what lies under the panel.
    MouseArea {
        objectName: "swallowMouseArea"
        anchors.fill: parent
    }
    MultiPointTouchArea {
        objectName: "swallowTouchArea"
        anchors.fill: parent
    }

    Image {
        id: background
        objectName: "background"
        anchors.fill: parent
        source: root.fxSourcePrefix + backgroundImageModel.get(root.clamp(root.pageCachedIndex, 0, backgroundImageModel.count - 1)).imageSource
    }

    // The pages' places, in page order; each shows its controls only while its page is chosen.
    PagePlace {
        id: homePage
        objectName: "homePage"
        page: 0

        QuickSetupSelector {
            objectName: "spaceSelector"
            x: 0.0370 * root.width
            popupTitle: "Space"
            menuModel: spaceTypeModel
            cachedIndex: root.spaceTypeCachedIndex
            dirty: root.quickSetupSpacesDirty
            onApplied: index => root.applyHomeMenu(root.spaceModelDriver, index, spacesData.setSpaceLibraryDefaultValues, root.quickSetupSpaceValueChanged)
        }
        QuickSetupSelector {
            objectName: "echoesSelector"
            x: 0.2238 * root.width
            popupTitle: "Echoes"
            menuModel: echoesTypeModel
            cachedIndex: root.echoesTypeCachedIndex
            dirty: root.quickSetupEchoesDirty
            onApplied: index => root.applyHomeMenu(root.echoesModelDriver, index, spacesData.setEchoesLibraryDefaultValues, root.quickSetupEchoesValueChanged)
        }
        QuickSetupSelector {
            objectName: "textureSelector"
            x: 0.4107 * root.width
            popupTitle: "Texture"
            menuModel: textureTypeModel
            cachedIndex: root.textureTypeCachedIndex
            dirty: root.quickSetupTextureDirty
            onApplied: index => root.applyHomeMenu(root.textureModelDriver, index, spacesData.setTextureLibraryDefaultValues, root.quickSetupTextureValueChanged)
        }
        QuickSetupSelector {
            objectName: "eqSelector"
            x: 0.5975 * root.width
            popupTitle: "EQ"
            menuModel: eqTypeModel
            cachedIndex: root.eqTypeCachedIndex
            dirty: root.quickSetupEQDirty
            onApplied: index => root.applyHomeMenu(root.eqModelDriver, index, spacesData.setEQLibraryDefaultValues, root.quickSetupEQValueChanged)
        }
        FxDUVSpaces_HomePage {
            panel: root
        }
    }
    PagePlace {
        id: spacePage
        objectName: "spacePage"
        page: 1

        QuickSetupSelector {
            objectName: "reflectionSelector"
            x: 0.0329 * root.width
            y: 0.3381 * root.height
            height: 0.0952 * root.height
            textWidth: 0.1581 * root.width
            width: 0.2012 * root.width
            popupTitle: "Reflection Model"
            menuModel: reflectionTypeModel
            cachedIndex: root.reflectionTypeCachedIndex
            onApplied: index => root.applyReflectionModel(index)
        }
        FxDUVSpaces_SpacePage {
            panel: root
            spacesData: spacesData
            onSizeRotaryPressed: isWidth => {
                root.linkSource = isWidth ? FxDUVSpaces.WIDTH : FxDUVSpaces.LENGTH;
                root.getLinkRatio();
            }
            onSizeRotaryReleased: root.linkSource = FxDUVSpaces.NONE
        }
    }
    PagePlace {
        id: echoesPage
        objectName: "echoesPage"
        page: 2

        FxDUVSpaces_EchoesPage {
            uiThemeColour: root.uiThemeColour
            echoLHSColour: root.echoLHSColour
            echoRHSColour: root.echoRHSColour
        }
    }
    PagePlace {
        id: texturePage
        objectName: "texturePage"
        page: 3

        FxDUVSpaces_TexturePage {
            panel: root
        }
    }
    PagePlace {
        id: eqPage
        objectName: "eqPage"
        page: 4

        FxDUVSpaces_EQPage {
            panel: root
        }
    }

    // Later tabs lie above earlier ones, so a press where two overlap picks the later.
    PageTab {
        objectName: "homeTab"
        x: 0.2136 * root.width
        width: 0.1684 * root.width
        page: 0
    }
    PageTab {
        objectName: "spaceTab"
        x: 0.3573 * root.width
        width: 0.1684 * root.width
        page: 1
    }
    PageTab {
        objectName: "echoesTab"
        x: 0.4907 * root.width
        page: 2
    }
    PageTab {
        objectName: "textureTab"
        x: 0.6522 * root.width
        page: 3
    }
    PageTab {
        objectName: "eqTab"
        x: 0.8193 * root.width
        page: 4
    }

    component PagePlace: Item {
        property int page: 0

        anchors.fill: parent
        visible: root.pageCachedIndex === page
    }

    component PageTab: MouseArea {
        property int page: 0

        y: 0.0143 * root.height
        width: 0.1897 * root.width
        height: 0.0905 * root.height
        onClicked: FxSessionPersistentData.spacesReverbSelectedPage = page
    }

    // Reports a value change of any of its drivers, once per place in the list.
    component ValueWatch: Instantiator {
        id: watch

        property var drivers: []

        signal driverValueChanged

        model: drivers
        delegate: Connections {
            required property var modelData

            target: modelData
            function onValueChanged() {
                watch.driverValueChanged();
            }
        }
    }

    // A quick-setup menu's box: its row's name (marked while a value has left the row) and the press
    // area, wider than the text so that it covers the picture's drop-down arrow, that opens its list.
    component QuickSetupSelector: MouseArea {
        id: selector

        property string popupTitle: ""
        property ListModel menuModel: null
        property int cachedIndex: 0
        property bool dirty: false
        property real textWidth: 0.1211 * root.width
        readonly property bool hasRow: menuModel !== null && cachedIndex >= 0 && cachedIndex < menuModel.count
        readonly property string shownText: hasRow ? menuModel.get(cachedIndex).buttonText + (dirty ? "*" : "") : ""

        signal applied(int index)

        y: 0.3571 * root.height
        width: 0.1643 * root.width
        height: 0.0476 * root.height
        enabled: parent.visible
        // Its Apply writes the program's slots: another unit or program closes it unanswered.
        onPressed: popupMgr.createPopup(popupComponent, {
                "kind": "spaceQuickSetup",
                "targets": [fxContainer.driverHolder]
            })

        Text {
            objectName: "selectorText"
            width: selector.textWidth
            height: selector.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.uiThemeColour
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.smallPixelSize
            opacity: selector.dirty ? 0.5 : 1.0
            text: selector.shownText
        }

        Component {
            id: popupComponent

            Item {
                objectName: selector.objectName.replace("Selector", "Popup")

                // The popup host's loader closes the popup; its type is the frame's, unknown here.
                // qmllint disable
                function closePopup() {
                    parent.closePopup();
                }

                // qmllint enable
                CommonPopup {
                    objectName: "commonPopup"
                    popupTitle: selector.popupTitle
                    routingModel: selector.menuModel
                    cachedIndex: selector.cachedIndex
                    confirmButtonText: "Apply"
                    permission: fxContainer.fxPermission
                    onApply: (type, index) => selector.applied(index)
                }
            }
        }
    }
}
