#pragma once

#include "create/DraftingFrame.h"
#include "document/EntityRecord.h"

// The centres of the circles of radius r that touch two elements: lines (taken as infinite, left and
// right seen from the first point towards the second), circles (arcs as their full circles) and
// points. Each solver appends its centres in a fixed order that callers rely on (the tangent circle
// offers them, the fillet takes them by position); the list must have room for the solver's most.
// Touching within the tolerances gives one centre where the solver says so.
using CentreCandidates = CandidateList<tgPoint>;

// The point at signed distance s1 from line 1 and s2 from line 2 (positive on the left), the lines
// taken as infinite; false for lines within GeomTolerance of parallel.
bool PointAtLineDistances(const LineGeom& l1, double s1, const LineGeom& l2, double s2, tgPoint& p);

// 0 or 4: right of both lines, left of both, right of 1 and left of 2, left of 1 and right of 2;
// none for parallel lines.
void CalcTanCentersLineLine(const LineGeom& l1, const LineGeom& l2, double r, CentreCandidates& centres);
// 0 to 8, two for each of: left of the line outside the circle, right outside, left inside (or around),
// right inside. On the left the centre further along the line comes first, on the right the other;
// touching gives none.
void CalcTanCentersLineCircle(const LineGeom& l, tgPoint c, double rc, double r, CentreCandidates& centres);
// 0 to 8, up to two for each of: outside both circles, inside (or around) both, inside 1 and outside
// 2, outside 1 and inside 2; of two, the one left of the way from circle 1 to circle 2 first. None for
// concentric circles.
void CalcTanCentersCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, double r,
                                CentreCandidates& centres);
// 0 to 2 on the point's side of the line; none for a point on the line or more than 2r from it.
void CalcTanCentersPointLine(tgPoint p, const LineGeom& l, double r, CentreCandidates& centres);
// 0 to 4 at distance r from the point; none for a point on the circle. A point at the centre shows the
// message 0x3016 and gives none.
void CalcTanCentersPointCircle(tgPoint p, tgPoint c, double rc, double r, CentreCandidates& centres);
// 0 or 2, the one left of the way from the first point to the second first; none for points 2r apart
// or more.
void CalcTanCentersPointPoint(tgPoint p1, tgPoint p2, double r, CentreCandidates& centres);
