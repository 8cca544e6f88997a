#pragma once

#include "kernel/Crv.h"

// The circle of a given radius that touches two curves: where it touches each (a position and point on
// each) and its centre, found by Newton steps of both positions towards the feet of the centre.

// The fillet at the pair of curve ends that lie nearest each other; false when the end tangents are
// parallel or the iteration fails.
bool FilCrvEnds(const Crv* c1, const Crv* c2, double radius, CrvPrm* pos1, CrvPrm* pos2, Pnt* p1, Pnt* p2,
                Pnt* centre);
// The iteration from the given positions, both free to move.
bool FilCrvCrv(const Crv* c1, CrvPrm* pos1, const Crv* c2, CrvPrm* pos2, double radius, Pnt* p1, Pnt* p2,
               Pnt* centre);
bool FilCrvIter(const Crv* c1, const CrvPrm& start1, int move1, const Crv* c2, const CrvPrm& start2,
                int move2, double radius, Pnt* p1, CrvPrm* work1, Pnt* p2, CrvPrm* work2, Pnt* centre);
// One Newton step of the position towards the foot of the centre; pd holds the point and its first two
// derivatives and is evaluated again. True when the position has converged.
bool FilStep(const Crv* curve, CrvPrm* pos, int move, const Pnt& centre, Pnt* pd);
void WrapCrvPrm(const Crv* curve, double* t);
double TanErr(const Pnt& centre, const Pnt* pd);
double TanErr2(const Pnt& centre, const Pnt* pd1, const Pnt* pd2);
bool CenTanPnt(const Pnt& p, const Pnt& t, const Pnt& q, Pnt* centre);
