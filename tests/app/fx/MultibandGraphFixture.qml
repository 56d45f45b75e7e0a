// The multiband graph as the compressor panels place it: one band per band of the layout, each on the
// selected unit's multiband holder, in the panels' band colours.
import QtQuick
import VODaz
import VODaz.FX

FxMultiband_GraphView {
    id: graph

    property bool threeBand: false

    width: 1160
    height: 400
    type: threeBand ? MBCBackEnd.THREE_BAND : MBCBackEnd.FOUR_BAND
    bandList: threeBand ? [band0, band1, band2] : [band0, band1, band2, band3]

    MBCQmlBand {
        id: band0
        bandIndex: 0
        driverHolder: graph.driver
        bandColor: Qt.rgba(1, 0, 1, 0.5)
    }
    MBCQmlBand {
        id: band1
        bandIndex: 1
        driverHolder: graph.driver
        bandColor: Qt.rgba(0, 1, 1, 0.5)
    }
    MBCQmlBand {
        id: band2
        bandIndex: 2
        driverHolder: graph.driver
        bandColor: graph.threeBand ? Qt.rgba(1, 0, 0, 0.5) : Qt.rgba(0, 0.5, 1, 0.5)
    }
    MBCQmlBand {
        id: band3
        bandIndex: 3
        driverHolder: graph.driver
        bandColor: Qt.rgba(1, 0, 0, 0.5)
    }
}
