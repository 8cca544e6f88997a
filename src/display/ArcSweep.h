#pragma once

// The axis directions that an arc's counter-clockwise sweep from start to end (radians) passes, as a
// set of the bits below. An angle's quadrant is 1 (0 to 90 deg) to 4; the sweep passes the directions
// between the start's and the end's quadrant. Within a single quadrant it passes all four when it
// turns more than half a circle, else none. A start of a full turn or more passes nothing, and so does
// an angle that is no number.
enum ArcDirection : unsigned {
    SweepsRight = 1, // 0 deg
    SweepsUp = 2,    // 90 deg
    SweepsLeft = 4,  // 180 deg
    SweepsDown = 8,  // 270 deg
};

unsigned ArcSweepDirections(double start, double end);
