// An on/off switch drawn with two pictures; a release inside writes the opposite of its state.
import QtQuick
import VODaz

Item {
    id: root

    property var driver: defaultDriver
    property bool enableExternalControl: false
    property bool externalValue: false
    property string onImageUrl: ""
    property string offImageUrl: ""
    property var onImageDesc: ({
            "url": onImageUrl,
            "width": 256,
            "height": 256
        })
    property var offImageDesc: ({
            "url": offImageUrl,
            "width": 256,
            "height": 256
        })
    property alias mouseArea: mouseArea
    readonly property bool buttonOn: (state === "on" && !enableExternalControl) || (enableExternalControl && externalValue)

    signal click

    state: driver && driver.value ? "on" : "off"

    QtObject {
        id: defaultDriver
        property bool value: false
    }

    VectorImage {
        anchors.fill: parent
        source: root.onImageDesc.url
        imageWidth: root.onImageDesc.width
        imageHeight: root.onImageDesc.height
        fillMode: Image.PreserveAspectFit
        visible: root.buttonOn && String(root.onImageDesc.url) !== ""
    }
    VectorImage {
        anchors.fill: parent
        source: root.offImageDesc.url
        imageWidth: root.offImageDesc.width
        imageHeight: root.offImageDesc.height
        fillMode: Image.PreserveAspectFit
        visible: !root.buttonOn && String(root.offImageDesc.url) !== ""
    }

    MouseArea {
        id: mouseArea
        anchors.centerIn: parent
        height: root.height
        width: 1.923 * root.width
        onReleased: {
            if (!containsMouse)
                return;
            root.click();
            root.driver.value = root.state !== "on";
        }
    }
}
