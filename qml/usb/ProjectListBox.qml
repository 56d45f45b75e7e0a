// The list box of the drive's files: the list box over a menu's items with a palette of its own (the
// chosen row in gold, the others black in a grey frame), rows that may all be kept enabled, and nothing
// chosen after a new model, which shows from its top.
import QtQuick
import VODaz

KXListBox {
    id: root

    // Every row may be chosen, whatever its entry says.
    property bool alwaysEnabled: false
    property color highlightColour: "gold"
    property color itemColour: "black"
    property color borderColour: "grey"

    function doEnable(enabled, ignore) {
        return alwaysEnabled || ignore || enabled;
    }
    function frameColour(highlighted) {
        return highlighted ? highlightColour : borderColour;
    }
    function bodyColour(highlighted, entryEnabled) {
        if (highlighted)
            return highlightColour;
        return entryEnabled ? itemColour : disabledCellColor;
    }
    function textColour(highlighted, entryEnabled) {
        if (!entryEnabled)
            return disabledTextColor;
        return highlighted ? "black" : "white";
    }
    function resetSelection() {
        currentIndex = -1;
        listView.positionViewAtBeginning();
        currentIndexChanged();
    }
}
