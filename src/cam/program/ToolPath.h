#pragma once

#include <cstdint>

class CommandEngine;

// One tool-path segment of a machining stage. Geometry by kind: moves and lines from (X1, Y1) to
// (X2, Y2); arcs about (X1, Y1) with radius X2 from angle Y2 to P5 (radians, counter-clockwise);
// circles about (X1, Y1) with radius X2; the tool radius of the kinds with a tool in P6, of the bands
// in P5.
struct tgClData {
    int16_t Kind = 0;
    int16_t Color = 0; // pen code
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, P5 = 0, P6 = 0;
};

enum TClKind : int16_t {
    clRapid = 0,
    clFeed = 1,
    clCwArc = 2,
    clCcwArc = 3,
    clPlainLine = 11,
    clCirclePass = 20,
    clCircle30 = 30,
    clToolCircle = 100,
    clFeedWithTool = 101,
    clCwArcWithTool = 102,
    clCcwArcWithTool = 103,
    clDashedBand = 1000,
    clSolidBand = 1001,
};

// Appends the segment to the last stage's path and draws it at once.
void AddPathSeg(CommandEngine& form, int kind, int pen, double x1, double y1, double x2, double y2, double p5,
                double p6);
// The line and a closed arrowhead at its end, half the page's dimension arrow in size, in the current
// pen; whether any part of the line was visible.
bool DrawPathLine(CommandEngine& form, double x1, double y1, double x2, double y2);
// The arc counter-clockwise from a1 to a2 with an arrowhead at a1 pointing clockwise (arrowAtStart) or
// at a2 pointing counter-clockwise.
void DrawPathArc(CommandEngine& form, double cx, double cy, double r, double a1, double a2,
                 bool arrowAtStart);
// The band a tool of radius r sweeps from the first point to the second: the arrowed centre line, the
// tool circles at both ends and the two side lines; nothing for points closer than 0.00005.
void DrawToolBand(CommandEngine& form, double x1, double y1, double x2, double y2, double r);
// Every segment of the stage, in its own pen or all in pcHit.
void DrawStagePath(CommandEngine& form, int stage, bool highlight);
// The paths of the listed stages in list order, the selected stage highlighted.
void DrawAllStages(CommandEngine& form, int selected);
// The mouse mill's rubber band: a tool band from the start the flag 1 call stored to (x, y).
void MouseMillPreview(CommandEngine& form, double x, double y, uint8_t flags);
