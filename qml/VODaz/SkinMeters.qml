// The look of meters: the clip overlay's opacity and the 0 dB mark's colour.
import QtQuick

Item {
    id: root

    property real clipOpacity: 0.7
    property color zeroIndicatorColor: "white"
}
