import QtQuick

Item {
    objectName: "made"
}
