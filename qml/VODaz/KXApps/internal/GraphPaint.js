// Drawing pieces that the graphs share on a 2D canvas context: lines and the rings of drag handles.
.pragma library

// Black at a third: the ring that lifts a handle off the curve behind it.
var SHADOW = "rgba(0, 0, 0, 0.33)";

function line(ctx, x1, y1, x2, y2, colour) {
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.strokeStyle = colour;
    ctx.stroke();
}

// A stroked circle, or the arc between two screen angles (radians, clockwise from the right).
function ring(ctx, x, y, radius, width, colour, from, to) {
    ctx.beginPath();
    ctx.arc(x, y, radius, from === undefined ? 0 : from, to === undefined ? 2 * Math.PI : to, false);
    ctx.lineWidth = width;
    ctx.strokeStyle = colour;
    ctx.stroke();
}

// A ring with its inside filled.
function disc(ctx, x, y, radius, width, colour, fill) {
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, 2 * Math.PI, false);
    ctx.fillStyle = fill;
    ctx.fill();
    ctx.lineWidth = width;
    ctx.strokeStyle = colour;
    ctx.stroke();
}
