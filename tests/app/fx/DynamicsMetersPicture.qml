// A picture of the dynamics band meters at the levels their tests check, with stand-in meter and
// threshold drivers: boost and cut bars (empty, half, full), multiband track meters (-68, -34 and 0 dB,
// threshold 0 dB) and dynamic EQ track meters (0 dB with thresholds +20 dB and -53 dB).
import QtQuick
import VODaz.FX

Rectangle {
    id: picture

    width: 1000
    height: 600
    color: "#202020"

    component Reading: QtObject {
        property int gain: -32767
        property int value: 32768
    }

    Column {
        x: 20
        y: 20
        spacing: 20

        Repeater {
            model: [-4608, -2688, -768]
            delegate: FxDynamicEqMeter {
                required property int modelData
                width: 200
                height: 20
                meterMinDb: 0
                meterMaxDb: 15
                backgroundColor: "#500500"
                meterColor: "#FF0000"
                driver: Reading {
                    gain: modelData
                }
            }
        }
        Repeater {
            model: [-4608, -6509, -8410]
            delegate: FxDynamicEqMeter {
                required property int modelData
                width: 200
                height: 20
                rotation: 180
                meterMinDb: -0.15
                meterMaxDb: -15
                backgroundColor: "#005500"
                meterColor: "#00FF00"
                driver: Reading {
                    gain: modelData
                }
            }
        }
    }
    Row {
        x: 260
        y: 20

        Repeater {
            model: [-17408, -8704, 0]
            delegate: FxDynamicEqTrackMeter {
                required property int modelData
                width: 120
                height: 500
                meterMinDb: -50
                meterMaxDb: 18
                driver: Reading {
                    gain: modelData
                }
                markerDriver: Reading {
                    value: 32768
                }
            }
        }
        Repeater {
            model: [33088, 31920]
            delegate: FxDynamicEqTrackMeter {
                required property int modelData
                width: 120
                height: 500
                meterMinDb: -53
                meterMaxDb: 20
                driver: Reading {
                    gain: 0
                }
                markerDriver: Reading {
                    value: modelData
                }
            }
        }
        FxDynamicEqTrackMeter {
            width: 120
            height: 500
        }
    }
}
