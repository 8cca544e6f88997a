#pragma once

class CommandEngine;

// The circle of circle machining: its centre, and the radius the tool centre runs on (the offset
// radius without compensation, the circle's own with it).
struct tgMillCircle {
    double CX = 0, CY = 0, R = 0;
};
extern tgMillCircle MillCircle;

// Writes one contour machining stage into the last stage, in Z levels: from the start point P down,
// in to C, once round the tool-centre path and back out to P. The path is the working contour,
// already offset and ordered so that it starts and ends at C, or with `circle` the full circle
// MillCircle through C. The entry and exit follow the CAM tab's lead buttons: straight, or along an
// arc that meets the path square to the line P–C. StageName is set and the tool stands at P.
void MakeContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle);
// The same along the drawn contour or circle itself, leaving the tool radius to the machine: the
// entry switches cutter compensation on (G41 or G42 with the D word), the exit off (G40).
void MakeCompContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle);
