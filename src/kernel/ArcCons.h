#pragma once

#include "kernel/ArcGeo.h"

// Arc constructions. The values forms write start point, bulge and end point into a segment the
// caller owns and return it (null where the construction is undefined). The record forms take a
// record from the arc pool, set Degen and fill it; null when no record can be taken or the values
// form fails.

BlgSeg* ArcValCen(const Pnt& c, double r, double a, double sweep, int dir, BlgSeg* out);
BlgSeg* ArcValBlg(const Pnt& p0, const Pnt& p1, double bulge, BlgSeg* out);
BlgSeg* SegVal(const Pnt& p0, const Pnt& p1, BlgSeg* out);
BlgSeg* CirVal(const Pnt& c, double r, BlgSeg* out);
BlgSeg* CirValPnt(const Pnt& c, const Pnt& p, BlgSeg* out);
BlgSeg* ArcVal3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1, BlgSeg* out);
BlgSeg* ArcValTan(const Pnt& p0, const Pnt& t, const Pnt& p1, BlgSeg* out);
BlgSeg* ArcVal2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1, BlgSeg* out);
BlgSeg* ArcValCenEnds(const Pnt& s, const Pnt& e, const Pnt& c, int dir, BlgSeg* out);
BlgSeg* ArcValCrn(const Pnt& p, double x, const Pnt& u, const Pnt& v, BlgSeg* out);
BlgSeg* ArcVal2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double x, BlgSeg* out);
// The tangent of a quarter of the signed turn from the unit vector u to the unit vector v.
double TurnBlg(const Pnt& u, const Pnt& v);

// Fills the record about a centre with the radius and sweep rules of the arc curve: a radius within
// KrnZero collapses the arc, a sweep of a full turn makes a circle. Returns the end parameter, 1 or 2.
double SetArcGeoCen(const Pnt& c, double r, double a, double sweep, int dir, ArcGeo* rec);
ArcGeo* CreArcGeoCen(const Pnt& c, double r, double a, double sweep, int dir, double* endPrm);
ArcGeo* SetArcGeoBlg(const Pnt& p0, const Pnt& p1, double bulge, ArcGeo* rec);
ArcGeo* SetCirGeo(const Pnt& c, double r, ArcGeo* rec);
ArcGeo* CreCirGeo(const Pnt& c, double r);
ArcGeo* SetCirGeoPnt(const Pnt& c, const Pnt& p, ArcGeo* rec);
ArcGeo* CreCirGeoPnt(const Pnt& c, const Pnt& p);
ArcGeo* CreArcGeo3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1);
ArcGeo* CreArcGeoCenEnds(const Pnt& c, const Pnt& s, const Pnt& e, int dir);
ArcGeo* CreCrnArcGeo(const Pnt& p, double r, const Pnt& u, const Pnt& v);
ArcGeo* CreArcGeo2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double x);
ArcGeo* CreArcGeoTan(const Pnt& p0, const Pnt& t, const Pnt& p1);
ArcGeo* CreArcGeoEndTan(const Pnt& p0, const Pnt& p1, const Pnt& t1);
ArcGeo* CreArcGeo2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1);
