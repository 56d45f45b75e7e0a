// The working folder chooser: the folder dialog, then the checks of the chosen folder, with the offers to
// give it the working layout (moving shows of the older layout into it) or to take its parent instead.
import QtQuick
import QtQuick.Dialogs
import ConnectionInterfaceSingleton

Item {
    id: root

    property string fileMode: "setFolder"
    property bool showDialog: false
    property url folder: workingFSManager.workingDirIsValid ? workingFSManager.workingDirUrl : ConnectionInterface.fileIO.homeFolderUrl
    property url selectedPath
    readonly property var workingFSManager: ConnectionInterface.workingFSManager
    readonly property var fileIO: ConnectionInterface.fileIO
    readonly property alias folderDialog: folderDialog

    signal acceptedSignal

    // The dialog's accept: the folder the user chose.
    function folderChosen(url) {
        showDialog = false;
        if (fileMode !== "setFolder") {
            console.warn("Unexpected fileMode", fileMode);
            return;
        }
        selectedPath = url;
        if (workingFSManager.isValidWorkingDirectory(selectedPath)) {
            workingFSManager.workingDirUrl = selectedPath;
            acceptedSignal();
            return;
        }
        // The shows folder of a working folder was chosen instead of the working folder itself.
        const parentFolder = fileIO.compareDirectoryName(selectedPath, "KXP-SHW") ? fileIO.getParentDirectory(selectedPath) : "";
        if (String(parentFolder) !== "" && workingFSManager.isValidWorkingDirectory(parentFolder))
            askParent(parentFolder);
        else
            askCreate();
    }
    function canceled() {
        showDialog = false;
        console.log("Canceled");
    }
    function askCreate() {
        mainWindow.showQuestion({
                "kind": "folderQuestion"
            }, "Selected folder has incorrect layout", "Create Working Directory structure?", right => {
                if (right)
                    root.createLayout();
            }, ["No", "Yes"]);
    }
    function createLayout() {
        workingFSManager.createValidWorkingDirectory(selectedPath);
        workingFSManager.workingDirUrl = selectedPath;
        // Shows of the older layout lie directly in the chosen folder; -1 when any copy failed to compare.
        if (workingFSManager.copyShowsToShowsDirectory(selectedPath) > 0)
            askRemove();
        else
            acceptedSignal();
    }
    function askRemove() {
        mainWindow.showQuestion({
                "kind": "folderQuestion"
            }, "All Shows successfully copied to new working directory", "Remove originals?", right => {
                if (right)
                    root.workingFSManager.removeOriginalShows(root.selectedPath);
                root.acceptedSignal();
            }, ["No", "Yes"]);
    }
    function askParent(parentFolder) {
        mainWindow.showQuestion({
                "kind": "folderQuestion"
            }, "Use Parent Directory?", "A valid structure was found in the parent directory", right => {
                if (!right) {
                    root.askCreate();
                    return;
                }
                root.workingFSManager.workingDirUrl = parentFolder;
                root.acceptedSignal();
            }, ["No", "Yes"]);
    }

    onShowDialogChanged: {
        if (showDialog)
            folderDialog.open();
        else
            folderDialog.close();
    }

    FolderDialog {
        id: folderDialog
        title: "Choose working folder"
        currentFolder: root.folder
        onAccepted: root.folderChosen(selectedFolder)
        onRejected: root.canceled()
    }
}
