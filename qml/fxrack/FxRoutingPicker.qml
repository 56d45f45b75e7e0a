// One source picker of an FX unit's back panel: shown only while its model offers rows and one of them is
// chosen, so that an empty or unselected model takes no room.
import QtQuick
import VODaz
import GuiSettingsSingleton

PickerList {
    id: root

    readonly property bool hasChoice: !!menuModel && !!model && model.count > 0 && currentIndex !== -1

    visible: hasChoice
    itemHeight: height / 3
    font: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
}
