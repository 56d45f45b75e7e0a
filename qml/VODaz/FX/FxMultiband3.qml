// The 3-band compressor's panel: two crossovers that keep a factor of 2.414 between them, pushing the
// other one along up to its limit.
import QtQuick

FxMultibandPanel {
    id: fxMultiband3
    objectName: "fxMultiband3"

    readonly property int constFreq0Max: 50058
    readonly property int constFreq1Min: 16557
    readonly property int constFreq1Max: 55921

    // Crossover 0 moves: crossover 1 is pushed up to its limit, and crossover 0 held back below it.
    function setBand0Freq(pU16freq0, pU16freq1) {
        const f0 = u16ToFreq(pU16freq0);
        const f1 = u16ToFreq(pU16freq1);
        let d0 = f0;
        if (constMBC_HIGHER_FREQ_BARRIER * f0 > f1) {
            const d1 = Math.min(constMBC_HIGHER_FREQ_BARRIER * f0, u16ToFreq(constFreq1Max));
            if (d0 > constMBC_LOWER_FREQ_BARRIER * d1)
                d0 = constMBC_LOWER_FREQ_BARRIER * d1;
            if (d1 !== f1)
                writeCrossover(1, d1);
        }
        writeCrossover(0, d0);
    }
    // Crossover 1 moves: crossover 0 is pushed down to its limit, and crossover 1 held back above it.
    function setBand1Freq(pU16freq0, pU16freq1) {
        const f0 = u16ToFreq(pU16freq0);
        const f1 = u16ToFreq(pU16freq1);
        let d1 = f1;
        if (constMBC_LOWER_FREQ_BARRIER * f1 < f0) {
            const d0 = Math.max(constMBC_LOWER_FREQ_BARRIER * f1, u16ToFreq(constFreq0Min));
            if (d1 < constMBC_HIGHER_FREQ_BARRIER * d0)
                d1 = constMBC_HIGHER_FREQ_BARRIER * d0;
            if (d0 !== f0)
                writeCrossover(0, d0);
        }
        writeCrossover(1, d1);
    }

    bandCount: 3
    backgroundSource: "qrc:/VODaz/FX/FXMultiband3_Background"
    nextArrowSource: "qrc:/VODaz/FX/FXMultiband3_ArrowRight"
    masterTrimX: 0.8778
    crossoverWidth: 0.0862
    crossovers: [{
            "name": "lfmfFreq",
            "x": 0.3506,
            "min": constFreq0Min,
            "max": constFreq0Max
        }, {
            "name": "mfhfFreq",
            "x": 0.5259,
            "min": constFreq1Min,
            "max": constFreq1Max
        }]
    graphColors: [Qt.rgba(1, 0, 1, 0.5), Qt.rgba(0, 1, 1, 0.5), Qt.rgba(1, 0, 0, 0.5)]
    // The fourth row only fills the second half of page 1.
    panelConfig: [{
            "name": "LF",
            "color": "#C30095",
            "borderColor": "#ff00ff",
            "enabled": true,
            "inDriver": 4,
            "threshDriver": 0,
            "gainDriver": 8,
            "ratioDriver": 12,
            "attackDriver": 28,
            "releaseDriver": 32
        }, {
            "name": "MF",
            "color": "#00cebd",
            "borderColor": "#00ffff",
            "enabled": true,
            "inDriver": 5,
            "threshDriver": 1,
            "gainDriver": 9,
            "ratioDriver": 13,
            "attackDriver": 29,
            "releaseDriver": 33
        }, {
            "name": "HF",
            "color": "#9c0000",
            "borderColor": "#ff0000",
            "enabled": true,
            "inDriver": 6,
            "threshDriver": 2,
            "gainDriver": 10,
            "ratioDriver": 14,
            "attackDriver": 30,
            "releaseDriver": 34
        }, {
            "name": "HF",
            "color": "#9c0000",
            "borderColor": "#ff0000",
            "enabled": false,
            "inDriver": 7,
            "threshDriver": 3,
            "gainDriver": 11,
            "ratioDriver": 15,
            "attackDriver": 31,
            "releaseDriver": 35
        }]
}
