#pragma once

#include "create/DraftingFrame.h"
#include "document/EntityRecord.h"

// The candidate lines of the tangent-line command.
using SegmentCandidates = CandidateList<LineGeom>;

// Appends the tangents from p to the circle (centre c, radius r), each from p to its tangent point:
// two from outside, none from inside or from the centre, and from a point on the circle (within
// 0.00005 on the squared lengths) the tangent at p, about 200 long and centred on p.
void CalcTangentsPointCircle(tgPoint p, tgPoint c, double r, SegmentCandidates& list);
// Appends the common tangent of two circles for one sign pairing of the radii, from the first circle
// to the second: radii of the same sign give an outer tangent, of opposite signs an inner one. Nothing
// for concentric circles or a pairing without tangent.
void CalcTangentCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, SegmentCandidates& list);
