// The meter look of the application theme: a more opaque clip overlay and a grey 0 dB mark.
import QtQuick
import VODaz

SkinMeters {
    id: root

    clipOpacity: 0.8
    zeroIndicatorColor: "#C1C1C1"
}
