// Needle scales of the rack fronts' moving-coil meters, written as a start level and segments: each
// segment runs in n equal steps from the level before it to its own. A threshold is the level in 1/256 dB,
// rounded down, in offset binary.
.pragma library

// segments: [[level, steps], ...]; the result has 1 + the sum of the steps thresholds, ascending.
function fromSegments(start, segments) {
    const levels = [start];
    let previous = start;
    for (const [level, steps] of segments) {
        for (let i = 1; i < steps; ++i)
            levels.push(previous + (level - previous) * i / steps);
        levels.push(level);
        previous = level;
    }
    // The small allowance keeps a step that lands on a whole 1/256 dB from losing it to rounding.
    return levels.map(level => Math.floor(level * 256 + 1e-9) + 0x8000);
}

// Replaces a list model's rows by the thresholds, one "threshold" role a row, as the meter reads them.
function fill(model, thresholds) {
    model.clear();
    for (const threshold of thresholds)
        model.append({
                "threshold": threshold
            });
}
