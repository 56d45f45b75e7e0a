// The common block of the application's themes: the title-bar skin, the selection indicators and the
// rename dialog's look.
import QtQuick
import VODaz

Theme_Common {
    id: root

    renamePopupDialogSkin: SkinRenamePopupDialog_Base {
    }

    property SkinTitleBar titleBarSkin: SkinTitleBar {
    }
    property bool useSelectionCanvas: true
    property real dragChannelRadius: buttonRadius
}
