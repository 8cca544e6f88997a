#pragma once

#include "create/DraftingFrame.h"
#include "document/EntityRecord.h"

// Where two elements meet and what their corner offers the edge, chamfer and fillet commands. Lines are
// taken as infinite lines, arcs as their full circles.

// A line, circle or arc as a corner sees it.
struct CornerElement {
    bool IsLine = true;
    LineGeom L;
    tgPoint C;
    double R = 0;
};
CornerElement CornerElementOf(const tgDrawBase& e);

// Calls the one of three solvers that takes the kinds of the two elements: lineLine(l1, l2),
// lineCircle(l, c, r, circleFirst) with the line first whichever element it was, or
// circleCircle(c1, r1, c2, r2).
template <class LineLine, class LineCircle, class CircleCircle>
void ForCornerKinds(const CornerElement& first, const CornerElement& second, LineLine lineLine,
                    LineCircle lineCircle, CircleCircle circleCircle) {
    if (first.IsLine && second.IsLine)
        lineLine(first.L, second.L);
    else if (first.IsLine)
        lineCircle(first.L, second.C, second.R, false);
    else if (second.IsLine)
        lineCircle(second.L, first.C, first.R, true);
    else
        circleCircle(first.C, first.R, second.C, second.R);
}

// The points where two elements meet: 0, 1 or 2, in the order the line and circle intersections give
// them with the first element's line first (a line and a circle: the line's, whichever came first).
int CrossElements(const CornerElement& first, const CornerElement& second, tgPoint& p1, tgPoint& p2);

// A chamfer: its ends on the first and on the second element, and the corner it cuts off.
struct ChamferCandidate {
    tgPoint P1, P2, X;
};
using ChamferCandidates = CandidateList<ChamferCandidate>;

// The chamfers at distance d from each corner of two elements: at every corner, each of the two points
// at distance d on the first element paired with each on the second (4 per corner, 8 for two corners),
// except where the elements only touch: a line touching a circle pairs the points on the same side, two
// touching circles the first of one with the second of the other (2). A corner where a circle offers no
// two points at distance d (d more than its diameter) gives none; elements that do not meet give none.
void ChamferCandidatesLineLine(const LineGeom& l1, const LineGeom& l2, double d, ChamferCandidates& out);
void ChamferCandidatesLineCircle(const LineGeom& l, tgPoint c, double r, double d, ChamferCandidates& out);
// The circle is the first element, the line the second.
void ChamferCandidatesCircleLine(const LineGeom& l, tgPoint c, double r, double d, ChamferCandidates& out);
void ChamferCandidatesCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, double d,
                                   ChamferCandidates& out);
// The one of the four above for the kinds of the two elements.
void ChamferCandidatesOf(const CornerElement& first, const CornerElement& second, double d,
                         ChamferCandidates& out);

// Where a line and a circle meet: of two points the one nearer to q, or the touching point; the foot of
// the perpendicular from the centre when they do not meet.
tgPoint LineCircleContact(const LineGeom& l, tgPoint c, double r, tgPoint q);
// Where two circles meet: of two points the one nearer to q, or the touching point; when they do not
// meet, the middle of the narrowest gap between them on the line through their centres.
tgPoint CircleCircleContact(tgPoint c1, double r1, tgPoint c2, double r2, tgPoint q);
// The corner that a fillet rounds: the crossing of two lines, else the contact of the two elements nearer
// to q.
tgPoint CornerPoint(const CornerElement& first, const CornerElement& second, tgPoint q);
// The point dist beyond p2 on the ray from p1 through p2.
tgPoint PointBeyond(tgPoint p1, tgPoint p2, double dist);
// Where the circle (c, r) that touches the element touches it.
tgPoint TouchingPoint(const CornerElement& e, tgPoint c, double r);
