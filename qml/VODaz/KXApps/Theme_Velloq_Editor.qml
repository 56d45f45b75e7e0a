// The Classic theme under the editor's name.
import QtQuick

Theme_Velloq_Base {
    id: root

    themeName: "KX Editor"
}
