#pragma once

#include "kernel/Crv.h"

struct ArcGeo;
struct LinGeo;

// Repairs a joint where two curves of a contour should meet but miss: the end of curve 1 and the start
// of curve 2 in travel (direction 1 forward along the parameter, -1 backward) become one point, the
// far ends of both curves and the tangents there being kept. 1 when the curves were changed, 0 for a
// collapsed arc or a type other than line and arc. A joined arc gets the range 0..1 of its new record.
int JoinCrvs(Crv* c1, int d1, Crv* c2, int d2);
// Move the point at T0 (at T1) of a line or arc to p, keeping the other end and an arc's bulge.
Crv* SetCrvStartPnt(Crv* curve, const Pnt& p);
Crv* SetCrvEndPnt(Crv* curve, const Pnt& p);

// The pair routines: each curve from its far parameter to its joint parameter or back.
int JoinLinLin(LinGeo* l1, double far1, double joint1, LinGeo* l2, double joint2, double far2);
int JoinLinArc(LinGeo* line, double far1, double joint1, int dl, ArcGeo* arc, double joint2, double far2,
               int da);
int JoinArcArc(ArcGeo* a1, double far1, double joint1, int d1, ArcGeo* a2, double joint2, double far2,
               int d2);
int JoinArcArcTan(ArcGeo* a1, double far1, double joint1, int d1, ArcGeo* a2, double joint2, double far2,
                  int d2);
// The line passes a at parameter ta and b at parameter tb afterwards.
void SetLinPrmPnts(LinGeo* rec, const Pnt& a, double ta, const Pnt& b, double tb);
// The solutions (x, y >= 0, not both 0) of a x y + b x + c y + d = 0 and e x + f y + g = 0.
int SlvBilin(double a, double b, double c, double d, double e, double f, double g, double* x, double* y);
