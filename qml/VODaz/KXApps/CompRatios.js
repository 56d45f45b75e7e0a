// The compressor's ratios, one per ratio index 0 to 40, as the Peak and RMS models step through them.
.pragma library

var ratios = [1.0, 1.025, 1.05, 1.075, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.25, 2.5,
    2.75, 3.0, 3.25, 3.5, 3.75, 4.0, 4.25, 4.5, 4.75, 5.0, 5.25, 5.5, 5.75, 6.0, 7.0, 8.0, 10.0, 12.0, 16.0, 20.0,
    40.0, 60.0];
