#pragma once

#include "kernel/Crv.h"

struct Xfm;

// Edits of one curve through the dispatch by type. Each returns the curve; a type they do not serve
// comes back unchanged.

// Reverses the direction of travel. A line, or an arc within 0..1, gets its record reversed and the
// range mapped by t -> 1 - t. An arc whose range reaches past 1 lies on a circle record: the record's
// bulge is negated (the other half circle between the same points) and the range mapped by t -> 2 - t,
// so that a full circle keeps its range 0..2 and an arc across the seam stays one range.
Crv* RevCrv(Crv* curve);

Crv* MovCrv(Crv* curve, const Pnt& v);
Crv* RotCrv(Crv* curve, const Pnt& centre, double angle);
Crv* RotCrvCS(Crv* curve, const Pnt& centre, double cos, double sin);
Crv* SclCrv(Crv* curve, const Pnt& centre, double k);
Crv* MirCrv(Crv* curve, const Pnt& p, const Pnt& n); // in the line through p with unit normal n
// Null, the curve unchanged, for an arc under a transform that does not map circles to circles.
Crv* XfmCrv(Crv* curve, const Xfm& m);
// Replaces a polyline curve's geometry by its part between the parameters (the curve's own where
// null); the range becomes the whole new polyline.
Crv* TrmPcvCrv(Crv* curve, const double* t0, const double* t1);
