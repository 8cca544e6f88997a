#pragma once

#include "create/DraftingFrame.h"
#include "display/EntityView.h"
#include "document/EntityRecord.h"

#include <cstdint>

class CommandEngine;

// What the circle and arc commands share: the least radius, the remembered radius and the radius step,
// new circles and arcs in the current attributes, and the steps through three points.

// A circle or arc a command creates or changes needs at least this radius; a smaller one beeps and the
// step stays.
inline constexpr double MinRadius = 0.01;

// The radius the circle, tangent-circle, two-point-arc and radius-change commands share: the last one
// any of them was given, offered again on their repeat button. 5 at program start.
inline double SharedRadius = 5.0;

// The radius step of a circle about centre, which becomes SharedRadius at once: a typed number (its
// absolute value), the distance to a snapped or free point, or by a picked element: the distance to a
// point, symbol or ellipse, to a line taken as infinite, or, for a circle or arc, the radius of the
// circle touching it from inside when the centre lies within it, else of the touching circle (outside
// or around it) whose size is nearer to the click's distance (outside on a tie). False, after a beep,
// for any other event.
bool TakeRadius(CommandEngine& form, int event, tgPoint centre);

// A circle or an arc (counter-clockwise from start to end, radians) in the current colour, line type
// and width, drawn at once; -1 when the document has no room for it.
int AddCommandCircle(CommandEngine& form, tgPoint centre, double r);
int AddCommandArc(CommandEngine& form, tgPoint centre, double r, double start, double end);

// Circles a command offers to choose from.
struct TouchingCircle {
    tgPoint C;
    double R = 0;
};
using TouchingCircles = CandidateList<TouchingCircle>;
// Shows the circles as candidate marks and waits for the click that chooses one.
void OfferCircles(CommandEngine& form, const TouchingCircles& circles, int promptId);
// The step that chooses: a click takes the marks away, adds the circle nearest to it (the earlier of
// equally near ones), journalled, and starts the command again; any other event beeps.
void ChooseCircle(CommandEngine& form, int event, TouchingCircles& circles);

// The first two points of a circle or arc through three points, kept between the steps.
struct ThroughPoints {
    tgPoint P1, P2;
};
// The band that follows the cursor through the first two points.
using ThroughBand = void (EntityView::*)(double x, double y, uint8_t flags);
// Creates the figure for the third point p3 on the circle (c, r) through all three.
using MakeThroughThree = void (*)(CommandEngine& form, const ThroughPoints& through, tgPoint p3, tgPoint c,
                                  double r);

// The steps of a circle or arc through three points, with the prompts and the message counted from the
// command's hint id: the first point starts the band, a second one apart from it shows the figure
// through both and the cursor (a nearer one beeps), and the third hands the circle through all three
// to make, or shows the message hint + 4 when the points lie on one line. Then the command starts again.
void ThroughThreePointSteps(CommandEngine& form, int event, int hintId, ThroughBand band,
                            ThroughPoints& through, MakeThroughThree make);
