#pragma once

#include "kernel/Pnt.h"

struct CtrEdgIdx;
struct Crv;
struct CrvPrm;
struct Edg;

// The distances from x of the points of a line edge that the nearest-point search offers: the foot where
// the projection takes it, and the ends, each computed the short way, within DstSlack of the search's
// own distance. The count, or -1 for an edge of another kind.
int LineDsts(const Edg* e, const Pnt& x, double out[3]);
// What a distance d from x computed the short way may be off by.
double DstSlack(const Pnt& x, double d);

// Whether x lies at the offset by d of the source point q whose unit running tangent is t, within the
// kernel zero on either axis.
bool AtOffsetOf(const Pnt& x, const Pnt& q, const Pnt& t, double d);
// Whether the position lies inside its curve's range, more than the kernel zero from either end.
bool InsideCrv(const Crv* c, const CrvPrm& u);

// What decides whether a point lies on the offset of a contour: of the points the nearest-point search
// may report for it, which have the point at their offset, and which do not, inside their edge or at one
// of its ends.
struct OffFeet {
    bool On = false;     // x lies at the offset of one of them by d
    bool Inside = false; // one inside its edge does not have x there
    bool Corner = false; // one at an end of its edge does not: the distance to the contour decides there
    double Least = 0.0;  // the least distance of a point of the contour from x
};

// The points of the indexed contour that the nearest-point search may report for x, read for the offset
// by d with one distance for every edge; where they are of more than one kind, only the one the search
// reports. Points farther than |d| by more than two kernel zeros
// have none at their offset: they count as inside and at an end alike, and when all lie that far, or
// where the kernel zero is lost in the distance, On and Inside are both set, leaving the choice to the
// search itself.
OffFeet FindOffFeet(const CtrEdgIdx& idx, const Pnt& x, double d);
