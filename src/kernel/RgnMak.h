#pragma once

#include "kernel/Edg.h"

// Machining regions from loose curves: the curves are chained into closed contours, counter-clockwise
// outer contours and clockwise holes, and islands (grown by the distance) are cut out of them. The
// caller's curves are never consumed: the set-up works on copies. Every out list must exist.

// The results of the set-up.
enum RgnRes : int {
    RgnNone = -1,    // no closed contour formed
    RgnFailed = 0,   // memory ran out, or an island could not be cut out
    RgnOk = 1,       //
    RgnLeftOver = 2, // success, while some curves closed no contour (CreRgnIsl only)
};

// Regions of the curves minus the islands (each grown by |d|), appended to out. The mark names the role
// every edge of the regions gets: 0 none (as chained), 1 boundary, 2 island.
int CreRgnOpt(const Lst* curves, const Lst* islands, double d, double tol, int mark, Lst* out);
int CreRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out);
int CreBndRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out);
int CreIslRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out);
// Regions of boundary and island curves chained together, so that one contour may mix both roles; the
// island parts are grown by the grow distance (joined back by half circles with the option set), then
// the second islands are cut out as CreRgnOpt does.
int CreRgnIsl(const Lst* bnd, const Lst* isl, double grow, unsigned char growOpt, const Lst* isl2, double d,
              double tol, Lst* out);
// Every region minus the islands grown by |d|, appended to out; without islands the regions move to out.
int SubRgnIsl(Lst* regions, const Lst* islands, double d, double tol, Lst* out);
// The same for contours: the outer contour of every resulting region goes to out; of an open contour its
// pieces outside the grown islands.
int SubRgnIslCtr(Lst* contours, const Lst* islands, double d, double tol, Lst* out);
// Regions (outRgn) or contours (outCtr, open chains kept, each turned to start nearer the point) of the
// curves minus the grown islands; a null output is not made.
int CreRgnCtr(const Lst* curves, const Lst* islands, double d, const Pnt* start, double tol, Lst* outRgn,
              Lst* outCtr);
