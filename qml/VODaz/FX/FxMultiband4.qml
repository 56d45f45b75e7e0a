// The 4-band compressor's panel: three crossovers that keep a factor of 2.414 between neighbours; a moved
// crossover pushes the ones in its way along up to their limits, the farthest written first.
import QtQuick

FxMultibandPanel {
    id: fxMultiband4
    objectName: "fxMultiband4"

    readonly property int constFreq0Max: 44195
    readonly property int constFreq1Min: 16557
    readonly property int constFreq1Max: 50058
    readonly property int constFreq2Min: 22416
    readonly property int constFreq2Max: 55921

    function setBand0Freq(pU16freq0, pU16freq1, pU16freq2) {
        const low = constMBC_LOWER_FREQ_BARRIER;
        const high = constMBC_HIGHER_FREQ_BARRIER;
        const f0 = u16ToFreq(pU16freq0);
        const f1 = u16ToFreq(pU16freq1);
        const f2 = u16ToFreq(pU16freq2);
        let d0 = f0;
        if (high * f0 > f1) {
            let d1 = Math.min(high * f0, u16ToFreq(constFreq1Max));
            if (high * d1 > f2) {
                const d2 = Math.min(high * d1, u16ToFreq(constFreq2Max));
                if (d1 > low * d2)
                    d1 = low * d2;
                if (d2 !== f2)
                    writeCrossover(2, d2);
            }
            if (d0 > low * d1)
                d0 = low * d1;
            if (d1 !== f1)
                writeCrossover(1, d1);
        }
        writeCrossover(0, d0);
    }
    // Only when the lower neighbour is not in the way is the upper one looked at.
    function setBand1Freq(pU16freq0, pU16freq1, pU16freq2) {
        const low = constMBC_LOWER_FREQ_BARRIER;
        const high = constMBC_HIGHER_FREQ_BARRIER;
        const f0 = u16ToFreq(pU16freq0);
        const f1 = u16ToFreq(pU16freq1);
        const f2 = u16ToFreq(pU16freq2);
        let d1 = f1;
        if (low * f1 < f0) {
            const d0 = Math.max(low * f1, u16ToFreq(constFreq0Min));
            if (d1 < high * d0)
                d1 = high * d0;
            if (d0 !== f0)
                writeCrossover(0, d0);
        } else if (high * f1 > f2) {
            const d2 = Math.min(high * f1, u16ToFreq(constFreq2Max));
            if (d1 > low * d2)
                d1 = low * d2;
            if (d2 !== f2)
                writeCrossover(2, d2);
        }
        writeCrossover(1, d1);
    }
    function setBand2Freq(pU16freq0, pU16freq1, pU16freq2) {
        const low = constMBC_LOWER_FREQ_BARRIER;
        const high = constMBC_HIGHER_FREQ_BARRIER;
        const f0 = u16ToFreq(pU16freq0);
        const f1 = u16ToFreq(pU16freq1);
        const f2 = u16ToFreq(pU16freq2);
        let d2 = f2;
        if (low * f2 < f1) {
            let d1 = Math.max(low * f2, u16ToFreq(constFreq1Min));
            if (low * d1 < f0) {
                const d0 = Math.max(low * d1, u16ToFreq(constFreq0Min));
                if (d1 < high * d0)
                    d1 = high * d0;
                if (d0 !== f0)
                    writeCrossover(0, d0);
            }
            if (d2 < high * d1)
                d2 = high * d1;
            if (d1 !== f1)
                writeCrossover(1, d1);
        }
        writeCrossover(2, d2);
    }

    bandCount: 4
    backgroundSource: "qrc:/VODaz/FX/FXMultiband4_Background"
    nextArrowSource: "qrc:/VODaz/FX/FXMultiband4_ArrowRight"
    masterTrimX: 0.8748
    crossoverWidth: 0.0934
    crossovers: [{
            "name": "lflmFreq",
            "x": 0.2672,
            "min": constFreq0Min,
            "max": constFreq0Max
        }, {
            "name": "lmhmFreq",
            "x": 0.4411,
            "min": constFreq1Min,
            "max": constFreq1Max
        }, {
            "name": "hmhfFreq",
            "x": 0.6178,
            "min": constFreq2Min,
            "max": constFreq2Max
        }]
    graphColors: [Qt.rgba(1, 0, 1, 0.5), Qt.rgba(0, 1, 1, 0.5), Qt.rgba(0, 0.5, 1, 0.5), Qt.rgba(1, 0, 0, 0.5)]
    panelConfig: [{
            "name": "LF",
            "color": "#C30095",
            "borderColor": "#ff00ff",
            "inDriver": 4,
            "threshDriver": 0,
            "gainDriver": 8,
            "ratioDriver": 12,
            "attackDriver": 28,
            "releaseDriver": 32
        }, {
            "name": "LM",
            "color": "#00cebd",
            "borderColor": "#00ffff",
            "inDriver": 5,
            "threshDriver": 1,
            "gainDriver": 9,
            "ratioDriver": 13,
            "attackDriver": 29,
            "releaseDriver": 33
        }, {
            "name": "HM",
            "color": "#00006d",
            "borderColor": "#0000b3",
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
            "inDriver": 7,
            "threshDriver": 3,
            "gainDriver": 11,
            "ratioDriver": 15,
            "attackDriver": 31,
            "releaseDriver": 35
        }]
}
