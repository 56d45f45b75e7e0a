// A stand-in 2D context that records what a canvas's paint function draws, and readers of the record:
// the stroked and filled paths with their points and arcs, and the texts.
.pragma library

function create() {
    return {
        ops: [],
        fillStyle: null,
        strokeStyle: null,
        lineWidth: 1,
        font: "",
        textAlign: "start",
        textBaseline: "alphabetic",
        save() {},
        restore() {},
        clearRect(x, y, w, h) { this.ops.push({op: "clear", x, y, w, h}); },
        beginPath() { this.ops.push({op: "begin"}); },
        moveTo(x, y) { this.ops.push({op: "move", x, y}); },
        lineTo(x, y) { this.ops.push({op: "line", x, y}); },
        arc(x, y, radius, from, to) { this.ops.push({op: "arc", x, y, radius, from, to}); },
        closePath() { this.ops.push({op: "close"}); },
        stroke() { this.ops.push({op: "stroke", style: this.strokeStyle, width: this.lineWidth}); },
        fill() { this.ops.push({op: "fill", style: this.fillStyle}); },
        fillText(text, x, y) {
            this.ops.push({op: "text", text, x, y, style: this.fillStyle, align: this.textAlign,
                           baseline: this.textBaseline, font: this.font});
        },
        createLinearGradient(x0, y0, x1, y1) {
            return {x0, y0, x1, y1, stops: [], addColorStop(p, c) { this.stops.push({p, c}); }};
        }
    };
}

// Every stroke and fill in order: {op, style, width, points (moves and lines), arcs} of the path then.
function paths(ops) {
    const result = [];
    let points = [];
    let arcs = [];
    for (const o of ops) {
        if (o.op === "begin") {
            points = [];
            arcs = [];
        } else if (o.op === "move" || o.op === "line") {
            points.push({x: o.x, y: o.y, move: o.op === "move"});
        } else if (o.op === "arc") {
            arcs.push(o);
        } else if (o.op === "stroke" || o.op === "fill") {
            result.push({op: o.op, style: o.style, width: o.width, points: points.slice(), arcs: arcs.slice()});
        }
    }
    return result;
}

function texts(ops) {
    return ops.filter(o => o.op === "text");
}
