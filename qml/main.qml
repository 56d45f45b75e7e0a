// The application's root document: a placeholder main window until the shell screens exist.
import QtQuick
import QtQuick.Window

Window {
    visible: true
    width: 1024
    height: 708
    title: "KX+ Velloq"
    color: "#202020"
}
